#pragma once
// Requests from any thread to the window thread, which owns the sound and
// music players: each is sent to the main window and returns once the window
// thread has handled it. Without a main window (before it exists, after it
// is destroyed, or once the program is closing) they do nothing.
#include <cstdint>

// Plays entry n of the sound list (the 17 system sounds first).
void RequestSound(int n);
// Plays Sound.dat entry nId (0: no sound, nothing is sent).
void RequestDataSound(std::int16_t nId);
// Plays Bgm.dat entry nIndex as the stage music (0 stops the music), looping
// when bLoop is set. The loop flag is stored first: the window thread reads
// it from the play record when it starts the tune.
void RequestBgm(int nIndex, int bLoop);

// Where RequestBgm stores the stage music's loop flag: the play record sets
// this when it exists.
using StageBgmLoopStore = void (*)(int bLoop);
void SetStageBgmLoopStore(StageBgmLoopStore pfnStore);

#pragma once
// The game thread's requests to the window thread about replays: saving the
// log of the current or the previous attempt (keys F1 and F2 during play)
// and opening a replay file from the title menu. The window thread shows the
// dialog, does the work, sets g_bRequestResult (1: the user went ahead) and
// then g_bRequestDone; the game thread waits for g_bRequestDone.
#include <atomic>

extern std::atomic<int> g_bRequestDone;
extern std::atomic<int> g_bRequestResult;
// Frames until an empty log may be refused again with a sound.
extern int g_nReplayKeyWait;

// Called once per frame by the play scene: F1 asks to save the current
// attempt's log (WM_SAVEREPLAY, wParam 0), F2 the previous attempt's
// (wParam 1). An empty log is refused with system sound 3 at most once every
// 60 frames. Nothing in replay play or when replays are off. 1 when a save
// was asked for.
int CheckReplayKeys();
// Asks the window thread to let the user open a replay (WM_OPENREPLAY); 1
// when a replay was opened.
int OpenReplay();

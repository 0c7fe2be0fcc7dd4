#pragma once
// The window thread's side of a music request: slots 0..3 play the scene
// tunes the system record names, slot 4 the stage tune of a Bgm.dat entry.
// Bgm.dat entry 0 is no music and stops what plays.
#include <cstdint>

enum : int { BGMSLOT_STAGE = 4 };

void ServeBgmRequest(uintptr_t nSlot, intptr_t nEntry);

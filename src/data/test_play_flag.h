#pragma once
#include <cstdint>

// 1 when the editor started the player for test play. Start-up sets it
// before any game data is read; the flow loaders keep test-play-only flows
// while it is set.
extern int32_t g_bTestPlay;

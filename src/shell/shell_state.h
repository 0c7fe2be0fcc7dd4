#pragma once
// Flags the window thread and the game thread share. Each is written by one
// thread and read by the other, so each is atomic.
#include <atomic>
#include <cstdint>

// The application is active (the last activation message's state).
extern std::atomic<int32_t> g_bActive;
// Set just before the game thread starts.
extern std::atomic<int32_t> g_bRunning;
// The window mode that start-up chose (1 window, 0 full screen).
extern std::atomic<int32_t> g_bWindowMode;
// A stage file named at start was opened; leaving it ends the program.
extern std::atomic<int32_t> g_FreeStageStart;

// The handshake of the name-entry request; the file requests use
// g_bRequestDone and g_bRequestResult (data/replay_requests.h).
extern std::atomic<int32_t> g_bNameEntryDone;

/*
 * Defines the shared flags; the window starts active and in window mode.
 */
#include "shell/shell_state.h"

std::atomic<int32_t> g_bActive{1};
std::atomic<int32_t> g_bRunning{0};
std::atomic<int32_t> g_bWindowMode{1};
std::atomic<int32_t> g_FreeStageStart{0};
std::atomic<int32_t> g_bNameEntryDone{0};

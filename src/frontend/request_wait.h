#pragma once
// The game thread's wait for a request the window thread answers (a dialog
// or a file choice): the window thread sets the done flag when it is over.
#include <atomic>
#include <cstdint>

// Waits until bDone is set; false when the program closes first (no main
// window any more, or this thread was told to quit), since a closing
// program never answers.
bool WaitForWindowThread(const std::atomic<int32_t>& bDone);

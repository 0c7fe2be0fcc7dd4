/*
 * Polls the flag each millisecond; a vanished main window or a pending WM_QUIT ends the wait
 * early.
 */
#include "frontend/request_wait.h"

#include "core/timing.h"
#include "core/window_messages.h"

bool WaitForWindowThread(const std::atomic<int32_t>& bDone)
{
    while (!bDone.load()) {
        MSG msg;
        if (g_hWnd.load() == 0 || PeekMessageA(&msg, 0, WM_QUIT, WM_QUIT, PM_NOREMOVE)) return false;
        Sleep(1);
    }
    return true;
}

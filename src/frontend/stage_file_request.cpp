#include "frontend/stage_file_request.h"

#include "core/timing.h"
#include "core/window_messages.h"
#include "data/replay_requests.h"

int OpenStageFile()
{
    g_bRequestResult = 0;
    g_bRequestDone = 0;
    SendMessageA(g_hWnd, WM_OPENSTAGE, 0, 0);
    // A closing program never answers: the wait also ends without a main
    // window or once this thread has been told to quit.
    while (!g_bRequestDone.load()) {
        MSG msg;
        if (g_hWnd.load() == 0 || PeekMessageA(&msg, 0, WM_QUIT, WM_QUIT, PM_NOREMOVE)) return 0;
        Sleep(1);
    }
    return g_bRequestResult.load() ? 1 : 0;
}

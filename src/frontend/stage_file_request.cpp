/*
 * Clears both flags before sending, so an answer left over from an earlier request cannot end this
 * wait.
 */
#include "frontend/stage_file_request.h"

#include "core/window_messages.h"
#include "data/replay_requests.h"
#include "frontend/request_wait.h"

int OpenStageFile()
{
    g_bRequestResult = 0;
    g_bRequestDone = 0;
    SendMessageA(g_hWnd, WM_OPENSTAGE, 0, 0);
    if (!WaitForWindowThread(g_bRequestDone)) return 0;
    return g_bRequestResult.load() ? 1 : 0;
}

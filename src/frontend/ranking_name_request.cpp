#include "frontend/ranking_name_request.h"

#include "core/window_messages.h"
#include "frontend/name_dialog.h"
#include "frontend/request_wait.h"
#include "shell/shell_state.h"

void AskRankingName(std::string& strName)
{
    // The dialog binds to the name only while the request runs.
    g_pRankingEntryName = &strName;
    g_bNameEntryDone = 0;
    SendMessageA(g_hWnd, WM_NAMEENTRY, 0, 0);
    WaitForWindowThread(g_bNameEntryDone);
    g_pRankingEntryName = nullptr;
}

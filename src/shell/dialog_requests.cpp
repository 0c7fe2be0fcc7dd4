#include "shell/dialog_requests.h"

#include "core/main_window_link.h"
#include "core/message_box.h"
#include "core/path_util.h"
#include "data/play_record.h"
#include "data/replay_file.h"
#include "data/replay_log.h"
#include "data/replay_requests.h"
#include "data/stage_data.h"
#include "graphics/dd_draw.h"
#include "shell/dialog.h"
#include "shell/main_window.h"
#include "shell/shell_state.h"

namespace {

DIALOGMAKERS s_Makers;

int ModeOf(UINT uMsg)
{
    return uMsg == WM_OPENSTAGE ? FILEDLG_OPEN_STAGE : uMsg == WM_OPENREPLAY ? FILEDLG_OPEN_REPLAY : FILEDLG_SAVE_REPLAY;
}

// What a confirmed choice does; 0 when it failed (its own messages told
// the user).
int ActOnChoice(UINT uMsg, WPARAM wParam, const std::string& strPath)
{
    switch (uMsg) {
    case WM_OPENSTAGE:
        return s_Makers.pfnStartStageFile ? s_Makers.pfnStartStageFile(strPath.c_str(), 0) : 0;
    case WM_OPENREPLAY:
        return g_ReplayLog.ReadReplay(strPath.c_str(), g_Stage, g_StageInfo, g_PlayRecord);
    default: {
        const int bOk = wParam == 0 ? g_ReplayLog.WriteReplay(strPath.c_str(), g_Stage, g_StageInfo, g_PlayRecord2)
                                    : g_PrevReplayLog.WriteReplay(strPath.c_str(), g_Stage, g_StageInfo, g_PlayRecord3);
        if (!bOk) ShowErrorBoxF("%s\nリプレイファイルの保存に失敗しました！", strPath.c_str());
        return bOk;
    }
    }
}

}  // namespace

void SetDialogMakers(DIALOGMAKERS makers) { s_Makers = std::move(makers); }

void RunNameEntryRequest()
{
    DDSetDialogMode(1);
    SuspendThreads();
    if (s_Makers.pfnNameDialog) {
        std::unique_ptr<cDialog> pDlg = s_Makers.pfnNameDialog();
        pDlg->DoModal(0);
    }
    DDSetDialogMode(0);
    ResumeThreads();
    g_bNameEntryDone = 1;
}

void RunFileRequest(UINT uMsg, WPARAM wParam)
{
    std::string strPath;
    if (uMsg == WM_SAVEREPLAY) {
        char szPath[MAX_PATH] = {};
        if (!MakeReplayPath(szPath, g_PlayRecord.m_strStageFile.c_str())) {
            g_bRequestResult = 0;
            g_bRequestDone = 1;
            return;
        }
        strPath = szPath;
    }
    DDSetDialogMode(1);
    SuspendThreads();
    int nResult = 0;
    if (s_Makers.pfnFileDialog) {
        std::unique_ptr<cDialog> pDlg = s_Makers.pfnFileDialog(&strPath, ModeOf(uMsg));
        nResult = pDlg->DoModal(0);
    }
    DDSetDialogMode(0);
    ResumeThreads();
    g_bRequestResult = nResult ? 1 : 0;
    // A confirmed file that its loader refuses ends the program once the
    // loader has told why; the request still counts as confirmed. A replay
    // that cannot be written closes nothing: its box has said so, and
    // closing would end the run in play and lose its progress.
    if (nResult && !ActOnChoice(uMsg, wParam, strPath) && uMsg != WM_SAVEREPLAY) PostMainWindowFailureClose();
    g_bRequestDone = 1;
}

#include "shell/main_window.h"

#include "audio/bgm_manager.h"
#include "audio/bgm_request.h"
#include "audio/ds_sound.h"
#include "core/checked_access.h"
#include "core/main_window_link.h"
#include "core/report_log.h"
#include "core/thread.h"
#include "data/path_table.h"
#include "data/play_record.h"
#include "data/replay_file.h"
#include "data/replay_requests.h"
#include "data/test_play_flag.h"
#include "graphics/dd_display.h"
#include "graphics/dd_restore.h"
#include "platform/win/main_window.h"
#include "platform/win/messages.h"
#include "platform/win/virtual_keys.h"
#include "shell/dialog_requests.h"
#include "shell/game.h"
#include "shell/keyboard_hook.h"
#include "shell/shell_state.h"
#include "shell/system_ini.h"
#include "shell/user_records.h"

cMainWindow g_MainWindow;

namespace {

std::function<void()> s_PauseCloseHandler;

}  // namespace

void SetPauseCloseHandler(std::function<void()> handler) { s_PauseCloseHandler = std::move(handler); }

int SuspendThreads()
{
    int nResult = 1;
    for (cThread* p : {&thGame, &thPause, &thRanking, &thLoadStage}) nResult = p->Suspend();
    return nResult;
}

int ResumeThreads()
{
    int nResult = 1;
    for (cThread* p : {&thGame, &thPause, &thRanking, &thLoadStage}) nResult = p->Resume();
    return nResult;
}

int ConfirmQuit(int bEnglish)
{
    int nAnswer = bEnglish ? GetMainWindowLink().ShowBox("Would you like to quit?\n", "End confirmation",
                                                         MB_YESNO | MB_ICONQUESTION)
                           : GetMainWindowLink().ShowBox("終了しますか？\n", "終了確認", MB_YESNO | MB_ICONQUESTION);
    return nAnswer == IDYES ? 1 : 0;
}

void cMainWindow::NotifyEditorStart() { WriteReportLog("Editor : test play started"); }

void cMainWindow::NotifyEditor(int nValue) { WriteReportLog("Editor : notice %d", nValue); }

void cMainWindow::UpdateClientRect()
{
    if (!m_pWindow) return;
    platform::WindowPlacement pl = m_pWindow->Placement();
    g_rcWindow = RECT{pl.clientX, pl.clientY, pl.clientX + pl.clientWidth, pl.clientY + pl.clientHeight};
}

LRESULT cMainWindow::WindowProc(UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    m_bFirstMessage = 1;
    switch (uMsg) {
    case WM_CREATE:
        m_bCreated = 1;
        return 0;
    case WM_DESTROY:
        OnDestroy();
        return 0;
    case WM_MOVE:
    case WM_SIZE:
        UpdateClientRect();
        return 0;
    case WM_PAINT:
        // The blitter way shows the last frame again; the device way's
        // presenter keeps its frame on screen by itself.
        if (g_bRunning.load()) BltBackBufferToWindow();
        return 0;
    case WM_CLOSE:
        OnClose(wParam);
        return 0;
    case WM_ACTIVATEAPP:
        if (!g_bActive.load() && wParam && g_lpDTCon && !g_bWindowed) WindowProc(WM_RESETDEVICE, 0, 0);
        g_bActive = wParam ? 1 : 0;
        return 0;
    case WM_KEYDOWN:
        if (wParam == static_cast<WPARAM>(platform::vk::kEscape) && !KeyboardHookSwallows(platform::vk::kEscape))
            PostMessageA(m_hWnd, WM_CLOSE, 0, 0);
        return 0;
    case WM_NAMEENTRY:
        RunNameEntryRequest();
        return 0;
    case WM_OPENSTAGE:
    case WM_OPENREPLAY:
    case WM_SAVEREPLAY:
        RunFileRequest(uMsg, wParam);
        return 0;
    case WM_PLAYSOUND:
        if (!g_SoundList.empty()) DSPlaySound(CheckedAt(g_SoundList, static_cast<int>(wParam)), 0);
        return 0;
    case WM_PLAYBGM:
        OnPlayBgm(wParam, lParam);
        return 0;
    case WM_RESETDEVICE:
        DDRestoreSurface();
        return 0;
    default:
        return 0;
    }
}

void cMainWindow::OnClose(WPARAM wParam)
{
    // Ctrl-C in the terminal or a termination request means it, as does an
    // end a person has just chosen in the game's menu; a thread ended by a
    // fault, or a scene that a failure left unable to go on (its box has
    // said why), leaves nothing to go back to: no question.
    const bool bFault = wParam == platform::kCloseByFault;
    const bool bUnasked = bFault || wParam == platform::kCloseBySignal || wParam == platform::kCloseByChoice;
    if (!bUnasked && !m_bCloseDecided && !g_bTestPlay && g_bWindowMode.load() && g_Game.m_nScene != SCENE_TITLE) {
        SuspendThreads();
        int bYes = ConfirmQuit(g_SystemIni.m_nEnglish);
        ResumeThreads();
        // A "no" plays on, and the status stays what it was.
        if (!bYes) return;
    }
    // A program ended by a failure says so to whoever started it, also when
    // a person agreed to end it after the failure's box. The play scene's
    // own close after a close handed to it keeps what was decided.
    if (bFault || wParam == platform::kCloseByFailure) {
        m_nQuitStatus = 1;
    } else if (!m_bCloseDecided) {
        m_nQuitStatus = 0;
    }
    if (g_SystemIni.m_nWindowMode != 0 && g_bRunning.load() && m_pWindow) {
        platform::WindowPlacement pl = m_pWindow->Placement();
        if (!pl.bMinimized) {
            g_WindowData.Set(pl.x, pl.y, pl.clientWidth, pl.clientHeight, pl.bMaximized ? 1 : 0);
            g_WindowData.SaveToFile(g_PathTable[PATH_WINDOW].c_str());
        }
    }
    if (thPause.m_hThread) {
        WriteDebugLog("WM_CLOSE thPause.m_hThread");
        if (s_PauseCloseHandler) s_PauseCloseHandler();
        PostThreadMessageA(thPause.m_dwThreadId.load(), WM_QUIT, 0, 0);
        m_bCloseDecided = true;
        return;
    }
    m_bCloseDecided = false;
    WriteDebugLog("WM_CLOSE 成功！");
    g_BgmManager.Stop();
    // Workers blocked in a send get 0 from now on and reach their WM_QUIT.
    if (m_pWindow) m_pWindow->BeginShutdown();
    ExitWorkerThreads();
    WriteDebugLog("thPause.Exit()");
    WriteDebugLog("thGame.Exit()");
    if (m_pWindow) m_pWindow->Destroy();
}

void cMainWindow::OnDestroy()
{
    WriteDebugLog("WM_DESTROY");
    m_hWnd = 0;
    g_hWnd = 0;
    if (g_bTestPlay) NotifyEditor(1);
    PostQuitMessage(m_nQuitStatus);
}

void cMainWindow::OnPlayBgm(WPARAM wParam, LPARAM lParam)
{
    ServeBgmRequest(wParam, lParam);
}

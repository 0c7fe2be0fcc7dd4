#include "core/main_window_link.h"
#include "core/thread.h"
#include "core/timing.h"
#include "shell/shell_state.h"
#include "stage/play_scene.h"

namespace {

// The start message a waiting thread is sent; it only wakes the thread.
constexpr UINT WM_WAITSTART = 0x8000;

// Runs one wait on its thread and blocks until it is over. A thread that
// cannot be started skips the wait; a started thread's queue already exists,
// so the start message always arrives.
void RunOnThread(cThread& thread, cThread::THREADPROC pfnProc, cPlayScene& scene)
{
    if (!thread.Start(pfnProc, &scene)) return;
    PostThreadMessageA(thread.m_dwThreadId.load(), WM_WAITSTART, 0, 0);
    thread.Wait();
}

// The calling thread was told to quit (the program is closing).
bool QuitPending()
{
    MSG msg;
    return PeekMessageA(&msg, 0, WM_QUIT, WM_QUIT, PM_NOREMOVE) != 0;
}

}  // namespace

int cPlayScene::RunPauseWait()
{
    if (!m_bAbort.load()) {
        if (const WaitRunner& runner = GetWaitRunner())
            runner(*this, 0);
        else
            RunOnThread(thPause, PauseThreadProc, *this);
    }
    if (m_bAbort.load()) {
        PostMainWindowClose();
        return 0;
    }
    while (!g_bActive.load() && !QuitPending()) Sleep(1);
    return 1;
}

void cPlayScene::RunRankingDisplay()
{
    if (const WaitRunner& runner = GetWaitRunner())
        runner(*this, 1);
    else
        RunOnThread(thRanking, RankingThreadProc, *this);
}

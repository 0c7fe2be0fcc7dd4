#include "core/thread.h"

#include "core/main_window_link.h"
#include "core/report_log.h"
#include "core/timing.h"
#include "platform/win/thread.h"

#include <exception>

cThread thGame;
cThread thPause;
cThread thRanking;
cThread thLoadStage;

namespace {

// How long the program waits for its threads to end before leaving them
// running, for all of them together: a frame that outlasts it keeps the
// window frozen only that long, and then the program ends without releasing
// what the thread may still use.
constexpr DWORD EXIT_WAIT_DEFAULT_MS = 1000;
std::atomic<DWORD> s_dwExitWaitMs{EXIT_WAIT_DEFAULT_MS};

unsigned RunThreadProc(cThread::THREADPROC pfnProc, void* pArg)
{
    try {
        return pfnProc(pArg);
    } catch (const std::exception& e) {
        WriteReportLog("例外 : %s", e.what());
    } catch (const char* szText) {
        WriteReportLog("例外 : %s", szText ? szText : "");
    }
    // The thread is gone: a "no" to the quit question would leave a window
    // that nothing draws or moves.
    PostMainWindowFaultClose();
    return 0;
}

}  // namespace

cThreadHandle::operator bool() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Thread != nullptr;
}

std::shared_ptr<platform::Thread> cThreadHandle::Get() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Thread;
}

void cThreadHandle::Set(std::shared_ptr<platform::Thread> thread)
{
    std::shared_ptr<platform::Thread> old;
    std::lock_guard<std::mutex> lock(m_Mutex);
    old = std::move(m_Thread);
    m_Thread = std::move(thread);
}

void cThreadHandle::ClearIf(const std::shared_ptr<platform::Thread>& thread)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (m_Thread == thread) m_Thread.reset();
}

cThread::~cThread() { Exit(); }

int cThread::Start(THREADPROC pfnProc, void* pArg)
{
    auto thread = platform::Thread::Start([pfnProc, pArg] { return RunThreadProc(pfnProc, pArg); });
    m_dwThreadId.store(thread ? thread->Id() : 0);
    m_hThread.Set(thread);
    return thread ? 1 : 0;
}

void cThread::Wait()
{
    auto thread = m_hThread.Get();
    if (!thread) return;
    while (!thread->HasEnded()) Sleep(1);
    m_hThread.ClearIf(thread);
}

int cThread::Suspend()
{
    if (auto thread = m_hThread.Get()) thread->Suspend();
    return 1;
}

int cThread::Resume()
{
    if (auto thread = m_hThread.Get()) thread->Resume();
    return 1;
}

void cThread::Exit() { ExitWithin(s_dwExitWaitMs.load()); }

void cThread::ExitWithin(DWORD dwLimit)
{
    auto thread = m_hThread.Get();
    if (!thread) return;
    thread->ResumeFully();
    WriteDebugLog("Exit A");
    PostThreadMessageA(thread->Id(), WM_QUIT, 0, 0);
    WriteDebugLog("Exit B");
    WriteDebugLog("Exit C");
    const DWORD dwStart = timeGetTime();
    while (!thread->HasEnded()) {
        if (timeGetTime() - dwStart >= dwLimit) {
            WriteReportLog("cThread::Exit : thread %u did not end within %u ms, left running", thread->Id(),
                           static_cast<unsigned>(dwLimit));
            break;
        }
        Sleep(1);
        PostThreadMessageA(thread->Id(), WM_QUIT, 0, 0);
    }
    WriteDebugLog("Exit D");
    m_hThread.ClearIf(thread);
    thread.reset();
    WriteDebugLog("Exit E");
}

void ThreadSafePoint() { platform::SafePoint(); }

int CountThreadsLeftRunning() { return platform::Thread::LeftRunningCount(); }

void SetThreadExitWait(DWORD dwMs) { s_dwExitWaitMs.store(dwMs ? dwMs : EXIT_WAIT_DEFAULT_MS); }

int ExitWorkerThreads()
{
    // One wait for the four: a thread that does not end leaves the others
    // only what is left of it.
    const DWORD dwWait = s_dwExitWaitMs.load();
    const DWORD dwStart = timeGetTime();
    for (cThread* p : {&thLoadStage, &thPause, &thRanking, &thGame}) {
        const DWORD dwSpent = timeGetTime() - dwStart;
        p->ExitWithin(dwSpent < dwWait ? dwWait - dwSpent : 0);
    }
    return CountThreadsLeftRunning() == 0 ? 1 : 0;
}

/*
 * Tests cThread and the worker-thread shutdown. Start runs a procedure on a new thread with its
 * own message queue. Exit ends the thread through WM_QUIT and waits a bounded time, and threads
 * that outlive that wait are counted and logged to the report log. The procedures here end in
 * different ways: reading their queue until WM_QUIT, ignoring it until the shared
 * s_bReleaseStubborn flag is set, ending slowly, or throwing. Tests that leave a stubborn thread
 * running release it at the end so it can return.
 */
#include "core/report_log.h"
#include "core/thread.h"
#include "core/timing.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

using testenv::cFakeWindow;
using testenv::cTempDir;

// The game thread's way of running: take the thread's messages each frame,
// end on WM_QUIT.
unsigned LoopUntilQuit(void* pArg)
{
    // pArg may be null; then messages are taken but not recorded.
    auto* pTaken = static_cast<std::vector<UINT>*>(pArg);
    for (;;) {
        MSG msg;
        // Drains every waiting message each round, then sleeps 1 ms like a frame.
        while (PeekMessageA(&msg, 0, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) return 0;
            if (pTaken) pTaken->push_back(msg.message);
        }
        Sleep(1);
    }
}

std::atomic<bool> s_bReleaseStubborn{false};

// Looks at no message until released.
unsigned IgnoreQuit(void*)
{
    while (!s_bReleaseStubborn.load()) Sleep(1);
    return 0;
}

unsigned ThrowRuntimeError(void*) { throw std::runtime_error("broken frame"); }
unsigned ThrowText(void*) { throw "scene text"; }

bool ReportLogHas(const cTempDir& dir, const std::string& strText)
{
    return dir.ReadFile("Report_Game.txt").find(strText) != std::string::npos;
}

TEST(Thread, IdleObjectReturnsAtOnce)
{
    cThread thread;
    // A cThread that was never started answers 1 to Suspend and Resume, and Wait and Exit return
    // at once.
    EXPECT_EQ(thread.Suspend(), 1);
    EXPECT_EQ(thread.Resume(), 1);
    thread.Wait();
    thread.Exit();
    EXPECT_FALSE(thread.m_hThread);
}

TEST(Thread, MessagesPostedRightAfterStartReachTheProcedure)
{
    std::vector<UINT> taken;
    cThread thread;
    ASSERT_EQ(thread.Start(LoopUntilQuit, &taken), 1);
    EXPECT_TRUE(thread.m_hThread);
    // A nonzero thread id right after Start, and posts that succeed at once, show that Start
    // returns only when the thread's queue can take messages.
    EXPECT_NE(thread.m_dwThreadId.load(), 0u);
    EXPECT_EQ(PostThreadMessageA(thread.m_dwThreadId, 0x8000, 0, 0), 1);
    EXPECT_EQ(PostThreadMessageA(thread.m_dwThreadId, 0x8001, 0, 0), 1);
    thread.Exit();
    EXPECT_FALSE(thread.m_hThread);
    // Both messages arrive, in order, before the quit.
    EXPECT_EQ(taken, (std::vector<UINT>{0x8000, 0x8001}));
}

TEST(Thread, ExitResumesASuspendedThreadAndEndsIt)
{
    cThread thread;
    ASSERT_EQ(thread.Start(LoopUntilQuit, nullptr), 1);
    // Suspended twice; Exit still ends the thread.
    thread.Suspend();
    thread.Suspend();
    thread.Exit();
    EXPECT_FALSE(thread.m_hThread);
    // The thread's queue went with it.
    EXPECT_EQ(PostThreadMessageA(thread.m_dwThreadId, 0x8000, 0, 0), 0);
}

// Takes the quit, then needs far longer than a frame to finish.
unsigned EndSlowly(void* pArg)
{
    MSG msg;
    // GetMessageA returns 0 on WM_QUIT, which ends the loop.
    while (GetMessageA(&msg, 0, 0, 0)) {
    }
    Sleep(700);
    static_cast<std::atomic<bool>*>(pArg)->store(true);
    return 0;
}

TEST(Thread, ExitWaitsForAThreadThatIsSlowToEnd)
{
    std::atomic<bool> bFinished{false};
    int nLeftBefore = CountThreadsLeftRunning();
    cThread thread;
    ASSERT_EQ(thread.Start(EndSlowly, &bFinished), 1);
    thread.Exit();
    // Exit returned only after the slow thread stored true, 700 ms after the quit.
    EXPECT_TRUE(bFinished.load());
    EXPECT_FALSE(thread.m_hThread);
    // No thread was left running.
    EXPECT_EQ(CountThreadsLeftRunning(), nLeftBefore);
}

TEST(Thread, ExitLeavesAThreadThatIgnoresQuitPastTheWaitAndLogsIt)
{
    cTempDir dir;
    ASSERT_EQ(CreateReportLog("Report_Game.txt"), 1);
    s_bReleaseStubborn = false;
    // The exit wait is cut to 300 ms so the stubborn thread is given up quickly.
    SetThreadExitWait(300);
    int nLeftBefore = CountThreadsLeftRunning();
    cThread thread;
    ASSERT_EQ(thread.Start(IgnoreQuit, nullptr), 1);
    thread.Exit();
    SetThreadExitWait(0);
    EXPECT_FALSE(thread.m_hThread);
    // Exit still clears the handle, and the thread counts as left running.
    EXPECT_EQ(CountThreadsLeftRunning(), nLeftBefore + 1);
    // ExitWorkerThreads reports 0 while a thread is left running.
    EXPECT_EQ(ExitWorkerThreads(), 0);
    EXPECT_TRUE(ReportLogHas(dir, "did not end within 300 ms"));
    // Released so the abandoned thread can return.
    s_bReleaseStubborn = true;
}

// The waits the report log says each thread left running was given.
std::vector<unsigned> LoggedExitWaits(const cTempDir& dir)
{
    std::vector<unsigned> waits;
    const std::string strLog = dir.ReadFile("Report_Game.txt");
    const std::string strKey = "did not end within ";
    // Each occurrence gives one wait; stoul reads the digits after the key and stops at the text
    // that follows.
    for (size_t at = strLog.find(strKey); at != std::string::npos; at = strLog.find(strKey, at + 1))
        waits.push_back(static_cast<unsigned>(std::stoul(strLog.substr(at + strKey.size()))));
    return waits;
}

TEST(Thread, ShutdownGivesThreadsThatDoNotEndOneSecondInAll)
{
    cTempDir dir;
    ASSERT_EQ(CreateReportLog("Report_Game.txt"), 1);
    s_bReleaseStubborn = false;
    int nLeftBefore = CountThreadsLeftRunning();
    ASSERT_EQ(thLoadStage.Start(IgnoreQuit, nullptr), 1);
    ASSERT_EQ(thRanking.Start(IgnoreQuit, nullptr), 1);
    // Both threads ignore the quit, so shutdown gives up on each of them.
    EXPECT_EQ(ExitWorkerThreads(), 0);
    EXPECT_FALSE(thLoadStage.m_hThread);
    EXPECT_FALSE(thRanking.m_hThread);
    EXPECT_EQ(CountThreadsLeftRunning(), nLeftBefore + 2);
    const std::vector<unsigned> waits = LoggedExitWaits(dir);
    ASSERT_EQ(waits.size(), 2u);
    // The first stubborn thread takes the whole second; the second gets what is left of it.
    EXPECT_EQ(waits[0], 1000u);
    // With 1000 ms used by the first thread, this holds only if the second got 0 ms.
    EXPECT_LE(waits[0] + waits[1], 1000u);
    s_bReleaseStubborn = true;
}

TEST(Thread, WaitReturnsOnceTheProcedureHasReturned)
{
    cThread thread;
    // A procedure that returns at once; its return value 5 is not checked.
    ASSERT_EQ(thread.Start([](void*) -> unsigned { return 5; }, nullptr), 1);
    thread.Wait();
    EXPECT_FALSE(thread.m_hThread);
}

TEST(Thread, ExceptionLeavingTheProcedureIsLoggedAndClosesTheProgramUnasked)
{
    struct Case {
        cThread::THREADPROC pfn;
        const char* szLogged;
    };
    // Both a std::runtime_error and a thrown string literal must have their text logged.
    for (const Case& c : {Case{ThrowRuntimeError, "broken frame"}, Case{ThrowText, "scene text"}}) {
        SCOPED_TRACE(c.szLogged);
        cTempDir dir;
        ASSERT_EQ(CreateReportLog("Report_Game.txt"), 1);
        cFakeWindow window;
        cThread thread;
        ASSERT_EQ(thread.Start(c.pfn, nullptr), 1);
        thread.Wait();
        // A program without the thread cannot go on, whatever a person would answer.
        EXPECT_EQ(window.m_nFaultCloses, 1);
        // Only the fault close is asked for; the ordinary close counter stays 0.
        EXPECT_EQ(window.m_nCloses, 0);
        EXPECT_TRUE(ReportLogHas(dir, c.szLogged));
    }
}

}  // namespace

/*
 * Tests the thread layer that gives each Thread its own message queue and cooperative suspension.
 * Thread::Start runs a procedure whose return value becomes the exit code. PostToThread,
 * GetMessage and PeekMessage move messages through the target thread's queue. Suspend and Resume
 * nest and take effect at the thread's next SleepMs, and dropping a running thread's handle counts
 * it in LeftRunningCount.
 */
#include "platform/win/thread.h"
#include "platform/win/thread_control.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <thread>
#include <vector>

namespace {

using namespace platform;
using namespace std::chrono_literals;

// Waits up to five seconds for the condition; false when it never came.
template <class Pred>
bool WaitFor(Pred pred)
{
    auto deadline = std::chrono::steady_clock::now() + 5s;
    while (!pred()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

TEST(ThreadQueue, MessagesPostedBeforeTheProcedureRunsAreKept)
{
    std::promise<void> go;
    std::shared_future<void> goFuture = go.get_future().share();
    std::vector<std::uint32_t> seen;
    auto thread = Thread::Start([&seen, goFuture] {
        // The procedure waits until all three posts are made, so they must sit in a queue that
        // exists before it starts reading.
        goFuture.wait();
        Message m;
        while (GetMessage(m, MessageFilter{})) seen.push_back(m.id);
        // GetMessage returned false on the quit and left it in m, so its wParam 7 becomes the exit
        // code.
        return static_cast<unsigned>(m.wParam);
    });
    ASSERT_TRUE(thread);
    EXPECT_TRUE(PostToThread(thread->Id(), kMsgUser + 1, 0, 0));
    EXPECT_TRUE(PostToThread(thread->Id(), kMsgUser + 2, 0, 0));
    EXPECT_TRUE(PostToThread(thread->Id(), kMsgQuit, 7, 0));
    go.set_value();
    ASSERT_TRUE(WaitFor([&] { return thread->HasEnded(); }));
    EXPECT_EQ(seen, (std::vector<std::uint32_t>{kMsgUser + 1, kMsgUser + 2}));
    EXPECT_EQ(thread->ExitCode(), 7u);
    // The queue goes with the thread.
    EXPECT_FALSE(PostToThread(thread->Id(), kMsgUser, 0, 0));
}

TEST(ThreadQueue, PeekTakesByRangeAndCanLeaveTheMessage)
{
    ThreadId self = CurrentThreadId();
    ASSERT_TRUE(PostToThread(self, kMsgUser + 1, 11, 0));
    ASSERT_TRUE(PostToThread(self, kMsgUser + 9, 99, 0));
    Message m;
    // The filter kMsgUser+5 to +10 skips the first message and returns the one with 99. False
    // leaves it queued, so the unfiltered peeks still see 11 and then 99.
    ASSERT_TRUE(PeekMessage(m, MessageFilter{kMsgUser + 5, kMsgUser + 10}, false));
    EXPECT_EQ(m.wParam, 99u);
    ASSERT_TRUE(PeekMessage(m, MessageFilter{}, true));
    EXPECT_EQ(m.wParam, 11u);
    ASSERT_TRUE(PeekMessage(m, MessageFilter{}, true));
    EXPECT_EQ(m.wParam, 99u);
    EXPECT_FALSE(PeekMessage(m, MessageFilter{}, true));
    // A quit is taken whatever the range.
    PostQuit(3);
    ASSERT_FALSE(GetMessage(m, MessageFilter{kMsgUser, kMsgUser}));
    EXPECT_EQ(m.id, kMsgQuit);
    EXPECT_EQ(m.wParam, 3u);
}

TEST(ThreadQueue, SuspendedThreadParksAtItsNextSleepUntilResumed)
{
    std::atomic<int> nTicks{0};
    std::atomic<bool> bStop{false};
    auto thread = Thread::Start([&] {
        while (!bStop.load()) {
            ++nTicks;
            SleepMs(1);
        }
        return 0u;
    });
    ASSERT_TRUE(thread);
    ASSERT_TRUE(WaitFor([&] { return nTicks.load() > 3; }));
    thread->Suspend();
    thread->Suspend();
    // A tick already past its safe point may still count, then no more,
    // however long the thread stays suspended.
    const int nParked = nTicks.load() + 1;
    std::this_thread::sleep_for(50ms);
    EXPECT_LE(nTicks.load(), nParked);
    // Two suspensions need two resumes.
    EXPECT_TRUE(thread->Resume());
    std::this_thread::sleep_for(30ms);
    EXPECT_LE(nTicks.load(), nParked);
    EXPECT_TRUE(thread->Resume());
    // Resume on a thread that is no longer suspended returns false.
    EXPECT_FALSE(thread->Resume());
    EXPECT_TRUE(WaitFor([&] { return nTicks.load() > nParked + 3; }));
    bStop = true;
    EXPECT_TRUE(WaitFor([&] { return thread->HasEnded(); }));
}

TEST(ThreadQueue, ThreadStillRunningIsLeftWhenLetGo)
{
    std::promise<void> release;
    std::shared_future<void> releaseFuture = release.get_future().share();
    int nBefore = Thread::LeftRunningCount();
    auto thread = Thread::Start([releaseFuture] {
        releaseFuture.wait();
        return 0u;
    });
    ASSERT_TRUE(thread);
    // Dropping the handle while the procedure is blocked leaves the thread running, and the
    // release afterwards lets it finish.
    thread.reset();
    EXPECT_EQ(Thread::LeftRunningCount(), nBefore + 1);
    release.set_value();
}

}  // namespace

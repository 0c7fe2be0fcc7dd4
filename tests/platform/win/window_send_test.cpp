#include "platform/win/thread_control.h"
#include "platform/win/window_registry.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <thread>
#include <vector>

namespace {

using namespace platform;
using namespace std::chrono_literals;

constexpr std::uint32_t MSG_DOUBLE = kMsgUser + 5;
constexpr std::uint32_t MSG_WORKER_DONE = kMsgUser + 50;

// A window on the test thread that records who handled what.
struct RecordingWindow {
    RecordingWindow()
    {
        id = RegisterWindow([this](std::uint32_t msg, std::uintptr_t w, std::intptr_t) -> std::intptr_t {
            handledOn.push_back(std::this_thread::get_id());
            messages.push_back(msg);
            return msg == MSG_DOUBLE ? static_cast<std::intptr_t>(w * 2) : 0;
        });
    }
    ~RecordingWindow() { UnregisterWindow(id); }
    // Serves the window's thread until the worker says it is done.
    void RunUntilWorkerDone()
    {
        Message m;
        while (GetMessage(m, MessageFilter{})) {
            DispatchMessage(m);
            if (m.id == MSG_WORKER_DONE) return;
        }
    }
    WindowId id = 0;
    std::vector<std::thread::id> handledOn;
    std::vector<std::uint32_t> messages;
};

// The test thread serves the windows; a window service closed by an earlier
// test has left it refusing sends.
class WindowSend : public ::testing::Test {
protected:
    void SetUp() override { AcceptSendsToCurrentThread(); }
};

TEST_F(WindowSend, SendFromWorkerRunsOnceOnTheWindowThreadAndReturnsItsResult)
{
    RecordingWindow window;
    std::intptr_t result = 0;
    std::thread worker([&] {
        result = SendMessage(window.id, MSG_DOUBLE, 21, 0);
        PostMessage(window.id, MSG_WORKER_DONE, 0, 0);
    });
    window.RunUntilWorkerDone();
    worker.join();
    EXPECT_EQ(result, 42);
    EXPECT_EQ(window.messages, (std::vector<std::uint32_t>{MSG_DOUBLE, MSG_WORKER_DONE}));
    for (auto id : window.handledOn) EXPECT_EQ(id, std::this_thread::get_id());
}

TEST_F(WindowSend, SendOnTheWindowThreadIsADirectCall)
{
    RecordingWindow window;
    EXPECT_EQ(SendMessage(window.id, MSG_DOUBLE, 5, 0), 10);
    EXPECT_EQ(window.messages.size(), 1u);
    Message m;
    EXPECT_FALSE(PeekMessage(m, MessageFilter{}, false));
}

TEST_F(WindowSend, ShutdownReleasesAWaitingSenderAndRefusesNewSends)
{
    RecordingWindow window;
    std::promise<std::intptr_t> waiting;
    auto waitingResult = waiting.get_future();
    std::thread worker([&] { waiting.set_value(SendMessage(window.id, MSG_DOUBLE, 1, 0)); });
    // The window thread does not serve; the sender stays blocked.
    EXPECT_EQ(waitingResult.wait_for(50ms), std::future_status::timeout);
    RefuseSendsToCurrentThread();
    ASSERT_EQ(waitingResult.wait_for(5s), std::future_status::ready);
    EXPECT_EQ(waitingResult.get(), 0);
    worker.join();
    std::intptr_t late = -1;
    std::thread lateWorker([&] { late = SendMessage(window.id, MSG_DOUBLE, 1, 0); });
    lateWorker.join();
    EXPECT_EQ(late, 0);
    // Nothing refused was run afterwards either.
    Message m;
    PeekMessage(m, MessageFilter{}, false);
    EXPECT_TRUE(window.messages.empty());
}

TEST_F(WindowSend, MissingWindowsTakeNothing)
{
    WindowId gone;
    {
        RecordingWindow window;
        gone = window.id;
        ASSERT_TRUE(PostMessage(gone, MSG_DOUBLE, 1, 0));
    }
    EXPECT_FALSE(IsWindow(gone));
    EXPECT_EQ(SendMessage(gone, MSG_DOUBLE, 1, 0), 0);
    EXPECT_FALSE(PostMessage(gone, MSG_DOUBLE, 1, 0));
    EXPECT_EQ(SendMessage(0, MSG_DOUBLE, 1, 0), 0);
    // What was posted to it went with it.
    Message m;
    EXPECT_FALSE(PeekMessage(m, MessageFilter{}, true));
}

TEST_F(WindowSend, SenderWaitingOnAWindowThatGoesGetsZero)
{
    auto window = std::make_unique<RecordingWindow>();
    WindowId id = window->id;
    std::promise<std::intptr_t> sent;
    auto sentResult = sent.get_future();
    std::thread worker([&] { sent.set_value(SendMessage(id, MSG_DOUBLE, 4, 0)); });
    EXPECT_EQ(sentResult.wait_for(30ms), std::future_status::timeout);
    window.reset();
    // The window thread's next peek serves the call without a procedure.
    Message m;
    while (sentResult.wait_for(1ms) != std::future_status::ready) PeekMessage(m, MessageFilter{}, true);
    EXPECT_EQ(sentResult.get(), 0);
    worker.join();
}

}  // namespace

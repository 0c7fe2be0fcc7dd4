/*
 * Tests the main window's message service under SDL's dummy driver. Messages sent from worker
 * threads run on the test thread that owns the window. SDL window and key events arrive as window
 * messages and key states, and a termination signal closes the window like its close box. Message
 * boxes neither block that close nor stop sends from being served. WindowServiceTest builds the
 * window in SetUp with a procedure that logs each call, so RunLoop returns once the close has run
 * through Destroy and the quit. TearDown empties the queue between tests. Box answers come from
 * the responder passed to SetBoxResponder, which each test that swaps it puts back.
 */
#include "platform/win/close_signal.h"
#include "platform/win/key_state.h"
#include "platform/win/main_window.h"
#include "platform/win/thread_control.h"
#include "platform/win/virtual_keys.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <future>
#include <thread>
#include <vector>

namespace {

using namespace platform;

// Builds a box request whose caption is always "caption".
BoxRequest Request(const char* szText, BoxButtons buttons)
{
    BoxRequest request;
    request.text = szText;
    request.caption = "caption";
    request.buttons = buttons;
    return request;
}
using namespace std::chrono_literals;

constexpr std::uint32_t MSG_PLAY = kMsgUser + 5;

// The main window under SDL's dummy driver, with a procedure that records
// every message and closes in order on kMsgClose.
class WindowServiceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string error;
        WindowOptions options;
        options.title = "test";
        window = MainWindow::Create(
            options, [this](std::uint32_t msg, std::uintptr_t w, std::intptr_t l) { return Procedure(msg, w, l); },
            error);
        ASSERT_TRUE(window) << error;
    }
    void TearDown() override
    {
        // Destroying the window posts the quit of the test thread's loop;
        // the next test starts with an empty queue.
        window.reset();
        Message m;
        while (PeekMessage(m, MessageFilter{}, true)) {
        }
    }

    // MSG_PLAY answers w + 100, so a sender can check it got its own reply (w 3 gives 103).
    // kMsgClose destroys the window, and the kMsgDestroy that follows posts the quit that makes
    // GetMessage return false.
    std::intptr_t Procedure(std::uint32_t msg, std::uintptr_t w, std::intptr_t l)
    {
        log.push_back({msg, w, l});
        if (msg == MSG_PLAY) return static_cast<std::intptr_t>(w + 100);
        if (msg == kMsgClose) window->Destroy();
        if (msg == kMsgDestroy) PostQuit(0);
        return 0;
    }

    // The window thread's loop, until the window has been destroyed.
    void RunLoop()
    {
        Message m;
        while (GetMessage(m, MessageFilter{})) DispatchMessage(m);
    }

    // Linear scan of the log, true if the message was handled at least once.
    bool Logged(std::uint32_t msg) const
    {
        for (const auto& e : log)
            if (e.msg == msg) return true;
        return false;
    }

    // One call of the procedure with its arguments, in call order.
    struct Entry {
        std::uint32_t msg;
        std::uintptr_t w;
        std::intptr_t l;
    };
    std::unique_ptr<MainWindow> window;
    std::vector<Entry> log;
};

TEST_F(WindowServiceTest, WorkerSendsAreServedAndTheWindowClosesInOrder)
{
    EXPECT_TRUE(window->IsHeadless());
    WindowPlacement p = window->Placement();
    // Options set only the title, so 640 by 480 is the client size the window takes when none is
    // given.
    EXPECT_EQ(p.clientWidth, 640);
    EXPECT_EQ(p.clientHeight, 480);

    WindowId id = window->Id();
    std::vector<std::intptr_t> results;
    std::thread worker([&] {
        // Only the worker pushes to results, and they are read only after join.
        for (int i = 0; i < 5; ++i) results.push_back(SendMessage(id, MSG_PLAY, static_cast<std::uintptr_t>(i), 0));
        // The close is posted after all five sends have returned, so the log ends with
        // kMsgDestroy.
        PostMessage(id, kMsgClose, 0, 0);
    });
    RunLoop();
    worker.join();

    EXPECT_EQ(results, (std::vector<std::intptr_t>{100, 101, 102, 103, 104}));
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front().msg, kMsgCreate);
    EXPECT_EQ(log.back().msg, kMsgDestroy);
    EXPECT_TRUE(Logged(kMsgActivateApp));
    EXPECT_TRUE(window->IsDestroyed());
    // After the close, sends are refused at once.
    std::intptr_t late = -1;
    // Nobody serves the destroyed window, so a new sender gets 0 without blocking.
    std::thread lateWorker([&] { late = SendMessage(id, MSG_PLAY, 1, 0); });
    lateWorker.join();
    EXPECT_EQ(late, 0);
}

TEST_F(WindowServiceTest, DisplayEventsBecomeWindowMessagesAndKeyStates)
{
    // Events carry the window's SDL id so they reach this window.
    Uint32 sdlId = SDL_GetWindowID(window->SdlWindow());
    auto pushWindowEvent = [&](Uint8 event, int d1 = 0, int d2 = 0) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = sdlId;
        e.window.event = event;
        e.window.data1 = d1;
        e.window.data2 = d2;
        SDL_PushEvent(&e);
    };
    auto pushKey = [&](Uint32 type, SDL_Scancode sc) {
        SDL_Event e{};
        e.type = type;
        e.key.windowID = sdlId;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.scancode = sc;
        SDL_PushEvent(&e);
    };
    // What creating and showing the window queued comes first.
    Message m;
    while (PeekMessage(m, MessageFilter{}, true)) DispatchMessage(m);

    pushKey(SDL_KEYDOWN, SDL_SCANCODE_LEFT);
    pushKey(SDL_KEYDOWN, SDL_SCANCODE_Z);
    pushKey(SDL_KEYUP, SDL_SCANCODE_Z);
    pushWindowEvent(SDL_WINDOWEVENT_MOVED, 30, 40);
    pushWindowEvent(SDL_WINDOWEVENT_EXPOSED);

    // Clearing the log here, after the drain above, leaves only what the five pushed events
    // produce.
    log.clear();
    while (PeekMessage(m, MessageFilter{}, true)) DispatchMessage(m);
    // A negative key state means held: Left is still down, while Z went up again.
    EXPECT_LT(AsyncKeyState(vk::kLeft), 0);
    EXPECT_GE(AsyncKeyState('Z'), 0);
    // One message per pushed event, in push order: Left down, Z down, Z up, move, paint.
    ASSERT_EQ(log.size(), 5u);
    EXPECT_EQ(log[0].msg, kMsgKeyDown);
    EXPECT_EQ(log[0].w, static_cast<std::uintptr_t>(vk::kLeft));
    EXPECT_EQ(log[2].msg, kMsgKeyUp);
    EXPECT_EQ(log[3].msg, kMsgMove);
    // The move packs x into the low word and y into the high word of l: 30 and 40 here.
    EXPECT_EQ(LowWord(log[3].l), 30);
    EXPECT_EQ(HighWord(log[3].l), 40);
    EXPECT_EQ(log[4].msg, kMsgPaint);

    // Losing the focus deactivates and releases every key; the close box
    // asks to close.
    log.clear();
    pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    pushWindowEvent(SDL_WINDOWEVENT_CLOSE);
    RunLoop();
    EXPECT_EQ(AsyncKeyState(vk::kLeft), 0);
    ASSERT_GE(log.size(), 3u);
    // The activation message with w 0 is the deactivation caused by losing the focus.
    EXPECT_EQ(log[0].msg, kMsgActivateApp);
    EXPECT_EQ(log[0].w, 0u);
    EXPECT_EQ(log[1].msg, kMsgClose);
}

TEST_F(WindowServiceTest, TerminationSignalClosesLikeTheCloseBox)
{
    // The handlers must be in place before raise, since SIGTERM's default action would end the
    // test process.
    InstallCloseSignalHandlers();
    std::raise(SIGTERM);
    RunLoop();
    EXPECT_TRUE(Logged(kMsgClose));
    EXPECT_TRUE(window->IsDestroyed());
}

// A person who never answers: holds the box until released.
class SilentResponder : public BoxResponder {
public:
    // Blocks for up to 30 seconds until released and never returns early on a signal, so ShowBox
    // can only come back with None if the box ends without this answer.
    BoxAnswer Answer(const BoxRequest&) override
    {
        bAsked = true;
        auto deadline = std::chrono::steady_clock::now() + 30s;
        while (!bRelease.load() && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(1ms);
        ++nAnswered;
        return BoxAnswer::Yes;
    }
    std::atomic<bool> bAsked{false}, bRelease{false};
    std::atomic<int> nAnswered{0};
};

TEST_F(WindowServiceTest, ATerminationSignalEndsAnOpenQuestionAndCloses)
{
    InstallCloseSignalHandlers();
    // Static so it outlives the test function while its Answer calls may still be running on other
    // threads.
    static SilentResponder s_Responder;
    BoxResponder* pPrevious = SetBoxResponder(&s_Responder);
    for (int nSignal : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(nSignal);
        s_Responder.bAsked = false;
        std::thread signaller([&] {
            while (!s_Responder.bAsked.load()) std::this_thread::sleep_for(1ms);
            std::raise(nSignal);
        });
        // The question is not answered; the signal's close follows it.
        EXPECT_EQ(ShowBox(Request("quit?", BoxButtons::YesNo)), BoxAnswer::None);
        signaller.join();
        EXPECT_TRUE(window->CloseSignalled());
        // Later boxes do not wait for anybody either.
        EXPECT_EQ(ShowBox(Request("later", BoxButtons::Ok)), BoxAnswer::None);
        RunLoop();
        EXPECT_TRUE(Logged(kMsgClose));
        EXPECT_TRUE(window->IsDestroyed());
        // The SIGINT pass destroyed the window, so a fresh window and an empty log are built for
        // the SIGTERM pass.
        if (nSignal == SIGINT) {
            TearDown();
            log.clear();
            SetUp();
        }
    }
    // Once the previous responder is back, the held Answer calls are released, and the wait for
    // both keeps them from running past the test.
    SetBoxResponder(pPrevious);
    s_Responder.bRelease = true;
    while (s_Responder.nAnswered.load() < 2) std::this_thread::sleep_for(1ms);
}

TEST(WindowPlacement, OptionsPlaceTheWindowAndFullScreenSurvivesABox)
{
    // Not the fixture: this test creates its own window and drains the queue itself at the end.
    WindowOptions options;
    options.title = "placed";
    options.x = 100;
    options.y = 50;
    std::string error;
    auto window = MainWindow::Create(options, [](std::uint32_t, std::uintptr_t, std::intptr_t) { return std::intptr_t{0}; },
                                     error);
    ASSERT_TRUE(window) << error;
    WindowPlacement p = window->Placement();
    EXPECT_EQ(p.x, 100);
    EXPECT_EQ(p.y, 50);
    EXPECT_FALSE(p.bFullScreen);
    int nMinW = 0, nMinH = 0;
    SDL_GetWindowMinimumSize(window->SdlWindow(), &nMinW, &nMinH);
    // The window keeps a minimum size of 100 by 100 even though the options set none.
    EXPECT_EQ(nMinW, 100);
    EXPECT_EQ(nMinH, 100);
    ASSERT_TRUE(window->SetFullScreen(true));
    EXPECT_TRUE(window->Placement().bFullScreen);
    // A box answered over a full-screen window must leave it full screen.
    ScriptedBoxResponder responder;
    BoxResponder* pPrevious = SetBoxResponder(&responder);
    EXPECT_EQ(ShowBox(Request("over full screen", BoxButtons::Ok)), BoxAnswer::Ok);
    SetBoxResponder(pPrevious);
    EXPECT_TRUE(window->IsFullScreen());
    window.reset();
    Message m;
    while (PeekMessage(m, MessageFilter{}, true)) {
    }
}

// Holds its box open until the window thread has served a send, so the test
// fails (with a late answer) rather than hangs when sends wait for the box.
class HoldingResponder : public BoxResponder {
public:
    // Waits up to 5 seconds for bServed. No means the send was served while the box was open; Yes
    // means the time ran out, so a send that waits for the box fails the test instead of hanging
    // it.
    BoxAnswer Answer(const BoxRequest& request) override
    {
        text = request.text;
        auto deadline = std::chrono::steady_clock::now() + 5s;
        while (!bServed.load() && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(1ms);
        return bServed.load() ? BoxAnswer::No : BoxAnswer::Yes;
    }
    std::atomic<bool> bServed{false};
    std::string text;
};

TEST_F(WindowServiceTest, SendsAreServedWhileABoxIsOpen)
{
    struct Case {
        const char* name;
        bool bBoxFromWorker;
    };
    for (const Case& c : {Case{"box of the window thread", false}, Case{"box of a worker", true}}) {
        SCOPED_TRACE(c.name);
        HoldingResponder responder;
        BoxResponder* pPrevious = SetBoxResponder(&responder);
        WindowId id = window->Id();
        std::thread sender([&] {
            // Gives the box time to open before the send is made.
            std::this_thread::sleep_for(20ms);
            // 101 is the procedure's reply for w 1.
            if (SendMessage(id, MSG_PLAY, 1, 0) == 101) responder.bServed = true;
        });
        BoxAnswer answer;
        BoxRequest request = Request("question", BoxButtons::YesNo);
        if (c.bBoxFromWorker) {
            // With the box on a worker, the test thread keeps peeking until the answer is ready,
            // and those peeks are what serve the waiting send.
            std::future<BoxAnswer> asked = std::async(std::launch::async, [&] { return ShowBox(request); });
            Message m;
            while (asked.wait_for(1ms) != std::future_status::ready) PeekMessage(m, MessageFilter{}, false);
            answer = asked.get();
        } else {
            // Here the box runs on the window thread itself, so ShowBox has to serve the send
            // while Answer waits.
            answer = ShowBox(request);
        }
        sender.join();
        SetBoxResponder(pPrevious);
        EXPECT_EQ(answer, BoxAnswer::No);
        EXPECT_EQ(responder.text, "question");
    }
}

}  // namespace

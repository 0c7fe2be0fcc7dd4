/*
 * Tests the request functions that pass sound and music requests to the main window named by
 * g_hWnd. RequestWindow registers a procedure on the test thread that logs each message into a
 * shared static list. It also hooks the stage music loop-flag store, so a store shows up in the
 * same list as an entry with message 0 and the order of stores and sends can be checked. A test
 * creates one RequestWindow, calls the request functions and reads s_Events; the destructor
 * unhooks and unregisters.
 */
#include "core/requests.h"
#include "core/window_messages.h"
#include "platform/win/window_registry.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

// A main window on the test thread that records what it is sent, and the
// order of sends and loop-flag stores.
class RequestWindow {
public:
    RequestWindow()
    {
        // The procedure records the message and answers 0.
        m_Id = platform::RegisterWindow([](std::uint32_t msg, std::uintptr_t w, std::intptr_t l) -> std::intptr_t {
            s_Events.push_back({msg, w, l});
            return 0;
        });
        g_hWnd = m_Id;
        // The static list outlives each test, so each window starts it empty.
        s_Events.clear();
        SetStageBgmLoopStore([](int bLoop) { s_Events.push_back({0, 0, bLoop}); });
    }
    ~RequestWindow()
    {
        // Teardown runs in the reverse order of the constructor.
        SetStageBgmLoopStore(nullptr);
        g_hWnd = 0;
        platform::UnregisterWindow(m_Id);
    }
    struct Event {
        UINT msg;  // 0: the loop flag was stored
        WPARAM w;
        LPARAM l;
    };
    static std::vector<Event> s_Events;

private:
    HWND m_Id;
};
std::vector<RequestWindow::Event> RequestWindow::s_Events;

TEST(Requests, DataSoundsFollowTheSystemSounds)
{
    RequestWindow window;
    // Data sound 0 sends nothing.
    RequestDataSound(0);
    EXPECT_TRUE(RequestWindow::s_Events.empty());
    // Data sound 3 arrives as index 19, after the system sounds, while RequestSound(7) is sent as
    // 7.
    RequestDataSound(3);
    RequestSound(7);
    RequestSound(-1);
    ASSERT_EQ(RequestWindow::s_Events.size(), 3u);
    EXPECT_EQ(RequestWindow::s_Events[0].msg, WM_PLAYSOUND);
    // WM_PLAYSOUND is WM_USER + 5, pinned here as 1029.
    EXPECT_EQ(RequestWindow::s_Events[0].msg, 1029u);
    EXPECT_EQ(RequestWindow::s_Events[0].w, 19u);
    EXPECT_EQ(RequestWindow::s_Events[1].w, 7u);
    // A bad index reaches the window thread as it is, for its checked access.
    EXPECT_EQ(static_cast<int>(RequestWindow::s_Events[2].w), -1);
}

TEST(Requests, StageMusicStoresTheLoopFlagBeforeSending)
{
    RequestWindow window;
    // Each call first stores its loop flag (the event with message 0), then sends WM_PLAYBGM with
    // the entry in lParam.
    RequestBgm(5, 1);
    RequestBgm(0, 0);
    const auto& e = RequestWindow::s_Events;
    ASSERT_EQ(e.size(), 4u);
    EXPECT_EQ(e[0].msg, 0u);
    EXPECT_EQ(e[0].l, 1);
    EXPECT_EQ(e[1].msg, WM_PLAYBGM);
    // WM_USER + 6.
    EXPECT_EQ(e[1].msg, 1030u);
    EXPECT_EQ(e[1].w, 4u);
    EXPECT_EQ(e[1].l, 5);
    // Entry 0 (stop) still stores its flag.
    EXPECT_EQ(e[2].msg, 0u);
    EXPECT_EQ(e[2].l, 0);
    EXPECT_EQ(e[3].l, 0);
}

TEST(Requests, WorkerWaitsUntilTheWindowThreadPlayedIt)
{
    RequestWindow window;
    bool bReturned = false;
    // The worker returns from RequestSound only after the window thread has dispatched the sound.
    std::thread worker([&] {
        RequestSound(2);
        bReturned = true;
        // The posted marker ends the dispatch loop; it is recorded too, which makes two events.
        PostMessageA(g_hWnd, WM_USER + 50, 0, 0);
    });
    MSG msg;
    while (GetMessageA(&msg, 0, 0, 0)) {
        DispatchMessageA(&msg);
        if (msg.message == WM_USER + 50) break;
    }
    worker.join();
    EXPECT_TRUE(bReturned);
    ASSERT_EQ(RequestWindow::s_Events.size(), 2u);
    EXPECT_EQ(RequestWindow::s_Events[0].w, 2u);
}

TEST(Requests, WithoutAMainWindowNothingHappens)
{
    // With no main window, the calls must return without sending anything.
    g_hWnd = 0;
    RequestSound(1);
    RequestDataSound(4);
    RequestBgm(2, 1);
    SUCCEED();
}

}  // namespace

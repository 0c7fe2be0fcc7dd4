// Escape on the title quits the player, start after start, each time on a
// display of its own without a window manager whose X server resets whenever
// its last client leaves, as a freshly started one does. The player gets
// neither a video nor a sound driver named, as when started by hand, and for
// part of the time the machine is kept busy, the server last in line for the
// processor.
#include "player_process.h"
#include "virtual_display.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <vector>

using namespace apptest;

namespace {

// Keeps every processor of the machine busy for as long as it lives.
class cBusyMachine {
public:
    cBusyMachine()
    {
        const unsigned nThreads = std::max(1u, std::thread::hardware_concurrency());
        for (unsigned i = 0; i < nThreads; ++i)
            m_vecThreads.emplace_back([this] {
                while (!m_bStop.load(std::memory_order_relaxed)) {
                }
            });
    }
    ~cBusyMachine()
    {
        m_bStop.store(true);
        for (std::thread& t : m_vecThreads) t.join();
    }
    cBusyMachine(const cBusyMachine&) = delete;
    cBusyMachine& operator=(const cBusyMachine&) = delete;

private:
    std::atomic<bool> m_bStop{false};
    std::vector<std::thread> m_vecThreads;
};

}  // namespace

TEST(PlayerQuit, EscapeOnTheTitleEndsEveryPlayer)
{
    if (!std::filesystem::exists(XVFB)) GTEST_SKIP() << "no virtual X server (" << XVFB << ")";
    struct Case {
        const char* szName;
        const char* szDirect3D;  // 1 the device way, 0 the blitter way
        bool bFocused;           // the game window is given the keyboard before the tap
    };
    const Case cases[] = {
        {"device way, nobody holds the keyboard", "1", false},
        {"blitter way, nobody holds the keyboard", "0", false},
        {"device way, the game holds the keyboard", "1", true},
        {"blitter way, the game holds the keyboard", "0", true},
    };
    // A hang is told from a slow quit by this much.
    constexpr auto HANG_LIMIT = 120s;
    constexpr int QUITS_PER_CASE = 6;
    std::mt19937 random(std::random_device{}());
    std::uniform_int_distribution<int> tapAfterMs(0, 1500);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        testenv::cTempDir dir;
        CopySampleGame(dir, true, true);
        dir.WriteFile("System.ini", std::string("Direct3D=") + c.szDirect3D + "\nWindowMode=1\nExit\n");
        // SDL asks the session bus about input methods; without one, the bus
        // library keeps a failed attempt that a leak check would report.
        dir.WriteFile("leaks.supp", "leak:libdbus-1.so\n");
        for (int i = 0; i < QUITS_PER_CASE; ++i) {
            const int nTapAfterMs = tapAfterMs(random);
            SCOPED_TRACE("quit " + std::to_string(i + 1) + ", Escape " + std::to_string(nTapAfterMs) +
                         " ms after the first frame");
            // A server of its own: the one the last player left is still
            // resetting for a while, and a person's desktop never resets
            // under a starting player.
            cVirtualDisplay display(true);
            ASSERT_FALSE(display.Name().empty());
            display.LowerPriority();
            const std::vector<std::string> env{
                "SDL_VIDEODRIVER", "SDL_AUDIODRIVER", "DISPLAY=" + display.Name(),
                "DBUS_SESSION_BUS_ADDRESS=unix:path=" + (dir.Path() / "no-session-bus").string(),
                "LSAN_OPTIONS=suppressions=" + (dir.Path() / "leaks.supp").string()};
            // Every other start on a busy machine.
            std::optional<cBusyMachine> busy;
            if (i % 2 == 1) busy.emplace();
            std::filesystem::remove(dir.Path() / "Report_Game.txt");
            cPlayerProcess player(PLAYER_EXE, {}, "", env);
            ASSERT_TRUE(WaitForLog(dir, "First frame shown", HANG_LIMIT)) << ReadLog(dir) << player.Stderr();
            busy.reset();
            std::this_thread::sleep_for(std::chrono::milliseconds(nTapAfterMs));
            if (c.bFocused) {
                const std::vector<std::string> titles = ShownWindowTitles(display.Name());
                ASSERT_EQ(titles.size(), 1u) << ReadLog(dir);
                ASSERT_TRUE(FocusWindow(display.Name(), titles[0]));
                ASSERT_TRUE(WaitForFocus(display.Name(), titles[0], HANG_LIMIT));
            } else {
                // The window took the keyboard as it showed; now none has it.
                ASSERT_TRUE(FocusPointerRoot(display.Name()));
                ASSERT_EQ(FocusedWindowTitle(display.Name()), "");
            }
            ASSERT_TRUE(PressKey(display.Name(), "Escape"));
            ASSERT_EQ(player.Wait(HANG_LIMIT), 0) << ReadLog(dir) << player.Stderr();
            EXPECT_NE(ReadLog(dir).find("Shutdown complete"), std::string::npos) << ReadLog(dir);
            EXPECT_FALSE(HasSanitizerReport(player.Stderr())) << player.Stderr();
        }
    }
}

// The player's window in a frame of a window manager, moved away from the
// screen's corner: the client area shows the game's picture, by both ways
// of drawing.
#include "pattern.h"
#include "player_process.h"
#include "virtual_display.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using namespace apptest;

namespace {

// The first pixel of the client area that is not the test picture's, as
// "x,y", or "" when the client area shows the picture.
std::string FirstWrongPixel(const ClientPicture& picture)
{
    if (picture.width != 640 || picture.height != 480)
        return "client area of " + std::to_string(picture.width) + " x " + std::to_string(picture.height);
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            if (picture.pixels[static_cast<size_t>(y) * 640 + x] != PatternPixel(x, y))
                return std::to_string(x) + "," + std::to_string(y);
    return "";
}

// The game's System.ini with its drawing way set.
void SetDrawingWay(const testenv::cTempDir& dir, int bDirect3D)
{
    const std::filesystem::path path = dir.Path() / "System.ini";
    std::ifstream in(path, std::ios::binary);
    std::string strLine, strOut;
    while (std::getline(in, strLine)) {
        if (strLine.rfind("Direct3D=", 0) == 0) strLine = "Direct3D=" + std::to_string(bDirect3D);
        if (strLine.rfind("WindowMode=", 0) == 0) strLine = "WindowMode=1";
        strOut += strLine + "\n";
    }
    in.close();
    std::ofstream(path, std::ios::binary | std::ios::trunc) << strOut;
}

}  // namespace

TEST(PlayerInAFrame, TheClientAreaShowsThePictureAwayFromTheCorner)
{
    if (!std::filesystem::exists(XVFB)) GTEST_SKIP() << "no virtual X server (" << XVFB << ")";
    if (!std::filesystem::exists(FRAMING_WM)) GTEST_SKIP() << "no framing window manager (" << FRAMING_WM << ")";
    struct Case {
        const char* szWay;
        int bDirect3D;
    };
    const Case cases[] = {{"the device way", 1}, {"the blitter way", 0}};
    testenv::cTempDir dir;
    CopySampleGame(dir, true, true);
    dir.WriteFile("leaks.supp", "leak:libdbus-1.so\n");
    cVirtualDisplay display;
    ASSERT_FALSE(display.Name().empty());
    cWindowManager wm(display.Name());
    ASSERT_TRUE(wm.WaitUntilManaging(60));
    const std::vector<std::string> env{
        "SDL_VIDEODRIVER=x11", "DISPLAY=" + display.Name(),
        "DBUS_SESSION_BUS_ADDRESS=unix:path=" + (dir.Path() / "no-session-bus").string(),
        "LSAN_OPTIONS=suppressions=" + (dir.Path() / "leaks.supp").string()};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szWay);
        SetDrawingWay(dir, c.bDirect3D);
        std::filesystem::remove(dir.Path() / "Report_Game.txt");
        cPlayerProcess player(SLOW_PLAYER_EXE, {"--pattern"}, "", env);
        ASSERT_TRUE(WaitForLog(dir, "First frame shown", 120s)) << ReadLog(dir);
        std::vector<unsigned long> windows;
        const auto deadline = std::chrono::steady_clock::now() + 60s;
        while ((windows = ManagedWindows(display.Name())).empty() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(50ms);
        ASSERT_EQ(windows.size(), 1u);
        // The screen is 800 x 600: the whole client area stays on it.
        MoveManagedWindow(display.Name(), windows[0], 100, 80);
        // Until the window stands there and shows the picture, or long past.
        ClientPicture picture;
        std::string strWrong = "nothing taken";
        const auto shownBy = std::chrono::steady_clock::now() + 60s;
        while (std::chrono::steady_clock::now() < shownBy) {
            picture = TakeClientPicture(display.Name(), windows[0]);
            strWrong = FirstWrongPixel(picture);
            if (picture.x == 100 && picture.y == 80 && strWrong.empty()) break;
            std::this_thread::sleep_for(50ms);
        }
        EXPECT_EQ(picture.x, 100);
        EXPECT_EQ(picture.y, 80);
        EXPECT_EQ(strWrong, "") << "first pixel that differs";
        player.Terminate();
        EXPECT_EQ(player.Wait(60s), 0);
        EXPECT_FALSE(HasSanitizerReport(player.Stderr())) << player.Stderr();
    }
}

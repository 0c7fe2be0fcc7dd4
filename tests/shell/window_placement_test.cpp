// The main window's placement at start-up from Window.dat, on SDL's
// display-less driver.
#include "platform/win/main_window.h"
#include "platform/win/thread_control.h"
#include "shell/user_records.h"
#include "shell/window_placement.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

struct PlacementCase {
    const char* szName;
    int bDirect3D, nWindowMode, bWindowed;
    bool bFile;
    int nWantX, nWantY, nWantWidth, nWantHeight;
    bool bWantResizable, bWantMaximized;
};

}  // namespace

TEST(WindowPlacementAtStart, ComesFromWindowDatAndOnlyADirect3DMode2WindowSizes)
{
    const PlacementCase cases[] = {
        {"device, resizable", 1, 2, 1, true, 120, 80, 800, 600, true, true},
        {"device, fixed size", 1, 1, 1, true, 120, 80, 640, 480, false, true},
        {"blitter window", 0, 2, 1, true, 120, 80, 640, 480, false, true},
        {"full screen", 1, 2, 0, true, 7, 9, 640, 480, false, false},
        {"no file", 1, 2, 1, false, 7, 9, 640, 480, true, false},
    };
    for (const PlacementCase& c : cases) {
        SCOPED_TRACE(c.szName);
        testenv::cTempDir dir;
        if (c.bFile) {
            std::filesystem::create_directories(dir.Path() / "user_data");
            cWindowData data;
            data.Set(120, 80, 800, 600, 1);
            ASSERT_EQ(data.SaveToFile("user_data\\Window.dat"), 1);
        }
        g_WindowData = cWindowData();
        platform::WindowOptions options;
        options.x = 7;
        options.y = 9;
        std::string strError;
        auto pWindow = platform::MainWindow::Create(
            options, [](std::uint32_t, std::uintptr_t, std::intptr_t) { return std::intptr_t{0}; }, strError);
        ASSERT_TRUE(pWindow) << strError;
        EXPECT_EQ(PlaceMainWindow(*pWindow, c.bDirect3D, c.nWindowMode, c.bWindowed), c.bWantMaximized);
        const platform::WindowPlacement p = pWindow->Placement();
        EXPECT_EQ(p.x, c.nWantX);
        EXPECT_EQ(p.y, c.nWantY);
        EXPECT_EQ(p.clientWidth, c.nWantWidth);
        EXPECT_EQ(p.clientHeight, c.nWantHeight);
        EXPECT_EQ(p.bResizable, c.bWantResizable);
        pWindow.reset();
        platform::Message m;
        while (platform::PeekMessage(m, platform::MessageFilter{}, true)) {
        }
    }
}

// The main window's placement at start-up from Window.dat, on SDL's
// display-less driver.
#include "platform/win/main_window.h"
#include "platform/win/thread_control.h"
#include "shell/user_records.h"
#include "shell/window_placement.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

// The first three ints are passed to PlaceMainWindow, and bWantMaximized is its expected return.
// The nWant fields are the placement expected afterwards, and bWantResizable is the expected
// resizability.
struct PlacementCase {
    const char* szName;
    int bDirect3D, nWindowMode, bWindowed;
    std::string strFile;  // Window.dat's bytes; none when empty
    int nWantX, nWantY, nWantWidth, nWantHeight;
    bool bWantResizable, bWantMaximized;
};

// A Window.dat as the player writes it: version, five fields, no strings,
// cut after nBytes when nBytes is not negative.
std::string WindowFile(int x, int y, int w, int h, int bMaximized, int nBytes = -1)
{
    testenv::cBytes file;
    file.I32(844).I32(5).I32(x).I32(y).I32(w).I32(h).I32(bMaximized).I32(0);
    // Byte offsets: version 0, count 4, x 8, y 12, width 16, height 20, maximised 24, string count
    // 28. So nBytes 16 ends after y, 18 ends inside the width and 28 ends before the string count.
    return nBytes < 0 ? file.Data() : file.Data().substr(0, static_cast<size_t>(nBytes));
}

}  // namespace

TEST(WindowPlacementAtStart, ComesFromWindowDatAsFarAsItGoesAndOnlyADirect3DMode2WindowSizes)
{
    // The full file asks for (120, 80), 800 x 600, maximised.
    const std::string strWhole = WindowFile(120, 80, 800, 600, 1);
    // The cases show these rules. Only a Direct3D window in mode 2 takes the file's size and is
    // resizable; other windows keep 640 x 480. Full screen ignores the file and keeps the window's
    // own corner (7, 9).
    const PlacementCase cases[] = {
        {"device, resizable", 1, 2, 1, strWhole, 120, 80, 800, 600, true, true},
        {"device, fixed size", 1, 1, 1, strWhole, 120, 80, 640, 480, false, true},
        {"blitter window", 0, 2, 1, strWhole, 120, 80, 640, 480, false, true},
        {"full screen", 1, 2, 0, strWhole, 7, 9, 640, 480, false, false},
        {"no file", 1, 2, 1, "", 7, 9, 640, 480, true, false},
        // A file that ends early gives what it holds; the rest keeps its
        // values (nothing stored: the current size, not maximised).
        {"ends after y", 1, 2, 1, WindowFile(120, 80, 800, 600, 1, 16), 120, 80, 640, 480, true, false},
        {"ends inside the width", 1, 2, 1, WindowFile(120, 80, 800, 600, 1, 18), 120, 80, 640, 480, true, false},
        {"ends after the width", 1, 2, 1, WindowFile(120, 80, 800, 600, 1, 20), 120, 80, 800, 480, true, false},
        {"ends before its string count", 1, 2, 1, WindowFile(120, 80, 800, 600, 1, 28), 120, 80, 800, 600, true,
         true},
        {"ends after y, blitter window", 0, 1, 1, WindowFile(120, 80, 800, 600, 1, 16), 120, 80, 640, 480, false,
         false},
        // Without its corner the file places nothing.
        {"ends after x", 1, 2, 1, WindowFile(120, 80, 800, 600, 1, 12), 7, 9, 640, 480, true, false},
        {"ends after its field count", 1, 2, 1, WindowFile(120, 80, 800, 600, 1, 8), 7, 9, 640, 480, true, false},
        {"only its version", 1, 2, 1, WindowFile(120, 80, 800, 600, 1, 4), 7, 9, 640, 480, true, false},
    };
    for (const PlacementCase& c : cases) {
        SCOPED_TRACE(c.szName);
        testenv::cTempDir dir;
        // An empty strFile writes no user_data folder at all, which gives the "no file" case.
        if (!c.strFile.empty()) {
            std::filesystem::create_directories(dir.Path() / "user_data");
            dir.WriteFile("user_data/Window.dat", c.strFile);
        }
        // The global is reset because PlaceMainWindow loads into it, and a previous case's values
        // would otherwise leak into this one.
        g_WindowData = cWindowData();
        platform::WindowOptions options;
        // This corner is where the window stays whenever the file places nothing.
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
        // The window is destroyed first, then PeekMessage removes messages until it finds none, so
        // the next case starts with an empty queue.
        pWindow.reset();
        platform::Message m;
        while (platform::PeekMessage(m, platform::MessageFilter{}, true)) {
        }
    }
}

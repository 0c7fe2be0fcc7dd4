// The blitter way in a window: the frame goes onto the screen's primary
// surface at the client area's place on the screen, so the client area
// shows the back buffer wherever the window stands.
#include "graphics/display_fixture.h"
#include "shell/game.h"

#include <cstdint>
#include <vector>

namespace {

// A pixel of the test picture: every pixel differs from its neighbours.
DWORD PatternAt(int x, int y) { return static_cast<DWORD>((x << 12) | (y << 2) | 0x800000); }

void DrawPattern()
{
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) SetPixelOf(&g_BackBuffer, x, y, PatternAt(x, y));
}

// The first pixel of the shown frame that is not the back buffer's, or -1.
int FirstWrongPixel(const std::vector<std::uint32_t>& frame)
{
    if (frame.size() != 640u * 480u) return 0;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x)
            if (frame[static_cast<size_t>(y) * 640 + x] != (0xFF000000u | PatternAt(x, y))) return y * 640 + x;
    return -1;
}

}  // namespace

TEST(WindowPresent, TheClientAreaShowsTheBackBufferWhereverTheWindowStands)
{
    struct Case {
        const char* szName;
        int nClientX, nClientY;  // the client area's corner on the screen
        bool bMovedAfterSetUp;   // else the window stood there when the display opened
    };
    const Case cases[] = {
        {"at the screen's corner", 0, 0, false},
        {"under a title bar at the screen's corner", 0, 23, false},
        {"away from the corner", 322, 312, false},
        {"moved under a title bar", 1, 23, true},
        {"moved away from the corner", 322, 312, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        testenv::cFakeWindow fake;
        platform::gfx::MemoryDisplayWindow window;
        if (!c.bMovedAfterSetUp) window.MoveClient(c.nClientX, c.nClientY);
        ASSERT_TRUE(DDInit(0, &window, 640, 480, 32, 0, 1, 1, 60, 0, nullptr, nullptr, 0));
        if (c.bMovedAfterSetUp) {
            window.MoveClient(c.nClientX, c.nClientY);
            // What the window procedure keeps when the window has moved.
            g_rcWindow = RECT{c.nClientX, c.nClientY, c.nClientX + 640, c.nClientY + 480};
        }
        EXPECT_EQ(g_rcWindow.left, c.nClientX);
        EXPECT_EQ(g_rcWindow.top, c.nClientY);
        DrawPattern();
        g_Game.Present();
        int nWidth = 0, nHeight = 0;
        const std::vector<std::uint32_t> frame = window.Sink().LastFrame(&nWidth, &nHeight);
        EXPECT_EQ(nWidth, 640);
        EXPECT_EQ(nHeight, 480);
        EXPECT_EQ(FirstWrongPixel(frame), -1);
        DDReleaseAll();
    }
}

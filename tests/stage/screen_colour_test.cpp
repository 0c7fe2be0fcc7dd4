// The screen colour on the device: at level L the colour lies over the whole
// frame with the opacity (255 - L) / 255, whether the frame is drawn on the
// virtual back buffer (as while a screen effect runs) or on the back buffer
// itself, at every depth and in a window or full screen. The blitter at 8
// bits moves the palette toward the colour alike, within its rounding.
#include "actors/play_fixture.h"
#include "data/command.h"
#include "graphics/dd_pictures.h"
#include "graphics/display_fixture.h"
#include "platform/gfx/pixel_format.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace gfx = platform::gfx;

namespace {

using Channels = std::array<int, 3>;

// The frame under the colour: bands of device colours, among them black and
// white.
constexpr DWORD FRAME_COLOURS[] = {0xFFC86432u, 0xFF14DC78u, 0xFF000000u, 0xFFFFFFFFu, 0xFF808080u};
constexpr int BAND_W = 40;

struct ColourRow {
    const char* szName;
    BYTE r, g, b;
    int nPercent;  // the command's strength
    int nLevel;    // the level it reaches at once (duration 0)
};
// 100 % reaches level 0, 50 % level 127 (trunc(255 - 127.5)), 0 % level 255.
constexpr ColourRow COLOURS[] = {
    {"white at level 0", 255, 255, 255, 100, 0},   {"white at level 127", 255, 255, 255, 50, 127},
    {"red at level 127", 255, 0, 0, 50, 127},      {"black at level 0", 0, 0, 0, 100, 0},
    {"a colour at level 255", 40, 90, 200, 0, 255},
};

constexpr TestMode MODES[] = {{1, 16, 1}, {1, 16, 0}, {1, 32, 1}};

cEdCommand ColourCommand(const ColourRow& row)
{
    cEdCommand c;
    c.m_vecParam = {row.r, row.g, row.b, row.nPercent, 0, 0, 0, 0};
    return c;
}

// The frame's pixels as the back buffer holds them, 0 to 255 a channel.
Channels Shown(int x)
{
    cSurfaceLock lock;
    if (!lock.Lock(&g_BackBuffer)) return {-1, -1, -1};
    const DWORD argb = gfx::UnpackArgb(lock.m_Format, PixelOf(&g_BackBuffer, x, 5));
    return {static_cast<int>(argb >> 16 & 255), static_cast<int>(argb >> 8 & 255), static_cast<int>(argb & 255)};
}

// One step of each channel of the layout the colour is drawn in: the
// textures' 5-5-5 on the virtual back buffer at 16 bits, the full-screen back
// buffer's 5-6-5 without it.
Channels Steps(const TestMode& m, bool bVirBack)
{
    if (m.nBpp == 32) return {1, 1, 1};
    if (bVirBack || m.bWindowed) return {8, 8, 8};
    return {8, 4, 8};
}

class ScreenColourTest : public PlayFixture {
protected:
    // The frame painted and shown; with the virtual back buffer on, it is
    // drawn there and copied to the back buffer when it goes off.
    std::vector<Channels> Frame(bool bVirBack, const ColourRow* pColour)
    {
        DDSetVirBackBuffer(bVirBack ? 1 : 0);
        for (size_t k = 0; k < std::size(FRAME_COLOURS); ++k)
            DDFillRectColor(&g_BackBuffer, static_cast<int>(k) * BAND_W, 0, BAND_W, 480, FRAME_COLOURS[k]);
        if (pColour) {
            m_pScene->m_ScreenColor.Set(ColourCommand(*pColour));
            m_pScene->ApplyScreenColor(0);
        }
        DDSetVirBackBuffer(0);
        std::vector<Channels> shown;
        for (size_t k = 0; k < std::size(FRAME_COLOURS); ++k) shown.push_back(Shown(static_cast<int>(k) * BAND_W + 5));
        return shown;
    }
};

TEST_F(ScreenColourTest, LiesOverTheFrameOnEveryWayAndDepth)
{
    for (const TestMode& m : MODES) {
        cDisplay display(m);
        ASSERT_TRUE(display.Open()) << ModeName(m);
        ASSERT_TRUE(DDCreateSurface(&g_Picture[67], 640, 480, 1, 1, 0, 0, 0));
        for (bool bVirBack : {true, false}) {
            const std::vector<Channels> before = Frame(bVirBack, nullptr);
            const Channels step = Steps(m, bVirBack);
            for (const ColourRow& row : COLOURS) {
                const std::vector<Channels> after = Frame(bVirBack, &row);
                EXPECT_EQ(m_pScene->m_ScreenColor.nLevel, row.nLevel) << row.szName;
                const Channels colour = {row.r, row.g, row.b};
                for (size_t k = 0; k < std::size(FRAME_COLOURS); ++k) {
                    for (size_t c = 0; c < 3; ++c) {
                        const double want = (colour[c] * (255.0 - row.nLevel) + before[k][c] * row.nLevel) / 255.0;
                        EXPECT_LE(std::abs(after[k][c] - want), step[c])
                            << ModeName(m) << (bVirBack ? " virtual back buffer" : " back buffer") << ", "
                            << row.szName << ", band " << k << ", channel " << c << ": " << after[k][c] << " for "
                            << want;
                    }
                }
            }
        }
        DDReleaseSurface(&g_Picture[67]);
        g_Picture[67].nWidth = g_Picture[67].nHeight = 0;
    }
}

TEST_F(ScreenColourTest, ThePaletteAtEightBitsMovesTowardTheColourAlike)
{
    cDisplay display(TestMode{0, 8, 0});
    ASSERT_TRUE(display.Open());
    for (const ColourRow& row : COLOURS) {
        m_pScene->m_ScreenColor.Set(ColourCommand(row));
        m_pScene->ApplyScreenColor(0);
        for (int i : {1, 64, 128, 250}) {
            const PALETTEENTRY& base = g_PalBase[i];
            const PALETTEENTRY& shown = g_PalCur[i];
            const Channels got = {shown.peRed, shown.peGreen, shown.peBlue};
            const Channels frame = {base.peRed, base.peGreen, base.peBlue};
            const Channels colour = {row.r, row.g, row.b};
            for (size_t c = 0; c < 3; ++c) {
                const double want = (colour[c] * (255.0 - row.nLevel) + frame[c] * row.nLevel) / 255.0;
                // The palette weighs in 256ths and cuts the result down, so
                // an entry may fall short by up to two.
                EXPECT_LT(std::abs(got[c] - want), 2.0)
                    << row.szName << ", entry " << i << ", channel " << c << ": " << got[c] << " for " << want;
            }
        }
    }
}

}  // namespace

#include "display_fixture.h"

#include "graphics/dd_palette_ops.h"
#include "platform/gfx/pixel_format.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <map>
#include <vector>

namespace gfx = platform::gfx;

namespace {

// Palette colours laid on the frame before it is coloured: much red, little
// red, dark, light.
constexpr int PIXEL_COLOURS[] = {250, 20, 3, 128};
constexpr int BAND_W = 40;

struct Tint {
    BYTE r, g, b;
};
constexpr Tint TINTS[] = {{255, 0, 0}, {128, 255, 64}, {0, 0, 0}, {255, 255, 255}, {40, 90, 200}};
constexpr int ALPHAS[] = {0, 128};

constexpr TestMode MODES[] = {{1, 16, 1}, {1, 16, 0}, {1, 32, 1}};

// The channels of a pixel as the device reads it, 0 to 255 each.
std::array<int, 3> Channels(DWORD argb)
{
    return {static_cast<int>(argb >> 16 & 255), static_cast<int>(argb >> 8 & 255), static_cast<int>(argb & 255)};
}

std::array<int, 3> FrameChannels(int x, int y)
{
    cSurfaceLock lock;
    if (!lock.Lock(&g_BackBuffer)) return {-1, -1, -1};
    const BYTE* row = lock.m_lpBits + static_cast<std::ptrdiff_t>(y) * lock.m_nPitch;
    const DWORD p = lock.m_nBytesPerPixel == 2 ? reinterpret_cast<const WORD*>(row)[x]
                                               : reinterpret_cast<const DWORD*>(row)[x];
    return Channels(gfx::UnpackArgb(lock.m_Format, p));
}

// One step of each channel of the frame's layout, in 0 to 255.
std::array<int, 3> Steps(int nBpp, int bWindowed)
{
    if (nBpp == 32) return {1, 1, 1};
    return bWindowed ? std::array<int, 3>{8, 8, 8} : std::array<int, 3>{8, 4, 8};
}

// The frame coloured by the tint at the strength (255 - nAlpha) / 255: each
// channel moves from p toward p x tint / 255.
int Expected(int p, int nTint, int nAlpha)
{
    const double s = (255.0 - nAlpha) / 255.0;
    const double mul = p * nTint / 255.0;
    return static_cast<int>(std::lround(p * (1.0 - s) + mul * s));
}

// The four bands of palette colours, coloured, as each way and depth shows
// them: (mode, tint, alpha, band) -> channels.
using Shown = std::map<std::array<int, 4>, std::array<int, 3>>;

void ColourFrames(int nMode, Shown& shown)
{
    const TestMode& m = MODES[nMode];
    cDisplay display(m);
    ASSERT_TRUE(display.Open()) << ModeName(m);
    for (size_t t = 0; t < std::size(TINTS); ++t) {
        for (int nAlpha : ALPHAS) {
            for (size_t k = 0; k < std::size(PIXEL_COLOURS); ++k)
                DDFillRect(&g_BackBuffer, static_cast<int>(k) * BAND_W, 0, BAND_W, 32, PIXEL_COLOURS[k]);
            std::vector<std::array<int, 3>> before;
            for (size_t k = 0; k < std::size(PIXEL_COLOURS); ++k)
                before.push_back(FrameChannels(static_cast<int>(k) * BAND_W + 5, 5));
            const Tint& tint = TINTS[t];
            EXPECT_EQ(DDChangeColor(&g_BackBuffer, 0, 0, 640, 480, nAlpha, tint.r, tint.g, tint.b), 1);
            const std::array<int, 3> nTint = {tint.r, tint.g, tint.b};
            const std::array<int, 3> step = Steps(m.nBpp, m.bWindowed);
            for (size_t k = 0; k < std::size(PIXEL_COLOURS); ++k) {
                const std::array<int, 3> got = FrameChannels(static_cast<int>(k) * BAND_W + 5, 5);
                for (int c = 0; c < 3; ++c) {
                    const int want = Expected(before[k][static_cast<size_t>(c)], nTint[static_cast<size_t>(c)], nAlpha);
                    EXPECT_LE(std::abs(got[static_cast<size_t>(c)] - want), step[static_cast<size_t>(c)])
                        << ModeName(m) << " tint " << t << " alpha " << nAlpha << " colour " << PIXEL_COLOURS[k]
                        << " channel " << c << ": " << got[static_cast<size_t>(c)] << " for " << want;
                }
                shown[{nMode, static_cast<int>(t), nAlpha, static_cast<int>(k)}] = got;
            }
        }
    }
}

// The screen colour multiplies every pixel of the frame by the colour, at
// the strength its alpha leaves, on the device at 16 bits in a window and
// full screen and at 32 bits; the full-screen frame, in its own layout,
// shows what the window shows within one step of its channels.
TEST(ScreenColour, EveryWayAndDepthMultipliesTheFrame)
{
    Shown shown;
    for (int nMode = 0; nMode < static_cast<int>(std::size(MODES)); ++nMode) ColourFrames(nMode, shown);
    const std::array<int, 3> step = Steps(16, 1);
    for (size_t t = 0; t < std::size(TINTS); ++t)
        for (int nAlpha : ALPHAS)
            for (size_t k = 0; k < std::size(PIXEL_COLOURS); ++k) {
                const auto& window = shown[{0, static_cast<int>(t), nAlpha, static_cast<int>(k)}];
                const auto& full = shown[{1, static_cast<int>(t), nAlpha, static_cast<int>(k)}];
                for (size_t c = 0; c < 3; ++c)
                    EXPECT_LE(std::abs(window[c] - full[c]), step[c])
                        << "tint " << t << " alpha " << nAlpha << " colour " << PIXEL_COLOURS[k] << " channel " << c;
            }
}

}  // namespace

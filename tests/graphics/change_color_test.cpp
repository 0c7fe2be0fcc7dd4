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

// Palette colours laid on the picture before it is coloured: much red,
// little red, dark, light.
constexpr int PIXEL_COLOURS[] = {250, 20, 3, 128};
constexpr int BAND_W = 40;

struct Tint {
    BYTE r, g, b;
};
constexpr Tint TINTS[] = {{255, 0, 0}, {128, 255, 64}, {0, 0, 0}, {255, 255, 255}, {40, 90, 200}};
constexpr int ALPHAS[] = {0, 128};

constexpr TestMode MODES[] = {{1, 16, 1}, {1, 16, 0}, {1, 32, 1}};

// A picture the device draws into, as the play screen's work pictures are.
constexpr int PICTURE_W = 640, PICTURE_H = 480;

// The channels of a pixel as the device reads it, 0 to 255 each.
std::array<int, 3> Channels(DWORD argb)
{
    return {static_cast<int>(argb >> 16 & 255), static_cast<int>(argb >> 8 & 255), static_cast<int>(argb & 255)};
}

std::array<int, 3> PictureChannels(DDSURFACEDATA* lpPicture, int x, int y)
{
    cSurfaceLock lock;
    if (!lock.Lock(lpPicture)) return {-1, -1, -1};
    const BYTE* row = lock.m_lpBits + static_cast<std::ptrdiff_t>(y) * lock.m_nPitch;
    const DWORD p = lock.m_nBytesPerPixel == 2 ? reinterpret_cast<const WORD*>(row)[x]
                                               : reinterpret_cast<const DWORD*>(row)[x];
    return Channels(gfx::UnpackArgb(lock.m_Format, p));
}

// One step of each channel of the pictures' layout, in 0 to 255: 5-5-5 at
// 16 bits in a window and full screen alike.
std::array<int, 3> Steps(int nBpp) { return nBpp == 32 ? std::array<int, 3>{1, 1, 1} : std::array<int, 3>{8, 8, 8}; }

// The picture coloured by the tint at the strength (255 - nAlpha) / 255: each
// channel moves from p toward p x tint / 255.
int Expected(int p, int nTint, int nAlpha)
{
    const double s = (255.0 - nAlpha) / 255.0;
    const double mul = p * nTint / 255.0;
    return static_cast<int>(std::lround(p * (1.0 - s) + mul * s));
}

// The four bands of palette colours, coloured, as each way and depth holds
// them: (mode, tint, alpha, band) -> channels.
using Held = std::map<std::array<int, 4>, std::array<int, 3>>;

void ColourPictures(int nMode, Held& held)
{
    const TestMode& m = MODES[nMode];
    cDisplay display(m);
    ASSERT_TRUE(display.Open()) << ModeName(m);
    DDSURFACEDATA picture;
    ASSERT_TRUE(DDCreateSurface(&picture, PICTURE_W, PICTURE_H, 0, 0, DTMEMORYTYPE_VIDEO_RT, 0, 0));
    for (size_t t = 0; t < std::size(TINTS); ++t) {
        for (int nAlpha : ALPHAS) {
            for (size_t k = 0; k < std::size(PIXEL_COLOURS); ++k)
                DDFillRect(&picture, static_cast<int>(k) * BAND_W, 0, BAND_W, 32, PIXEL_COLOURS[k]);
            std::vector<std::array<int, 3>> before;
            for (size_t k = 0; k < std::size(PIXEL_COLOURS); ++k)
                before.push_back(PictureChannels(&picture, static_cast<int>(k) * BAND_W + 5, 5));
            const Tint& tint = TINTS[t];
            EXPECT_EQ(DDChangeColor(&picture, 0, 0, PICTURE_W, PICTURE_H, nAlpha, tint.r, tint.g, tint.b), 1);
            const std::array<int, 3> nTint = {tint.r, tint.g, tint.b};
            const std::array<int, 3> step = Steps(m.nBpp);
            for (size_t k = 0; k < std::size(PIXEL_COLOURS); ++k) {
                const std::array<int, 3> got = PictureChannels(&picture, static_cast<int>(k) * BAND_W + 5, 5);
                for (int c = 0; c < 3; ++c) {
                    const int want = Expected(before[k][static_cast<size_t>(c)], nTint[static_cast<size_t>(c)], nAlpha);
                    EXPECT_LE(std::abs(got[static_cast<size_t>(c)] - want), step[static_cast<size_t>(c)])
                        << ModeName(m) << " tint " << t << " alpha " << nAlpha << " colour " << PIXEL_COLOURS[k]
                        << " channel " << c << ": " << got[static_cast<size_t>(c)] << " for " << want;
                }
                held[{nMode, static_cast<int>(t), nAlpha, static_cast<int>(k)}] = got;
            }
        }
    }
    DDReleaseSurface(&picture);
}

// A picture coloured over itself has every pixel multiplied by the colour,
// at the strength its alpha leaves, on the device at 16 bits in a window and
// full screen and at 32 bits; full screen holds what the window holds within
// one step of its channels.
TEST(ChangeColor, EveryWayAndDepthMultipliesAPicture)
{
    Held held;
    for (int nMode = 0; nMode < static_cast<int>(std::size(MODES)); ++nMode) ColourPictures(nMode, held);
    const std::array<int, 3> step = Steps(16);
    for (size_t t = 0; t < std::size(TINTS); ++t)
        for (int nAlpha : ALPHAS)
            for (size_t k = 0; k < std::size(PIXEL_COLOURS); ++k) {
                const auto& window = held[{0, static_cast<int>(t), nAlpha, static_cast<int>(k)}];
                const auto& full = held[{1, static_cast<int>(t), nAlpha, static_cast<int>(k)}];
                for (size_t c = 0; c < 3; ++c)
                    EXPECT_LE(std::abs(window[c] - full[c]), step[c])
                        << "tint " << t << " alpha " << nAlpha << " colour " << PIXEL_COLOURS[k] << " channel " << c;
            }
}

}  // namespace

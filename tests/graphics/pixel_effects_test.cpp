#include "pixel_fixture.h"

#include "graphics/dd_pixel_blits.h"
#include "graphics/dd_shape_blits.h"

namespace {

// 32-bit pixels of the tests: blue carries the value looked at, the top
// byte is the device's alpha (255) or a byte the blitter must keep.
constexpr DWORD TOP_OF_DESTINATION = 0x5A000000u;

class ThirtyTwoBit : public ::testing::TestWithParam<TestMode> {
protected:
    void SetUp() override
    {
        m_pDisplay = std::make_unique<cDisplay>(GetParam());
        ASSERT_TRUE(m_pDisplay->Open());
    }
    bool Device() const { return GetParam().bDirect3D != 0; }
    DWORD Opaque(DWORD rgb) const { return (Device() ? 0xFF000000u : 0u) | rgb; }
    DWORD Transparent() const { return Device() ? 0x00123456u : g_dwTransmit; }
    // What the blits write over a destination pixel of TOP_OF_DESTINATION.
    DWORD Written(DWORD rgb) const { return (Device() ? 0xFF000000u : TOP_OF_DESTINATION) | rgb; }

    std::unique_ptr<cDisplay> m_pDisplay;
};

INSTANTIATE_TEST_SUITE_P(BothBackEnds, ThirtyTwoBit, ::testing::Values(TestMode{1, 32, 1}, TestMode{0, 32, 1}),
                         [](const auto& info) { return ModeName(info.param); });

// Source pixel (k, j) of a 3 x 3 picture: red 200, green k + j, blue
// 10 + 10k + 30j.
DWORD Ramp(int k, int j) { return Rgb888(200, static_cast<DWORD>(k + j), static_cast<DWORD>(10 + 10 * k + 30 * j)); }

TEST_P(ThirtyTwoBit, BlurAveragesTheBoxUpAndLeftOfEachPixel)
{
    cTestSurface src(3, 3), dst(6, 6);
    for (int j = 0; j < 3; ++j)
        for (int k = 0; k < 3; ++k) src.Set(k, j, Opaque(Ramp(k, j)));
    struct Case {
        const char* szName;
        int rx, ry;
        bool bKeyTopLeft;
        int k, j;
        DWORD dwWant;  // 0: the destination is left as it was
    } cases[] = {
        {"one pixel alone", 1, 1, false, 0, 0, Rgb888(200, 0, 10)},
        {"pixel, left, above, above-left", 1, 1, false, 1, 1, Rgb888(200, 1, (10 + 20 + 40 + 50) / 4)},
        {"top row: left neighbour only", 1, 1, false, 2, 0, Rgb888(200, 1, (20 + 30) / 2)},
        {"wider box cut to the rectangle", 2, 1, false, 2, 1, Rgb888(200, 1, (10 + 20 + 30 + 40 + 50 + 60) / 6)},
        {"transparent sample left out", 1, 1, true, 1, 1, Rgb888(200, (1 + 1 + 2) / 3, (20 + 40 + 50) / 3)},
        {"transparent pixel kept", 1, 1, true, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        src.Set(0, 0, c.bKeyTopLeft ? Transparent() : Opaque(Ramp(0, 0)));
        dst.Fill(TOP_OF_DESTINATION);
        EXPECT_EQ(DDBltBlur(&dst.sd, 2, 2, 3, 3, c.rx, c.ry, &src.sd, 0, 0, c.bKeyTopLeft ? 1 : 0), 1);
        EXPECT_EQ(dst.Get(2 + c.k, 2 + c.j), c.dwWant ? Written(c.dwWant) : TOP_OF_DESTINATION);
    }
}

TEST_P(ThirtyTwoBit, BlurNeverReadsOutsideItsSource)
{
    cTestSurface src(2, 2), dst(6, 2);
    src.Set(0, 0, Opaque(Rgb888(0, 0, 10)));
    src.Set(1, 0, Opaque(Rgb888(0, 0, 20)));
    src.Set(0, 1, Opaque(Rgb888(0, 0, 30)));
    src.Set(1, 1, Opaque(Rgb888(0, 0, 40)));
    dst.Fill(TOP_OF_DESTINATION);
    // The rectangle starts one column left of the source and ends one past it.
    DDBltBlur(&dst.sd, 0, 0, 4, 2, 1, 1, &src.sd, -1, 0, 0);
    const DWORD want[4] = {0, (10 + 30) / 2, (10 + 20 + 30 + 40) / 4, 0};
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(dst.Get(k, 1), want[k] ? Written(want[k]) : TOP_OF_DESTINATION) << k;
}

TEST_P(ThirtyTwoBit, MosaicBlocksAreCutAtTheRectangleEdges)
{
    // Blue is k + 10j over a 10 x 10 picture.
    cTestSurface src(10, 10), dst(10, 10);
    for (int j = 0; j < 10; ++j)
        for (int k = 0; k < 10; ++k) src.Set(k, j, Opaque(static_cast<DWORD>(k + 10 * j)));
    dst.Fill(TOP_OF_DESTINATION);
    EXPECT_EQ(DDBltMosaic(&dst.sd, 0, 0, 10, 10, 4, &src.sd, 0, 0, 0), 1);
    // The device takes each block's top-left pixel; the blitter averages it.
    struct Block {
        int x0, y0, x1, y1;
        DWORD dwAverage;
    } blocks[] = {
        {0, 0, 4, 4, 264 / 16}, {4, 0, 8, 4, 328 / 16}, {8, 0, 10, 4, 188 / 8},
        {0, 4, 4, 8, 904 / 16}, {4, 4, 8, 8, 968 / 16}, {8, 4, 10, 8, 508 / 8},
        {0, 8, 4, 10, 692 / 8}, {4, 8, 8, 10, 724 / 8}, {8, 8, 10, 10, 374 / 4},
    };
    for (const Block& b : blocks) {
        const DWORD want = Written(Device() ? static_cast<DWORD>(b.x0 + 10 * b.y0) : b.dwAverage);
        for (int y = b.y0; y < b.y1; ++y)
            for (int x = b.x0; x < b.x1; ++x) ASSERT_EQ(dst.Get(x, y), want) << x << "," << y;
    }
}

TEST_P(ThirtyTwoBit, MosaicBlockWithATransparentCorner)
{
    cTestSurface src(2, 2), dst(2, 2);
    src.Set(0, 0, Transparent());
    src.Set(1, 0, Opaque(30));
    src.Set(0, 1, Opaque(60));
    src.Set(1, 1, Opaque(91));
    dst.Fill(TOP_OF_DESTINATION);
    DDBltMosaic(&dst.sd, 0, 0, 2, 2, 2, &src.sd, 0, 0, 1);
    // The device keys on the corner alone; the blitter averages what is opaque.
    EXPECT_EQ(dst.Get(1, 1), Device() ? TOP_OF_DESTINATION : Written((30 + 60 + 91) / 3));
    // Unkeyed, the blitter counts the transparent value too.
    DDBltMosaic(&dst.sd, 0, 0, 2, 2, 2, &src.sd, 0, 0, 0);
    EXPECT_EQ(dst.Get(0, 0), Device() ? 0xFF123456u : Written(Rgb888(KEY_R / 4, KEY_G / 4, (KEY_B + 181) / 4)));
}

TEST_P(ThirtyTwoBit, MosaicNeverReadsOutsideItsSource)
{
    cTestSurface src(2, 2), dst(4, 2);
    src.Fill(Opaque(40));
    src.Set(1, 0, Opaque(80));
    dst.Fill(TOP_OF_DESTINATION);
    // Block 0 starts two columns left of the source, block 1 inside it.
    DDBltMosaic(&dst.sd, 0, 0, 4, 2, 2, &src.sd, -2, 0, 0);
    EXPECT_EQ(dst.Get(0, 0), TOP_OF_DESTINATION);
    EXPECT_EQ(dst.Get(3, 1), Written(Device() ? 40 : (40 + 80 + 40 + 40) / 4));
}

TEST_P(ThirtyTwoBit, NothingWithoutARadiusOrACell)
{
    cTestSurface src(4, 4), dst(4, 4);
    src.Fill(Opaque(99));
    dst.Fill(TOP_OF_DESTINATION);
    const struct {
        int nRadiusX, nRadiusY, nCell;
    } cases[] = {{0, 1, 0}, {1, 0, -1}, {-1, -1, -4}};
    for (const auto& c : cases) {
        EXPECT_EQ(DDBltBlur(&dst.sd, 0, 0, 4, 4, c.nRadiusX, c.nRadiusY, &src.sd, 0, 0, 0), 1);
        EXPECT_EQ(DDBltMosaic(&dst.sd, 0, 0, 4, 4, c.nCell, &src.sd, 0, 0, 0), 1);
    }
    EXPECT_EQ(Grid(&dst.sd, 4, 4), std::vector<DWORD>(16, TOP_OF_DESTINATION));
}

// The 16-bit layouts: the device's textures (A1R5G5B5, alpha bit set on
// what is written), its full-screen back buffer (R5G6B5, green doubled, no
// alpha) and the blitter's surfaces (R5G6B5 as they are). The lens copies
// pixels, converted only into the full-screen back buffer.
struct SixteenCase {
    TestMode mode;
    bool bToBackBuffer;
    DWORD a, b;           // two source pixels
    DWORD dwBlurred;      // the second pixel after a 1 x 1 blur: the average
    DWORD dwMosaicOfOne;  // a one-pixel mosaic block of a
    DWORD dwLensOfA;      // a seen through a lens of radius 1 and depth 0
};

class SixteenBit : public ::testing::TestWithParam<SixteenCase> {};

TEST_P(SixteenBit, BlurMosaicAndLensWriteInTheDestinationsLayout)
{
    const SixteenCase& c = GetParam();
    cDisplay display(c.mode);
    ASSERT_TRUE(display.Open());
    cTestSurface src(2, 1), own(2, 1);
    DDSURFACEDATA* lpDst = c.bToBackBuffer ? &g_BackBuffer : &own.sd;
    src.Set(0, 0, c.a);
    src.Set(1, 0, c.b);
    DDBltBlur(lpDst, 0, 0, 2, 1, 1, 1, &src.sd, 0, 0, 0);
    EXPECT_EQ(PixelOf(lpDst, 1, 0), c.dwBlurred);
    DDBltMosaic(lpDst, 0, 0, 1, 1, 1, &src.sd, 0, 0, 0);
    EXPECT_EQ(PixelOf(lpDst, 0, 0), c.dwMosaicOfOne);
    SetPixelOf(lpDst, 0, 0, 0);
    DDBltLens(lpDst, 0, 0, 1, 0, &src.sd, 0, 0, 0, 0);
    EXPECT_EQ(PixelOf(lpDst, 0, 0), c.dwLensOfA);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, SixteenBit,
    ::testing::Values(
        SixteenCase{{1, 16, 1}, false, Argb1555(10, 20, 30), Argb1555(20, 10, 0) & 0x7FFF, Argb1555(15, 15, 15),
                    Argb1555(10, 20, 30), Argb1555(10, 20, 30)},
        SixteenCase{{1, 16, 0}, true, Argb1555(10, 20, 30), Argb1555(20, 10, 0), Rgb565(15, 30, 15),
                    Rgb565(10, 40, 30), Rgb565(10, 40, 30)},
        // Blitter 16: the mosaic goes through 0..255 and back: red 30 ->
        // 246 -> 29, green 20 -> 80 -> 19.
        SixteenCase{{0, 16, 0}, false, Rgb565(30, 20, 30), Rgb565(20, 10, 0), Rgb565(25, 15, 15),
                    Rgb565(29, 19, 29), Rgb565(30, 20, 30)}),
    [](const auto& info) { return ModeName(info.param.mode); });

TEST(PixelEffects, EightBitBlitterBlursNothingAndMosaicsByIndex)
{
    cDisplay display(TestMode{0, 8, 0});
    ASSERT_TRUE(display.Open());
    cTestSurface src(4, 4), dst(4, 4);
    for (int i = 0; i < 16; ++i) src.Set(i % 4, i / 4, static_cast<DWORD>(i + 1));
    src.Set(2, 0, g_dwTransmit);
    dst.Fill(200);
    DDBltBlur(&dst.sd, 0, 0, 4, 4, 1, 1, &src.sd, 0, 0, 0);
    EXPECT_EQ(Grid(&dst.sd, 4, 4), std::vector<DWORD>(16, 200));
    DDBltMosaic(&dst.sd, 0, 0, 4, 4, 2, &src.sd, 0, 0, 1);
    const std::vector<DWORD> want = {1, 1, 200, 200, 1, 1, 200, 200, 9, 9, 11, 11, 9, 9, 11, 11};
    EXPECT_EQ(Grid(&dst.sd, 4, 4), want);
}

}  // namespace

#include "pixel_fixture.h"

#include "graphics/dd_blend_table.h"
#include "graphics/dd_pixel_blits.h"

#include <array>

namespace {

// A blend table where every entry tells where it sits: i * 7 + 3.
std::vector<BYTE> RecognisableTable()
{
    std::vector<BYTE> t(65536);
    for (size_t i = 0; i < t.size(); ++i) t[i] = static_cast<BYTE>(i * 7 + 3);
    return t;
}

// One CPU tint or half blit of a single pixel s over d.
struct OneCase {
    const char* szName;
    TestMode mode;
    bool bToBackBuffer;
    PALETTEENTRY tint;  // palette entry 200 for the tint
    int nLevel;         // 0: the half blit
    DWORD s, d, dwWant;
};

class OnePixel : public ::testing::TestWithParam<OneCase> {};

TEST_P(OnePixel, FollowsTheFormulaOfItsBackEndAndDepth)
{
    const OneCase& c = GetParam();
    cDisplay display(c.mode);
    ASSERT_TRUE(display.Open());
    cTestSurface src(1, 1), own(1, 1);
    DDSURFACEDATA* lpDst = c.bToBackBuffer ? &g_BackBuffer : &own.sd;
    src.Set(0, 0, c.s);
    SetPixelOf(lpDst, 0, 0, c.d);
    PALETTEENTRY pal[256] = {};
    pal[200] = c.tint;
    const std::vector<BYTE> table = RecognisableTable();
    const int nResult = c.nLevel ? DDBltTint(lpDst, 0, 0, 1, 1, &src.sd, 0, 0, 1, pal, table.data(), 200, c.nLevel)
                                 : DDBltAlpha(lpDst, 0, 0, 1, 1, &src.sd, 0, 0, 1, table.data(), 0);
    EXPECT_EQ(nResult, 1);
    EXPECT_EQ(PixelOf(lpDst, 0, 0), c.dwWant);
}

constexpr TestMode DEVICE32{1, 32, 1}, DEVICE16{1, 16, 1}, DEVICE16_FULL{1, 16, 0};
constexpr TestMode BLITTER32{0, 32, 1}, BLITTER16{0, 16, 0}, BLITTER8{0, 8, 0};
constexpr PALETTEENTRY BLUE{0, 0, 255, 0}, DIM_BLUE{0, 0, 100, 0}, RAW_BLUE{0, 0, 31, 0};

// Table entry of row p, column n.
constexpr DWORD Entry(DWORD p, DWORD n) { return ((p * 256 + n) * 7 + 3) & 255; }

INSTANTIATE_TEST_SUITE_P(
    Formulas, OnePixel,
    ::testing::Values(
        // Tint, device CPU way: level 1 halves toward the colour; the others
        // keep 64, 32 or 16 / 255 of the picture (truncated floats).
        OneCase{"DeviceLevel1", DEVICE32, false, BLUE, 1, 0xFFC86400, 0, 0xFF64327F},
        OneCase{"DeviceLevel2", DEVICE32, false, DIM_BLUE, 2, 0xFFC86400, 0, 0xFF32194A},
        OneCase{"DeviceLevel4", DEVICE32, false, DIM_BLUE, 4, 0xFFC86400, 0, 0xFF0C065D},
        OneCase{"DeviceOtherLevel", DEVICE32, false, DIM_BLUE, 7, 0xFFC86400, 0, 0xFF000064},
        OneCase{"DeviceKeyedAlphaZero", DEVICE32, false, BLUE, 1, 0x00C86400, 0x11223344, 0x11223344},
        OneCase{"Device16Level1", DEVICE16, false, BLUE, 1, Argb1555(20, 10, 0), 0, Argb1555(10, 5, 15)},
        // Bit 13 alone keeps a 16-bit pixel opaque.
        OneCase{"Device16Bit13", DEVICE16, false, BLUE, 1, 0x2000, 0, Argb1555(4, 0, 15)},
        OneCase{"Device16BackLevel1", DEVICE16_FULL, true, BLUE, 1, Argb1555(20, 10, 0), 0, Rgb565(10, 10, 15)},
        OneCase{"Device16BackLevel2", DEVICE16_FULL, true, BLUE, 2, Argb1555(20, 10, 0), 0, Rgb565(5, 4, 23)},
        // Tint, blitter: nLevel halvings, 16-bit channels through 0..255 (the
        // palette holds raw values there), the fourth byte kept.
        OneCase{"BlitterLevel2", BLITTER32, false, BLUE, 2, 0x00C86400, 0x7F000000, 0x7F3219BF},
        OneCase{"BlitterLevel9", BLITTER32, false, BLUE, 9, 0x00C86400, 0, 0x000000FE},
        OneCase{"Blitter16Level1", BLITTER16, false, RAW_BLUE, 1, Rgb565(20, 10, 0), 0, Rgb565(9, 4, 15)},
        OneCase{"Blitter8Level1", BLITTER8, false, BLUE, 1, 5, 0, Entry(5, 200)},
        OneCase{"Blitter8Level3", BLITTER8, false, BLUE, 3, 5, 0, Entry(Entry(Entry(5, 200), 200), 200)},
        OneCase{"Blitter8KeyedIndex", BLITTER8, false, BLUE, 1, 0, 77, 77},
        // Half: the device's CPU way mixes half and half, into the full-screen
        // back buffer with the 5-bit source green counted twice.
        OneCase{"DeviceHalf", DEVICE32, false, BLUE, 0, 0x01C86401, 0xFF0A0B0C, 0xFF693706},
        OneCase{"Device16Half", DEVICE16, false, BLUE, 0, Argb1555(20, 10, 3), 0x7FFF, Argb1555(25, 20, 17)},
        OneCase{"Device16BackHalf", DEVICE16_FULL, true, BLUE, 0, Argb1555(20, 10, 3), Rgb565(4, 50, 7),
                Rgb565(12, 35, 5)},
        // Half, blitter: a transparent destination takes the source; the
        // 8-bit mix is row d, column s of the table.
        OneCase{"BlitterHalf", BLITTER32, false, BLUE, 0, 0x00C86401, 0x7F0A0B0C, 0x7F693706},
        OneCase{"BlitterHalfOverKey", BLITTER32, false, BLUE, 0, 0x00C86401, 0x00FF00FF, 0x00C86401},
        OneCase{"Blitter16Half", BLITTER16, false, BLUE, 0, Rgb565(31, 63, 0), Rgb565(0, 0, 0), Rgb565(15, 31, 0)},
        OneCase{"Blitter8Half", BLITTER8, false, BLUE, 0, 5, 9, Entry(9, 5)},
        OneCase{"Blitter8HalfOverIndex0", BLITTER8, false, BLUE, 0, 5, 0, 5},
        OneCase{"Blitter8HalfKeyedIndex", BLITTER8, false, BLUE, 0, 0, 9, 9}),
    [](const auto& info) { return std::string(info.param.szName); });

// The device's own way: a render target drawn from a texture.
class DeviceWay : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_Display.Open()); }
    cDisplay m_Display{TestMode{1, 32, 1}};
};

TEST_F(DeviceWay, TintBlendsByTheLevelsFactor)
{
    cTestSurface src(2, 1, DTMEMORYTYPE_VIDEO_RT), dst(2, 1, DTMEMORYTYPE_VIDEO_RT);
    src.Set(0, 0, 0xFFC86400);
    src.Set(1, 0, 0x00C86400);
    PALETTEENTRY pal[256] = {};
    pal[7] = BLUE;
    const struct {
        int nLevel;
        int nFactor;
    } cases[] = {{1, 128}, {2, 80}, {3, 48}, {4, 16}, {5, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nLevel);
        dst.Fill(0xFF010203);
        g_lpDevice->ResetStats();
        // Only the palette number's low byte counts.
        EXPECT_EQ(DDBltTint(&dst.sd, 0, 0, 2, 1, &src.sd, 0, 0, 1, pal, nullptr, 0x107, c.nLevel), 1);
        EXPECT_EQ(g_lpDevice->Stats().drawCalls, 1);
        const DWORD p = dst.Get(0, 0);
        EXPECT_NEAR(static_cast<int>(p >> 16 & 255), 200 * c.nFactor / 255, 1);
        EXPECT_NEAR(static_cast<int>(p >> 8 & 255), 100 * c.nFactor / 255, 1);
        EXPECT_NEAR(static_cast<int>(p & 255), 255 - c.nFactor, 1);
        // The texture's alpha decides: a clear texel leaves the pixel.
        EXPECT_EQ(dst.Get(1, 0), 0xFF010203u);
    }
    dst.Fill(0xFF010203);
    EXPECT_EQ(DDBltTint(&dst.sd, 0, 0, 2, 1, &src.sd, 0, 0, 1, pal, nullptr, 7, 0), 1);
    EXPECT_EQ(dst.Get(0, 0), 0xFF010203u);
}

TEST_F(DeviceWay, AlphaIsTheDrawColoursTransparencyAndHalfIsOneTwentyEight)
{
    cTestSurface src(1, 1, DTMEMORYTYPE_VIDEO_RT), dst(1, 1, DTMEMORYTYPE_VIDEO_RT);
    src.Set(0, 0, 0xFFC86400);
    const struct {
        const char* szName;
        bool bHalf;
        int nAlpha;
        DWORD dwWant;
    } cases[] = {
        {"opaque", false, 0, 0xFFC86400},
        {"invisible", false, 255, 0xFF0A1428},
        {"half", true, 0, 0xFF693C14},
        {"128", false, 128, 0xFF693C14},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.szName);
        dst.Fill(0xFF0A1428);
        if (c.bHalf) DDBltHalf(&dst.sd, 0, 0, 1, 1, &src.sd, 0, 0, 1, nullptr);
        else DDBltAlpha(&dst.sd, 0, 0, 1, 1, &src.sd, 0, 0, 1, nullptr, c.nAlpha);
        const DWORD p = dst.Get(0, 0);
        for (int shift : {16, 8, 0})
            EXPECT_NEAR(static_cast<int>(p >> shift & 255), static_cast<int>(c.dwWant >> shift & 255), 1) << shift;
        // Later blits take their alpha from the texture alone again.
        EXPECT_EQ(g_lpDevice->Stage().alphaOp, platform::gfx::TextureOp::SelectArg1);
    }
}

TEST(BlendBlits, EightBitHalfKeysOnIndexZeroWhateverTheTransparentValue)
{
    cDisplay display(TestMode{0, 8, 0});
    ASSERT_TRUE(display.Open());
    // The colour key of the surfaces is index 3 here; the half blit still
    // leaves out source index 0 and copies over destination index 0.
    g_dwTransmit = 3;
    cTestSurface src(4, 1), dst(4, 1);
    const DWORD s[4] = {0, 3, 5, 5}, d[4] = {9, 9, 0, 3};
    for (int i = 0; i < 4; ++i) {
        src.Set(i, 0, s[i]);
        dst.Set(i, 0, d[i]);
    }
    const std::vector<BYTE> table = RecognisableTable();
    DDBltHalf(&dst.sd, 0, 0, 4, 1, &src.sd, 0, 0, 1, table.data());
    EXPECT_EQ(Grid(&dst.sd, 4, 1), (std::vector<DWORD>{9, Entry(9, 3), 5, Entry(3, 5)}));
    // Unkeyed, source index 0 mixes like any other colour.
    src.Set(0, 0, 0);
    dst.Set(0, 0, 9);
    DDBltHalf(&dst.sd, 0, 0, 1, 1, &src.sd, 0, 0, 0, table.data());
    EXPECT_EQ(dst.Get(0, 0), Entry(9, 0));
}

TEST(BlendBlits, CpuWaysSkipWhatLiesOutsideEitherSurface)
{
    for (const TestMode& mode : {TestMode{1, 32, 1}, TestMode{0, 32, 1}, TestMode{0, 8, 0}}) {
        SCOPED_TRACE(ModeName(mode));
        cDisplay display(mode);
        ASSERT_TRUE(display.Open());
        cTestSurface src(2, 2), dst(3, 3);
        src.Fill(mode.nBpp == 8 ? 5 : 0xFF808080);
        dst.Fill(mode.nBpp == 8 ? 9 : 0xFF000000);
        const std::vector<DWORD> before = Grid(&dst.sd, 3, 3);
        const std::vector<BYTE> table = RecognisableTable();
        // Rectangles of 3 x 3 hanging over every edge of both surfaces.
        const int at[][4] = {{-1, -1, 0, 0}, {2, 2, 0, 0}, {0, 0, -1, -1}, {0, 0, 1, 1}};
        for (const auto& a : at) {
            EXPECT_EQ(DDBltTint(&dst.sd, a[0], a[1], 3, 3, &src.sd, a[2], a[3], 0, g_PalCur, table.data(), 3, 1), 1);
            EXPECT_EQ(DDBltHalf(&dst.sd, a[0], a[1], 3, 3, &src.sd, a[2], a[3], 0, table.data()), 1);
        }
        const std::vector<DWORD> after = Grid(&dst.sd, 3, 3);
        for (int i : {0, 4, 8}) EXPECT_NE(after[static_cast<size_t>(i)], before[static_cast<size_t>(i)]) << i;
        for (int i : {1, 2, 3, 6}) EXPECT_EQ(after[static_cast<size_t>(i)], before[static_cast<size_t>(i)]) << i;
    }
}

}  // namespace

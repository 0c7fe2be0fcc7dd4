/*
 * Tests DDSetPalette_UnPal, which reads palette entries from a surface's pixel block, along with
 * the screen fade DDFade_UnPal and DDChangeColor, each on fixed modes. Pixels are written directly
 * with SetPixelOf and read back with PixelOf. cBlock wraps a 16 x 24 surface where entry k sits at
 * column k % 16, row 8 + k / 16, the layout the palette reader scans.
 */
#include "display_fixture.h"

#include "graphics/dd_palette_ops.h"

namespace {

// A 16 x 24 surface whose palette block pixels are set by the test.
struct cBlock {
    DDSURFACEDATA sd;
    // Creation failure is only an EXPECT, so the test goes on with an unusable surface; the
    // destructor always releases it.
    explicit cBlock(int nDTMemType = DTMEMORYTYPE_SYSTEM) { EXPECT_TRUE(DDCreateSurface(&sd, 16, 24, 0, 1, nDTMemType, 0, 0)); }
    ~cBlock() { DDReleaseSurface(&sd); }
    void Entry(int k, DWORD v) { SetPixelOf(&sd, k % 16, 8 + k / 16, v); }
};

TEST(PaletteUnpal, DeviceKeepsEntriesWhosePixelIsTransparent)
{
    cDisplay display(TestMode{1, 32, 1});
    ASSERT_TRUE(display.Open());
    cBlock block;
    // Every block pixel gets alpha FF and blue k. Entry 3 alone gets alpha 0, so the device leaves
    // pal[3] at its preset 9s.
    for (int k = 0; k < 256; ++k) block.Entry(k, 0xFF000000u | static_cast<DWORD>(k));
    block.Entry(3, 0x00112233);
    PALETTEENTRY pal[256];
    for (PALETTEENTRY& e : pal) e = {9, 9, 9, 9};
    ASSERT_EQ(DDSetPalette_UnPal(pal, &block.sd), 1);
    EXPECT_EQ(pal[3].peRed, 9);
    EXPECT_EQ(pal[3].peFlags, 9);
    EXPECT_EQ(pal[200].peBlue, 200);
    EXPECT_EQ(pal[200].peFlags, 255);
}

TEST(PaletteUnpal, Blitter16KeepsRawChannelValues)
{
    cDisplay display(TestMode{0, 16, 0});
    ASSERT_TRUE(display.Open());
    cBlock block;
    // Each channel is read raw: 0xFFFF gives 31, 63, 31 rather than 255s.
    block.Entry(0, 0xFFFF);
    block.Entry(1, 1u << 11 | 2u << 5 | 3u);
    PALETTEENTRY pal[256] = {};
    ASSERT_EQ(DDSetPalette_UnPal(pal, &block.sd), 1);
    EXPECT_EQ(pal[0].peRed, 31);
    EXPECT_EQ(pal[0].peGreen, 63);
    EXPECT_EQ(pal[0].peBlue, 31);
    EXPECT_EQ(pal[1].peRed, 1);
    EXPECT_EQ(pal[1].peGreen, 2);
    EXPECT_EQ(pal[1].peBlue, 3);
}

TEST(PaletteUnpal, ASurfaceSmallerThanTheBlockGivesWhatItHoldsAndBlack)
{
    cDisplay display(TestMode{0, 32, 1});
    ASSERT_TRUE(display.Open());
    DDSURFACEDATA sd;
    // A 12 x 23 surface holds block rows 0 to 14 and columns 0 to 11. Entries outside it are set
    // to black, not left at the preset 77.
    ASSERT_TRUE(DDCreateSurface(&sd, 12, 23, 0, 1, 0, 0, 0));
    SetPixelOf(&sd, 3, 22, 0x00102030);  // entry 14 x 16 + 3, in the last row it has
    PALETTEENTRY pal[256] = {};
    for (PALETTEENTRY& e : pal) e = {77, 77, 77, 0};
    EXPECT_EQ(DDSetPalette_UnPal(pal, &sd), 1);
    EXPECT_EQ(pal[227].peRed, 0x10);
    EXPECT_EQ(pal[227].peBlue, 0x30);
    // Columns 12 to 15 and row 15 of the block are outside the picture.
    for (int k : {12, 15, 239, 240, 255}) {
        EXPECT_EQ(pal[k].peRed, 0) << k;
        EXPECT_EQ(pal[k].peGreen, 0) << k;
        EXPECT_EQ(pal[k].peBlue, 0) << k;
    }
    DDReleaseSurface(&sd);
}

TEST(ScreenFade, MixesTheSavedScreenWithTheColour)
{
    cDisplay display(TestMode{0, 32, 1});
    ASSERT_TRUE(display.Open());
    // Weight 128 of 256 halves the saved pixel towards black: 200, 100, 50 become 100, 50, 25. The
    // back buffer's top byte 0xAB is kept.
    SetPixelOf(&g_FadeWorkSD, 5, 5, 200u << 16 | 100u << 8 | 50u);
    SetPixelOf(&g_BackBuffer, 5, 5, 0xAB000000u);
    ASSERT_EQ(DDFade_UnPal(&g_BackBuffer, 128, 0, 0, 0, &g_FadeWorkSD), 1);
    EXPECT_EQ(PixelOf(&g_BackBuffer, 5, 5), 0xAB000000u | 100u << 16 | 50u << 8 | 25u);
    // 256 gives the saved screen, 0 the plain colour.
    DDFade_UnPal(&g_BackBuffer, 256, 10, 20, 30, &g_FadeWorkSD);
    EXPECT_EQ(PixelOf(&g_BackBuffer, 5, 5) & 0xFFFFFF, 200u << 16 | 100u << 8 | 50u);
    DDFade_UnPal(&g_BackBuffer, 0, 10, 20, 30, &g_FadeWorkSD);
    EXPECT_EQ(PixelOf(&g_BackBuffer, 5, 5) & 0xFFFFFF, 10u << 16 | 20u << 8 | 30u);
}

TEST(ScreenFade, SixteenBitsMixInEightBitChannels)
{
    cDisplay display(TestMode{0, 16, 0});
    ASSERT_TRUE(display.Open());
    SetPixelOf(&g_FadeWorkSD, 1, 1, 0xFFFF);
    // Red 31 stretches to 255, halves to 127, then returns as 15. Green does the same through 63
    // to 31.
    DDFade_UnPal(&g_BackBuffer, 128, 0, 0, 0, &g_FadeWorkSD);
    // 255 / 2 = 127, back to 15 of 31 and 31 of 63.
    EXPECT_EQ(PixelOf(&g_BackBuffer, 1, 1), 15u << 11 | 31u << 5 | 15u);
    // The full weight takes each channel to 0..255 and back, truncated both
    // ways, so the saved screen can come back a step lower.
    const std::pair<DWORD, DWORD> full[] = {
        {0xFFFF, 0xFFFF},
        {0x0821, 0},  // 1, 1, 1 become 8, 4, 8 of 255, then 0
        {25u << 11 | 13u << 5 | 15u, 24u << 11 | 12u << 5 | 14u},
    };
    for (const auto& [dwSaved, dwShown] : full) {
        SetPixelOf(&g_FadeWorkSD, 2, 2, dwSaved);
        DDFade_UnPal(&g_BackBuffer, 256, 0, 0, 0, &g_FadeWorkSD);
        EXPECT_EQ(PixelOf(&g_BackBuffer, 2, 2), dwShown) << std::hex << dwSaved;
    }
}

TEST(ChangeColor, BlitterDrawsNothingAndDeviceMultiplies)
{
    {
        cDisplay display(TestMode{0, 32, 1});
        ASSERT_TRUE(display.Open());
        SetPixelOf(&g_BackBuffer, 3, 3, 0x00C86432);
        // The 32-bit blitter returns 1 but leaves the pixel as it was.
        EXPECT_EQ(DDChangeColor(&g_BackBuffer, 0, 0, 640, 480, 0, 0, 0, 0), 1);
        EXPECT_EQ(PixelOf(&g_BackBuffer, 3, 3), 0x00C86432u);
    }
    cDisplay display(TestMode{1, 32, 1});
    ASSERT_TRUE(display.Open());
    DDSURFACEDATA rt;
    // Checks a device render-target surface, allowing 1 of rounding on each channel.
    ASSERT_TRUE(DDCreateSurface(&rt, 64, 64, 0, 0, DTMEMORYTYPE_VIDEO_RT, 0, 0));
    SetPixelOf(&rt, 3, 3, 0xFFC86432);
    DDChangeColor(&rt, 0, 0, 64, 64, 255, 0, 0, 0);
    EXPECT_EQ(PixelOf(&rt, 3, 3) & 0xFFFFFF, 0xC86432u);
    DDChangeColor(&rt, 0, 0, 64, 64, 0, 128, 255, 0);
    const DWORD p = PixelOf(&rt, 3, 3);
    EXPECT_NEAR(static_cast<int>((p >> 16) & 255), 200 * 128 / 255, 1);
    EXPECT_NEAR(static_cast<int>((p >> 8) & 255), 100, 1);
    EXPECT_NEAR(static_cast<int>(p & 255), 0, 1);
    DDReleaseSurface(&rt);
}

}  // namespace

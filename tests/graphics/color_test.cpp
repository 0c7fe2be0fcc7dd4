/*
 * Checks palette-to-pixel conversion, the pixel mask query, palette and ARGB fills, and
 * single-pixel and circle drawing, for each back end and depth. Each case opens its own cDisplay
 * for a mode and reads the results back through PixelOf. The first field of the mode picks the
 * device (1) or the blitter (0).
 */
#include "display_fixture.h"

namespace {

struct PalCase {
    TestMode mode;
    DWORD n;
    DWORD want;
};

}  // namespace

// The device returns opaque ARGB, and index 0 and out-of-range numbers give 0. The 8-bit blitter
// returns the index itself. The 16-bit blitter packs raw channel values as 5-6-5, so 62 << 5 | 4
// gives 0x07C4. The 32-bit blitter leaves the alpha byte at zero.
TEST(PalNumToRGB, PerBackEndAndDepth)
{
    // Entry 5 of the test palette: (5, 250, 35); at 16 bits on the blitter
    // the raw channel values (0, 62, 4).
    const PalCase cases[] = {
        {{1, 32, 1}, 0, 0},           // the transparent texel
        {{1, 32, 1}, 5, 0xFF05FA23},
        {{1, 16, 1}, 5, 0xFF05FA23},
        {{1, 32, 1}, 256, 0},         // out of range
        {{0, 8, 0}, 5, 5},
        {{0, 16, 0}, 5, (62u << 5) | 4},
        {{0, 32, 1}, 5, 0x0005FA23},
        {{0, 32, 1}, 300, 0},
    };
    // The display closes when the iteration ends, before the next mode opens.
    for (const PalCase& c : cases) {
        cDisplay display(c.mode);
        ASSERT_TRUE(display.Open()) << ModeName(c.mode);
        EXPECT_EQ(PalNumToRGB(c.n), c.want) << ModeName(c.mode) << " " << c.n;
    }
}

// On the blitter, palette values are taken as raw 5-6-5 fields, so 31, 63, 31 fills every bit
// (0xFFFF). Values past a field are cut to it: 40 & 31 is 8 and 70 & 63 is 6. In device mode the
// result is 0.
TEST(PalToRGB16, BlitterOnly)
{
    PALETTEENTRY e{31, 63, 31, 0};
    {
        cDisplay display({0, 16, 0});
        ASSERT_TRUE(display.Open());
        EXPECT_EQ(DDPalToRGB16(&e), 0xFFFFu);
        e = {40, 70, 40, 0};  // channel values past the masks are cut to them
        EXPECT_EQ(DDPalToRGB16(&e), ((40u & 31) << 11) | ((70u & 63) << 5) | (40u & 31));
    }
    cDisplay display({1, 16, 1});
    EXPECT_EQ(DDPalToRGB16(&e), 0u);
}

TEST(PixelMasks, ScanStartsFromZero)
{
    cDisplay display({0, 16, 0});
    ASSERT_TRUE(display.Open());
    // Starting values that are not zero show that the shifts and masks are reset before the bit
    // scan, not added to what was there.
    DDPIXELMASKS m = {7, 7, 7, 9, 1, 1, 1, 5};  // whatever was there before
    ASSERT_EQ(DDGetPixelMasks(&m), 1);
    EXPECT_EQ(m.nShiftRed, 11);
    EXPECT_EQ(m.nShiftGreen, 5);
    EXPECT_EQ(m.nShiftBlue, 0);
    EXPECT_EQ(m.nMaskRed, 31);
    EXPECT_EQ(m.nMaskGreen, 63);
    EXPECT_EQ(m.nMaskBlue, 31);
    EXPECT_EQ(m.nShiftAlpha, 9);  // alpha is not the primary's to tell
}

// Palette colour 5, filled into a 3 × 3 square from (2, 2). (3, 3) is inside the square, and (1,
// 1) must still match the untouched corner.
TEST(Fill, PaletteColoursPerBackEndAndDepth)
{
    struct Case {
        TestMode mode;
        DWORD want;  // palette colour 5 in an off-screen surface
    } cases[] = {
        {{1, 32, 1}, 0xFF05FA23},
        {{1, 16, 1}, 0x8000 | (0u << 10) | (31u << 5) | 4u},  // 5, 250, 35 cut to 5 bits
        {{0, 8, 0}, 5},
        {{0, 16, 0}, (62u << 5) | 4},
        {{0, 32, 1}, 0x0005FA23},
    };
    for (const Case& c : cases) {
        cDisplay display(c.mode);
        ASSERT_TRUE(display.Open());
        DDSURFACEDATA sd;
        ASSERT_TRUE(DDCreateSurface(&sd, 8, 8, 1, 0, 0, 0, 0));
        DDFillRect(&sd, 2, 2, 3, 3, 5);
        EXPECT_EQ(PixelOf(&sd, 3, 3), c.want) << ModeName(c.mode);
        EXPECT_EQ(PixelOf(&sd, 1, 1), PixelOf(&sd, 0, 0)) << ModeName(c.mode);
        DDReleaseSurface(&sd);
    }
}

// A keyed render target is expected to be non-zero when new, to clear to exactly 0 with no draw
// call, and to be filled with one draw call when a rectangle is drawn on it.
TEST(Fill, PaletteZeroClearsAKeyedRenderTargetToTransparent)
{
    for (int nBpp : {16, 32}) {
        cDisplay display({1, nBpp, 1});
        ASSERT_TRUE(display.Open());
        DDSURFACEDATA sd;
        ASSERT_TRUE(DDCreateSurface(&sd, 8, 8, 1, 0, DTMEMORYTYPE_VIDEO_RT, 0, 0));
        // A new render target starts at the transparent colour made opaque.
        EXPECT_NE(PixelOf(&sd, 0, 0), 0u) << nBpp;
        g_lpDevice->ResetStats();
        DDFillSurface(&sd, 0);
        EXPECT_EQ(PixelOf(&sd, 0, 0), 0u) << nBpp;
        EXPECT_EQ(g_lpDevice->Stats().drawCalls, 0) << "a clear, not a quad";
        DDFillRect(&sd, 0, 0, 4, 4, 9);
        EXPECT_EQ(g_lpDevice->Stats().drawCalls, 1);
        DDReleaseSurface(&sd);
    }
}

TEST(Fill, TranslucentColourBlendsOnTheDevice)
{
    cDisplay display({1, 32, 1});
    ASSERT_TRUE(display.Open());
    // Red at alpha 0x80 over blue gives red 0x80 and blue 0x7F, that is 255 × 127 / 255, so the
    // blend is weighted by the fill's alpha.
    DDFillRectColor(&g_BackBuffer, 0, 0, 4, 4, 0xFF0000FF);
    DDFillRectColor(&g_BackBuffer, 0, 0, 4, 4, 0x80FF0000);
    EXPECT_EQ(g_BackBuffer.lpDT->lpSurface->GetPixel(1, 1), 0xFF80007Fu);
}

TEST(Fill, CpuFillOfASixteenBitTexture)
{
    cDisplay display({1, 16, 1});
    ASSERT_TRUE(display.Open());
    DDSURFACEDATA sd;
    ASSERT_TRUE(DDCreateSurface(&sd, 4, 4, 0, 0, DTMEMORYTYPE_SYSTEM, 0, 0));
    // The rectangle starts at (-2, -2), so only columns and rows 0 and 1 are filled. Green 0x80
    // gives 128 × 31 / 255, truncated to 15. Alpha 0xFF sets the top bit, and (2, 2) stays 0.
    DDFillRectColor(&sd, -2, -2, 4, 4, 0xFFFF8000);  // channel x mask / 255, alpha too
    EXPECT_EQ(PixelOf(&sd, 1, 1), 0x8000u | (31u << 10) | (15u << 5));
    EXPECT_EQ(PixelOf(&sd, 2, 2), 0u);
    DDReleaseSurface(&sd);
}

TEST(Fill, BlitterFillReachingPastTheEdgesFillsTheVisiblePart)
{
    cDisplay display({0, 32, 1});
    ASSERT_TRUE(display.Open());
    DDSURFACEDATA sd;
    ASSERT_TRUE(DDCreateSurface(&sd, 8, 8, 0, 1, 0, 0, 0));
    // Rows -4 to 1 are asked for, so only rows 0 and 1 are filled, across the whole width of 8.
    DDFillRectColor(&sd, -4, -4, 100, 6, 0x123456);
    EXPECT_EQ(PixelOf(&sd, 0, 0), 0x123456u);
    EXPECT_EQ(PixelOf(&sd, 7, 1), 0x123456u);
    EXPECT_NE(PixelOf(&sd, 7, 2), 0x123456u);
    DDReleaseSurface(&sd);
}

TEST(Pixels, SetPixelAndCircle)
{
    for (const TestMode m : {TestMode{1, 32, 1}, TestMode{0, 32, 1}}) {
        cDisplay display(m);
        ASSERT_TRUE(display.Open());
        DDSURFACEDATA sd;
        ASSERT_TRUE(DDCreateSurface(&sd, 16, 16, 0, 1, 1, 0, 0));
        DDFillSurface(&sd, 9);
        const DWORD bg = PixelOf(&sd, 8, 8);
        // A radius of 0 must draw nothing. Radius 1 must set exactly four pixels, the ones
        // straight up, down, left and right of the centre, and no diagonal one.
        DDCircle(&sd, 8, 8, 0, 5);
        EXPECT_EQ(PixelOf(&sd, 8, 8), bg) << "r = 0 draws nothing";
        DDCircle(&sd, 8, 8, 1, 5);
        const DWORD c = PixelOf(&sd, 8, 7);
        EXPECT_NE(c, bg);
        int n = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) n += PixelOf(&sd, x, y) == c;
        EXPECT_EQ(n, 4) << ModeName(m);
        EXPECT_EQ(PixelOf(&sd, 9, 8), c);
        EXPECT_EQ(PixelOf(&sd, 9, 9), bg);
        // These calls fall wholly or partly outside the surface. They are made only to run the
        // edge handling; nothing after them is checked.
        DDCircle(&sd, 0, 0, 30, 5);  // mostly outside: only inside points are drawn
        DDSetPixel(&sd, -1, 3, 5);
        DDSetPixel(&sd, 16, 3, 5);
        DDReleaseSurface(&sd);
    }
}

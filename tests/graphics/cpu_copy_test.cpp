/*
 * Tests the CPU side of DDBlt and DDBltStretch: the keyed transparency rule at each depth,
 * repacking into a full-screen 16-bit back buffer, stretch and mirror sampling, when the device
 * draws instead of the CPU, and what keyed pictures leave behind when copied whole. MakeSystem
 * builds system-memory textures so that the CPU copy path is taken. The device count from
 * g_lpDevice tells the two paths apart.
 */
#include "display_fixture.h"

namespace {

// A system-memory texture (always copied by the CPU) holding the values.
void MakeSystem(DDSURFACEDATA* sd, int w, int h, const std::vector<DWORD>& values)
{
    ASSERT_TRUE(DDCreateSurface(sd, w, h, 1, 1, DTMEMORYTYPE_SYSTEM, 0, 0));
    // values must hold w × h entries, laid out row by row.
    for (int i = 0; i < w * h; ++i) SetPixelOf(sd, i % w, i / w, values[static_cast<size_t>(i)]);
}

}  // namespace

TEST(CpuCopy, SixteenBitTransparencyLooksAtBitsFifteenAndThirteen)
{
    cDisplay display({1, 16, 1});
    ASSERT_TRUE(display.Open());
    DDSURFACEDATA src, dst;
    // Texels 0x2000 and 0xA000 have bit 13 set and 0x8000 has bit 15 set, so a keyed blit keeps
    // them. 0x0000, 0x001F and 0x5FFF have neither bit (0x5FFF sets bit 14, not 13), so they are
    // skipped.
    const std::vector<DWORD> values = {0x0000, 0x2000, 0x8000, 0x001F, 0x5FFF, 0xA000};
    MakeSystem(&src, 6, 1, values);
    MakeSystem(&dst, 6, 1, std::vector<DWORD>(6, 0x1234));
    DDBlt(&dst, 0, 0, 6, 1, &src, 0, 0, 1);
    const DWORD want[6] = {0x1234, 0x2000, 0x8000, 0x1234, 0x1234, 0xA000};
    for (int x = 0; x < 6; ++x) EXPECT_EQ(PixelOf(&dst, x, 0), want[x]) << x;
    // With the last argument 0, every texel is copied, whatever bits it has.
    DDBlt(&dst, 0, 0, 6, 1, &src, 0, 0, 0);
    for (int x = 0; x < 6; ++x) EXPECT_EQ(PixelOf(&dst, x, 0), values[static_cast<size_t>(x)]) << x;
    DDReleaseSurface(&src);
    DDReleaseSurface(&dst);
}

TEST(CpuCopy, ThirtyTwoBitTransparencyIsAlphaZero)
{
    cDisplay display({1, 32, 1});
    ASSERT_TRUE(display.Open());
    DDSURFACEDATA src, dst;
    MakeSystem(&src, 3, 1, {0x00FFFFFF, 0x01000000, 0xFF123456});
    MakeSystem(&dst, 3, 1, {7, 7, 7});
    // Only alpha 0 is left out; alpha 1 is enough for a texel to be copied.
    DDBlt(&dst, 0, 0, 3, 1, &src, 0, 0, 1);
    EXPECT_EQ(PixelOf(&dst, 0, 0), 7u);
    EXPECT_EQ(PixelOf(&dst, 1, 0), 0x01000000u);
    EXPECT_EQ(PixelOf(&dst, 2, 0), 0xFF123456u);
    DDReleaseSurface(&src);
    DDReleaseSurface(&dst);
}

TEST(CpuCopy, FullScreenSixteenBitBackBufferIsRepacked)
{
    cDisplay display({1, 16, 0});
    ASSERT_TRUE(display.Open());
    DDSURFACEDATA src;
    // White without its alpha bit (copied whole), and pure green.
    MakeSystem(&src, 2, 1, {0x7FFF, 0x83E0});
    DDBlt(&g_BackBuffer, 10, 10, 2, 1, &src, 0, 0, 0);
    // A 1-5-5-5 source goes into a 5-6-5 back buffer with its 5-bit green doubled: 0x7FFF has
    // channels 31, 31, 31, which become (31 << 11) | (62 << 5) | 31.
    EXPECT_EQ(PixelOf(&g_BackBuffer, 10, 10), (31u << 11) | (62u << 5) | 31u);
    EXPECT_EQ(PixelOf(&g_BackBuffer, 11, 10), 62u << 5);
    DDReleaseSurface(&src);
}

TEST(CpuCopy, StretchSamplingIncludingMirroredWidths)
{
    cDisplay display({1, 32, 1});
    ASSERT_TRUE(display.Open());
    DDSURFACEDATA src, dst;
    std::vector<DWORD> ramp;
    for (DWORD i = 0; i < 8; ++i) ramp.push_back(0xFF000000u | i);
    MakeSystem(&src, 8, 1, ramp);
    MakeSystem(&dst, 8, 1, std::vector<DWORD>(8, 0));
    struct Case {
        int x, w, sx, sw;
        std::vector<DWORD> cols;  // low byte of dst 0..7; 0x99 = untouched
    } cases[] = {
        {0, 4, 8, -4, {7, 6, 5, 4, 0x99, 0x99, 0x99, 0x99}},
        {0, 8, 2, 4, {2, 2, 3, 3, 4, 4, 5, 5}},
        {0, 2, 0, 8, {0, 4, 0x99, 0x99, 0x99, 0x99, 0x99, 0x99}},
        {-2, 4, 0, 4, {2, 3, 0x99, 0x99, 0x99, 0x99, 0x99, 0x99}},
        {6, 4, 0, 2, {0x99, 0x99, 0x99, 0x99, 0x99, 0x99, 0, 0}},
        {0, 4, 2, -8, {1, 0x99, 0x99, 0x99, 0x99, 0x99, 0x99, 0x99}},  // reads past the left edge are skipped
    };
    for (const Case& c : cases) {
        // Resets every column to the 0x99 marker so that untouched columns show up.
        for (int x = 0; x < 8; ++x) SetPixelOf(&dst, x, 0, 0xFF000099);
        DDBltStretch(&dst, c.x, 0, c.w, 1, &src, c.sx, 0, c.sw, 1, 0);
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(PixelOf(&dst, x, 0) & 0xFF, c.cols[static_cast<size_t>(x)]) << c.x << "," << c.sx << " @" << x;
    }
    DDReleaseSurface(&src);
    DDReleaseSurface(&dst);
}

// The device should draw, and be counted as one draw call, only when the destination is a render
// target or the back buffer and the source is not a system texture. Every other pair falls back to
// the CPU. Either way the copied pixel must be the same.
TEST(CpuCopy, TheDeviceDrawsOnlyIntoRenderTargetsFromNonSystemTextures)
{
    cDisplay display({1, 32, 1});
    ASSERT_TRUE(display.Open());
    DDSURFACEDATA rt, sys, rtSrc;
    ASSERT_TRUE(DDCreateSurface(&rt, 8, 8, 0, 0, DTMEMORYTYPE_VIDEO_RT, 0, 0));
    ASSERT_TRUE(DDCreateSurface(&rtSrc, 8, 8, 0, 0, DTMEMORYTYPE_VIDEO_RT, 0, 0));
    MakeSystem(&sys, 8, 8, std::vector<DWORD>(64, 0xFF00FF00));
    struct Case {
        DDSURFACEDATA* dst;
        DDSURFACEDATA* src;
        int drawCalls;
    } cases[] = {
        {&rt, &rtSrc, 1},          // the device draws
        {&rt, &sys, 0},            // system texture: the CPU copies
        {&sys, &rtSrc, 0},         // not a render target: the CPU copies
        {&g_BackBuffer, &rt, 1},
    };
    for (const Case& c : cases) {
        g_lpDevice->ResetStats();
        DDBlt(c.dst, 0, 0, 4, 4, c.src, 0, 0, 1);
        EXPECT_EQ(g_lpDevice->Stats().drawCalls, c.drawCalls);
        EXPECT_EQ(PixelOf(c.dst, 1, 1), PixelOf(c.src, 1, 1));
    }
    DDReleaseSurface(&rt);
    DDReleaseSurface(&rtSrc);
    DDReleaseSurface(&sys);
}

TEST(CpuCopy, KeyedPictureCopiedWholeLeavesTheTransparentColour)
{
    cDisplay display({1, 32, 1});
    ASSERT_TRUE(display.Open());
    DDSURFACEDATA src;
    ASSERT_TRUE(DDCreateSurface(&src, 2, 1, 1, 0, DTMEMORYTYPE_VIDEO_RT, 0, 0));
    SetPixelOf(&src, 0, 0, 0);           // transparent texel
    SetPixelOf(&src, 1, 0, 0xFF0000FF);
    DDFillRectColor(&g_BackBuffer, 0, 0, 4, 4, 0xFF808080);
    DDBlt(&g_BackBuffer, 0, 0, 2, 1, &src, 0, 0, 0);
    // An unkeyed copy of a keyed render target writes its transparent texel into the back buffer
    // as dwTransmitBack, not as the grey already there. A keyed copy leaves the grey.
    EXPECT_EQ(PixelOf(&g_BackBuffer, 0, 0), g_lpDTCon->dwTransmitBack);
    EXPECT_EQ(PixelOf(&g_BackBuffer, 1, 0), 0xFF0000FFu);
    DDFillRectColor(&g_BackBuffer, 0, 0, 4, 4, 0xFF808080);
    DDBlt(&g_BackBuffer, 0, 0, 2, 1, &src, 0, 0, 1);
    EXPECT_EQ(PixelOf(&g_BackBuffer, 0, 0), 0xFF808080u);
    DDReleaseSurface(&src);
}

TEST(CpuCopy, SixteenBitPreClearUsesTheWholeKeyColour)
{
    cDisplay display({1, 16, 0});
    ASSERT_TRUE(display.Open());
    DDSURFACEDATA src;
    ASSERT_TRUE(DDCreateSurface(&src, 2, 1, 1, 0, DTMEMORYTYPE_VIDEO_RT, 0, 0));
    SetPixelOf(&src, 0, 0, 0);
    SetPixelOf(&src, 1, 0, 0x801F);
    DDBlt(&g_BackBuffer, 0, 0, 2, 1, &src, 0, 0, 0);
    // The back buffer's key (31, 0, 31) as a R5G6B5 pixel.
    EXPECT_EQ(PixelOf(&g_BackBuffer, 0, 0), 0xF81Fu);
    // 0x801F is opaque blue 31 in 1-5-5-5, and it repacks to 0x001F in 5-6-5.
    EXPECT_EQ(PixelOf(&g_BackBuffer, 1, 0), 0x001Fu);
    DDReleaseSurface(&src);
}

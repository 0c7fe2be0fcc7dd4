#include "display_fixture.h"

#include "core/frame_rate.h"
#include "core/timing.h"
#include "platform/win/clock.h"

#include <atomic>

#include <cstring>

namespace gfx = platform::gfx;

namespace {

struct ModeCase {
    TestMode mode;
    DDPIXELMASKS masks;      // expected g_PixelFormat (alpha fields as set)
    gfx::PixelFormat back;   // format of the back buffer's pixels
};

const ModeCase MODE_CASES[] = {
    {{1, 16, 1}, {10, 5, 0, 15, 31, 31, 31, 1}, gfx::PixelFormat::A1R5G5B5},
    {{1, 16, 0}, {10, 5, 0, 15, 31, 31, 31, 1}, gfx::PixelFormat::R5G6B5},
    {{1, 32, 1}, {16, 8, 0, 24, 255, 255, 255, 255}, gfx::PixelFormat::X8R8G8B8},
    {{0, 8, 0}, {0, 0, 0, 0, 0, 0, 0, 0}, gfx::PixelFormat::I8},
    {{0, 16, 0}, {11, 5, 0, 0, 31, 63, 31, 0}, gfx::PixelFormat::R5G6B5},
    {{0, 16, 1}, {11, 5, 0, 0, 31, 63, 31, 0}, gfx::PixelFormat::R5G6B5},
    {{0, 32, 1}, {16, 8, 0, 0, 255, 255, 255, 0}, gfx::PixelFormat::X8R8G8B8},
};

gfx::PixelFormat BackFormat()
{
    if (g_lpDTCon) return g_BackBuffer.lpDT->lpSurface->Format();
    return g_BackBuffer.lpDDS->lpSurface->Pixels().Format();
}

}  // namespace

TEST(Display, OpensOnEveryBackEndAndDepth)
{
    for (const ModeCase& c : MODE_CASES) {
        g_PixelFormat = {};
        cDisplay display(c.mode);
        ASSERT_TRUE(display.Open()) << ModeName(c.mode);
        EXPECT_EQ(g_lpDTCon != nullptr, c.mode.bDirect3D != 0) << ModeName(c.mode);
        EXPECT_EQ(g_lpDDCon != nullptr, c.mode.bDirect3D == 0) << ModeName(c.mode);
        EXPECT_EQ(g_DrawCon.lpDT.get(), g_lpDTCon);
        EXPECT_EQ(g_DrawCon.lpDD.get(), g_lpDDCon);
        EXPECT_EQ(std::memcmp(&g_PixelFormat, &c.masks, sizeof(DDPIXELMASKS)), 0) << ModeName(c.mode);
        EXPECT_EQ(BackFormat(), c.back) << ModeName(c.mode);
        EXPECT_EQ(g_BackBuffer.nWidth, 640);
        EXPECT_EQ(g_BackBuffer.nHeight, 480);
        EXPECT_EQ(display.Window().FullScreen(), !c.mode.bWindowed) << ModeName(c.mode);
        EXPECT_EQ(g_bDDReady, 1);
        if (c.mode.bDirect3D) {
            EXPECT_STREQ(g_BackBuffer.szName, "BackBuffer");
            EXPECT_STREQ(g_VirBackBuffer.szName, "VirBackBuffer");
            EXPECT_STREQ(g_WorkSD.szName, "WorkSD");
            EXPECT_TRUE(g_WorkSD.lpDT && g_WorkSD.lpDT->bRenderTarget);
            EXPECT_EQ(g_BackBuffer.lpDT->dwID, 0u);
            EXPECT_EQ(g_lpDTCon->dwDrawColor, 0xFFFFFFFFu);
            EXPECT_EQ(g_lpDTCon->nColorOp, DTOP_MODULATE);
            EXPECT_EQ(g_lpDTCon->nAlphaOp, DTOP_SELECTARG1);
        }
    }
    EXPECT_EQ(g_lpDTCon, nullptr);
    EXPECT_EQ(g_lpDDCon, nullptr);
    EXPECT_EQ(g_bDDReady, 0);
}

TEST(Display, SixteenBitFullScreenDeviceBackBufferMasks)
{
    cDisplay display({1, 16, 0});
    ASSERT_TRUE(display.Open());
    const DDPIXELMASKS want = {11, 5, 0, 16, 31, 63, 31, 0};
    EXPECT_EQ(std::memcmp(&g_BackPixelFormat, &want, sizeof want), 0);
}

TEST(Display, UnofferedDepthsFail)
{
    for (const TestMode m : {TestMode{1, 24, 1}, TestMode{1, 8, 0}, TestMode{0, 24, 0}}) {
        cDisplay display(m);
        EXPECT_FALSE(display.Open()) << ModeName(m);
    }
}

TEST(Display, BlitterSetUpErrorsAreNamed)
{
    for (int code : {1, 2, 3, 4, 5, 6, 7, 10, 11, 12}) EXPECT_FALSE(DDCheckInitError(code)) << code;
    for (int code : {0, 8, 9, 13}) EXPECT_TRUE(DDCheckInitError(code)) << code;
}

TEST(Display, OpeningTheBlitterAgainReleasesTheOldDisplayFirst)
{
    testenv::cFakeWindow fake;
    gfx::MemoryDisplayWindow window;
    ASSERT_TRUE(DDInit(0, &window, 640, 480, 16, 0, 0, 1, 60, 0, nullptr, nullptr, 0));
    gfx::BlitDevice* first = g_lpDD;
    ASSERT_TRUE(DDInit(0, &window, 640, 480, 32, 0, 0, 1, 60, 0, nullptr, nullptr, 0));
    EXPECT_NE(g_lpDDCon, nullptr);  // the new display keeps its own context
    EXPECT_NE(g_lpDD, nullptr);
    EXPECT_EQ(g_lpDD->DisplayBpp(), 32);
    (void)first;
    DDReleaseAll();
    EXPECT_TRUE(fake.m_vecBoxes.empty());  // nothing was left behind
}

TEST(Display, ReleasingWithSurfacesLeftIsReported)
{
    std::vector<std::string> boxes;
    {
        cDisplay display({0, 32, 1});
        ASSERT_TRUE(display.Open());
        testenv::cFakeWindow fake;
        DDSURFACEDATA forgotten;
        ASSERT_TRUE(DDCreateSurface(&forgotten, 8, 8, 0, 0, 0, 0, 0));
        DDReleaseAll();
        boxes = fake.m_vecBoxes;
        DDReleaseSurface(&forgotten);  // the surface outlives its device safely
    }
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "DirectDraw|解放漏れがあります");
}

TEST(Display, AfterReleaseDrawingDoesNothing)
{
    DDSURFACEDATA sd;
    {
        cDisplay display({1, 32, 1});
        ASSERT_TRUE(display.Open());
    }
    EXPECT_EQ(DDBlt(&g_BackBuffer, 0, 0, 8, 8, &sd, 0, 0, 1), 0);
    EXPECT_EQ(DDPresent(60, 0, 0), 1);
}

TEST(Display, PresentHandsTheFrameToTheWindow)
{
    cDisplay display({1, 32, 1});
    ASSERT_TRUE(display.Open());
    DDFillRectColor(&g_BackBuffer, 0, 0, 640, 480, 0xFF204060);
    EXPECT_EQ(DDPresent(0, 0, 0), 1);
    EXPECT_EQ(display.Window().Sink().FrameCount(), 1);
    EXPECT_EQ(display.Window().Sink().LastFrame()[1000], 0xFF204060u);
    EXPECT_EQ(g_lpDTCon->bInScene, 0);  // the present ends the scene
}

TEST(Display, VirtualBackBufferTakesTheDrawingAndIsPresented)
{
    cDisplay display({1, 32, 1});
    ASSERT_TRUE(display.Open());
    DDSURFACEDATA* lpSD = &g_BackBuffer;
    EXPECT_EQ(DDRedirectBackBuffer(&lpSD), 0);
    DDSetVirBackBuffer(1);
    EXPECT_EQ(g_lpDTCon->lpRenderTarget, &g_VirBackBuffer);
    EXPECT_EQ(DDRedirectBackBuffer(&lpSD), 1);
    EXPECT_EQ(lpSD, &g_VirBackBuffer);
    DDSURFACEDATA* lpOther = &g_WorkSD;
    EXPECT_EQ(DDRedirectBackBuffer(&lpOther), 0);
    EXPECT_EQ(lpOther, &g_WorkSD);

    DDFillRectColor(&g_BackBuffer, 10, 10, 5, 5, 0xFF00FF00);
    EXPECT_EQ(PixelOf(&g_VirBackBuffer, 12, 12), 0xFF00FF00u);
    EXPECT_EQ(g_BackBuffer.lpDT->lpSurface->GetPixel(12, 12), 0u);
    DDPresent(0, 0, 0);
    EXPECT_EQ(display.Window().Sink().LastFrame()[12 * 640 + 12], 0xFF00FF00u);
    DDSetVirBackBuffer(0);
    EXPECT_EQ(g_lpDTCon->lpRenderTarget, &g_BackBuffer);
}

TEST(Display, ColourStateSettersWorkOnTheDeviceOnly)
{
    {
        cDisplay display({1, 32, 1});
        ASSERT_TRUE(display.Open());
        DDSetDrawColor(0x80102030);
        DDSetColorOp(DTOP_ADD);
        DDSetAlphaOp(DTOP_DISABLE);
        EXPECT_EQ(g_lpDTCon->dwDrawColor, 0x80102030u);
        EXPECT_EQ(g_lpDTCon->nColorOp, DTOP_ADD);
        EXPECT_EQ(g_lpDTCon->nAlphaOp, DTOP_DISABLE);
        DDResetDrawColor();
        DDResetColorOp();
        DDResetAlphaOp();
        EXPECT_EQ(g_lpDTCon->dwDrawColor, 0xFFFFFFFFu);
        EXPECT_EQ(g_lpDTCon->nColorOp, DTOP_MODULATE);
        EXPECT_EQ(g_lpDTCon->nAlphaOp, DTOP_SELECTARG1);
    }
    cDisplay display({0, 32, 1});
    DDSetDrawColor(1);  // no device context: nothing to set, nothing breaks
    DDSetVirBackBuffer(1);
    EXPECT_EQ(g_lpDTCon, nullptr);
}

TEST(Display, DialogModeOverAFullScreenDisplay)
{
    testenv::cFakeWindow fake;
    cDisplay display({1, 32, 0});
    ASSERT_TRUE(display.Open());
    EXPECT_FALSE(display.Window().CursorShown());
    EXPECT_EQ(DDSetDialogMode(1), 1);
    EXPECT_TRUE(display.Window().CursorShown());
    EXPECT_EQ(DDSetDialogMode(0), 1);
    EXPECT_FALSE(display.Window().CursorShown());
}

TEST(Display, PresentIsPacedByTheFrameLimiter)
{
    // A clock that moves one millisecond each time it is read, so the pacing
    // shows in clock reads whatever else the machine is doing.
    static std::atomic<std::uint32_t> s_nNow{1000};
    platform::SetMillisecondClockSource([] { return s_nNow.fetch_add(1); });
    cDisplay display({1, 32, 1});
    ASSERT_TRUE(display.Open());
    // The limiter runs while the device does: the second of two presents at
    // 20 frames a second waits about 50 ms.
    DDPresent(20, 0, 0);
    const DWORD t0 = timeGetTime();
    DDPresent(20, 0, 0);
    const int nWaited = static_cast<int>(timeGetTime() - t0);
    platform::SetMillisecondClockSource(nullptr);
    EXPECT_GE(nWaited, 40);
}

namespace {

// A clock moved by hand: it stands still while the program works and moves
// by exactly what it sleeps, so frames are counted by the game's own time.
std::atomic<std::uint32_t> s_nHandClock{0};
std::uint32_t ReadHandClock() { return s_nHandClock.load(); }
void SleepOnHandClock(std::uint32_t ms) { s_nHandClock.fetch_add(ms); }

}  // namespace

TEST(Display, VerticalSyncPresentsAtTheRetraceRate)
{
    struct Case {
        int bVSync;
        unsigned nFps;   // the rate the game asks for
        int nPresents;   // presents in one second of the clock
    };
    const Case cases[] = {
        {0, 30, 30}, {0, 60, 60}, {0, 120, 120},
        {1, 30, 60}, {1, 60, 60}, {1, 120, 60},
    };
    s_nHandClock = 100000;
    platform::SetMillisecondClockSource(ReadHandClock);
    platform::SetSleeper(SleepOnHandClock);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "vertical sync " << c.bVSync << ", " << c.nFps << " frames a second");
        cDisplay display({1, 32, 1, c.bVSync});
        ASSERT_TRUE(display.Open());
        // The screen runs at 60 Hz, so the set-up keeps vertical sync.
        EXPECT_EQ(g_bVSync, c.bVSync);
        // A second to settle into the rate, then one second counted. Each
        // second of the limiter starts with the last frame of the one
        // before, so a second of the clock may hold one frame more.
        for (const DWORD t = timeGetTime(); timeGetTime() - t < 1000;) DDPresent(c.nFps, 0, 0);
        int nPresents = 0;
        for (const DWORD t = timeGetTime(); timeGetTime() - t < 1000; ++nPresents) {
            const DWORD dwReady = timeGetTime();
            DDPresent(c.nFps, 0, 0);
            // With vertical sync each present waits for the next retrace,
            // 16.67 ms after the one before: seen 16 or 17 ms later.
            if (c.bVSync) {
                ASSERT_GE(timeGetTime() - dwReady, 16u);
            }
        }
        if (c.bVSync) {
            EXPECT_EQ(nPresents, c.nPresents);
        } else {
            EXPECT_NEAR(nPresents, c.nPresents, 1);
        }
    }
    platform::SetSleeper(nullptr);
    platform::SetMillisecondClockSource(nullptr);
}

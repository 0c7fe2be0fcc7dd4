#include "display_fixture.h"

#include "graphics/dd_effects.h"

namespace {

// What the blitter's 16-bit fade shows of a pixel at full weight: each
// channel of the 5-6-5 pixel goes to 0..255 and back, truncated both ways.
DWORD FullWeight16(DWORD p)
{
    auto one = [p](int nShift, DWORD mask) { return (((p >> nShift) & mask) * 255 / mask * mask / 255) << nShift; };
    return one(11, 31) | one(5, 63) | one(0, 31);
}

bool FadeOut(int bFinish = 0, double dStep = 10.0)
{
    return DDFadeOut(g_PalCur, 0, 255, 0, 0, 0, dStep, g_PalBase, bFinish);
}
bool FadeIn(int bFinish = 0, double dStep = 10.0) { return DDFadeIn(g_PalCur, 0, 255, 0, 0, 0, dStep, g_PalBase, bFinish); }

class Fades : public ::testing::TestWithParam<TestMode> {
protected:
    void SetUp() override
    {
        DDResetFades();
        m_pDisplay = std::make_unique<cDisplay>(GetParam());
        ASSERT_TRUE(m_pDisplay->Open());
        DDFillSurface(&g_BackBuffer, 200);
        m_dwScene = PixelOf(&g_BackBuffer, 10, 10);
        if (!g_lpDTCon && g_nBpp == 16) m_dwScene = FullWeight16(m_dwScene);
    }
    // Whether the back buffer (or at 8 bits the display palette) shows
    // black where the scene was, or the scene as a fade shows it.
    bool Black()
    {
        if (!g_lpDTCon && g_nBpp == 8) {
            platform::gfx::PaletteEntry e[256];
            g_lpDDPal->GetEntries(0, 256, e);
            return e[200].red == 0 && e[200].green == 0 && e[200].blue == 0;
        }
        return (PixelOf(&g_BackBuffer, 10, 10) & 0xFFFFFF & ~(g_nBpp == 16 ? 0x8000u : 0u)) == 0;
    }
    bool Scene()
    {
        if (!g_lpDTCon && g_nBpp == 8) return g_PalCur[200].peRed == g_PalBase[200].peRed;
        return PixelOf(&g_BackBuffer, 10, 10) == m_dwScene;
    }
    std::unique_ptr<cDisplay> m_pDisplay;
    DWORD m_dwScene = 0;
};

TEST_P(Fades, AFadeOutTakesTenStepsAndEndsBlack)
{
    EXPECT_FALSE(FadeOut());
    EXPECT_TRUE(Scene());
    // The scene is drawn again every frame, as the game does.
    for (int i = 0; i < 8; ++i) {
        DDFillSurface(&g_BackBuffer, 200);
        EXPECT_FALSE(FadeOut()) << i;
    }
    EXPECT_FALSE(Black());
    DDFillSurface(&g_BackBuffer, 200);
    EXPECT_TRUE(FadeOut());
    EXPECT_TRUE(Black());
}

TEST_P(Fades, FinishingDrawsTheEndOnceAndTheNextFadeStartsAgain)
{
    EXPECT_FALSE(FadeOut());
    EXPECT_FALSE(FadeOut());
    EXPECT_TRUE(FadeOut(1));
    EXPECT_TRUE(Black());
    // A new scene and a new fade-out: its first step shows the scene.
    DDFillSurface(&g_BackBuffer, 200);
    if (!g_lpDTCon && g_nBpp == 8) std::copy(g_PalBase, g_PalBase + 256, g_PalCur);
    EXPECT_FALSE(FadeOut());
    EXPECT_TRUE(Scene());
}

TEST_P(Fades, ALargeStepFinishesInTwoCalls)
{
    EXPECT_FALSE(FadeIn(0, 100.0));
    EXPECT_TRUE(Black());
    DDFillSurface(&g_BackBuffer, 200);
    EXPECT_TRUE(FadeIn(0, 100.0));
    EXPECT_TRUE(Scene());
    // A step that never advances still finishes.
    EXPECT_FALSE(FadeOut(0, 0.0));
    EXPECT_TRUE(FadeOut(0, 0.0));
}

INSTANTIATE_TEST_SUITE_P(BackEnds, Fades,
                         ::testing::Values(TestMode{1, 32, 1}, TestMode{1, 16, 0}, TestMode{0, 8, 0},
                                           TestMode{0, 16, 0}, TestMode{0, 32, 1}),
                         [](const ::testing::TestParamInfo<TestMode>& info) { return ModeName(info.param); });

TEST(FadeBlitter, FadesMixTheScreenSavedAtTheStart)
{
    DDResetFades();
    cDisplay display(TestMode{0, 32, 1});
    ASSERT_TRUE(display.Open());
    SetPixelOf(&g_BackBuffer, 0, 0, 0x00C86432);
    EXPECT_FALSE(FadeOut(0, 60.0));  // 90 degrees: the saved screen
    EXPECT_EQ(PixelOf(&g_BackBuffer, 0, 0) & 0xFFFFFF, 0xC86432u);
    // The game drew over the screen meanwhile; the fade keeps its snapshot.
    SetPixelOf(&g_BackBuffer, 0, 0, 0x00FFFFFF);
    // 30 degrees: sin falls just short of a half, so the weight is 127.
    EXPECT_FALSE(FadeOut(0, 60.0));
    EXPECT_EQ(PixelOf(&g_BackBuffer, 0, 0) & 0xFFFFFF, 0x633118u);
}

}  // namespace

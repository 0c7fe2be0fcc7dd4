// Whole-screen effects on the composed frame, per kind on both drawing back
// ends: where the frame's pixels go, what is cleared, how the run's values
// move per frame and when it ends; and the screen colour's levels.
#include "actors/play_fixture.h"
#include "actors/sprite_lookup.h"
#include "data/command.h"
#include "data/database.h"
#include "data/effect_state.h"
#include "graphics/dd_pictures.h"
#include "graphics/display_fixture.h"

#include <memory>

namespace {

constexpr DWORD COLOR_A = 0xFFAA0000u;
constexpr DWORD COLOR_B = 0xFF0000BBu;
constexpr DWORD COLOR_MARK = 0xFF00CC00u;
constexpr DWORD RGB_MASK = 0xFFFFFFu;

class ScreenEffectTest : public PlayFixture, public ::testing::WithParamInterface<TestMode> {
protected:
    void SetUp() override
    {
        PlayFixture::SetUp();
        m_pDisplay = std::make_unique<cDisplay>(GetParam());
        ASSERT_TRUE(m_pDisplay->Open());
        for (int n : {67, 68}) ASSERT_TRUE(DDCreateSurface(&g_Picture[n], 640, 480, 1, 1, 0, 0, 0));
        SelectSpriteSheets();
        DDFillRect(&g_BackBuffer, 0, 0, 1, 1, 16);
        m_nFill = Pixel(0, 0);
    }

    void TearDown() override
    {
        for (int n : {67, 68}) {
            DDReleaseSurface(&g_Picture[n]);
            g_Picture[n].nWidth = g_Picture[n].nHeight = 0;
        }
        g_Database.m_vecScrEffect.clear();
        g_Database.m_vecScrEffectWork.clear();
        BuildScrEffectStates(g_ScreenEffects, g_ScreenEffects2);
        m_pDisplay.reset();
        PlayFixture::TearDown();
    }

    // ScrEffect.dat with entry 0 empty and entry 1 of the kind, started.
    cScreenEffectRun& Start(int nKind, int d, int p1, int p2 = 0, int p3 = 0, int p4 = 0, int nMode = 0)
    {
        g_Database.m_vecScrEffect.assign(2, cEdScrEffect());
        g_Database.m_vecScrEffect[0].m_nKind = SCREFFECT_NONE;
        cEdScrEffect& e = g_Database.m_vecScrEffect[1];
        e.m_nKind = nKind;
        const int32_t p[EFFECT_PARAMS] = {d, p1, p2, p3, p4};
        std::copy(p, p + EFFECT_PARAMS, e.m_anParam);
        g_Database.MakeEffectWorkCopies();
        BuildScrEffectStates(g_ScreenEffects, g_ScreenEffects2);
        m_pScene->m_ScreenEffect.Start(1, nMode, 0);
        return m_pScene->m_ScreenEffect;
    }

    // The frame: colour A left of x = 320, B right of it, a mark at (10, 10).
    void Paint()
    {
        DDFillRectColor(&g_BackBuffer, 0, 0, 320, 480, COLOR_A);
        DDFillRectColor(&g_BackBuffer, 320, 0, 320, 480, COLOR_B);
        DDFillRectColor(&g_BackBuffer, 10, 10, 1, 1, COLOR_MARK);
    }

    // One drawn frame of the effect over the painted frame; the device draws
    // it on its virtual back buffer, as the play screen does while an effect
    // is set.
    void Frame(int bFrozen = 0)
    {
        if (m_pScene->m_ScreenEffect.nId != 0) DDSetVirBackBuffer(1);
        Paint();
        m_pScene->RunScreenEffect(bFrozen);
    }

    // What the frame shows: the device's virtual back buffer while it is on.
    DWORD Pixel(int x, int y)
    {
        DDSURFACEDATA* pShown = g_lpDTCon && g_lpDTCon->bVirBack ? &g_VirBackBuffer : &g_BackBuffer;
        return PixelOf(pShown, x, y) & RGB_MASK;
    }
    static DWORD Rgb(DWORD c) { return c & RGB_MASK; }

    std::unique_ptr<cDisplay> m_pDisplay;
    DWORD m_nFill = 0;
};

INSTANTIATE_TEST_SUITE_P(Modes, ScreenEffectTest, ::testing::Values(TestMode{1, 32, 1}, TestMode{0, 32, 1}),
                         [](const auto& info) { return ModeName(info.param); });

TEST_P(ScreenEffectTest, MoveSlidesTheFrameFromTheStartPointAndEnds)
{
    cScreenEffectRun& e = Start(SCREFFECT_MOVE, 1, 0, 0, 640, 0);
    Frame();
    EXPECT_EQ(Pixel(10, 10), Rgb(COLOR_MARK));
    Frame();
    EXPECT_EQ(e.nA, 106);
    Frame();
    EXPECT_EQ(Pixel(105, 100), Rgb(m_nFill));
    EXPECT_EQ(Pixel(116, 10), Rgb(COLOR_MARK));
    // A frozen frame draws the same place and moves nothing.
    EXPECT_EQ(e.nA, 213);
    Frame(1);
    EXPECT_EQ(Pixel(223, 10), Rgb(COLOR_MARK));
    EXPECT_EQ(e.nA, 213);
    int nFrames = 3;
    while (e.nId != 0 && nFrames < 100) {
        Frame();
        ++nFrames;
    }
    // The value runs from 0 by 1/6 while its whole part stays within 1 tenth.
    EXPECT_EQ(nFrames, 12);
}

TEST_P(ScreenEffectTest, ShakesUncoverStripsAndTurnAtTheirAmplitude)
{
    cScreenEffectRun& e = Start(SCREFFECT_SHAKE_H, 10, 4, 4);
    Frame();
    EXPECT_EQ(Pixel(0, 100), Rgb(COLOR_A));
    EXPECT_DOUBLE_EQ(e.dValue2, 4.0 * 4 * 4 / 60);
    Frame();
    EXPECT_EQ(Pixel(0, 100), Rgb(m_nFill));
    EXPECT_EQ(Pixel(1, 100), Rgb(COLOR_A));
    EXPECT_EQ(Pixel(11, 10), Rgb(COLOR_MARK));
    for (int i = 0; i < 2; ++i) Frame();
    EXPECT_EQ(e.dValue2, 4);
    EXPECT_EQ(e.nA, 1);

    cScreenEffectRun& v = Start(SCREFFECT_SHAKE_V, 10, 4, 4);
    Frame();
    Frame();
    EXPECT_EQ(Pixel(100, 0), Rgb(m_nFill));
    EXPECT_EQ(Pixel(10, 11), Rgb(COLOR_MARK));
    EXPECT_GT(v.dValue2, 2);
}

TEST_P(ScreenEffectTest, SplitsShiftAlternateBandsAndABandOfZeroPartsIsTheScreen)
{
    cScreenEffectRun& e = Start(SCREFFECT_SPLIT_H, 10, 0, 640, 15);
    e.dValue = 10;
    Frame(1);
    EXPECT_EQ(Pixel(20, 10), Rgb(COLOR_MARK));
    EXPECT_EQ(Pixel(5, 20), Rgb(m_nFill));
    EXPECT_EQ(Pixel(315, 40), Rgb(COLOR_B));
    Start(SCREFFECT_SPLIT_V, 10, 0, 480, 0).dValue = 10;
    Frame(1);
    EXPECT_EQ(Pixel(10, 20), Rgb(COLOR_MARK));
    EXPECT_EQ(Pixel(10, 5), Rgb(m_nFill));
}

TEST_P(ScreenEffectTest, WavesOffsetTheirBandsAndTurnTheirPhase)
{
    cScreenEffectRun& e = Start(SCREFFECT_WAVE_H, 10, 8, 8, 4, 8);
    Frame();
    // The first band of 8 rows moves by trunc(8 sin(4 x 6 degrees)) = 3,
    // the second by trunc(8 sin(4 x 12 degrees)) = 5.
    EXPECT_EQ(Pixel(2, 0), Rgb(m_nFill));
    EXPECT_EQ(Pixel(3, 0), Rgb(COLOR_A));
    EXPECT_EQ(Pixel(15, 10), Rgb(COLOR_MARK));
    EXPECT_EQ(e.nA, 1);
    e.nA = 359;
    Frame();
    EXPECT_EQ(e.nA, 0);
    Start(SCREFFECT_WAVE_V, 10, 0, 0, 0, 0);
    Frame();
    EXPECT_EQ(Pixel(10, 10), Rgb(COLOR_MARK));
}

TEST_P(ScreenEffectTest, BlinkShowsOnlyTheBackgroundOnAndOff)
{
    Start(SCREFFECT_BLINK, 100, 10);
    std::string strSeen;
    for (int i = 0; i < 41; ++i) {
        Frame();
        strSeen += Pixel(10, 10) == Rgb(COLOR_MARK) ? 'o' : '-';
    }
    EXPECT_EQ(strSeen, std::string(11, '-') + std::string(10, 'o') + std::string(10, '-') + std::string(10, 'o'));
}

TEST_P(ScreenEffectTest, RotationCircleAndMosaic)
{
    Start(SCREFFECT_ROTATE, 10, 180, 180);
    Frame();
    EXPECT_EQ(Pixel(100, 240), Rgb(COLOR_B));
    EXPECT_EQ(Pixel(540, 240), Rgb(COLOR_A));

    // Without a hero the circle is round the screen's centre; a band of 0 is 1.
    Start(SCREFFECT_CIRCLE, 10, 100, 100, 0);
    Frame();
    EXPECT_EQ(Pixel(300, 240), Rgb(COLOR_A));
    EXPECT_EQ(Pixel(340, 240), Rgb(COLOR_B));
    EXPECT_EQ(Pixel(10, 10), Rgb(m_nFill));

    Start(SCREFFECT_MOSAIC, 10, 1, 1);
    Frame();
    EXPECT_EQ(Pixel(10, 10), Rgb(COLOR_MARK));
    Start(SCREFFECT_MOSAIC, 10, 60, 60);
    Frame();
    EXPECT_NE(Pixel(10, 10), Rgb(COLOR_MARK));
    EXPECT_EQ(Pixel(639, 479), Rgb(COLOR_B));
}

TEST_P(ScreenEffectTest, ZoomInAroundTheCentreAndOutOnTheFill)
{
    Start(SCREFFECT_ZOOM, 10, 640, 640);
    Frame();
    EXPECT_EQ(Pixel(10, 10), Rgb(COLOR_MARK));
    EXPECT_EQ(Pixel(330, 10), Rgb(COLOR_B));
    Start(SCREFFECT_ZOOM, 10, 1280, 1280);
    Frame();
    EXPECT_EQ(Pixel(0, 240), Rgb(COLOR_A));
    EXPECT_EQ(Pixel(300, 240), Rgb(COLOR_A));
    EXPECT_EQ(Pixel(340, 240), Rgb(COLOR_B));
    Start(SCREFFECT_ZOOM, 10, 320, 320);
    Frame();
    EXPECT_EQ(Pixel(100, 240), Rgb(m_nFill));
    EXPECT_EQ(Pixel(200, 240), Rgb(COLOR_A));
    EXPECT_EQ(Pixel(400, 240), Rgb(COLOR_B));
    EXPECT_EQ(Pixel(320, 100), Rgb(m_nFill));
}

TEST_P(ScreenEffectTest, LensKeepsTheMiddleAndRunsItsDistance)
{
    cScreenEffectRun& e = Start(SCREFFECT_LENS, 1, 1500, 5);
    Frame();
    EXPECT_EQ(Pixel(300, 240), Rgb(COLOR_A));
    EXPECT_EQ(Pixel(340, 240), Rgb(COLOR_B));
    EXPECT_LT(e.dValue, 1500);
    Start(SCREFFECT_LENS, 1, 0, 0, 320, 240);
    Frame();
}

TEST_P(ScreenEffectTest, ReverseModeRunsBackAndRoundTripFinishesOnTheWayBack)
{
    cScreenEffectRun& e = Start(SCREFFECT_MOSAIC, 1, 1, 7, 0, 0, 1);
    EXPECT_EQ(e.dValue, 7);
    cScreenEffectRun& r = Start(SCREFFECT_MOSAIC, 1, 1, 7, 0, 0, 2);
    int nFrames = 0;
    while (r.nId != 0 && nFrames < 100) {
        Frame();
        ++nFrames;
    }
    EXPECT_EQ(nFrames, 14);
    // A duration of 0 counts as 1.
    cScreenEffectRun& z = Start(SCREFFECT_MOSAIC, 0, 1, 7);
    EXPECT_DOUBLE_EQ(z.dStep, 1.0);
}

cEdCommand ColorCommand(int r, int g, int b, int nPercent, int bRestore, int nTenths, int bFlash, int nFlashes)
{
    cEdCommand c;
    c.m_vecParam = {r, g, b, nPercent, bRestore, nTenths, bFlash, nFlashes};
    return c;
}

TEST_P(ScreenEffectTest, ScreenColourFadesInHoldsAndFadesBack)
{
    cScreenColor& c = m_pScene->m_ScreenColor;
    // A restore with nothing shown is refused by the device; above 8 bits the
    // blitter takes it and drops it at its first frame, as it drops any colour.
    c.Set(ColorCommand(0, 0, 0, 0, 1, 10, 0, 0));
    if (!GetParam().bDirect3D) {
        EXPECT_EQ(c.bActive, 1);
        m_pScene->ApplyScreenColor(0);
        EXPECT_EQ(c.bActive, 0);
        return;
    }
    EXPECT_EQ(c.bActive, 0);
    c.Set(ColorCommand(0, 0, 0, 50, 0, 10, 0, 0));
    for (int i = 0; i < 60; ++i) m_pScene->ApplyScreenColor(0);
    m_pScene->ApplyScreenColor(1);
    EXPECT_EQ(c.nFrameCount, 60);
    m_pScene->ApplyScreenColor(0);
    EXPECT_EQ(c.nLevel, 127);
    EXPECT_EQ(c.bActive, 1);
    c.Set(ColorCommand(0, 0, 0, 0, 1, 10, 0, 0));
    m_pScene->ApplyScreenColor(0);
    EXPECT_EQ(c.nLevel, 127);
    for (int i = 0; i < 60; ++i) m_pScene->ApplyScreenColor(0);
    EXPECT_EQ(c.nLevel, 255);
    EXPECT_EQ(c.bActive, 0);

    // Full strength at once is the pure colour.
    DDFillRectColor(&g_BackBuffer, 0, 0, 640, 480, 0xFFFFFFFFu);
    c.Set(ColorCommand(0, 0, 0, 100, 0, 0, 0, 0));
    m_pScene->ApplyScreenColor(0);
    EXPECT_EQ(c.nLevel, 0);
    EXPECT_EQ(Pixel(5, 5), 0u);
}

TEST_P(ScreenEffectTest, ScreenColourFlashesItsCount)
{
    if (!GetParam().bDirect3D) GTEST_SKIP() << "the blitter tints only at 8 bits";
    cScreenColor& c = m_pScene->m_ScreenColor;
    c.Set(ColorCommand(255, 0, 0, 100, 0, 1, 1, 3));
    int nFrames = 0;
    while (c.bActive && nFrames < 100) {
        m_pScene->ApplyScreenColor(0);
        ++nFrames;
    }
    EXPECT_EQ(nFrames, 21);
}

TEST(ScreenColor8, TheBlitterBlendsThePaletteAtEightBits)
{
    cDisplay display(TestMode{0, 8, 0});
    ASSERT_TRUE(display.Open());
    cPlayScene scene;
    cScreenColor& c = scene.m_ScreenColor;
    c.Set(ColorCommand(0, 0, 0, 0, 1, 10, 0, 0));
    EXPECT_EQ(c.bActive, 0);
    c.Set(ColorCommand(0, 0, 0, 100, 0, 0, 0, 0));
    scene.ApplyScreenColor(0);
    EXPECT_EQ(g_PalCur[5].peRed, 0);
    EXPECT_EQ(g_PalCur[5].peGreen, 0);
    EXPECT_EQ(c.bActive, 0);
}

}  // namespace


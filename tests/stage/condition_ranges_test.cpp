#include "actors/distance_cond.h"
#include "actors/play_fixture.h"
#include "data/test_play_flag.h"
#include "graphics/display_fixture.h"

namespace {

// A computer character whose drawing rectangle starts at screen (8, 8) on a
// 64 x 48 target of the 32-bit blitter, in faction 1.
class ConditionRanges : public PlayFixture {
protected:
    void SetUp() override
    {
        PlayFixture::SetUp();
        ASSERT_TRUE(m_Display.Open());
        ASSERT_TRUE(DDCreateSurface(&m_Target, 64, 48, 1, 0, 0, 0, 0));
        DDFillRect(&m_Target, 0, 0, 64, 48, 1);
        m_pScene->m_ScrollX.dPos = 320;
        m_pScene->m_ScrollY.dPos = 320;
        m_pScene->m_vecFactionChara.assign(PLAY_FACTIONS, {});
        cEdChara def;
        cComChara& c = g_ComCharas.emplace_back();
        c.Init(1, def, 0, 0, 0);
        c.m_nDrawOfsX = c.m_nDrawOfsY = 0;
        c.m_dX = c.m_dY = 328;
        c.m_dRight = c.m_dBottom = 328 + 31;
        c.m_bExists = 1;
        c.UpdateScreenRect();
        m_pScene->m_vecFactionChara[1].push_back(&c);
    }
    void TearDown() override
    {
        DDReleaseSurface(&m_Target);
        g_bTestPlay = 0;
        PlayFixture::TearDown();
    }

    cComChara& Chara() { return g_ComCharas.front(); }
    // A distance condition of the character's appearance conditions.
    cEdCond& AddRange(uint8_t nAxis, int32_t nBlocks, uint8_t nDisplay, uint8_t nColor)
    {
        cEdCond c;
        c.m_nKind = COND_DISTANCE;
        c.m_nAxis = nAxis;
        c.m_nValue = nBlocks;
        c.m_nLeftType = nDisplay;
        c.m_nLeftVarScope = nColor;
        return Chara().m_Def.m_vecCond.emplace_back(c);
    }
    DWORD At(int x, int y) { return PixelOf(&m_Target, x, y) & 0xFFFFFF; }
    static DWORD Color(int n) { return PalNumToRGB(static_cast<DWORD>(n)) & 0xFFFFFF; }

    cDisplay m_Display{TestMode{0, 32, 1}, 64, 48};
    DDSURFACEDATA m_Target;
};

TEST_F(ConditionRanges, LinesAtTheEndsOfTheRangeInCyclingColours)
{
    // 横, one half-block: the range 8 - 16 .. 8 + 32 + 16.
    AddRange(AXIS_SIDE, 1, RANGE_SHOWN, 2);
    m_pScene->DrawConditionRanges(&m_Target);
    EXPECT_EQ(At(56, 5), Color(216));
    EXPECT_EQ(At(56, 40), Color(216));
    EXPECT_EQ(At(55, 5), Color(1));
    // The colour steps through its group of four every 8 frames.
    for (int i = 0; i < 8; ++i) m_pScene->DrawConditionRanges(&m_Target);
    EXPECT_EQ(At(56, 5), Color(217));
}

TEST_F(ConditionRanges, WhatIsShown)
{
    cEdCond& cond = AddRange(AXIS_VERTICAL, 1, RANGE_TEST_PLAY, 0);
    m_pScene->DrawConditionRanges(&m_Target);
    EXPECT_EQ(At(5, 56 - 16), Color(1));
    g_bTestPlay = 1;
    // 縦 draws rows: 8 + 32 + 16 is beyond the target, 8 - 16 before it;
    // the circle is checked below.
    cond.m_nValue = 0;
    cond.m_nOperandIndex = 4;
    m_pScene->DrawConditionRanges(&m_Target);
    EXPECT_EQ(At(5, 4), Color(208));
    EXPECT_EQ(At(5, 44), Color(208));
    // A hidden character shows its ranges only when the condition asks.
    DDFillRect(&m_Target, 0, 0, 64, 48, 1);
    Chara().m_bHidden = 1;
    m_pScene->DrawConditionRanges(&m_Target);
    EXPECT_EQ(At(5, 4), Color(1));
    cond.m_nOperandSubject = 1;
    m_pScene->DrawConditionRanges(&m_Target);
    EXPECT_EQ(At(5, 4), Color(208));
    // A circle of 16 pixels around the drawing centre (24, 24).
    DDFillRect(&m_Target, 0, 0, 64, 48, 1);
    cond.m_nAxis = AXIS_CIRCLE;
    cond.m_nOperandIndex = 16;
    m_pScene->DrawConditionRanges(&m_Target);
    EXPECT_EQ(At(40, 24), Color(208));
    EXPECT_EQ(At(24, 24), Color(1));
    // Once-only conditions that held are not shown; absent characters only
    // on request.
    DDFillRect(&m_Target, 0, 0, 64, 48, 1);
    Chara().m_Def.m_bCondOnce = 1;
    Chara().m_cCondLatch = 1;
    m_pScene->DrawConditionRanges(&m_Target);
    EXPECT_EQ(At(40, 24), Color(1));
    Chara().m_Def.m_bCondOnce = 0;
    Chara().m_bExists = 0;
    m_pScene->DrawConditionRanges(&m_Target);
    EXPECT_EQ(At(40, 24), Color(1));
    cond.m_nOperandType = 1;
    m_pScene->DrawConditionRanges(&m_Target);
    // The eighth frame of the cycle moves on to the group's second colour.
    EXPECT_EQ(At(40, 24), Color(209));
}

}  // namespace

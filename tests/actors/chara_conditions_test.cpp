#include "actors/distance_cond.h"
#include "actors/target_search.h"

#include "play_fixture.h"

#include <vector>

namespace {

// Characters with 32 x 32 drawing rectangles whose body is the whole cell,
// on a camera at (320, 320).
class CharaConditions : public PlayFixture {
protected:
    void SetUp() override
    {
        PlayFixture::SetUp();
        m_pScene->m_ScrollX.dPos = 320;
        m_pScene->m_ScrollY.dPos = 320;
        cEdChara def;
        def.m_nControl = CONTROL_PLAYER;
        g_Players.emplace_back().Init(1, def, 0, 0);
        Place(g_Players.front(), 900, 500);
        def.m_nControl = CONTROL_COMPUTER;
        m_Self.Init(2, def, 0, 0, 0);
        m_Other.Init(3, def, 0, 0, 0);
        Place(m_Self, 500, 500);
        Place(m_Other, 900, 500);
    }

    static void Place(cChara& c, double x, double y)
    {
        c.m_nDrawOfsX = c.m_nDrawOfsY = 0;
        c.m_nWidth = c.m_nHeight = 32;
        c.m_dX = x;
        c.m_dY = y;
        c.m_dRight = x + 31;
        c.m_dBottom = y + 31;
    }

    static cEdCond Cond(uint8_t nKind, uint8_t nSubject, uint8_t nItem, uint8_t nOp, int16_t nValue)
    {
        cEdCond c;
        c.m_nKind = nKind;
        c.m_nSubject = nSubject;
        c.m_nItem = nItem;
        c.m_nOp = nOp;
        c.m_nIndex = nValue;
        return c;
    }

    static cEdCond Distance(uint8_t nSubject, uint8_t nAxis, uint8_t nOp, int32_t nBlocks, int16_t nDots)
    {
        cEdCond c;
        c.m_nKind = COND_DISTANCE;
        c.m_nSubject = nSubject;
        c.m_nAxis = nAxis;
        c.m_nOp = nOp;
        c.m_nValue = nBlocks;
        c.m_nOperandIndex = nDots;
        return c;
    }

    cComChara m_Self;
    cComChara m_Other;
};

TEST_F(CharaConditions, StatesOfACharacterAndOfTheSystem)
{
    m_Self.m_Def.m_nFlying = 2;
    m_Self.m_Def.m_nScale = 3;
    m_Self.m_Def.m_bTransparent = 1;
    m_Other.m_Def.m_nInvincible = 1;
    m_Self.SetTargetSlot(0, &m_Other, 1);
    g_Stage.m_nScrollModeX = SCROLL_AUTO;
    struct Case {
        uint8_t nSubject, nItem, nOp;
        int16_t nValue;
        int bHolds;
    } cases[] = {
        {0, 3, 0, 2, 1},  {0, 3, 1, 2, 0},  {0, 3, 2, 3, 0}, {0, 3, 3, 2, 1}, {0, 3, 4, 1, 1},
        {0, 3, 5, 2, 0},  {0, 5, 6, 3, 1},  {0, 5, 7, 2, 1}, {0, 5, 6, 0, 1}, {0, 5, 7, 0, 0},
        {0, 1, 0, 1, 1},  {0, 2, 0, 1, 1},  {0, 6, 0, 0, 1}, {0, 4, 0, 0, 1},
        // 消滅 and kinds outside the table are never true.
        {0, 0, 0, 0, 0},  {0, 7, 0, 0, 0},  {0, 0, 1, 5, 0},
        // Target 1 is m_Other; an unknown operator fails.
        {1, 4, 0, 1, 1},  {1, 4, 8, 1, 0},
        // The system's auto-scroll switches.
        {5, 0, 0, 1, 1},  {5, 1, 0, 0, 1},  {5, 1, 0, 1, 0}, {5, 2, 0, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(m_Self.EvalStatusCondition2(Cond(COND_STATUS2, c.nSubject, c.nItem, c.nOp, c.nValue)), c.bHolds)
            << int{c.nSubject} << " " << int{c.nItem} << " " << int{c.nOp} << " " << c.nValue;
    }
    // An empty target slot fails every comparison.
    for (uint8_t nOp = 0; nOp < 8; ++nOp) EXPECT_EQ(m_Self.EvalStatusCondition2(Cond(COND_STATUS2, 2, 3, nOp, 0)), 0);
}

// A state byte holding a value given as 1, 127, 128, -5 or -1 compares as
// a signed number, except the transparency and the scroll synchronisation,
// which compare as 0 to 255.
TEST_F(CharaConditions, StateBytesCompareSignedButTransparencyAndScrollSync)
{
    const int aStored[] = {1, 127, 128, -5, -1};
    struct Row {
        uint8_t nItem;
        uint8_t cEdChara::*pByte;
        int aReadsAs[5];
    } rows[] = {
        {1, &cEdChara::m_bTransparent, {1, 127, 128, 251, 255}},
        {2, &cEdChara::m_bFixedFacing, {1, 127, -128, -5, -1}},
        {3, &cEdChara::m_nFlying, {1, 127, -128, -5, -1}},
        {4, &cEdChara::m_nInvincible, {1, 127, -128, -5, -1}},
        {5, &cEdChara::m_nScale, {1, 127, -128, -5, -1}},
        {6, &cEdChara::m_bScrollSync, {1, 127, 128, 251, 255}},
    };
    enum { OP_EQ = 0, OP_GT = 4, OP_LT = 5 };
    for (const Row& row : rows) {
        for (size_t i = 0; i < 5; ++i) {
            const int nStored = aStored[i], nRead = row.aReadsAs[i];
            m_Self.m_Def.*row.pByte = static_cast<uint8_t>(nStored);
            const struct {
                uint8_t nOp;
                int16_t nValue;
                int bHolds;
            } checks[] = {
                {OP_EQ, static_cast<int16_t>(nStored), nRead == nStored},
                {OP_GT, 0, nRead > 0},
                {OP_LT, 0, nRead < 0},
            };
            for (const auto& c : checks) {
                EXPECT_EQ(m_Self.EvalStatusCondition2(Cond(COND_STATUS2, 0, row.nItem, c.nOp, c.nValue)), c.bHolds)
                    << "state " << int{row.nItem} << " holding " << nStored << " op " << int{c.nOp} << " "
                    << c.nValue;
            }
        }
    }
}

TEST_F(CharaConditions, FactsAboutFacingFootingScreenAndPresence)
{
    m_Self.m_nDir = 0;
    m_Self.m_bAirborne = m_Self.m_bFalling = 0;
    m_Self.m_bOnScreen = 0;
    m_Other.m_nDir = 1;
    m_Other.m_bAirborne = 1;
    m_Other.m_bDying = 1;
    m_Self.SetTargetSlot(0, &m_Other, 1);
    struct Case {
        uint8_t nSubject, nItem, nOp;
        int bHolds;
    } cases[] = {
        {0, 0, 0, 1}, {0, 1, 0, 0}, {0, 1, 1, 1}, {1, 1, 0, 1},
        {0, 2, 0, 1}, {1, 2, 0, 0},
        // A computer character reads its flag of this step.
        {0, 3, 0, 0},
        {0, 4, 0, 1}, {1, 4, 0, 0}, {1, 4, 1, 1},
        // Empty target 2: the facts fail even negated, except presence.
        {2, 0, 0, 0}, {2, 0, 1, 0}, {2, 2, 1, 0}, {2, 4, 0, 0}, {2, 4, 1, 1},
        // A kind outside the table is false, and negated true, whatever the slot holds.
        {0, 7, 0, 0}, {0, 7, 1, 1}, {2, 7, 0, 0}, {2, 7, 1, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(m_Self.EvalStatusCondition3(Cond(COND_STATUS3, c.nSubject, c.nItem, c.nOp, 0)), c.bHolds)
            << int{c.nSubject} << " " << int{c.nItem} << " " << int{c.nOp};
    }
    // Riding an object counts as standing; a flying character never stands.
    m_Other.m_bOnObj = 1;
    EXPECT_EQ(m_Self.EvalStatusCondition3(Cond(COND_STATUS3, 1, 2, 0, 0)), 1);
    m_Other.m_Def.m_nFlying = 1;
    EXPECT_EQ(m_Self.EvalStatusCondition3(Cond(COND_STATUS3, 1, 2, 0, 0)), 0);
    // Presence asked of the character itself (or of any subject that is no
    // target) always holds, even while it plays its death.
    m_Self.m_bDying = 1;
    for (const uint8_t nSubject : {uint8_t{0}, uint8_t{5}}) {
        EXPECT_EQ(m_Self.EvalStatusCondition3(Cond(COND_STATUS3, nSubject, 4, 0, 0)), 1) << int{nSubject};
        EXPECT_EQ(m_Self.EvalStatusCondition3(Cond(COND_STATUS3, nSubject, 4, 1, 0)), 0) << int{nSubject};
    }
    m_Self.m_bDying = 0;
    // The hero is on screen by its position now.
    cPlayerChara& hero = g_Players.front();
    hero.m_bOnScreen = 0;
    Place(hero, 600, 500);
    EXPECT_EQ(hero.EvalStatusCondition3(Cond(COND_STATUS3, 0, 3, 0, 0)), 1);
    Place(hero, 2000, 500);
    EXPECT_EQ(hero.EvalStatusCondition3(Cond(COND_STATUS3, 0, 3, 0, 0)), 0);
}

TEST_F(CharaConditions, JudgeRangeEnds)
{
    struct Case {
        int nLeft, nSize, nLenL, nLenR, bEdges;
        int nJudgeL, nJudgeR;
    } cases[] = {
        {100, 32, 0, 0, 0, 116, 116}, {100, 32, 0, 0, 1, 100, 132}, {100, 32, 16, 16, 1, 84, 148},
        {100, 32, 0, 16, 0, 116, 148}, {100, 32, 16, 0, 0, 84, 116}, {100, 33, 0, 0, 1, 100, 132},
    };
    for (const Case& c : cases) {
        int l = 0, r = 0;
        cChara::JudgeRange(&l, &r, c.nLeft, c.nSize, c.nLenL, c.nLenR, c.bEdges);
        EXPECT_EQ(l, c.nJudgeL) << c.nLenL << " " << c.nLenR << " " << c.bEdges;
        EXPECT_EQ(r, c.nJudgeR) << c.nLenL << " " << c.nLenR << " " << c.bEdges;
    }
}

TEST_F(CharaConditions, DistanceAlongTheAxes)
{
    // m_Self's drawing rectangle starts at screen (180, 180); m_Other is
    // target 1 and moves along the axis under test.
    m_Self.SetTargetSlot(0, &m_Other, 1);
    struct Case {
        uint8_t nAxis;
        int nDir;
        int32_t nBlocks;
        int16_t nDots;
        int nOtherScreen;  // the other's screen left (or top)
        int bInside;
    } cases[] = {
        // 前 with distance 0 is the centre column 196.
        {1, 1, 0, 0, 196, 1}, {1, 1, 0, 0, 197, 0}, {1, 1, 0, 0, 165, 1}, {1, 1, 0, 0, 164, 0},
        // 横: both sides, from the edges: 164 .. 228.
        {0, 1, 1, 0, 228, 1}, {0, 1, 1, 0, 229, 0}, {0, 1, 0, 16, 133, 1}, {0, 1, 0, 16, 132, 0},
        // 前 facing right reaches 228, facing left 164; 後 the reverse.
        {1, 1, 1, 0, 228, 1}, {1, 0, 1, 0, 228, 0}, {1, 0, 1, 0, 133, 1}, {2, 1, 1, 0, 133, 1},
        {2, 1, 1, 0, 228, 0},
        // The vertical axes; 前Y reaches downwards when facing right.
        {3, 1, 1, 0, 228, 1}, {3, 1, 1, 0, 229, 0}, {4, 1, 1, 0, 228, 1}, {4, 0, 1, 0, 228, 0},
        {5, 0, 1, 0, 228, 1},
        // Axes outside the table count as outside.
        {7, 1, 100, 0, 196, 0},
    };
    for (const Case& c : cases) {
        m_Self.m_nDir = c.nDir;
        const bool bVertical = c.nAxis >= 3 && c.nAxis <= 5;
        Place(m_Other, bVertical ? 500 : 320 + c.nOtherScreen, bVertical ? 320 + c.nOtherScreen : 500);
        EXPECT_EQ(m_Self.EvalDistanceCondition(Distance(1, c.nAxis, 0, c.nBlocks, c.nDots)), c.bInside)
            << int{c.nAxis} << " " << c.nDir << " " << c.nOtherScreen;
        EXPECT_EQ(m_Self.EvalDistanceCondition(Distance(1, c.nAxis, 1, c.nBlocks, c.nDots)), 1 - c.bInside);
    }
}

TEST_F(CharaConditions, CircleMeasuresBodyCentresAndEmptySlotsFail)
{
    m_Self.SetTargetSlot(0, &m_Other, 1);
    Place(m_Other, 540, 530);  // body centres 40 across, 30 down: 50 apart
    // The drawing rectangle lies far away; only the bodies count.
    m_Other.m_nDrawOfsX = 300;
    EXPECT_EQ(m_Self.EvalDistanceCondition(Distance(1, AXIS_CIRCLE, 0, 3, 2)), 1);
    EXPECT_EQ(m_Self.EvalDistanceCondition(Distance(1, AXIS_CIRCLE, 0, 3, 1)), 0);
    // Subject 0 is the hero (at 900, 500).
    EXPECT_EQ(m_Self.EvalDistanceCondition(Distance(0, AXIS_CIRCLE, 0, 25, 0)), 1);
    EXPECT_EQ(m_Self.EvalDistanceCondition(Distance(0, AXIS_CIRCLE, 0, 24, 0)), 0);
    for (uint8_t nOp = 0; nOp < 2; ++nOp) EXPECT_EQ(m_Self.EvalDistanceCondition(Distance(2, AXIS_CIRCLE, nOp, 99, 0)), 0);
}

TEST_F(CharaConditions, VerticalTestsTrimTheTargetOnlyWhereItsDrawingReachesBelowItsBody)
{
    // Range 0 .. 32; the target's drawing ends at 5 and is offset by 8.
    const int nBody[] = {15, 23};
    const int bMet[] = {0, 1};
    for (int i = 0; i < 2; ++i) {
        m_Other.m_dBottom = m_Other.m_dY + nBody[i];
        EXPECT_EQ(m_Self.JudgeCollision(0, 32, -26, 5, 8, 0, 0, 1, 1, &m_Other), bMet[i]) << nBody[i];
        EXPECT_EQ(m_Self.JudgeCollision(0, 32, -26, 5, 8, 0, 0, 1, 0, &m_Other), 0);
    }
    g_System.m_nRule733 = 1;
    EXPECT_EQ(m_Self.JudgeCollision(0, 32, -26, 5, 8, 0, 0, 1, 1, &m_Other), 0);
}

}  // namespace

namespace {

TEST_F(CharaConditions, CharactersFoundByTheirNumbersPlayersFirst)
{
    cEdChara def;
    g_ComCharas.emplace_back().Init(1, def, 0, 0, 0);
    g_ComCharas.emplace_back().Init(7, def, 0, 0, 0);
    EXPECT_EQ(FindCharaByKey(1), &g_Players.front());
    EXPECT_EQ(FindCharaByKey(7), &g_ComCharas.back());
    EXPECT_EQ(FindCharaByKey(8), nullptr);
    g_ComCharas.pop_back();
    EXPECT_EQ(FindCharaByKey(7), nullptr);
}

}  // namespace

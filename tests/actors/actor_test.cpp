/*
 * Checks cActor against tables of cases: position clamping, the speed cap, friction, the screen
 * rectangle, the on-screen and out-of-area tests, scaling, initialisation, block contact and box
 * overlap. Every test runs in a PlayFixture scene whose scroll limits SetUp sets to 352..928
 * horizontally and 352..768 vertically. MakeActor builds each actor through Init and then assigns
 * its position directly. The tests call ClampX and ClampY, with mode 9 in several, before checks
 * that read the edges and cells.
 */
#include "actors/actor.h"

#include "play_fixture.h"

#include <vector>

namespace {

class ActorTest : public PlayFixture {
protected:
    void SetUp() override
    {
        PlayFixture::SetUp();
        // Scroll limits narrower than the area, so every result differs.
        m_pScene->m_ScrollX.nMin = 352;
        m_pScene->m_ScrollX.nMax = 928;
        m_pScene->m_ScrollY.nMin = 352;
        m_pScene->m_ScrollY.nMax = 768;
    }

    // Init receives the size twice along with fixed other arguments. The position is assigned
    // after Init returns.
    cActor MakeActor(double x, double y, int w, int h)
    {
        cActor a;
        a.Init(1, 1, 0, 1, 0, nullptr, 0, 0, 0, w, h, w, h, 1, 0, 0);
        a.m_dX = x;
        a.m_dY = y;
        return a;
    }
};

// dExpected is the position after the clamp, and nResult is the value the clamp returns.
struct ClampCase {
    int nMode;
    double dPos;
    int nSize;
    double dExpected;
    int nResult;
};

TEST_F(ActorTest, ClampXKeepsTheBodyInItsRangeAndSaysWhereItStood)
{
    // Mode 0 keeps the whole body inside the scroll limits: 950 becomes 928 - 32 = 896. Mode 1
    // lets the body reach one body width past the limits (300 becomes 352 - 32 = 320) and returns
    // 1 while it is partly past. Mode 2 clamps only to the map, where 1248 is the farthest left
    // edge kept for 32 pixels. It returns 3 when it moved the body, 2 beyond the widened range and
    // 1 when partly past. Mode 7 changes nothing and returns 0.
    const std::vector<ClampCase> cases = {
        {0, 300, 32, 352, 0},    {0, 950, 32, 896, 0},     {0, 500, 32, 500, 0},
        {1, 300, 32, 320, 0},    {1, 950, 32, 928, 0},     {1, 340, 32, 340, 1},
        {1, 900, 32, 900, 1},    {1, 500, 32, 500, 0},     {2, -0.5, 32, 0, 3},
        {2, 1249, 32, 1248, 3},  {2, 1248, 32, 1248, 2},   {2, 300, 32, 300, 2},
        {2, 340, 32, 340, 1},    {2, 500, 32, 500, 0},     {7, -50, 32, -50, 0},
    };
    for (const ClampCase& c : cases) {
        cActor a = MakeActor(c.dPos, 400, c.nSize, 32);
        EXPECT_EQ(a.ClampX(c.nMode), c.nResult) << c.nMode << " " << c.dPos;
        EXPECT_EQ(a.m_dX, c.dExpected) << c.nMode << " " << c.dPos;
        EXPECT_EQ(a.m_dRight, a.m_dX + c.nSize - 1);
        // Cells are 32 pixels wide, so x 500 lies in cell 15.
        EXPECT_EQ(a.m_nCellL, static_cast<int>(a.m_dX) >> 5);
        EXPECT_EQ(a.m_nCellR, static_cast<int>(a.m_dRight) >> 5);
    }
}

TEST_F(ActorTest, ClampYHasItsOwnResultsBelowAndLeavesTallBodiesAtTheMapEdges)
{
    // Below the range the results are 4, 5 and 6, where above it they are 1, 2 and 3. Mode 1 stops
    // at the limit itself, so 790 becomes 768. A 320-pixel-tall body is left at -3 or at 900, with
    // result 0.
    const std::vector<ClampCase> cases = {
        {0, 300, 32, 352, 0},    {1, 340, 32, 340, 1},     {1, 740, 32, 740, 4},
        {1, 790, 32, 768, 0},    {2, 300, 32, 300, 2},     {2, 790, 32, 790, 5},
        {2, -3, 32, 0, 3},       {2, 1100, 32, 1088, 6},   {2, -3, 320, -3, 0},
        {2, 900, 320, 900, 0},   {2, 340, 32, 340, 1},     {2, 500, 32, 500, 0},
    };
    for (const ClampCase& c : cases) {
        cActor a = MakeActor(400, c.dPos, 32, c.nSize);
        EXPECT_EQ(a.ClampY(c.nMode), c.nResult) << c.nMode << " " << c.dPos << " " << c.nSize;
        EXPECT_EQ(a.m_dY, c.dExpected) << c.nMode << " " << c.dPos << " " << c.nSize;
        EXPECT_EQ(a.m_dBottom, a.m_dY + c.nSize - 1);
    }
}

TEST_F(ActorTest, MoveCapsTheStoredSpeedAtTheStageLimit)
{
    // The expected values depend on the fixture's step limit of 6.
    ASSERT_EQ(g_Stage.m_dStepSpeedLimit, 6);
    cActor a = MakeActor(500, 500, 32, 32);
    a.m_dSpeedX = 10;
    a.m_dSpeedY = -7.5;
    a.MoveX(CLAMPMODE_MAP);
    a.MoveY(CLAMPMODE_MAP);
    // Both the stored speed and the step are capped: 10 becomes 6 and x goes from 500 to 506,
    // while -7.5 becomes -6 and y goes to 494.
    EXPECT_EQ(a.m_dSpeedX, 6);
    EXPECT_EQ(a.m_dX, 506);
    EXPECT_EQ(a.m_dSpeedY, -6);
    EXPECT_EQ(a.m_dY, 494);
}

TEST_F(ActorTest, FrictionStopsAtZeroWithoutChangingSign)
{
    // With friction 0.5, a speed of 2 drops to 1.5. A speed of 0.3 in either direction stops at 0
    // rather than crossing it. With bOn 0 the speed is left alone.
    const struct {
        double dSpeed;
        int bOn;
        double dExpected;
    } cases[] = {{2, 1, 1.5}, {0.3, 1, 0}, {-0.3, 1, 0}, {-2, 1, -1.5}, {0, 1, 0}, {2, 0, 2}};
    cActor a = MakeActor(500, 500, 32, 32);
    a.m_dFriction = 0.5;
    for (const auto& c : cases) {
        double v = c.dSpeed;
        a.ApplyFriction(&v, c.bOn);
        EXPECT_EQ(v, c.dExpected) << c.dSpeed;
    }
}

TEST_F(ActorTest, ScreenRectangleTruncatesInTheOrderOfEachCase)
{
    // When walking, left is the truncated position minus the truncated scroll minus the draw
    // offset: 200 - 100 - 4 = 96, and top is 80 - 50 - 6 = 24. Right and bottom add the draw size,
    // 40 and 48, inclusive of both ends.
    m_pScene->m_ScrollX.dPos = 100.7;
    m_pScene->m_ScrollY.dPos = 50.2;
    const struct {
        int bFly;
        int bScrollSync;
        int bAutoScroll;
        int nLeft;
        int nTop;
    } cases[] = {
        {0, 0, 0, 96, 24},  // walking: the scroll position is truncated first
        {0, 1, 1, 96, 24},
        {1, 0, 0, 96, 24},  // flying on a still axis: each coordinate truncated
        {1, 1, 1, 95, 25},  // flying with the scroll, synchronised
        {1, 0, 1, 96, 25},  // flying with the scroll: the top always gains a pixel
    };
    for (const auto& c : cases) {
        m_pScene->m_ScrollX.dSpeed = c.bAutoScroll ? 1 : 0;
        m_pScene->m_ScrollY.dSpeed = c.bAutoScroll ? 1 : 0;
        cActor a = MakeActor(200.5, 80.9, 32, 32);
        a.m_nDrawOfsX = 4;
        a.m_nDrawOfsY = 6;
        a.m_nDrawW = 40;
        a.m_nDrawH = 48;
        a.m_bFly = c.bFly;
        a.m_bScrollSync = c.bScrollSync;
        a.UpdateScreenRect();
        EXPECT_EQ(a.m_rcScreen.left, c.nLeft) << c.bFly << c.bScrollSync << c.bAutoScroll;
        EXPECT_EQ(a.m_rcScreen.top, c.nTop) << c.bFly << c.bScrollSync << c.bAutoScroll;
        EXPECT_EQ(a.m_rcScreen.right, c.nLeft + 39);
        EXPECT_EQ(a.m_rcScreen.bottom, c.nTop + 47);
    }
    // An axis held at its limit does not scroll.
    m_pScene->m_ScrollX.dSpeed = 1;
    // With X held at its limit, the left edge is 96 instead of the 95 that the synchronised flying
    // case gives.
    m_pScene->m_ScrollX.bAtLimit = 1;
    cActor a = MakeActor(200.5, 80.9, 32, 32);
    a.m_nDrawOfsX = 4;
    a.m_bFly = 1;
    a.m_bScrollSync = 1;
    a.UpdateScreenRect();
    EXPECT_EQ(a.m_rcScreen.left, 96);
}

TEST_F(ActorTest, OnScreenInsideAndOutOfArea)
{
    m_pScene->m_ScrollX.dPos = 320;
    m_pScene->m_ScrollY.dPos = 320;
    cEdStageSub margins;
    // All four sides are checked, each with a margin of 1.
    margins.Set(1, 1, 1, 1, 1, 1, 1, 1);
    // With the view starting at 320, a 32-pixel body counts as on screen from x 289 (right edge
    // 320) to x 959. IsOnScreenAxes(1, 0) is expected to depend only on y. IsInside(0) holds only
    // in the first case, and IsInside(1) holds in all cases.
    const struct {
        double x, y;
        int bOnScreen, bOnScreenIgnoreX, bInsideArea, bInsideMap, bOut;
    } cases[] = {
        {500, 500, 1, 1, 1, 1, 0},
        {289, 500, 1, 1, 0, 1, 0},  // right edge on the screen's first pixel
        {288, 500, 0, 1, 0, 1, 0},  // just left of the screen, within the margin
        {255, 500, 0, 1, 0, 1, 1},  // beyond the one-block margin
        {959, 500, 1, 1, 0, 1, 0},
        {960, 500, 0, 1, 0, 1, 0},
        {993, 500, 0, 1, 0, 1, 1},
        {500, 833, 0, 0, 0, 1, 1},
        {0, 500, 0, 1, 0, 1, 1},
    };
    for (const auto& c : cases) {
        cActor a = MakeActor(c.x, c.y, 32, 32);
        a.ClampX(9);
        a.ClampY(9);
        EXPECT_EQ(a.IsOnScreen(), c.bOnScreen) << c.x << "," << c.y;
        EXPECT_EQ(a.IsOnScreenAxes(1, 0), c.bOnScreenIgnoreX) << c.x << "," << c.y;
        EXPECT_EQ(a.IsInside(0), c.bInsideArea) << c.x << "," << c.y;
        EXPECT_EQ(a.IsInside(1), c.bInsideMap) << c.x << "," << c.y;
        // IsOutOfArea reads the stored m_bOnScreen, so that field is set from the current position
        // first.
        a.m_bOnScreen = a.IsOnScreen();
        EXPECT_EQ(a.IsOutOfArea(margins), c.bOut) << c.x << "," << c.y;
    }
    // An object the play rules count as on screen is never out, even beyond the map.
    cActor far = MakeActor(-500, -500, 32, 32);
    far.ClampX(9);
    far.ClampY(9);
    far.m_bOnScreen = 1;
    EXPECT_EQ(far.IsOutOfArea(margins), 0);
}

TEST_F(ActorTest, MarginsOfAnyStoredSizeMeasureTheAreaWithoutWrapping)
{
    // The view starts at (320, 320); the object sits left of and above it,
    // inside the map. A margin reaching past the map keeps it in; a margin
    // reaching back past the view puts it out.
    m_pScene->m_ScrollX.dPos = 320;
    m_pScene->m_ScrollY.dPos = 320;
    const struct {
        // The object sits 60 pixels from the view, so margin 1 leaves it out and margin 2 keeps it
        // in. 1 << 26 and 67108865 are where a margin times a 32-pixel block passes INT32_MAX, yet
        // they still keep the object in. Negative margins put it out.
        int32_t nMargin;
        int bOut;
    } cases[] = {
        {INT32_MAX, 0}, {1 << 26, 0}, {67108865, 0}, {2, 0}, {1, 1}, {INT32_MIN, 1}, {-(1 << 26), 1},
    };
    for (const auto& c : cases) {
        for (int nSide = 0; nSide < 4; ++nSide) {
            cEdStageSub margins;
            // Only side nSide is enabled; the same margin is given for all four sides.
            margins.Set(nSide == 0, nSide == 1, nSide == 2, nSide == 3, c.nMargin, c.nMargin, c.nMargin, c.nMargin);
            // Left and top: 60 pixels before the view; right and bottom: 60
            // pixels past its far edge.
            const double x = nSide == 0 ? 228 : nSide == 1 ? 1020 : 500;
            const double y = nSide == 2 ? 228 : nSide == 3 ? 860 : 500;
            cActor a = MakeActor(x, y, 32, 32);
            a.ClampX(9);
            a.ClampY(9);
            // Cleared so that an on-screen flag cannot keep the object in.
            a.m_bOnScreen = 0;
            EXPECT_EQ(a.IsOutOfArea(margins), c.bOut) << "side " << nSide << " margin " << c.nMargin;
        }
    }
}

TEST_F(ActorTest, ScalingKeepsTheBodyCentredAndChangesNothingAtTheSameScale)
{
    cActor a = MakeActor(500, 500, 32, 32);
    a.m_nBaseDrawOfsX = 2;
    a.SetScale(1, 1, 0);
    EXPECT_EQ(a.m_nWidth, 32);
    EXPECT_EQ(a.m_nDrawOfsX, 0);
    EXPECT_EQ(a.m_dX, 500);
    // At scale 2 the body doubles to 64, and x moves from 500 to 484, which keeps the centre at
    // 516. The right edge is 484 + 63 = 547, and the base draw offset of 2 doubles to 4.
    a.SetScale(2, 1, 0);
    EXPECT_EQ(a.m_nWidth, 64);
    EXPECT_EQ(a.m_nHeight, 64);
    EXPECT_EQ(a.m_nDrawOfsX, 4);
    EXPECT_EQ(a.m_nDrawW, 64);
    EXPECT_EQ(a.m_dX, 484);
    EXPECT_EQ(a.m_dRight, 547);
}

TEST_F(ActorTest, InitAndFlyModes)
{
    // Mode 0 walks with block hit 1. Mode 1 flies with 0, and mode 2 flies with 1. Modes 3, 4 and
    // -1 fly with 2.
    const struct {
        int nMode;
        int bFly;
        int cBlockHit;
    } cases[] = {{0, 0, 1}, {1, 1, 0}, {2, 1, 1}, {3, 1, 2}, {4, 1, 2}, {-1, 1, 2}};
    cActor a;
    for (const auto& c : cases) {
        a.SetFlyMode(c.nMode);
        EXPECT_EQ(a.m_bFly, c.bFly) << c.nMode;
        EXPECT_EQ(a.m_cBlockHit, c.cBlockHit) << c.nMode;
    }
    const int aPattern[] = {3, 2, 0, -2, 0, 0};
    const int* const apPatterns[] = {aPattern, aPattern, nullptr};
    // The clone number 70000 is compared after the same int16_t narrowing, and the lifetime is
    // expected to be INT_MAX.
    a.Init(7, 1, 0, 2, 5, apPatterns, 1, 4, 6, 24, 30, 32, 40, 1, 2, 70000);
    EXPECT_EQ(a.m_nLifetime, INT_MAX);
    EXPECT_EQ(a.m_AnimSeq.m_nPattern, 1);
    EXPECT_EQ(a.m_nBaseDrawH, 40);
    EXPECT_EQ(a.m_nBaseWidth, 24);
    EXPECT_EQ(a.m_sCloneNo, static_cast<int16_t>(70000));
    EXPECT_EQ(a.m_bFly, 1);
}

TEST_F(ActorTest, BlocksStopObjectsUnlessConditionsOrFactionLetThemThrough)
{
    // The blocks sit at cells (20, 20) and (22, 20), starting at pixels 640 and 704. At (704,
    // 640), faction 1 touches the second block and faction 3 does not.
    PutBlock(20, 20);
    cBlockKind& passSide = PutBlock(22, 20);
    passSide.m_nPassSide = 3;
    // A body at 620 spans up to 651 and so meets the block at 640. A body at 600 ends at 631 and
    // does not.
    const struct {
        double x, y;
        int nFaction;
        int bTouches;
    } cases[] = {
        {640, 640, 1, 1}, {620, 620, 1, 1}, {600, 600, 1, 0}, {704, 640, 1, 1}, {704, 640, 3, 0},
        // Far outside the grid every cell counts as empty.
        {-100000, -100000, 1, 0}, {1e9, 1e9, 1, 0}, {-1e300, 1e300, 1, 0},
    };
    for (const auto& c : cases) {
        cActor a = MakeActor(c.x, c.y, 32, 32);
        a.m_nFaction = c.nFaction;
        a.ClampX(9);
        a.ClampY(9);
        EXPECT_EQ(a.TouchesSolidBlock(), c.bTouches) << c.x << "," << c.y;
    }
}

TEST_F(ActorTest, OverlapsBoxIsInclusive)
{
    // The body spans 100 to 109 on each axis. Boxes that touch either end edge count as
    // overlapping, while 109.5 or 99.9 leave a gap.
    cActor a = MakeActor(100, 100, 10, 10);
    a.ClampX(9);
    a.ClampY(9);
    EXPECT_EQ(a.OverlapsBox(109, 109, 200, 200), 1);
    EXPECT_EQ(a.OverlapsBox(109.5, 100, 200, 200), 0);
    EXPECT_EQ(a.OverlapsBox(0, 0, 100, 100), 1);
    EXPECT_EQ(a.OverlapsBox(0, 0, 99.9, 100), 0);
}

}  // namespace

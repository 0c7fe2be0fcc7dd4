/*
 * Tests the scene's judge of a walker against solid block objects: landing, side contacts, head
 * bumps, crushing, riding and flyers. Each test adds objects to g_ComCharas with Solid and builds
 * a walker with Mover. Both take their previous rectangle from their speed. The test then calls
 * JudgeSolidObjects or RideObject and checks the position, speed and contact flags. Case loops
 * clear g_ComCharas first, so objects from an earlier case cannot touch the next one.
 */
#include "block_grid_fixture.h"

namespace {

class SolidObjects : public BlockGrid {
protected:
    void SetUp() override
    {
        BlockGrid::SetUp();
        // Each test starts with no block rows, so contacts come only from the objects unless a
        // test lays rows of its own.
        Blocks({});
    }
    // A block character of w x h at (x, y) that moved by (vx, vy) in this
    // step.
    cComChara& Solid(int nObjNo, double x, double y, double vx = 0, double vy = 0, int w = 32, int h = 32)
    {
        cComChara& q = g_ComCharas.emplace_back();
        q.m_Def.m_bNoHitBox = 1;
        q.m_bExists = 1;
        q.m_nObjNo = nObjNo;
        q.m_bFly = 1;
        q.m_nWidth = w;
        q.m_nHeight = h;
        q.m_dX = x;
        q.m_dY = y;
        // Right and bottom are inclusive: x = 320 with w = 32 gives a right edge of 351.
        q.m_dRight = x + w - 1;
        q.m_dBottom = y + h - 1;
        q.m_dSpeedX = vx;
        q.m_dSpeedY = vy;
        // The previous rectangle is the current one moved back by the speed. With y = 256 and vy =
        // 3 the object's top was at 253 before this step, which is how the judge can tell a moving
        // object from a still one.
        q.m_rcPrev = cRectD{x - vx, y - vy, q.m_dRight - vx, q.m_dBottom - vy};
        return q;
    }
    // A walker at (x, y) that came there from (x - vx, y - vy).
    cWalker Mover(double x, double y, double vx, double vy, int nBaseW = 32, int nScale = 1)
    {
        cWalker p = Walker(x, y, 1, nBaseW, nScale);
        p.m_nObjNo = 1;
        p.m_dSpeedX = vx;
        p.m_dSpeedY = vy;
        // The walker's previous rectangle is built the same way, so a fall of 30 puts its earlier
        // feet 30 pixels above their present row.
        p.m_rcPrev = cRectD{x - vx, y - vy, p.m_dRight - vx, p.m_dBottom - vy};
        return p;
    }
};

TEST_F(SolidObjects, AFastFallLandsEvenDeepInTheUpperHalfASlowSinkIsPushedAside)
{
    const double x = Px(10), top = Px(8);
    cComChara& q = Solid(10, x, top);
    // 10 pixels of the head above the object's top after a fall of 30.
    cWalker fast = Mover(x, top - 10, 0, 30);
    // The walker's feet were above the object's top before the fall, so it lands. Its y becomes
    // top - 32, and rcWork.dTop keeps the top of the object it stands on.
    EXPECT_EQ(m_Scene.JudgeSolidObjects(fast), STEP_GOON);
    EXPECT_EQ(fast.m_dY, top - 32);
    EXPECT_EQ(fast.m_dX, x);
    EXPECT_EQ(fast.m_bOnObj, 1);
    EXPECT_EQ(fast.m_nOnObjNo, 10);
    EXPECT_EQ(fast.m_rcWork.dTop, q.m_dY);
    EXPECT_EQ(fast.m_dSpeedY, 0);
    EXPECT_EQ(fast.m_bAirborne, 0);

    // At no more than 2 pixels a step the same overlap is a side contact.
    cWalker slow = Mover(x, top - 10, 0, 2);
    EXPECT_EQ(m_Scene.JudgeSolidObjects(slow), STEP_GOON);
    EXPECT_EQ(slow.m_bOnObj, 0);
    // Pushed aside to the left, the walker's right edge x - 32.5 + 31 = x - 1.5 ends just left of
    // the object's edge at x.
    EXPECT_EQ(slow.m_dX, x - 32.5);
    EXPECT_EQ(slow.m_bHitRight, 1);
    EXPECT_EQ(slow.m_dY, top - 10);

    // A shallow overlap of the lower third lands at any speed.
    cWalker feet = Mover(x + 8, top - 28, 0, 0.5);
    EXPECT_EQ(m_Scene.JudgeSolidObjects(feet), STEP_GOON);
    EXPECT_EQ(feet.m_dY, top - 32);
    EXPECT_EQ(feet.m_bOnObj, 1);
}

TEST_F(SolidObjects, HeadBumpsPutTheCharacterUnderTheObject)
{
    struct Case {
        const char* szName;
        double dObjSpeedY;
        const char* szWall;  // stage row 9, where the head is
        bool bWantMoved;
        int bWantHitUp;
    };
    const Case aCase[] = {
        {"still object", 0, "", true, 0},
        {"object coming down: top contact", 2, "", true, 1},
        {"object rising, no block", -2, "", true, 0},
        // Refused, the ceiling candidate still nudges the character 1.5
        // pixels up out of the block it touches, as far as that goes.
        {"object rising, the character touches a block: refused", -2, ".........#", false, 0},
    };
    for (const Case& c : aCase) {
        SCOPED_TRACE(c.szName);
        g_ComCharas.clear();
        Blocks({"", "", "", "", "", "", "", "", "", c.szWall});
        // The walker's left edge is 8 pixels left of the object's, so the two overlap in 24
        // columns.
        const double x = Px(10) - 8, top = Px(8);
        Solid(10, Px(10), top, 0, c.dObjSpeedY);
        // Rising from below the object, the head 12 pixels into it.
        cWalker p = Mover(x, top + 20, 0, -10);
        p.m_dImpulseY = -1;
        EXPECT_EQ(m_Scene.JudgeSolidObjects(p), STEP_GOON);
        // When moved, the walker's top goes to the row given by Px(9). When refused, it keeps only
        // the 1.5 pixel nudge, from top + 20 to top + 18.5.
        EXPECT_NEAR(p.m_dY, c.bWantMoved ? Px(9) : top + 18.5, 1e-9);
        // A moved walker takes the object's vertical speed. A refused one keeps its rise of -10.
        EXPECT_EQ(p.m_dSpeedY, c.bWantMoved ? c.dObjSpeedY : -10);
        EXPECT_EQ(p.m_bHitCeiling, c.bWantMoved ? 1 : 0);
        EXPECT_EQ(p.m_bJumpLock, c.bWantMoved ? 1 : 0);
        EXPECT_EQ(p.m_dImpulseY, c.bWantMoved ? 0 : -1);
        EXPECT_EQ(p.m_bHitUp, c.bWantHitUp);
    }
}

TEST_F(SolidObjects, BetweenTwoObjectsTheCharacterGoesUnderTheFirstAndLosesItsSides)
{
    // A character 32 x 64 whose upper half lies between two objects 32 high.
    const double top = Px(8);
    Solid(10, Px(5), top);
    Solid(11, Px(6) + 20, top);
    // The base width of 16 at scale 2 gives the 32 x 64 walker named above.
    cWalker p = Mover(Px(6) - 4, top, 0, 0, 16, 2);
    EXPECT_EQ(m_Scene.JudgeSolidObjects(p), STEP_GOON);
    // The walker is pushed down 32 pixels, its x stays as it was, and both side flags end cleared.
    EXPECT_EQ(p.m_dY, top + 32);
    EXPECT_EQ(p.m_dX, Px(6) - 4);
    EXPECT_EQ(p.m_bHitLeft, 0);
    EXPECT_EQ(p.m_bHitRight, 0);
    EXPECT_EQ(p.m_bHitCeiling, 1);
}

TEST_F(SolidObjects, CrushedBetweenSidesBetweenTopAndBottomOrWithEveryCornerCovered)
{
    struct Case {
        const char* szName;
        double dRightObjX;  // 0: none
        double dTopObjSpeedY;  // an object on the head coming down; 0: none
        int bHitLeftBefore, bHitDownBefore;  // contacts from the map judge
        double dLeftObjX;   // 0: none
        int nWant;
    };
    const double x = Px(6), top = Px(8);
    const Case aCase[] = {
        {"pushed from the right against a wall", x + 20, 0, 1, 0, 0, STEP_DEATH},
        {"pushed from the right, free on the left", x + 20, 0, 0, 0, 0, STEP_GOON},
        {"an object comes down on a character on the floor", 0, 3, 0, 1, 0, STEP_DEATH},
        {"an object comes down on a character in the air", 0, 3, 0, 0, 0, STEP_GOON},
        {"two objects cover every corner", x + 20, 0, 0, 0, x - 20, STEP_DEATH},
    };
    for (const Case& c : aCase) {
        SCOPED_TRACE(c.szName);
        g_ComCharas.clear();
        // The side objects close in by 2 pixels a step from the right and from the left.
        if (c.dRightObjX) Solid(10, c.dRightObjX, top, -2, 0);
        if (c.dLeftObjX) Solid(11, c.dLeftObjX, top, 2, 0);
        // The object on the head starts 20 pixels above the walker's top, so it covers the top 12
        // rows.
        if (c.dTopObjSpeedY) Solid(12, x, top - 20, 0, c.dTopObjSpeedY);
        cWalker p = Mover(x, top, 0, c.dTopObjSpeedY ? -1 : 0);
        // These flags stand for contacts the map judge would have set before this call. Only with
        // one of them set does the push become a death.
        p.m_bHitLeft = c.bHitLeftBefore;
        p.m_bHitDown = c.bHitDownBefore;
        EXPECT_EQ(m_Scene.JudgeSolidObjects(p), c.nWant);
    }
}

TEST_F(SolidObjects, ARiderKeepsItsObjectWithinFivePixelsUnderItsFeet)
{
    struct Case {
        const char* szName;
        double dGap;        // pixels between the feet and the ridden object
        double dOtherGap;   // another object under the feet; < 0: none
        double dImpulseY;
        int bWantRides;
        int nWantObjNo;
    };
    const Case aCase[] = {
        {"on the object", 0, -1, 0, 1, 10},
        {"four pixels above", 4, -1, 0, 1, 10},
        {"the object went down five pixels: left behind", 5, -1, 0, 0, 10},
        {"another object under the feet takes over", 9, 2, 0, 1, 11},
        {"a rising impulse leaves the object", 0, -1, -1, 0, 10},
    };
    const double x = Px(10), y = Px(8);
    for (const Case& c : aCase) {
        SCOPED_TRACE(c.szName);
        g_ComCharas.clear();
        cWalker p = Mover(x, y, 0, 0);
        // dFeet is the first row below the walker.
        const double dFeet = p.m_dBottom + 1;
        Solid(10, x, dFeet + c.dGap);
        // The second object lies 16 pixels to the right, so it also sits under the feet.
        if (c.dOtherGap >= 0) Solid(11, x + 16, dFeet + c.dOtherGap);
        p.m_bOnObj = 1;
        p.m_nOnObjNo = 10;
        // The downward speed of 0.5 is what leaving the object must reset to 0 when there is no
        // impulse.
        p.m_dSpeedY = 0.5;
        p.m_dImpulseY = c.dImpulseY;
        EXPECT_EQ(m_Scene.JudgeSolidObjects(p), STEP_GOON);
        EXPECT_EQ(p.m_bOnObj, c.bWantRides);
        EXPECT_EQ(p.m_bLandedOnObj, c.bWantRides ? 0 : 1);
        EXPECT_EQ(p.m_nOnObjNo, c.nWantObjNo);
        if (c.bWantRides) {
            // A rider's rcWork.dTop holds the top of the object it now stands on.
            EXPECT_EQ(p.m_rcWork.dTop, dFeet + (c.nWantObjNo == 10 ? c.dGap : c.dOtherGap));
        } else if (c.dImpulseY == 0) {
            EXPECT_EQ(p.m_dSpeedY, 0);  // leaving stops the vertical motion
        }
    }
}

TEST_F(SolidObjects, ARiderIsCarriedByTheMoveOfItsObject)
{
    for (const int bObjFlies : {1, 0}) {
        SCOPED_TRACE(bObjFlies);
        g_ComCharas.clear();
        // rcWork below gives the object's earlier place, so this object has moved 3 right and 2
        // down since then.
        cComChara& q = Solid(10, Px(10) + 3, Px(8) + 2);
        q.m_bFly = bObjFlies;
        q.m_bAirborne = 0;
        cWalker p = Mover(Px(10), Px(7), 0, 0);
        p.m_bOnObj = 1;
        p.m_nOnObjNo = 10;
        p.m_rcWork = cRectD{Px(10), Px(8), Px(10) + 31, Px(8) + 31};
        p.m_dSpeedX = 1;
        p.m_dSpeedY = 0.25;
        // The horizontal shift is added to the walker's speed, 1 + 3 = 4. The vertical speed
        // becomes the object's shift of 2 only for a flying object; otherwise it keeps its 0.25.
        EXPECT_EQ(m_Scene.RideObject(p), 0);
        EXPECT_EQ(p.m_dSpeedX, 4);
        EXPECT_EQ(p.m_dSpeedY, bObjFlies ? 2 : 0.25);
        // An object number with no object leaves the speed as the previous call left it.
        p.m_nOnObjNo = 99;  // gone
        EXPECT_EQ(m_Scene.RideObject(p), 0);
        EXPECT_EQ(p.m_dSpeedX, 4);
    }
}

TEST_F(SolidObjects, FlyersStopAtObjectsThatComeAtThemOrDieOnThem)
{
    struct Case {
        const char* szName;
        int nFlyMode;        // 1 through, 2 stops, 3 dies
        double dObjSpeedX;   // the object on the left
        int nWant;
        double dWantX;
        int bWantHitLeft;
    };
    const double x = Px(10);
    const Case aCase[] = {
        {"passing through", 1, 1, STEP_GOON, x, 0},
        {"stopping, the object comes at it", 2, 1, STEP_GOON, x + 4, 1},
        {"stopping, the object moves away", 2, -1, STEP_GOON, x, 0},
        {"dying on objects", 3, -1, STEP_DEATH, x, 1},
    };
    for (const Case& c : aCase) {
        SCOPED_TRACE(c.szName);
        g_ComCharas.clear();
        // The object's right edge at x - 28 + 31 = x + 3 overlaps the walker's left 4 columns. A
        // stopping flyer is therefore pushed to x + 4 when the object comes at it with speed +1.
        Solid(10, x - 28, Px(8), c.dObjSpeedX, 0);
        cWalker p = Mover(x, Px(8), 0, 0);
        p.SetFlyMode(c.nFlyMode);
        EXPECT_EQ(m_Scene.JudgeSolidObjects(p), c.nWant);
        EXPECT_EQ(p.m_dX, c.dWantX);
        EXPECT_EQ(p.m_bHitLeft, c.bWantHitLeft);
    }
}

}  // namespace

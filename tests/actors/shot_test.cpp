/*
 * Tests of cShot. Init turns a unit's speed, velocity and range into per-step counts, a position
 * and a hit box. Update advances the shot one step and returns nonzero when it ends. ShotTest
 * keeps one owner (object 7, facing right) and one definition that every shot is built from, and
 * every unit starts at (500, 500). SetSteps sets the stage's judge level, which these cases read
 * as the number of steps in a frame. Derived fixtures add a hero in g_Players with both scrolls at
 * 320, a helper that clamps a shot onto the map before a block test, or a three-part sword type in
 * the database that TearDown clears.
 */
#include "actors/shot.h"

#include "actors/chara.h"
#include "data/database.h"

#include "play_fixture.h"

#include <cmath>

namespace {

class ShotTest : public PlayFixture {
protected:
    void SetUp() override
    {
        PlayFixture::SetUp();
        // Facing right with object number 7. The removal and owner checks compare against this
        // number.
        m_Owner.m_nDir = 1;
        m_Owner.m_nObjNo = 7;
        // Scale starts at 1 here. A case that sets 0 expects Init to raise it back to 1 in the
        // definition it was given.
        m_Def.m_nScale = 1;
        m_Def.m_bShooterFaction = 0;
    }

    void SetSteps(int n) { g_Stage.SetJudgeLevel(n); }

    cShot MakeShot(const cUnitParams& unit)
    {
        cShot s;
        // Init takes the definition by address and may change it, but the shot keeps its own
        // m_Def: a faction or trajectory parameter read from s.m_Def can differ from m_Def.
        s.Init(1, &m_Owner, SHOTKIND_SHOT, &m_Def, unit);
        return s;
    }

    static cUnitParams Unit(double dSpeed, double vx, double vy, int nRange = 0)
    {
        cUnitParams u;
        u.dSpeed = dSpeed;
        u.dVX = vx;
        u.dVY = vy;
        u.nRange = nRange;
        u.nX = 500;
        u.nY = 500;
        return u;
    }

    cChara m_Owner;
    cEdShot m_Def;
};

TEST_F(ShotTest, InitCountsTheRangeInStepsAndCutsAShortRangeToOneFrame)
{
    m_Def.m_bRangeLimit = 1;
    // In the fourth row, 32 - 16 = 16 pixels over 2 steps leaves 8 a step. That is 8 / 40 = 0.2 of
    // the speed, so the velocity (30, -10) becomes (6, -2).
    struct {
        int nSteps;
        double dSpeed;
        double vx, vy;
        int nRange;
        int nCount;
        double dVX, dVY;
    } const aCase[] = {
        // 64 pixels less the 16 of the body at 4 pixels a step.
        {1, 4, 4, 0, 4, 12, 4, 0},
        // No distance left: one frame's steps.
        {1, 4, 4, 0, 1, 1, 4, 0},
        // Covered within a frame: the velocity is cut to the distance.
        {2, 40, 40, 0, 2, 2, 8, 0},
        {2, 40, 30, -10, 2, 2, 6, -2},
        // A unit without a velocity stays where it is, with no division by 0.
        {2, 40, 0, 0, 2, 2, 0, 0},
    };
    for (const auto& c : aCase) {
        SetSteps(c.nSteps);
        const cShot s = MakeShot(Unit(c.dSpeed, c.vx, c.vy, c.nRange));
        EXPECT_EQ(s.m_nRangeCount, c.nCount) << c.nSteps << " " << c.dSpeed << " " << c.nRange;
        EXPECT_DOUBLE_EQ(s.m_dVX, c.dVX);
        EXPECT_DOUBLE_EQ(s.m_dVY, c.dVY);
    }
}

TEST_F(ShotTest, InitPlacesTheShotAndItsHitBoxAndTakesTheOwnersFaction)
{
    // The 6 x 4 box comes out inclusive: 505 to 510 across and 506 to 509 down.
    g_Stage.m_anBox[BOX_SHOT_A_W] = 6;
    g_Stage.m_anBox[BOX_SHOT_A_H] = 4;
    m_Owner.m_nControl = 0;
    m_Owner.m_Def.m_nSide = 5;
    // With the shooter's faction flag on, both the shot and its copied definition take the owner's
    // side 5 instead of the definition's faction 2.
    m_Def.m_bShooterFaction = 1;
    m_Def.m_nFaction = 2;
    m_Def.m_nScale = 0;
    const cShot s = MakeShot(Unit(4, -4, 0));
    EXPECT_EQ(m_Def.m_nScale, 1);
    EXPECT_EQ(s.m_nFaction, 5);
    EXPECT_EQ(s.m_Def.m_nFaction, 5);
    // The unit moves left (vx -4), so the shot faces direction 0 whatever way the owner faces.
    EXPECT_EQ(s.m_nDir, 0);
    EXPECT_EQ(s.m_dX, 500);
    EXPECT_EQ(s.m_rcHit.dLeft, 505);
    EXPECT_EQ(s.m_rcHit.dRight, 510);
    EXPECT_EQ(s.m_rcHit.dTop, 506);
    EXPECT_EQ(s.m_rcHit.dBottom, 509);
    EXPECT_EQ(s.m_nOwnerNo, 7);
}

TEST_F(ShotTest, AnAcceleratingShotGainsTwicePerStepAndKeepsMovingAfterStoppingAtItsRange)
{
    m_Def.m_bAccel = 1;
    m_Def.m_nAccel = 60;  // 6 pixels per step per second: 0.1 a step
    m_Def.m_bRangeLimit = 1;
    m_Def.m_bStayAtRange = 1;
    cShot s = MakeShot(Unit(1, 1, 0, 2));
    EXPECT_DOUBLE_EQ(s.m_dAccelX, 0.1);
    const double x0 = s.m_dX;
    // The four calls make up one full step of movement, gravity and acceleration, in the order a
    // step applies them.
    s.Update();
    s.ApplyGravity();
    s.AccelerateY();
    s.AccelerateX();
    // Own velocity 1.1, carrier speed 1.1 + 0.1.
    EXPECT_NEAR(s.m_dX - x0, 1.2, 1e-9);
    // Staying at its range, the shot never ends: every Update returns 0, and 30 steps carry it
    // past its range.
    for (int i = 0; i < 30; ++i) {
        ASSERT_EQ(s.Update(), 0);
        s.AccelerateX();
    }
    // On stopping, the trajectory is reset to 0 and the shot's own velocity to 0.
    EXPECT_EQ(s.m_Def.m_nTrajectory, 0);
    EXPECT_EQ(s.m_dVX, 0);
    const double x1 = s.m_dX;
    s.Update();
    s.AccelerateX();
    // After stopping, only the 0.1 of the acceleration still moves it each step.
    EXPECT_NEAR(s.m_dX - x1, 0.1, 1e-9);

    // Without acceleration, a shot that has stopped at its range does not move at all.
    m_Def.m_bAccel = 0;
    cShot still = MakeShot(Unit(1, 1, 0, 2));
    for (int i = 0; i < 30; ++i) {
        still.Update();
        still.AccelerateX();
    }
    const double x2 = still.m_dX;
    still.Update();
    still.AccelerateX();
    EXPECT_EQ(still.m_dX, x2);
}

TEST_F(ShotTest, LifeTimeEndsTheShot)
{
    m_Def.m_bLifeLimit = 1;
    cUnitParams u = Unit(1, 1, 0);
    u.nLife = 1;
    cShot s = MakeShot(u);
    int nSteps = 0;
    while (!s.Update() && nSteps < 100) ++nSteps;
    // A life of 1 gives six steps that return 0 before Update reports the end.
    EXPECT_EQ(nSteps, 6);
}

class TrajectoryTest : public ShotTest {
protected:
    void SetUp() override
    {
        ShotTest::SetUp();
        g_Players.resize(1);
        cPlayerChara& hero = g_Players.front();
        hero.m_nDrawW = hero.m_nDrawH = 32;
        // The scroll is set the same way as in the other display fixtures, with the view placed at
        // 320.
        m_pScene->m_ScrollX.dPos = 320;
        m_pScene->m_ScrollY.dPos = 320;
    }

    void PlaceHero(int x, int y)
    {
        cPlayerChara& hero = g_Players.front();
        hero.m_bFly = 1;
        hero.m_dX = x;
        hero.m_dY = y;
        // The hero's screen rectangle is refreshed here, since the aiming cases change the hero's
        // position after it was first set.
        hero.UpdateScreenRect();
    }
};

TEST_F(TrajectoryTest, AnAimedShotTurnsTowardTheHeroAfterItsDistance)
{
    // The hero is to the right at y 492, where the aimed line comes out level: vy ends near 0.
    PlaceHero(800, 492);
    m_Def.m_nTrajectory = 1;
    m_Def.m_nSpeed = 40;
    m_Def.m_aTrajectoryParam[0] = 1;  // 16 pixels at 4 a step: frame 4
    cShot s = MakeShot(Unit(4, -4, 0));
    // Through the first four steps the shot keeps its own leftward velocity. The fifth turns it
    // toward the hero at speed 4.
    for (int t = 0; t < 4; ++t) {
        s.Update();
        EXPECT_DOUBLE_EQ(s.m_dVX, -4) << t;
    }
    s.Update();
    EXPECT_DOUBLE_EQ(s.m_dVX, 4);
    EXPECT_NEAR(s.m_dVY, 0, 1e-9);
    EXPECT_EQ(s.m_bTrajDone, 1);
}

TEST_F(TrajectoryTest, AHomingShotFollowsBetweenItsStartAndEnd)
{
    PlaceHero(492, 800);
    m_Def.m_nTrajectory = 4;
    m_Def.m_nSpeed = 40;
    m_Def.m_aTrajectoryParam[0] = 0;
    m_Def.m_aTrajectoryParam[1] = 1;  // ends at frame 4
    cShot s = MakeShot(Unit(4, 4, 0));
    // With the start distance 0, the first step already turns the shot straight down toward the
    // hero below.
    s.Update();
    EXPECT_NEAR(s.m_dVX, 0, 1e-9);
    EXPECT_DOUBLE_EQ(s.m_dVY, 4);
    PlaceHero(900, 492);
    // After the hero moves right, three more steps bring vx above 3.9 while homing is still on.
    // The next step ends it.
    for (int i = 0; i < 3; ++i) s.Update();
    EXPECT_GT(s.m_dVX, 3.9);
    EXPECT_EQ(s.m_bTrajDone, 0);
    s.Update();
    EXPECT_EQ(s.m_bTrajDone, 1);

    // The end distance 0 never homes; a shot without speed finishes at once.
    m_Def.m_aTrajectoryParam[1] = 0;
    cShot never = MakeShot(Unit(4, 4, 0));
    never.Update();
    EXPECT_DOUBLE_EQ(never.m_dVX, 4);
    EXPECT_EQ(never.m_bTrajDone, 1);
}

TEST_F(TrajectoryTest, AWaveSwingsSidewaysAndStartsHalfAPeriodLaterToTheLeft)
{
    m_Def.m_nTrajectory = 8;
    m_Def.m_aTrajectoryParam[0] = 1;  // 16 pixels
    m_Def.m_aTrajectoryParam[1] = 90;
    cShot right = MakeShot(Unit(4, 4, 0));
    cShot left = MakeShot(Unit(4, -4, 0));
    // The shot's copy of parameter 0 is stored in pixels: 1 becomes 16.
    right.Update();
    left.Update();
    // 16 x (pi / 2) sideways: down for the right, and down too for the left
    // (its sideways direction is turned and its phase half a period on).
    const double d = 16 * (90 * 0.017453292519943295);
    // 90 * 0.0174532... is pi / 2 in radians, so d is about 25.13.
    EXPECT_NEAR(right.m_dVY, -d, 1e-9);
    EXPECT_NEAR(left.m_dVY, -d, 1e-9);
    EXPECT_EQ(right.m_nTrajFrame, 1);
    EXPECT_EQ(right.m_Def.m_aTrajectoryParam[0], 16);
    // The swing back overshoots past 0 and stops there.
    right.Update();
    EXPECT_EQ(right.m_dVY, 0);
    EXPECT_EQ(right.m_nTrajFrame, 1);

    // A wave without speed flies straight and never divides by 0.
    m_Def.m_aTrajectoryParam[1] = 0;
    cShot flat = MakeShot(Unit(4, 4, 0));
    for (int i = 0; i < 3; ++i) flat.Update();
    EXPECT_DOUBLE_EQ(flat.m_dVX, 4);
    EXPECT_EQ(flat.m_dVY, 0);
    EXPECT_FALSE(std::isnan(flat.m_dWavePhase));
}

TEST_F(TrajectoryTest, AFallingShotFallsUnderGravityAfterItsDistance)
{
    // After the turn, gravity adds 0.5 a call. From -1, two calls bring the vertical speed to 0.
    g_Stage.m_dStepGravity = 0.5;
    m_Def.m_nTrajectory = 9;
    m_Def.m_nSpeed = 40;
    m_Def.m_aTrajectoryParam[0] = 1;
    cShot s = MakeShot(Unit(4, 4, -1));
    // Parameter 1 is 16 pixels, four steps at speed 4. The shot flies through them and falls from
    // the fifth.
    for (int t = 0; t < 4; ++t) s.Update();
    EXPECT_EQ(s.m_bFly, 1);
    s.Update();
    EXPECT_EQ(s.m_bFly, 0);
    EXPECT_DOUBLE_EQ(s.m_dSpeedY, -1);
    s.ApplyGravity();
    s.Update();
    s.ApplyGravity();
    EXPECT_DOUBLE_EQ(s.m_dSpeedY, 0);
}

TEST_F(TrajectoryTest, ATrajectoryOutsideTheTableDoesNothing)
{
    // Trajectory 10 is past the last kind these cases use, and the shot keeps its speed and does
    // not end.
    m_Def.m_nTrajectory = 10;
    cShot s = MakeShot(Unit(4, 4, 0));
    EXPECT_EQ(s.Update(), 0);
    EXPECT_DOUBLE_EQ(s.m_dSpeedX, 4);
}

class HitsBlockTest : public ShotTest {
protected:
    // A shot of zero speed, resized, placed and then clamped onto the map as the game would hold
    // it.
    cShot At(int x, int y, int w, int h)
    {
        cShot s = MakeShot(Unit(0, 0, 0));
        s.m_nWidth = w;
        s.m_nHeight = h;
        s.m_dX = x;
        s.m_dY = y;
        s.ClampXToMap();
        s.ClampY(CLAMPMODE_MAP);
        return s;
    }
};

TEST_F(HitsBlockTest, NarrowShotsTestTheirCornersAndWideShotsEvery32Pixels)
{
    // A 48 x 16 shot at x 640 tests columns 20, 21 and 21 (its right edge
    // 687) on row 20.
    PutBlock(21, 20);
    EXPECT_EQ(At(640, 640, 48, 16).HitsBlock(), 1);
    // The table is emptied before the next block is put in.
    g_BlockTable.assign(g_BlockTable.size(), cBlockKind{});
    PutBlock(22, 20);
    EXPECT_EQ(At(640, 640, 48, 16).HitsBlock(), 0);
    // At x 672 the right edge 719 falls in column 22.
    EXPECT_EQ(At(672, 640, 48, 16).HitsBlock(), 1);
    // A 32-wide shot tests only its corners: at x 641 its right edge is in
    // column 21.
    g_BlockTable.assign(g_BlockTable.size(), cBlockKind{});
    PutBlock(21, 20);
    // At x 640 a 32-wide shot ends at 671, still in column 20.
    EXPECT_EQ(At(640, 640, 32, 16).HitsBlock(), 0);
    EXPECT_EQ(At(641, 640, 32, 16).HitsBlock(), 1);
    // Passing blocks.
    m_Def.m_nBlockPass = 1;
    EXPECT_EQ(At(641, 640, 32, 16).HitsBlock(), 0);
}

TEST_F(HitsBlockTest, AWideShotBeyondTheGridReadsNoCellOutsideIt)
{
    // As wide and tall as the margin or more: never held on the map, so it
    // reaches left of the grid and below it.
    EXPECT_EQ(At(-300, 1000, 400, 400).HitsBlock(), 0);
    PutBlock(0, 34);
    // Row 34 spans y 1088 to 1119 and column 0 spans x 0 to 31, both inside the shot. That is the
    // only grid cell the case puts a block in.
    EXPECT_EQ(At(-300, 1000, 400, 400).HitsBlock(), 1);
}

class SwordTest : public ShotTest {
protected:
    void SetUp() override
    {
        ShotTest::SetUp();
        // Three parts of 24 x 8, each lasting duration 1, all shifted 2 across with the x offset
        // flipped. They are placed in front, above and behind.
        cEdSwordType type;
        type.m_vecPart.clear();
        const int aAnchor[3] = {SWORDANCHOR_FRONT, SWORDANCHOR_ABOVE, SWORDANCHOR_BACK};
        for (int a : aAnchor) {
            cEdSwordPart part;
            part.m_nAnchor = a;
            part.m_nWidth = 24;
            part.m_nHeight = 8;
            part.m_nDuration = 1;
            part.m_nOffsetX = 2;
            part.m_bFlipX = 1;
            type.m_vecPart.push_back(part);
        }
        // The filled type is stored second, after a default one.
        g_Database.m_vecSwordType = {cEdSwordType(), type};
        m_Def.m_nTrajectory = 1;
        g_Players.resize(1);
        cPlayerChara& hero = g_Players.front();
        hero.m_nObjNo = 3;
        hero.m_nDir = 1;
        hero.m_bFly = 1;
        // The hero is 32 x 32 at (600, 600): its right edge is 631 and its centre is (616, 616).
        hero.m_nDrawW = hero.m_nDrawH = 32;
        hero.m_dX = 600;
        hero.m_dY = 600;
        m_pScene->m_ScrollX.dPos = 320;
        m_pScene->m_ScrollY.dPos = 320;
    }

    void TearDown() override
    {
        g_Database.m_vecSwordType.clear();
        ShotTest::TearDown();
    }

    cShot Sword()
    {
        cShot s;
        // A sword is owned by the hero and starts from default unit parameters.
        s.Init(1, &g_Players.front(), SHOTKIND_SWORD, &m_Def, cUnitParams{});
        return s;
    }
};

TEST_F(SwordTest, ASwordTakesEachPartByItsAnchorAndLastsSevenStepsAPart)
{
    cShot s = Sword();
    // A sword is not counted as a shot, and its width comes from its current part.
    EXPECT_EQ(s.m_bShot, 0);
    EXPECT_EQ(s.m_nWidth, 24);
    // In front of a hero facing right: its right edge 631, less the flipped
    // offset; vertically centred.
    ASSERT_EQ(s.Update(), 0);
    EXPECT_EQ(s.m_dX, 632 - 2);
    EXPECT_EQ(s.m_dY, 600 + 16 - 4);
    EXPECT_EQ(s.m_nDir, 1);
    int nSteps = 1;
    while (s.m_nSwordPart == 0) {
        ASSERT_EQ(s.Update(), 0);
        ++nSteps;
    }
    EXPECT_EQ(nSteps, 7);
    // Above: horizontally centred, on top of the hero.
    ASSERT_EQ(s.Update(), 0);
    EXPECT_EQ(s.m_dX, 600 + 16 - 12 - 2);
    EXPECT_EQ(s.m_dY, 600 - 8);
    ++nSteps;
    // Behind: on the left, turned the other way.
    while (s.m_nSwordPart == 1) {
        ASSERT_EQ(s.Update(), 0);
        ++nSteps;
    }
    ASSERT_EQ(s.Update(), 0);
    ++nSteps;
    EXPECT_EQ(s.m_dX, 600 - 24 - 2);
    EXPECT_EQ(s.m_nDir, 0);
    while (!s.Update()) ++nSteps;
    // Three parts of 7 steps make 21 updates, and the last of them returns nonzero. nSteps + 1
    // counts that final call.
    EXPECT_EQ(nSteps + 1, 21);
}

TEST_F(SwordTest, APartOfAnyStoredDurationHoldsThatLong)
{
    // Each stored duration, however large, must keep the first part in place through 1000 steps.
    for (int32_t nDuration : {INT32_MAX, INT32_MAX / 6 + 1, 400000000}) {
        for (cEdSwordPart& part : g_Database.m_vecSwordType[1].m_vecPart) part.m_nDuration = nDuration;
        cShot s = Sword();
        for (int i = 0; i < 1000; ++i) ASSERT_EQ(s.Update(), 0) << nDuration;
        EXPECT_EQ(s.m_nSwordPart, 0) << nDuration;
    }
}

TEST_F(SwordTest, PartsOfAnyStoredSizeAndOffsetScaleWithoutWrapping)
{
    m_Def.m_nScale = 127;
    for (int32_t nValue : {INT32_MAX, INT32_MIN}) {
        for (cEdSwordPart& part : g_Database.m_vecSwordType[1].m_vecPart) {
            // Width, height and both offsets are set to the extreme value together.
            part.m_nWidth = part.m_nHeight = nValue;
            part.m_nOffsetX = part.m_nOffsetY = nValue;
            part.m_nDuration = 100;
        }
        cShot s = Sword();
        for (int i = 0; i < 3; ++i) ASSERT_EQ(s.Update(), 0) << nValue;
        EXPECT_GE(s.m_nBaseWidth, 0) << nValue;
        EXPECT_GE(s.m_nBaseHeight, 0) << nValue;
        // For these 64-bit comparisons to hold at scale 127, the stored size must equal the base
        // times 127 exactly.
        EXPECT_EQ(int64_t{s.m_nWidth}, int64_t{s.m_nBaseWidth} * 127) << nValue;
        EXPECT_EQ(int64_t{s.m_nHeight}, int64_t{s.m_nBaseHeight} * 127) << nValue;
    }
}

TEST_F(SwordTest, ASwordWhoseOwnerHasGoneEnds)
{
    cShot s = Sword();
    ASSERT_EQ(s.Update(), 0);
    // Changing the hero's object number from 3 makes the next Update report the end.
    g_Players.front().m_nObjNo = 4;
    EXPECT_EQ(s.Update(), 1);
}

TEST_F(ShotTest, RemovingAShotDropsEveryPointerAndKeepsTheWalkInPlace)
{
    std::list<cShot>& list = m_pScene->m_lstShot;
    m_Def.m_nFaction = 2;
    // Each append also registers the shot in faction list 2, so after the extra push of b the list
    // holds four entries, b twice.
    cShot& a = AppendShot(list, MakeShot(Unit(0, 0, 0)));
    cShot& b = AppendShot(list, MakeShot(Unit(0, 0, 0)));
    cShot& c = AppendShot(list, MakeShot(Unit(0, 0, 0)));
    std::list<cShot*>& faction = m_pScene->m_vecFactionShot[2];
    faction.push_back(&b);
    ASSERT_EQ(faction.size(), 4u);
    m_Owner.m_vecRef2.push_back(cShotRef{&b, REF_CHILD});
    b.m_pOwner = &m_Owner;

    auto it = std::next(list.begin());
    // RemoveShot returns the iterator after the removed shot, so a loop over the list can go on
    // from c.
    it = RemoveShot(list, it);
    EXPECT_EQ(&*it, &c);
    // Both entries for b are gone from the faction list, and the owner's reference to it is
    // dropped too.
    EXPECT_EQ(faction, (std::list<cShot*>{&a, &c}));
    EXPECT_TRUE(m_Owner.m_vecRef2.empty());

    // A character leaving clears the shots' links to it.
    c.m_pOwner = &m_Owner;
    AddShotRef(m_Owner, &c, REF_CHILD);
    // Adding the same reference twice keeps a single entry.
    AddShotRef(m_Owner, &c, REF_CHILD);
    EXPECT_EQ(m_Owner.m_vecRef2.size(), 1u);
    m_Owner.UnlinkAll();
    EXPECT_EQ(c.m_pOwner, nullptr);
}

}  // namespace

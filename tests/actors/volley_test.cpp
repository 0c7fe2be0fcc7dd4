/*
 * Exercises the volley code that turns a shot definition into emitted units: direction codes, the
 * shot formations, aiming, repetitions, and block, character and item summons. VolleyTest places a
 * 32-pixel shooter at screen (100, 200) with both scrolls at 320, so its play position is (420,
 * 520). Fire clears the scene's shot lists, runs ShotVolley and copies each shot's truncated
 * position and velocity, and Expect compares those against a wanted list. BlockSummonTest and
 * CharaSummonTest fill the global common palette at index 1 and reset it in TearDown, since the
 * palette outlives each test.
 */
#include "actors/volley.h"

#include "actors/arrange.h"
#include "actors/chara.h"
#include "actors/cmd_executors.h"
#include "data/arrange_defs.h"
#include "data/command.h"
#include "data/command_kinds.h"
#include "data/palette.h"
#include "data/play_record.h"

#include "play_fixture.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

// A unit as it was emitted: its start and its own velocity.
struct cEmitted {
    // Positions are kept as ints because Fire truncates each shot's double coordinates, so wanted
    // places are whole pixels.
    int x, y;
    double vx, vy;
};

// Each axis of a 20-long diagonal velocity, about 14.142; 20 is the velocity m_nSpeed 200 produces
// in these tests.
const double R20 = 20 / std::sqrt(2.0);

class VolleyTest : public PlayFixture {
protected:
    void SetUp() override
    {
        PlayFixture::SetUp();
        // The scroll offsets map the shooter's screen rectangle to play coordinates: 100 + 320 =
        // 420 and 200 + 320 = 520.
        m_pScene->m_ScrollX.dPos = 320;
        m_pScene->m_ScrollY.dPos = 320;
        // A 32 x 32 shooter at screen (100, 200), facing left.
        m_Shooter.m_rcScreen = {100, 200, 131, 231};
        m_Shooter.m_nDrawW = m_Shooter.m_nDrawH = 32;
        m_Shooter.m_nDir = 0;
        m_Shooter.m_Def.m_nSide = 1;
        m_Target.m_rcScreen = {300, 376, 331, 407};
        m_Target.m_nDrawW = m_Target.m_nDrawH = 32;
        m_Def.m_nCount = 1;
        // A speed of 200 gives a velocity 20 long, which every wanted velocity below is scaled
        // from.
        m_Def.m_nSpeed = 200;
        m_Def.m_nScale = 1;
        m_Def.m_bMirrorAngle = 0;
        m_Def.m_bShooterFaction = 0;
    }

    std::vector<cEmitted> Fire()
    {
        m_pScene->m_lstShot.clear();
        // Every faction's shot list is reset to empty alongside the main list, so each Fire starts
        // from no shots at all.
        m_pScene->m_vecFactionShot.assign(PLAY_FACTIONS, {});
        ShotVolley(m_pScene->m_lstShot, m_Shooter, m_Def);
        std::vector<cEmitted> vec;
        for (const cShot& s : m_pScene->m_lstShot)
            vec.push_back({static_cast<int>(s.m_dX), static_cast<int>(s.m_dY), s.m_dVX, s.m_dVY});
        return vec;
    }

    // Sizes must match before the loop indexes both vectors, hence ASSERT rather than EXPECT;
    // velocities are compared within 1e-9 because they come from trigonometry.
    void Expect(const std::vector<cEmitted>& got, const std::vector<cEmitted>& want, const char* szCase)
    {
        ASSERT_EQ(got.size(), want.size()) << szCase;
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].x, want[i].x) << szCase << " unit " << i;
            EXPECT_EQ(got[i].y, want[i].y) << szCase << " unit " << i;
            EXPECT_NEAR(got[i].vx, want[i].vx, 1e-9) << szCase << " unit " << i;
            EXPECT_NEAR(got[i].vy, want[i].vy, 1e-9) << szCase << " unit " << i;
        }
    }

    cChara m_Shooter;
    cChara m_Target;
    cEdShot m_Def;
};

// Codes 0 and 1 resolve by facing (0 follows it, 1 opposes it), 4 and 5 pick up or down by facing,
// 9 passes through, and 12 takes the input direction when it is 8 and otherwise falls back to the
// facing.
TEST_F(VolleyTest, DirectionCodesResolveByFacingAndInput)
{
    struct {
        int nCode, nDir, nInput, nWant;
    } const aCase[] = {
        {0, 0, 0, 2}, {0, 1, 0, 3}, {1, 1, 0, 2}, {1, 0, 0, 3}, {4, 1, 0, 7}, {4, 0, 0, 6}, {5, 1, 0, 6},
        {5, 0, 0, 7}, {9, 0, 0, 9}, {12, 1, 0, 3}, {12, 0, 0, 2}, {12, 0, 1, 2}, {12, 1, 8, 11},
    };
    for (const auto& c : aCase)
        EXPECT_EQ(ResolveShotDirection(c.nCode, c.nDir, c.nInput), c.nWant) << c.nCode << " " << c.nDir << " " << c.nInput;
    // Base angles start from leftward and turn toward up: 2 (left) is 0, 6 (up) is 90, 3 (right)
    // is 180, 7 (down) is 270.
    const int aAngle[][2] = {{2, 0}, {3, 180}, {6, 90}, {7, 270}, {8, 45}, {9, 315}, {10, 135}, {11, 225}};
    for (const auto& a : aAngle) EXPECT_EQ(BaseAngleOfCode(a[0]), a[1]);
}

// One unit per code, placed beside the shooter on the side it flies toward; code 2 starts at (405,
// 528) flying left, code 3 at (452, 528) flying right.
TEST_F(VolleyTest, StraightARowsBesideTheShooterForEveryCode)
{
    const struct {
        int nCode;
        cEmitted unit;
    } aCase[] = {
        {2, {405, 528, -20, 0}},     {3, {452, 528, 20, 0}},       {6, {428, 504, 0, -20}},
        {7, {428, 552, 0, 20}},      {8, {411, 511, -R20, -R20}},  {9, {411, 544, -R20, R20}},
        {10, {444, 511, R20, -R20}}, {11, {444, 544, R20, R20}},
    };
    for (const auto& c : aCase) {
        m_Def.m_nDirection = static_cast<uint8_t>(c.nCode);
        Expect(Fire(), {c.unit}, "straight A");
    }
}

TEST_F(VolleyTest, StraightARowOfThreeIsCentredOnTheShooter)
{
    m_Def.m_nDirection = 2;
    m_Def.m_nCount = 3;
    // With three units the row is spaced 32 apart and centred on the single unit's y of 528: 496,
    // 528, 560.
    m_Def.m_aFormationParam[0] = 1;
    Expect(Fire(), {{405, 496, -20, 0}, {405, 528, -20, 0}, {405, 560, -20, 0}}, "row of three");
}

TEST_F(VolleyTest, AimingTurnsTheRowTowardTheTargetOrByTheFacingWithoutOne)
{
    m_Def.m_nDirection = 3;
    m_Def.m_bAim = 1;
    // No target: straight ahead by the facing (left), from the same row.
    Expect(Fire(), {{452, 528, -20, 0}}, "aim without target");
    m_Shooter.m_vecTarget[0] = &m_Target;
    // The target's corner at (620, 696) lies 168 right and 168 down from the unit's start (452,
    // 528), so the 20-long velocity splits evenly, about 14.142 each way.
    Expect(Fire(), {{452, 528, 14.14213562373101, 14.14213562373089}}, "aim at target");
}

// Aiming refreshes a computer-controlled target's rectangle from its play position minus the
// scroll, 620 - 320 = 300 and 696 - 320 = 376, whoever shoots; a player-controlled target's
// rectangle is left as it was.
TEST_F(VolleyTest, AimedComputerTargetsTakeTheirDrawnPlaceWhoeverShoots)
{
    m_Def.m_nDirection = 3;
    m_Def.m_bAim = 1;
    m_Shooter.m_vecTarget[0] = &m_Target;
    // The target stands where it is drawn at screen (300, 376), but its
    // rectangle still holds an older place.
    m_Target.m_dX = 620;
    m_Target.m_dY = 696;
    struct {
        int nShooterControl, nTargetControl;
        RECTI rcWant;
        const char* szCase;
    } const aCase[] = {
        {CONTROL_PLAYER, CONTROL_COMPUTER, {300, 376, 331, 407}, "player shooter, computer target"},
        {CONTROL_COMPUTER, CONTROL_COMPUTER, {300, 376, 331, 407}, "computer shooter, computer target"},
        {CONTROL_PLAYER, CONTROL_PLAYER, {0, 0, 31, 31}, "player target keeps its rectangle"},
    };
    for (const auto& c : aCase) {
        m_Shooter.m_nControl = c.nShooterControl;
        m_Shooter.m_rcScreen = {100, 200, 131, 231};
        m_Target.m_nControl = c.nTargetControl;
        // The target's rectangle is reset to a stale place before each case, so the check below
        // sees only what Fire itself wrote.
        m_Target.m_rcScreen = {0, 0, 31, 31};
        m_Shooter.m_dX = 420;
        m_Shooter.m_dY = 520;
        Fire();
        EXPECT_EQ(m_Target.m_rcScreen.left, c.rcWant.left) << c.szCase;
        EXPECT_EQ(m_Target.m_rcScreen.top, c.rcWant.top) << c.szCase;
        EXPECT_EQ(m_Target.m_rcScreen.right, c.rcWant.right) << c.szCase;
        EXPECT_EQ(m_Target.m_rcScreen.bottom, c.rcWant.bottom) << c.szCase;
    }
    // Aimed from the shooter's row at the refreshed place.
    m_Shooter.m_nControl = CONTROL_PLAYER;
    m_Target.m_nControl = CONTROL_COMPUTER;
    m_Target.m_rcScreen = {0, 0, 31, 31};
    Expect(Fire(), {{452, 528, 14.14213562373101, 14.14213562373089}}, "aim at the drawn place");
}

TEST_F(VolleyTest, AMirroredVolleyFiredToTheRightUsesTheOtherAngle)
{
    m_Shooter.m_nDir = 1;
    m_Def.m_nDirection = 3;
    m_Def.m_nAngle = 30;
    m_Def.m_bMirrorAngle = 1;
    // Facing right with 30 degrees: 20 cos 30 is about 17.32 across and 20 sin 30 is 10; mirroring
    // flips only the vertical sign.
    Expect(Fire(), {{452, 528, 17.320508075688686, -10.00000000000015}}, "mirrored");
    m_Def.m_bMirrorAngle = 0;
    Expect(Fire(), {{452, 528, 17.320508075688686, 10.00000000000015}}, "not mirrored");
}

// The angle 90 added to code 2's base of 0 turns the velocity upward in both cases; only the
// orientation switch also moves the start to where that angle leaves the shooter.
TEST_F(VolleyTest, WithTheOrientationSwitchTheRowStartsWhereTheAngleLeavesTheShooter)
{
    m_Def.m_nDirection = 2;
    m_Def.m_nAngle = 90;
    m_Def.m_bOrient = 1;
    // Above the shooter for 90 degrees; the arc's arithmetic lands just
    // short of (428, 504).
    Expect(Fire(), {{427, 503, 0, -20}}, "orientation");
    m_Def.m_bOrient = 0;
    Expect(Fire(), {{405, 528, 0, -20}}, "no orientation");
}

TEST_F(VolleyTest, StraightBStandsAColumnOnTheFloorLine)
{
    m_Def.m_nFormation = SHOT_STRAIGHT_B;
    m_Def.m_nDirection = 2;
    m_Def.m_nCount = 2;
    Expect(Fire(), {{405, 536, -20, 0}, {405, 520, -20, 0}}, "straight B");
}

TEST_F(VolleyTest, ASpreadFansAroundTheCentreAngle)
{
    m_Def.m_nFormation = SHOT_SPREAD;
    m_Def.m_nDirection = 3;
    m_Def.m_nCount = 4;
    m_Def.m_aFormationParam[0] = 10;
    const auto got = Fire();
    ASSERT_EQ(got.size(), 4u);
    EXPECT_NEAR(got[0].vx, 19.31851652578135, 1e-9);
    EXPECT_NEAR(got[0].vy, -5.176380902050472, 1e-9);
    // Code 3's base of 180 with a step of 10 fans four units symmetrically: 165, 175, 185 and 195;
    // the first has 20 cos 15 across and -20 sin 15 vertically.
    const double aAngle[] = {165, 175, 185, 195};
    for (size_t k = 0; k < 4; ++k) {
        EXPECT_EQ(got[k].x, 452);
        EXPECT_EQ(got[k].y, 528);
        // The velocity is negated before atan2 because angle 0 points left and 90 up, the reverse
        // of screen x and y; 0.017453... is pi/180.
        double a = std::atan2(-got[k].vy, -got[k].vx) / 0.017453292519943278;
        if (a < 0) a += 360;
        EXPECT_NEAR(a, aAngle[k], 1e-9);
    }
}

TEST_F(VolleyTest, ABurstFliesEvenlyFromTheShootersCentre)
{
    m_Def.m_nFormation = SHOT_EXPLOSION;
    m_Def.m_nDirection = 2;
    m_Def.m_nCount = 8;
    const auto got = Fire();
    ASSERT_EQ(got.size(), 8u);
    for (size_t k = 0; k < 8; ++k) {
        EXPECT_EQ(got[k].x, 428);
        EXPECT_EQ(got[k].y, 528);
        // Eight burst units split the circle into 45-degree steps, all starting at (428, 528).
        const double a = 45.0 * static_cast<double>(k) * 0.017453292519943278;
        EXPECT_NEAR(got[k].vx, -std::cos(a) * 20, 1e-9) << k;
        EXPECT_NEAR(got[k].vy, -std::sin(a) * 20, 1e-9) << k;
    }
}

TEST_F(VolleyTest, ASurroundPlacesTheUnitsOnACircleFlyingInward)
{
    m_Def.m_nFormation = SHOT_SURROUND;
    m_Def.m_nDirection = 2;
    m_Def.m_nCount = 4;
    m_Def.m_aFormationParam[0] = 4;
    m_Def.m_nCentre = 2;
    const auto got = Fire();
    ASSERT_EQ(got.size(), 4u);
    // A radius of 64 around (428, 528): unit 0 sits 64 to the right and flies left, unit 1 sits 64
    // below and flies up, so each heads for the centre.
    Expect({got[0], got[1]}, {{428 + 64, 528, -20, 0}, {428, 528 + 64, 0, -20}}, "surround");
    // Centred on the aim target, which is missing: nothing.
    m_Def.m_nCentre = 0;
    // Centre mode 0 needs the aim target, and m_vecTarget[0] is still empty here, so no unit is
    // emitted at all.
    EXPECT_TRUE(Fire().empty());
}

TEST_F(VolleyTest, ThunderColumnsEnterFromTheFarEdgeCentredOnTheObject)
{
    m_Def.m_nFormation = SHOT_THUNDER;
    m_Def.m_nDirection = 2;
    m_Def.m_aFormationParam[1] = 3;
    m_Def.m_aFormationParam[2] = 2;
    m_Def.m_nCentre = 2;
    // Leftward thunder enters at x 944 on the side opposite its flight, three units 32 apart
    // centred on y 528.
    Expect(Fire(), {{944, 496, -20, 0}, {944, 528, -20, 0}, {944, 560, -20, 0}}, "thunder left");
    m_Def.m_nDirection = 7;
    m_Def.m_aFormationParam[1] = 1;
    // A downward column starts at y 320, the top of the scrolled view, above the shooter's centre
    // x of 428.
    Expect(Fire(), {{428, 320, 0, 20}}, "thunder down");
}

TEST_F(VolleyTest, RepetitionsStepSpeedAngleAndCloneValue)
{
    m_Def.m_nDirection = 2;
    m_Def.m_nClones = 2;
    m_Def.m_nSpeedStep = 100;
    m_Def.m_nAngleStep = 90;
    const auto got = Fire();
    ASSERT_EQ(got.size(), 3u);
    // Two clones give three shots; each repetition adds 100 to the speed and 90 to the angle: 20
    // left, then 30 up, then 40 right.
    Expect({got[0]}, {{405, 528, -20, 0}}, "clone 0");
    EXPECT_NEAR(got[1].vx, 0, 1e-9);
    EXPECT_NEAR(got[1].vy, -30, 1e-9);
    EXPECT_NEAR(got[2].vx, 40, 1e-9);
    // Clone numbers count from 0, so the last of three is 2, and the scene's shot counter advances
    // once per emitted shot.
    EXPECT_EQ(m_pScene->m_lstShot.back().m_sCloneNo, 2);
    EXPECT_EQ(m_pScene->m_nNextShotNo, 3);
}

TEST_F(VolleyTest, AFormationOutsideTheTableEmitsNothing)
{
    m_Def.m_nFormation = 6;
    EXPECT_TRUE(Fire().empty());
}

TEST_F(VolleyTest, EmittedShotsKeepTheirTargetOnlyForTargetTrajectories)
{
    m_Shooter.m_vecTarget[1] = &m_Target;
    m_Def.m_nTargetB = 1;
    m_Def.m_nDirection = 2;
    // m_nTargetB 1 selects m_vecTarget[1]; trajectory 3 keeps that target, which then holds a back
    // reference to the shot while the shooter holds a child reference.
    m_Def.m_nTrajectory = 3;
    Fire();
    cShot& kept = m_pScene->m_lstShot.front();
    EXPECT_EQ(kept.m_pTarget, &m_Target);
    ASSERT_EQ(m_Target.m_vecRef2.size(), 1u);
    EXPECT_EQ(m_Target.m_vecRef2[0].pShot, &kept);
    ASSERT_EQ(m_Shooter.m_vecRef2.size(), 1u);
    EXPECT_EQ(m_Shooter.m_vecRef2[0].nKind, REF_CHILD);
    // Trajectory 1 keeps no target, so neither the shot nor the target holds a reference
    // afterwards.
    m_Def.m_nTrajectory = 1;
    Fire();
    EXPECT_EQ(m_pScene->m_lstShot.front().m_pTarget, nullptr);
    EXPECT_TRUE(m_Target.m_vecRef2.empty());
}

class BlockSummonTest : public VolleyTest {
protected:
    void SetUp() override
    {
        VolleyTest::SetUp();
        cEdBlock solid;
        solid.m_nGraphic = 3;
        solid.m_nCollision = BLOCK_SOLID;
        cEdBlock empty;
        empty.m_nCollision = BLOCK_PASS;
        // Index 0 is an empty passable block and index 1 a solid one drawn with graphic 3, so
        // graphic 3 marks a put block and 0 an empty cell.
        g_CommonPalette.m_vecBlock = {empty, solid};
        m_Def.m_nSummonIndex = 1;
        // The unit stands at column 12, row 16 of the 32-pixel block grid, the cell Cell returns.
        m_Unit.nX = 12 * 32;
        m_Unit.nY = 16 * 32;
    }

    void TearDown() override
    {
        // The palette is global; restoring a default one keeps this test's blocks out of later
        // tests.
        g_CommonPalette = cEdPalette();
        VolleyTest::TearDown();
    }

    // A volley with no scene entry pointer and a block-summon kind, passing m_Unit as the one unit
    // to emit.
    int Emit() { return EmitUnit(cVolley{nullptr, &m_Shooter, CMD_SUMMON_BLOCK, &m_Def}, m_Unit); }
    // Rows are 64 cells long, so row 16, column 12 is index 16 * 64 + 12 = 1036.
    cBlockKind& Cell() { return g_BlockTable[(16 << 6) + 12]; }

    cUnitParams m_Unit;
};

// Mode 0 puts, 1 erases, 2 toggles; a toggle is recorded in m_vecToggledCell, so a cell flips once
// until that list is cleared.
TEST_F(BlockSummonTest, PutEraseAndToggleOncePerVolley)
{
    Emit();
    EXPECT_EQ(Cell().m_nGraphic, 3);
    m_Def.m_nBlockMode = 1;
    Emit();
    EXPECT_EQ(Cell().m_nGraphic, 0);
    m_Def.m_nBlockMode = 2;
    m_pScene->m_vecToggledCell.clear();
    Emit();
    // The second toggle finds the cell already recorded and leaves it at 3; only after clearing
    // the list does the next toggle erase it.
    Emit();
    EXPECT_EQ(Cell().m_nGraphic, 3);
    m_pScene->m_vecToggledCell.clear();
    Emit();
    EXPECT_EQ(Cell().m_nGraphic, 0);
}

TEST_F(BlockSummonTest, ABlockOverAHeroItSparesIsTakenBack)
{
    g_Players.resize(1);
    cPlayerChara& hero = g_Players.front();
    hero.m_dX = 12 * 32 + 4;
    hero.m_dRight = hero.m_dX + 20;
    hero.m_dY = 16 * 32;
    hero.m_dBottom = hero.m_dY + 31;
    m_Def.m_bBlockNoPlayer = 1;
    Emit();
    EXPECT_EQ(Cell().m_nGraphic, 0);
    // The hero overlaps the cell (x 388 to 408, y 512 to 543), so the put flags it with a scale
    // wait of 2 whether or not the block is taken back.
    EXPECT_EQ(hero.m_nScaleWait, 2);
    m_Def.m_bBlockNoPlayer = 0;
    hero.m_nScaleWait = 0;
    Emit();
    EXPECT_EQ(Cell().m_nGraphic, 3);
    EXPECT_EQ(hero.m_nScaleWait, 2);
    // A summon index beyond the palette summons nothing.
    m_Def.m_nSummonIndex = 5;
    m_Def.m_nBlockMode = 1;
    BlockVolley(m_Shooter, m_Def);
    EXPECT_EQ(Cell().m_nGraphic, 3);
}

// A block put over a character flags it for the resize grace, and a part
// that spares such characters takes the block back. Without the system's
// switch that makes blocks hit every flyer, only a character that walks or
// flies with blocks stopping it counts: a flyer that passes through blocks
// and one that dies on touching them are left alone, and the block stays.
TEST_F(BlockSummonTest, ABlockOverAFlyerFollowsItsFlyingMode)
{
    struct Case {
        const char* szName;
        int nFlyMode;  // 0 walks, 1 through blocks, 2 stopped by blocks, 3 dies on blocks
        int bHitsFlying;
        int bWantFlagged;
    };
    const Case aCase[] = {
        {"walker", 0, 0, 1},
        {"flyer through blocks", 1, 0, 0},
        {"flyer stopped by blocks", 2, 0, 1},
        {"flyer dying on blocks", 3, 0, 0},
        {"walker, blocks hit flyers", 0, 1, 1},
        {"flyer through blocks, blocks hit flyers", 1, 1, 1},
        {"flyer stopped by blocks, blocks hit flyers", 2, 1, 1},
        {"flyer dying on blocks, blocks hit flyers", 3, 1, 1},
    };
    for (const Case& c : aCase) {
        for (const bool bHero : {true, false}) {
            SCOPED_TRACE(std::string(c.szName) + (bHero ? ", hero" : ", computer character"));
            // m_nRule837 set makes blocks count against every flyer, so all four fly modes are
            // flagged in those cases.
            g_System.m_nRule837 = c.bHitsFlying;
            g_Players.clear();
            g_ComCharas.clear();
            Cell() = cBlockKind{};
            cChara& chara = bHero ? static_cast<cChara&>(g_Players.emplace_back())
                                  : static_cast<cChara&>(g_ComCharas.emplace_back());
            chara.m_bExists = 1;
            chara.SetFlyMode(c.nFlyMode);
            chara.m_dX = 12 * 32 + 4;
            chara.m_dRight = chara.m_dX + 20;
            chara.m_dY = 16 * 32;
            chara.m_dBottom = chara.m_dY + 31;
            // Each run spares only the kind of character it places, hero or computer character, so
            // a flagged one always takes the block back.
            m_Def.m_bBlockNoPlayer = bHero ? 1 : 0;
            m_Def.m_bBlockNoChara = bHero ? 0 : 1;
            Emit();
            EXPECT_EQ(chara.m_nScaleWait, c.bWantFlagged ? 2 : 0);
            EXPECT_EQ(Cell().m_nGraphic, c.bWantFlagged ? 0 : 3) << "a flagged character takes the block back";
        }
    }
}

// A summoned block's cell is its row times the power-of-two row length plus
// its column, on a grid of 35 rows of 64 cells: a column past one end of a
// row reaches into the neighbouring row, and only a cell before the first or
// after the last of the grid is left alone.
TEST_F(BlockSummonTest, CellsAtTheGridsEdgesRunOnFromRowToRow)
{
    struct Case {
        const char* szName;
        int nCol, nRow;
        int nWantCell;  // -1: nothing is put
    };
    const Case aCase[] = {
        {"last column of a row", 63, 16, (16 << 6) + 63},
        {"just past a row's end", 64, 16, 17 << 6},
        {"just before a row's start", -1, 16, (16 << 6) - 1},
        {"first cell of the grid", 0, 0, 0},
        {"last cell of the grid", 63, 34, 35 * 64 - 1},
        {"before the first cell", -1, 0, -1},
        {"a row above the grid", 0, -1, -1},
        {"past the last cell", 64, 34, -1},
        {"a row below the grid", 0, 35, -1},
    };
    for (const Case& c : aCase) {
        SCOPED_TRACE(c.szName);
        // Every cell is cleared so that exactly the cell this case puts shows graphic 3.
        g_BlockTable.assign(g_BlockTable.size(), cBlockKind{});
        // The unit's corner half a cell before the cell's first pixel.
        m_Unit.nX = c.nCol * 32 - 16;
        m_Unit.nY = c.nRow * 32 - 16;
        Emit();
        std::vector<int> vecPut;
        for (size_t i = 0; i < g_BlockTable.size(); ++i)
            if (g_BlockTable[i].m_nGraphic == 3) vecPut.push_back(static_cast<int>(i));
        EXPECT_EQ(vecPut, c.nWantCell < 0 ? std::vector<int>{} : std::vector<int>{c.nWantCell});
    }
}

}  // namespace

namespace {

// Character and item summons read the global palette too, so it is restored after each test.
class CharaSummonTest : public VolleyTest {
protected:
    void TearDown() override
    {
        g_CommonPalette = cEdPalette();
        VolleyTest::TearDown();
    }
};

TEST_F(CharaSummonTest, ASummonedCharacterJoinsItsFactionWithItsLifetimeAndReport)
{
    cEdChara enemy;
    enemy.m_nControl = CONTROL_COMPUTER;
    enemy.m_nSide = 3;
    enemy.m_nGetScore = 50;
    g_CommonPalette.m_vecChara = {cEdChara(), enemy};
    m_Def.m_nSummonIndex = 1;
    m_Def.m_nFactionMode = 0;
    m_Def.m_bRangeLimit = 1;
    m_Def.m_nRange = 10;
    m_Def.m_bReportToSummoner = 1;
    m_Def.m_nReportFlow = 4;
    m_Def.m_bNoScore = 1;
    m_Def.m_nDirection = 2;
    // Summons see the shooter where it stands now.
    m_Shooter.m_dX = 420;
    m_Shooter.m_dY = 520;
    // Faction mode 0 takes the palette entry's side of 3 as the faction; a range of 10 tenths
    // becomes 60 logic steps of lifetime; m_bNoScore zeroes the summon's score of 50.
    CharaVolley(m_Shooter, m_Def);
    ASSERT_EQ(g_ComCharas.size(), 1u);
    const cComChara& c = g_ComCharas.front();
    EXPECT_EQ(c.m_nFaction, 3);
    EXPECT_EQ(c.m_nLifetime, 60);
    EXPECT_EQ(c.m_bReportToParent, 1);
    EXPECT_EQ(c.m_nReportFlowId, 4);
    EXPECT_EQ(c.m_Def.m_nGetScore, 0);
    EXPECT_EQ(c.m_pParent, &m_Shooter);
    EXPECT_EQ(m_pScene->m_vecFactionChara[3].size(), 1u);
    EXPECT_EQ(m_pScene->m_nNextCharaNo, 1);

    // A palette character the player controls is never summoned.
    g_CommonPalette.m_vecChara[1].m_nControl = CONTROL_PLAYER;
    CharaVolley(m_Shooter, m_Def);
    EXPECT_EQ(g_ComCharas.size(), 1u);
}

// A summon command volleys at its first step and then every tenth of a
// second while it lasts: half a second is five volleys, at any number of
// logic steps a frame.
TEST_F(CharaSummonTest, ASummonLastingHalfASecondVolleysFiveTimes)
{
    cEdChara enemy;
    enemy.m_nControl = CONTROL_COMPUTER;
    g_CommonPalette.m_vecChara = {cEdChara(), enemy};
    g_CommonPalette.m_vecItem = {cEdItem(), cEdItem()};
    m_Def.m_nSummonIndex = 1;
    m_Def.m_nDirection = 2;
    m_Shooter.m_dX = 420;
    m_Shooter.m_dY = 520;
    // At one logic step a frame a volley falls on steps 0, 6, 12, 18 and 24 of 30; at two steps a
    // frame, steps 0, 12, 24, 36 and 48 of 60; five either way.
    for (int nSteps : {1, 2}) {
        for (int nKind : {CMD_SUMMON_CHARA, CMD_SUMMON_ITEM}) {
            g_Stage.SetJudgeLevel(nSteps);
            g_ComCharas.clear();
            g_Items.clear();
            cEdCommand cmd;
            cmd.m_nKind = static_cast<int8_t>(nKind);
            cEdShot::Create(cmd.m_pShot);
            *cmd.m_pShot = m_Def;
            cFlowCmdInst inst;
            inst.pCmd = &cmd;
            // Half a second: 30 frames of nSteps logic steps.
            for (int i = 0; i < 30 * nSteps; ++i) {
                if (nKind == CMD_SUMMON_CHARA) ExecSummonChara(&m_Shooter, inst);
                else ExecSummonItem(&m_Shooter, inst);
            }
            const size_t nUnits = nKind == CMD_SUMMON_CHARA ? g_ComCharas.size() : g_Items.size();
            EXPECT_EQ(nUnits, 5u) << "kind " << nKind << ", " << nSteps << " logic steps a frame";
        }
    }
}

// The life time an arrange entry gives a character or item summon is the
// one its units live: 7 tenths at one logic step a frame are 42 steps.
TEST_F(CharaSummonTest, AnArrangedLifetimeIsTheSummonedUnitsLifetime)
{
    BuildArrangeDefs();
    g_PlayRecord = cPlayRecord();
    g_PlayRecord.m_vecVar.assign(GAME_VARS, 0);
    // Common variable 1 holds 7, the value the arrange entry below copies into the summon.
    g_PlayRecord.m_vecVar[1] = 7;
    cEdChara enemy;
    enemy.m_nControl = CONTROL_COMPUTER;
    g_CommonPalette.m_vecChara = {cEdChara(), enemy};
    g_CommonPalette.m_vecItem = {cEdItem(), cEdItem()};
    m_Def.m_nSummonIndex = 1;
    m_Def.m_bRangeLimit = 1;
    m_Def.m_nRange = 10;
    m_Def.m_bLifeLimit = 1;
    m_Def.m_nLifeTime = 20;
    m_Def.m_nDirection = 2;
    m_Shooter.m_dX = 420;
    m_Shooter.m_dY = 520;
    for (int nKind : {CMD_SUMMON_CHARA, CMD_SUMMON_ITEM}) {
        g_ComCharas.clear();
        g_Items.clear();
        cEdCommand cmd;
        cmd.m_nKind = static_cast<int8_t>(nKind);
        cEdShot::Create(cmd.m_pShot);
        *cmd.m_pShot = m_Def;
        // The arrange entry sets m_nRange from common variable 1, so the range becomes 7 while
        // m_nLifeTime keeps 20.
        ApplyArrange(cmd, {nKind, 0, ARRANGEOP_SET, ARRANGEVAR_COMMON, 1}, &m_Shooter);
        EXPECT_EQ(cmd.m_pShot->m_nRange, 7) << nKind;
        if (nKind == CMD_SUMMON_CHARA) {
            CharaVolley(m_Shooter, *cmd.m_pShot);
            ASSERT_EQ(g_ComCharas.size(), 1u);
            // The lifetime follows the range, not m_nLifeTime: 7 tenths at six steps a tenth is
            // 42.
            EXPECT_EQ(g_ComCharas.front().m_nLifetime, 42);
        } else {
            ItemVolley(m_Shooter, *cmd.m_pShot);
            ASSERT_EQ(g_Items.size(), 1u);
            EXPECT_EQ(g_Items.front().m_nLifetime, 42);
        }
    }
}

}  // namespace

/*
 * Exercises the movement side of cChara and the move commands run through ExecCommand. Each helper
 * turns a move description into a per-step speed and a facing request: DirectionSpeed for labelled
 * directions, AngleSpeed for a turned angle, TargetPointSpeed for a point, and GroundTurnSpeed and
 * AvoidOffscreenSpeed for reactive moves. ApplyMove then writes that speed into the character,
 * directly or through inertia, and settles the facing and animation requests. The fixture gives
 * every test a line-move command with a move part, speed V and 100 steps left.
 */
#include "actors/actor_motion.h"
#include "actors/chara.h"
#include "actors/cmd_exec.h"

#include "play_fixture.h"

#include <cmath>

namespace {

constexpr double V = 4.0;
// H is V's share on each axis of a diagonal, 4 × sqrt(0.5), about 2.83.
const double H = V * std::sqrt(0.5);

class CmdMoveTest : public PlayFixture {
protected:
    void SetUp() override
    {
        PlayFixture::SetUp();
        m_Cmd.m_nKind = CMD_MOVE_LINE;
        cEdMove::Create(m_Cmd.m_pMove);
        m_Inst.pCmd = &m_Cmd;
        m_Inst.dSpeed = V;
        m_Inst.nRemain = 100;
        m_Chara.m_Def.m_bFixedFacing = 0;
    }

    cEdMove& Move() { return *m_Cmd.m_pMove; }

    cEdCommand m_Cmd;
    cFlowCmdInst m_Inst;
    cChara m_Chara;
};

// A walker gets no vertical part, so direction 6 gives nothing and 8 keeps only its horizontal
// part. A leftward part asks to face left and a rightward one asks to face right, and 12 moves
// nowhere. Both outputs are written even when zero, replacing the 9s.
TEST_F(CmdMoveTest, DirectionSpeedsByLabelAndFlying)
{
    struct Case {
        int nDir, bFly;
        double x, y;
        int nFace;
    };
    const Case cases[] = {
        {2, 0, -V, 0, FACEREQ_LEFT},  {3, 0, V, 0, FACEREQ_RIGHT}, {6, 0, 0, 0, FACEREQ_NONE},
        {6, 1, 0, -V, FACEREQ_NONE},  {7, 1, 0, V, FACEREQ_NONE},  {8, 0, -H, 0, FACEREQ_LEFT},
        {8, 1, -H, -H, FACEREQ_LEFT}, {9, 1, -H, H, FACEREQ_LEFT}, {10, 1, H, -H, FACEREQ_RIGHT},
        {11, 1, H, H, FACEREQ_RIGHT}, {12, 1, 0, 0, FACEREQ_NONE},
    };
    for (const Case& c : cases) {
        m_Chara.m_bFly = c.bFly;
        double x = 9, y = 9;
        int r = FACEREQ_NONE;
        m_Chara.DirectionSpeed(&x, &y, &r, V, c.nDir);
        // Replays depend on the last bit: the diagonals are exactly v x sqrt(0.5).
        EXPECT_EQ(x, c.x) << c.nDir << " fly " << c.bFly;
        EXPECT_EQ(y, c.y) << c.nDir << " fly " << c.bFly;
        EXPECT_EQ(r, c.nFace) << c.nDir;
    }
}

// Directions 0, 1, 4 and 5 depend on the facing: with facing 1, 0 becomes 3 and 1 becomes 2.
// Direction 9 passes through unchanged.
TEST_F(CmdMoveTest, ResolvedDirectionsFollowTheFacing)
{
    struct Case {
        int nDir, nFacing, nWant;
    };
    const Case cases[] = {{0, 1, 3}, {0, 0, 2}, {1, 1, 2}, {4, 1, 7}, {4, 0, 6}, {5, 1, 6}, {9, 0, 9}};
    for (const Case& c : cases) {
        m_Chara.m_nDir = c.nFacing;
        EXPECT_EQ(m_Chara.ResolveDirection(c.nDir, 0, 0, 1), c.nWant) << c.nDir << " facing " << c.nFacing;
    }
    // The input's diagonals become plain left and right for a walker.
    EXPECT_EQ(m_Chara.ResolveDirection(12, 1, 5, 0), 2);
    EXPECT_EQ(m_Chara.ResolveDirection(12, 1, 8, 1), 11);
}

TEST_F(CmdMoveTest, AngleSpeedsTurnFromTheBaseOfTheDirection)
{
    struct Case {
        int nDir, nAngle;
        double x, y;
    };
    // 65626 is expected to act like 90, and an angle of 0 keeps the base direction's own speed.
    const Case cases[] = {{2, 90, 0, -V}, {2, 0, -V, 0}, {3, 90, 0, V}, {6, 90, V, 0}, {2, 65626, 0, -V}};
    m_Chara.m_bFly = 1;
    for (const Case& c : cases) {
        double x = 0, y = 0;
        int r = 0;
        m_Chara.AngleSpeed(&x, &y, &r, V, c.nDir, c.nAngle);
        EXPECT_NEAR(x, c.x, 1e-9) << c.nDir << " at " << c.nAngle;
        EXPECT_NEAR(y, c.y, 1e-9) << c.nDir << " at " << c.nAngle;
    }
    m_Chara.m_bFly = 0;
    double x = 0, y = 1;
    int r = 0;
    m_Chara.AngleSpeed(&x, &y, &r, V, 2, 90);
    EXPECT_EQ(y, 0) << "a walker never moves vertically";
}

TEST_F(CmdMoveTest, TargetPointSpeedsAndArrival)
{
    struct Case {
        const char* name;
        int nOfsX, nOfsY, bUseY, bFixX, bEnd, bStopNear;
        double x, y;
        int nRemain, nFace;
    };
    // (12, 16) is 20 away, so speed 4 splits into 4 × 12/20 = 2.4 and 4 × 16/20 = 3.2. (30, 40) is
    // 50 away, so ending on arrival cuts the steps to 50 / 4 = 12.5, truncated to 12. With y
    // ignored, x takes the whole speed, but locking x leaves y at 3.2. A point closer than one
    // step ends the command, moving a full step unless it stops at the target.
    const Case cases[] = {
        {"relative point", 12, 16, 1, 0, 0, 0, 2.4, 3.2, 100, FACEREQ_RIGHT},
        {"arrival shortens the command", 30, 40, 1, 0, 1, 0, 2.4, 3.2, 12, FACEREQ_RIGHT},
        {"x only", -12, 16, 0, 0, 0, 0, -4, 0, 100, FACEREQ_LEFT},
        {"locked x", 12, 16, 1, 1, 0, 0, 0, 3.2, 100, FACEREQ_NONE},
        {"zero distance", 0, 0, 1, 0, 1, 0, 0, 0, 0, FACEREQ_NONE},
        {"closer than a step stops at once", 2, 0, 1, 0, 1, 1, 0, 0, 0, FACEREQ_NONE},
        {"closer than a step without stopping", 2, 0, 1, 0, 1, 0, 4, 0, 0, FACEREQ_RIGHT},
    };
    Move().m_nCoordBase = 1;
    for (const Case& c : cases) {
        Move().m_bTargetY = static_cast<uint8_t>(c.bUseY);
        Move().m_bNoMoveX = static_cast<uint8_t>(c.bFixX);
        Move().m_bEndOnArrival = static_cast<uint8_t>(c.bEnd);
        Move().m_bStopAtTarget = static_cast<uint8_t>(c.bStopNear);
        double x = 0, y = 0;
        int r = FACEREQ_NONE;
        int nRemain = 100;
        m_Chara.TargetPointSpeed(&x, &y, &r, V, c.nOfsX, c.nOfsY, Move(), &nRemain);
        EXPECT_NEAR(x, c.x, 1e-9) << c.name;
        EXPECT_NEAR(y, c.y, 1e-9) << c.name;
        EXPECT_EQ(nRemain, c.nRemain) << c.name;
        EXPECT_EQ(r, c.nFace) << c.name;
    }
    // A zero speed leaves the steps remaining alone.
    Move().m_bEndOnArrival = 1;
    double x = 0, y = 0;
    int r = 0, nRemain = 100;
    m_Chara.TargetPointSpeed(&x, &y, &r, 0, 30, 40, Move(), &nRemain);
    EXPECT_EQ(nRemain, 100);
}

TEST_F(CmdMoveTest, InertialStepsBrakeAgainstTheMotionAndClamp)
{
    struct Case {
        const char* name;
        double dAccel, dStep, dWant;
        int nCountAfter;
    };
    // One logic step per frame: the step speed adds step / 60.
    const Case cases[] = {
        {"same sign accelerates", 0.5, 6, 0.6, 0},
        {"opposite sign brakes", 0.5, -6, 0.5 - 0.1 * 0.5, 7},
        {"clamped at the maximum", 0.95, 6, 1.0, 0},
        {"clamped below", -0.95, -6, -1.0, 0},
    };
    Move().m_bInertia = 1;
    Move().m_dBrake = 0.5;
    m_Inst.dMaxSpeed = 1.0;
    for (const Case& c : cases) {
        m_Chara.m_dAccelX = c.dAccel;
        m_Chara.m_nAccelCountX = 7;
        m_Chara.m_dSpeedX = 0;
        m_Chara.ApplyMove(c.dStep, 0, FACEREQ_NONE, m_Inst, Move(), 0);
        EXPECT_NEAR(m_Chara.m_dAccelX, c.dWant, 1e-12) << c.name;
        EXPECT_EQ(m_Chara.m_nAccelCountX, c.nCountAfter) << c.name;
        EXPECT_EQ(m_Chara.m_dSpeedX, 0) << c.name;
    }
    // Without inertia the steps are written straight into the speeds.
    Move().m_bInertia = 0;
    m_Chara.ApplyMove(1.5, 2.5, FACEREQ_NONE, m_Inst, Move(), 0);
    EXPECT_EQ(m_Chara.m_dSpeedX, 1.5);
    EXPECT_EQ(m_Chara.m_dSpeedY, 2.5);
}

TEST_F(CmdMoveTest, ApplyMoveFacingAndAnimationRequests)
{
    struct Case {
        const char* name;
        int bFixed, bForce, bKeep, nAnime, bFly, nPriority;
        int nDirAfter, nReq, nPriorityAfter;
    };
    // Every case asks to face left from facing 1. Fixed facing blocks the turn unless it is
    // forced, and m_bKeepFacing blocks it even when forced. A standing request of priority 3 is
    // left alone, while lower ones take the move's request.
    const Case cases[] = {
        {"turns and walks", 0, 0, 0, 0, 0, 0, 0, 1, 2},
        {"fixed facing stays", 1, 0, 0, 0, 1, 0, 1, 3, 2},
        {"forced turn despite fixed facing", 1, 1, 0, 0, 0, 0, 0, 1, 2},
        {"kept facing never turns", 0, 1, 1, 1, 0, 0, 1, 0, 1},
        {"still animation under a move request", 0, 0, 0, 1, 1, 2, 0, -1, 2},
        {"higher priority keeps its request", 0, 0, 0, 0, 0, 3, 0, -1, 3},
    };
    for (const Case& c : cases) {
        m_Chara.m_nDir = 1;
        m_Chara.m_Def.m_bFixedFacing = static_cast<uint8_t>(c.bFixed);
        m_Chara.m_bFly = c.bFly;
        m_Chara.m_nAnimPriority = c.nPriority;
        m_Chara.m_nAnimReq = -1;
        Move().m_bKeepFacing = static_cast<uint8_t>(c.bKeep);
        Move().m_nAnime = static_cast<uint8_t>(c.nAnime);
        m_Chara.ApplyMove(0, 0, FACEREQ_LEFT, m_Inst, Move(), c.bForce);
        EXPECT_EQ(m_Chara.m_nDir, c.nDirAfter) << c.name;
        EXPECT_EQ(m_Chara.m_nAnimReq, c.nReq) << c.name;
        EXPECT_EQ(m_Chara.m_nAnimPriority, c.nPriorityAfter) << c.name;
    }
}

TEST_F(CmdMoveTest, GroundTurnAtLedges)
{
    struct Case {
        const char* name;
        int bGroundLeft, bGroundRight, bBySide;
        double dSpeed;
        int nFace;
    };
    const Case cases[] = {
        {"ledge on the right", 1, 0, 0, V, FACEREQ_LEFT},
        {"ledge on the right, negative speed", 1, 0, 0, -V, FACEREQ_RIGHT},
        {"ledge on the right, negative speed, by side", 1, 0, 1, -V, FACEREQ_LEFT},
        {"ledge on the left", 0, 1, 0, V, FACEREQ_RIGHT},
        {"ledge on the left, negative speed", 0, 1, 0, -V, FACEREQ_LEFT},
        {"ledge on the left, negative speed, by side", 0, 1, 1, -V, FACEREQ_RIGHT},
        {"ground on both sides", 1, 1, 0, V, FACEREQ_NONE},
        {"in the air", 0, 0, 0, V, FACEREQ_NONE},
    };
    // The body spans cells 12 and 13 of the row above row 16.
    m_Chara.m_dX = 400;
    m_Chara.m_dRight = 431;
    m_Chara.m_dBottom = 511;
    m_Chara.m_nDir = 1;
    for (const Case& c : cases) {
        g_BlockTable.assign(g_BlockTable.size(), cBlockKind{});
        if (c.bGroundLeft) PutBlock(12, 16);
        if (c.bGroundRight) PutBlock(13, 16);
        g_System.m_nRule805 = c.bBySide;
        m_Inst.dSpeed = c.dSpeed;
        m_Chara.GroundTurnSpeed(m_Inst, Move());
        EXPECT_EQ(m_Inst.nFaceReq, c.nFace) << c.name;
        EXPECT_EQ(m_Inst.dStepX, c.dSpeed) << c.name;
    }
}

TEST_F(CmdMoveTest, GroundTurnOnTheMapsLastRowJudgesThatRow)
{
    // The body stands at the bottom of the map (row 34 is the last); the
    // pixel below it lies past the map, so the last row is tested instead.
    m_Chara.m_dX = 400;
    m_Chara.m_dRight = 431;
    m_Chara.m_dBottom = 34 * 32 + 31;
    m_Chara.m_nDir = 1;
    PutBlock(12, 34);
    m_Inst.dSpeed = V;
    m_Chara.GroundTurnSpeed(m_Inst, Move());
    EXPECT_EQ(m_Inst.nFaceReq, FACEREQ_LEFT);
}

TEST_F(CmdMoveTest, GroundTurnOffABlockCharacter)
{
    // Standing on block character 7, at x 100 while the work rectangle starts at 104, the
    // character turns left. Its step becomes -12 and it is no longer landed on the block.
    cComChara& block = g_ComCharas.emplace_back();
    block.m_nObjNo = 7;
    block.m_dX = 100;
    m_Chara.m_bLandedOnObj = 1;
    m_Chara.m_nOnObjNo = 7;
    m_Chara.m_rcWork.dLeft = 104;
    m_Chara.m_nDir = 1;
    m_Inst.dSpeed = V;
    m_Chara.GroundTurnSpeed(m_Inst, Move());
    EXPECT_EQ(m_Inst.nFaceReq, FACEREQ_LEFT);
    EXPECT_EQ(m_Inst.dStepX, 2 * -4.0 - V);
    EXPECT_EQ(m_Chara.m_bLandedOnObj, 0);
}

TEST_F(CmdMoveTest, AvoidOffscreenWithAndWithoutAutoScroll)
{
    struct Case {
        const char* name;
        int nDir, nLeft, nTop;
        double dScrollSpeed, dScrollPos;
        double x, y;
    };
    // With a scroll speed of 2 and a position past 0, the scroll speed is added to the escape
    // step; at position 0 nothing moves. The "below the bottom" case also sits past the right
    // edge, so it moves left as well.
    const Case cases[] = {
        {"past the right edge moves left", 2, 620, 200, 0, 0, -V, 0},
        {"inside stays", 2, 600, 200, 0, 0, 0, 0},
        {"before the left edge moves right", 3, -40, 200, 0, 0, V, 0},
        {"below the bottom moves up", 8, 620, 460, 0, 0, -V, -V},
        {"above the top moves down", 7, 300, -40, 0, 0, 0, V},
        {"scrolling adds the scroll speed", 2, 606, 200, 2, 100, 2 - V, 0},
        {"scrolling at the map start does nothing", 2, 606, 200, 2, 0, 0, 0},
        {"scrolling right side", 3, -20, 200, 2, 100, 2 + V, 0},
        {"the input direction means nothing", 12, 620, 200, 0, 0, 0, 0},
        {"the input direction means nothing while scrolling", 12, 606, 200, 2, 100, 0, 0},
    };
    m_Chara.m_bFly = 1;
    for (const Case& c : cases) {
        cScrollAxis& ax = m_pScene->m_ScrollX;
        ax.dSpeed = c.dScrollSpeed;
        ax.dPos = c.dScrollPos;
        ax.bAtLimit = 0;
        m_Chara.m_rcScreen = {c.nLeft, c.nTop, c.nLeft + 31, c.nTop + 31};
        Move().m_nDirection = static_cast<uint8_t>(c.nDir);
        m_Chara.AvoidOffscreenSpeed(m_Inst, Move());
        EXPECT_NEAR(m_Inst.dStepX, c.x, 1e-12) << c.name;
        EXPECT_NEAR(m_Inst.dStepY, c.y, 1e-12) << c.name;
    }
    // A scroll held at its limit counts as no automatic scroll.
    m_pScene->m_ScrollX.bAtLimit = 1;
    m_Chara.m_rcScreen = {605, 200, 636, 231};
    Move().m_nDirection = 2;
    m_Chara.AvoidOffscreenSpeed(m_Inst, Move());
    EXPECT_EQ(m_Inst.dStepX, 0);
}

TEST_F(CmdMoveTest, StraightMoveReversesWhenAnotherCommandTurnsIt)
{
    // With fixed facing, the first step moves right at V and clears m_bPinX. Facing left makes the
    // next step 0 and the one after -V: the move has reversed and keeps the reversal.
    Move().m_nDirection = 3;
    Move().m_bReverseOnTurn = 1;
    m_Chara.m_Def.m_bFixedFacing = 1;
    m_Chara.m_nDir = 1;
    m_Chara.m_bPinX = 1;
    ExecCommand(&m_Chara, m_Inst);
    EXPECT_EQ(m_Chara.m_dSpeedX, V);
    EXPECT_EQ(m_Chara.m_bPinX, 0);
    m_Chara.m_nDir = 0;
    ExecCommand(&m_Chara, m_Inst);
    EXPECT_EQ(m_Chara.m_dSpeedX, 0);
    ExecCommand(&m_Chara, m_Inst);
    EXPECT_EQ(m_Chara.m_dSpeedX, -V) << "the reversal stays";
}

TEST_F(CmdMoveTest, StraightMoveToAPointEndsOnArrival)
{
    // The TargetPointSpeed arrival case again, through ExecCommand: 12 steps remain and the speed
    // splits into 2.4 and 3.2.
    Move().m_nTargetMode = 1;
    Move().m_nCoordBase = 1;
    Move().m_nTargetXDot = 30;
    Move().m_nTargetYDot = 40;
    Move().m_bEndOnArrival = 1;
    m_Chara.m_bFly = 1;
    ExecCommand(&m_Chara, m_Inst);
    EXPECT_EQ(m_Inst.nRemain, 12);
    EXPECT_NEAR(m_Chara.m_dSpeedX, 2.4, 1e-12);
    EXPECT_NEAR(m_Chara.m_dSpeedY, 3.2, 1e-12);
}

// Rushing and homing read the target's centre as the target's screen
// rectangle stands; they do not work it out again from the target's place.
TEST_F(CmdMoveTest, RushAndHomingAimAtTheTargetsCentreAsItStands)
{
    cChara target;
    target.m_dX = 0;
    target.m_dY = 0;
    target.m_rcScreen = {400, 100, 432, 132};
    target.m_nDrawW = target.m_nDrawH = 32;
    m_Chara.m_vecTarget = {&target};
    m_Chara.m_bFly = 1;
    m_Chara.m_rcScreen = {200, 100, 232, 132};
    m_Chara.m_nDrawW = m_Chara.m_nDrawH = 32;
    for (int8_t nKind : {int8_t{CMD_MOVE_RUSH}, int8_t{CMD_MOVE_HOMING}}) {
        m_Cmd.m_nKind = nKind;
        m_Inst.bStarted = 0;
        m_Chara.m_dSpeedX = 0;
        ExecCommand(&m_Chara, m_Inst);
        EXPECT_GT(m_Chara.m_dSpeedX, 0) << "kind " << int{nKind} << ": towards x 416, not the target's map place";
        EXPECT_EQ(target.m_rcScreen.left, 400) << "kind " << int{nKind};
    }
    // The target goes first; the mover must not reach back to it.
    m_Chara.m_vecTarget.clear();
}

// Rushing and homing steer towards the target's centre only on the axes the
// move leaves free: a flying mover with both axes locked does not move.
TEST_F(CmdMoveTest, RushAndHomingSteerOnlyOnTheAxesThatAreNotLocked)
{
    cChara target;
    // Centre (416, 266) from the mover's (216, 116): 200 across, 150 down.
    target.m_rcScreen = {400, 250, 432, 282};
    target.m_nDrawW = target.m_nDrawH = 32;
    m_Chara.m_vecTarget = {&target};
    m_Chara.m_rcScreen = {200, 100, 232, 132};
    m_Chara.m_nDrawW = m_Chara.m_nDrawH = 32;
    struct Case {
        const char* name;
        int bFly, bLockX, bLockY;
        double x, y;
    };
    // 200 across and 150 down is 250 away, giving 0.8 V and 0.6 V. Unlike TargetPointSpeed, a
    // locked axis hands the whole speed to the other axis, and a walker gets only the horizontal
    // part.
    const Case cases[] = {
        {"flying, free", 1, 0, 0, V * 0.8, V * 0.6},
        {"flying, x locked", 1, 1, 0, 0, V},
        {"flying, y locked", 1, 0, 1, V, 0},
        {"flying, both locked", 1, 1, 1, 0, 0},
        {"walking, free", 0, 0, 0, V, 0},
        {"walking, x locked", 0, 1, 0, 0, 0},
    };
    for (int8_t nKind : {int8_t{CMD_MOVE_RUSH}, int8_t{CMD_MOVE_HOMING}}) {
        m_Cmd.m_nKind = nKind;
        for (const Case& c : cases) {
            m_Chara.m_bFly = c.bFly;
            Move().m_bNoMoveX = static_cast<uint8_t>(c.bLockX);
            Move().m_bNoMoveY = static_cast<uint8_t>(c.bLockY);
            m_Inst.bStarted = 0;
            m_Inst.nStepCount = 0;
            m_Inst.dStepX = m_Inst.dStepY = 0;
            m_Chara.m_dSpeedX = m_Chara.m_dSpeedY = 0;
            ExecCommand(&m_Chara, m_Inst);
            EXPECT_NEAR(m_Chara.m_dSpeedX, c.x, 1e-9) << "kind " << int{nKind} << ", " << c.name;
            EXPECT_NEAR(m_Chara.m_dSpeedY, c.y, 1e-9) << "kind " << int{nKind} << ", " << c.name;
        }
    }
    m_Chara.m_vecTarget.clear();
}

TEST_F(CmdMoveTest, TurnAndStopCommands)
{
    m_Cmd.m_nKind = CMD_TURN;
    m_Cmd.m_vecParam = {1};
    m_Chara.m_nDir = 0;
    ExecCommand(&m_Chara, m_Inst);
    EXPECT_EQ(m_Chara.m_nDir, 0) << "a character without fixed facing is not turned";
    m_Chara.m_Def.m_bFixedFacing = 1;
    ExecCommand(&m_Chara, m_Inst);
    EXPECT_EQ(m_Chara.m_nDir, 1);
    // Towards an empty target slot: no turn, no step counted.
    m_Cmd.m_vecParam = {2};
    m_Inst.nStepCount = 0;
    ExecCommand(&m_Chara, m_Inst);
    EXPECT_EQ(m_Inst.nStepCount, 0);

    // CMD_MOVE_DISABLE clears speed, impulse and acceleration and turns gravity off.
    m_Cmd.m_nKind = CMD_MOVE_DISABLE;
    m_Chara.m_dSpeedX = m_Chara.m_dImpulseY = m_Chara.m_dAccelX = 3;
    ExecCommand(&m_Chara, m_Inst);
    EXPECT_EQ(m_Chara.m_dSpeedX, 0);
    EXPECT_EQ(m_Chara.m_dImpulseY, 0);
    EXPECT_EQ(m_Chara.m_dAccelX, 0);
    EXPECT_EQ(m_Chara.m_bNoGravity, 1);
}

TEST_F(CmdMoveTest, KindsOutsideTheTableAndMovesWithoutAMovePartDoNothing)
{
    // With the move part removed, each listed kind returns 0 from ExecCommand and leaves the speed
    // at 0.
    m_Cmd.m_pMove.reset();
    for (int nKind : {2, 4, 6, 40, -3}) {
        m_Cmd.m_nKind = static_cast<int8_t>(nKind);
        EXPECT_EQ(ExecCommand(&m_Chara, m_Inst), 0);
    }
    EXPECT_EQ(m_Chara.m_dSpeedX, 0);
}

}  // namespace

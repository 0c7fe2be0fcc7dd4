#include "actors/status_ops.h"

#include "play_fixture.h"

#include "data/command.h"
#include "data/play_record.h"

#include <climits>

namespace {

TEST(StatusArithmetic, OperatorsAtTheTargetsWidthAndRange)
{
    struct Case {
        int nOp;
        int64_t v, x;
        int nWidth;
        int32_t nLo, nHi, nWant;
    } cases[] = {
        {CALC_SET, 5, 7, WIDTH_INT, -999999, 999999, 7},
        {CALC_ADD, 5, 7, WIDTH_INT, -999999, 999999, 12},
        {CALC_SUB, 5, 7, WIDTH_INT, 0, 999999, 0},  // clamped to the range
        {CALC_MUL, 999999, 999999, WIDTH_INT, -999999, 999999, 999999},
        {CALC_MUL, 999999, -999999, WIDTH_INT, -999999, 999999, -999999},
        {CALC_MUL, -4, 3, WIDTH_INT, -999999, 999999, -12},
        {CALC_DIV, 17, 0, WIDTH_INT, -999999, 999999, 17},  // by 0: unchanged
        {CALC_DIV, -7, 2, WIDTH_INT, -999999, 999999, -3},  // truncated
        {CALC_MOD, -7, 3, WIDTH_INT, -999999, 999999, -1},  // sign of the value
        {CALC_MOD, 7, 0, WIDTH_INT, -999999, 999999, 7},
        {CALC_DIV, INT_MIN, -1, WIDTH_INT, -999999, 999999, 999999},
        {CALC_PERCENT, 3, 50, WIDTH_INT, -999999, 999999, 2},
        {CALC_PERCENT, -3, 50, WIDTH_INT, -999999, 999999, -2},
        // 999999 x 999999 wraps to -729379967 in 32 bits.
        {CALC_PERCENT, 999999, 999999, WIDTH_INT, -999999, 999999, -999999},
        {CALC_MUL, 65536, 65536, WIDTH_INT, -999999, 999999, 0},
        {CALC_ADD, 0, 300, WIDTH_8, 0, 99, 44},  // the operand cut to 8 bits
        {CALC_ADD, 60, 300, WIDTH_8, 0, 99, 99},
        {CALC_SET, 0, 200, WIDTH_8, -20, 20, -20},  // 200 is -56 in 8 bits
        {CALC_SET, 0, 70000, WIDTH_16, 0, 200, 200},
        {CALC_ADD, 0, 65536 + 5, WIDTH_16, 0, 200, 5},
        {CALC_MUL, 7, 100, WIDTH_8, 0, 7, 7},
        // Sums, differences, products and per cents wrap at 8 and 16 bits
        // before the clamp: 88 + 100 = 188 is -68 in 8 bits.
        {CALC_ADD, 88, 100, WIDTH_8, 0, 99, 0},
        {CALC_SUB, 5, 128, WIDTH_8, 0, 7, 0},  // 5 - (-128) = 133 is -123
        {CALC_ADD, 100, 32700, WIDTH_16, 0, 119, 0},
        {CALC_MUL, 256, 256, WIDTH_16, 0, 200, 0},    // 65536 is 0 in 16 bits
        {CALC_MUL, 16, 17, WIDTH_8, -999, 999, 16},   // 272 is 16 in 8 bits
        {CALC_MUL, 3, -90, WIDTH_8, -999, 999, -14},  // -270 is -14 in 8 bits
        // The product's sign at the width tells an overflow: 200 x 200 is
        // negative in 16 bits, -2 x 100 positive in 8 bits.
        {CALC_MUL, 200, 200, WIDTH_16, -999, 999, 999},
        {CALC_MUL, -2, 100, WIDTH_8, -999, 999, -999},
        {CALC_PERCENT, -128, 128, WIDTH_8, -999, 999, -92},  // 164 is -92 in 8 bits
        // A quotient is exact: -128 / -1 is 128, clamped.
        {CALC_DIV, -128, -1, WIDTH_8, -20, 20, 20},
        {CALC_MOD, -128, -1, WIDTH_8, -20, 20, 0},
        {CALC_MOD, INT_MIN, -1, WIDTH_INT, -999999, 999999, 0},
        {9, 150, 3, WIDTH_INT, 0, 99, 99},  // an unknown operator leaves the value
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ApplyCalcOp(c.nOp, c.v, c.x, c.nWidth, c.nLo, c.nHi), c.nWant)
            << "op " << c.nOp << " v " << c.v << " x " << c.x << " width " << c.nWidth;
    }
}

TEST(StatusArithmetic, PerCentRoundsHalvesAwayFromZero)
{
    EXPECT_EQ(PercentOf(3, 50), 2);
    EXPECT_EQ(PercentOf(-3, 50), -2);
    EXPECT_EQ(PercentOf(1, 49), 0);
    EXPECT_EQ(PercentOf(200, 33), 66);
    EXPECT_EQ(PercentOf(999999, 999999), -7293800);
    EXPECT_EQ(CutToWidth(9999980000LL, WIDTH_INT), INT_MAX);
}

// A status operation: 18 parameters, by default "the executing character's
// status s = constant".
cEdCommand StatusCmd(int nStatus, int nOp, int nConst)
{
    cEdCommand cmd;
    cmd.m_nFamily = FAMILY_ITEM;
    cmd.m_nKind = ICMD_STATUS;
    cmd.m_vecParam.assign(18, 0);
    cmd.m_vecParam[4] = nStatus;
    cmd.m_vecParam[5] = nOp;
    cmd.m_vecParam[7] = nConst;
    return cmd;
}

class StatusOpTest : public PlayFixture {
protected:
    void SetUp() override
    {
        PlayFixture::SetUp();
        g_PlayRecord = cPlayRecord();
        g_PlayRecord.m_vecVar.assign(10, 0);
        m_pScene->m_vecStageVar.assign(STAGE_VARS, 0);
        m_Chara.m_nControl = 1;
        m_Chara.m_Def.m_nMaxHp = 200;
        m_Chara.m_nHp = 100;
        m_Chara.m_Def.m_nMaxSp = 50;
        m_Chara.m_nSp = 10;
        m_Chara.m_vecVar.assign(CHARA_VARS, 0);
        m_Chara.m_vecTarget.assign(TARGET_SLOTS, nullptr);
        m_Other.m_Def.m_nMaxHp = 10;
        m_Other.m_nHp = 10;
    }

    cComChara m_Chara;
    cComChara m_Other;
};

TEST_F(StatusOpTest, HpAndSpByTheirModes)
{
    cEdCommand cmd = StatusCmd(CSTATUS_HP, CALC_ADD, 10);
    ExecStatusOp(m_Chara, cmd);
    EXPECT_EQ(m_Chara.m_nHp, 110);
    cmd.m_vecParam[15] = 1;  // per cent of the maximum: 10% of 200
    ExecStatusOp(m_Chara, cmd);
    EXPECT_EQ(m_Chara.m_nHp, 130);
    cmd.m_vecParam[15] = 2;  // per cent of the current value
    ExecStatusOp(m_Chara, cmd);
    EXPECT_EQ(m_Chara.m_nHp, 143);
    cmd.m_vecParam[15] = 3;  // no such mode
    ExecStatusOp(m_Chara, cmd);
    EXPECT_EQ(m_Chara.m_nHp, 143);
    ExecStatusOp(m_Chara, StatusCmd(CSTATUS_HP, CALC_ADD, 999999));
    EXPECT_EQ(m_Chara.m_nHp, 200);  // never above the maximum

    ExecStatusOp(m_Chara, StatusCmd(CSTATUS_SP, CALC_SUB, 30));
    EXPECT_EQ(m_Chara.m_nSp, 0);
    ExecStatusOp(m_Chara, StatusCmd(CSTATUS_MAX_HP, CALC_SET, 120));
    EXPECT_EQ(m_Chara.m_Def.m_nMaxHp, 120);
    EXPECT_EQ(m_Chara.m_nHp, 120);  // cut to the new maximum
}

TEST_F(StatusOpTest, AnotherCharacterBroughtToZeroHpIsJudgedBeforeTheNextMoves)
{
    m_Chara.m_vecTarget[1] = &m_Other;
    cEdCommand cmd = StatusCmd(CSTATUS_HP, CALC_SET, 0);
    cmd.m_vecParam[3] = 2;  // target 2
    ExecStatusOp(m_Chara, cmd);
    EXPECT_EQ(m_Other.m_nHp, 0);
    EXPECT_EQ(m_pScene->m_bCheckDeaths, 1);

    // Its own HP does not raise the flag.
    m_pScene->m_bCheckDeaths = 0;
    ExecStatusOp(m_Chara, StatusCmd(CSTATUS_HP, CALC_SET, 0));
    EXPECT_EQ(m_Chara.m_nHp, 0);
    EXPECT_EQ(m_pScene->m_bCheckDeaths, 0);
}

TEST_F(StatusOpTest, NarrowStatusesAndThingsThatAreNotThere)
{
    ExecStatusOp(m_Chara, StatusCmd(5, CALC_ADD, 300));
    EXPECT_EQ(m_Chara.m_Def.m_nCid, 44);
    ExecStatusOp(m_Chara, StatusCmd(5, CALC_ADD, 300));
    EXPECT_EQ(m_Chara.m_Def.m_nCid, 88);
    // 88 + 44 = 132 is -124 in 8 bits, clamped to 0.
    ExecStatusOp(m_Chara, StatusCmd(5, CALC_ADD, 300));
    EXPECT_EQ(m_Chara.m_Def.m_nCid, 0);
    m_Chara.m_Def.m_nCid = 60;
    ExecStatusOp(m_Chara, StatusCmd(5, CALC_ADD, 300));
    EXPECT_EQ(m_Chara.m_Def.m_nCid, 99);
    ExecStatusOp(m_Chara, StatusCmd(10, CALC_SET, -5));  // 体当たりの衝撃 is signed
    EXPECT_EQ(static_cast<int8_t>(m_Chara.m_Def.m_nImp), -5);
    ExecStatusOp(m_Chara, StatusCmd(13, CALC_SET, 100));
    EXPECT_EQ(m_Chara.m_Def.m_nStop, 100);
    EXPECT_EQ(m_Chara.m_dFriction, cChara::FrictionFromStop(100));

    // An empty target slot, a status or object outside the tables: nothing
    // happens.
    cEdCommand toTarget = StatusCmd(CSTATUS_HP, CALC_SET, 1);
    toTarget.m_vecParam[3] = 3;
    ExecStatusOp(m_Chara, toTarget);
    ExecStatusOp(m_Chara, StatusCmd(15, CALC_SET, 1));
    cEdCommand toObject6 = StatusCmd(CSTATUS_HP, CALC_SET, 1);
    toObject6.m_vecParam[3] = 6;
    ExecStatusOp(m_Chara, toObject6);
    cEdCommand fromEmpty = StatusCmd(CSTATUS_HP, CALC_SET, 0);
    fromEmpty.m_vecParam[6] = OPERAND_STATUS;
    fromEmpty.m_vecParam[12] = 4;  // target 4's HP
    fromEmpty.m_vecParam[13] = CSTATUS_HP;
    ExecStatusOp(m_Chara, fromEmpty);
    EXPECT_EQ(m_Chara.m_nHp, 100);

    // The skip switch spares an invincible character.
    m_Chara.m_Def.m_nInvincible = 1;
    cEdCommand skip = StatusCmd(CSTATUS_HP, CALC_SET, 1);
    skip.m_vecParam[17] = 1;
    ExecStatusOp(m_Chara, skip);
    EXPECT_EQ(m_Chara.m_nHp, 100);
    skip.m_vecParam[17] = 0;
    ExecStatusOp(m_Chara, skip);
    EXPECT_EQ(m_Chara.m_nHp, 1);
}

TEST_F(StatusOpTest, VariablesWithOperandsAndPerCent)
{
    cEdCommand cmd = StatusCmd(0, CALC_SET, 0);
    cmd.m_vecParam[0] = 1;  // a variable
    cmd.m_vecParam[1] = 1;  // stage variable 7
    cmd.m_vecParam[2] = 7;
    cmd.m_vecParam[6] = OPERAND_VAR;
    cmd.m_vecParam[10] = 0;  // = common variable 3
    cmd.m_vecParam[11] = 3;
    g_PlayRecord.m_vecVar[3] = 40;
    ExecStatusOp(m_Chara, cmd);
    EXPECT_EQ(m_pScene->m_vecStageVar[7], 40);

    cmd.m_vecParam[5] = CALC_ADD;
    cmd.m_vecParam[14] = 1;  // + 40% of the value itself
    ExecStatusOp(m_Chara, cmd);
    EXPECT_EQ(m_pScene->m_vecStageVar[7], 56);

    cEdCommand charaVar = StatusCmd(CSTATUS_VAR, CALC_SUB, 999999);
    charaVar.m_vecParam[2] = 2;
    ExecStatusOp(m_Chara, charaVar);
    ExecStatusOp(m_Chara, charaVar);
    EXPECT_EQ(m_Chara.m_vecVar[2], -999999);
}

TEST_F(StatusOpTest, SystemStatusesAndUnlimitedLives)
{
    cEdCommand lives = StatusCmd(SYSSTAT_LIVES, CALC_ADD, 1);
    lives.m_vecParam[3] = OBJECT_SYSTEM;
    g_PlayRecord.m_nLives = 99;
    ExecStatusOp(m_Chara, lives);
    EXPECT_EQ(g_PlayRecord.m_nLives, 99);
    g_PlayRecord.m_nLives = LIVES_UNLIMITED;
    ExecStatusOp(m_Chara, lives);
    EXPECT_EQ(g_PlayRecord.m_nLives, LIVES_UNLIMITED);  // never changed

    // Unlimited lives read as 100 as an operand, or 0 by the system's rule.
    cEdCommand score = StatusCmd(SYSSTAT_SCORE, CALC_SET, 0);
    score.m_vecParam[3] = OBJECT_SYSTEM;
    score.m_vecParam[6] = OPERAND_STATUS;
    score.m_vecParam[12] = OBJECT_SYSTEM;
    score.m_vecParam[13] = SYSSTAT_LIVES;
    ExecStatusOp(m_Chara, score);
    EXPECT_EQ(g_PlayRecord.m_nStageScore, 100);
    g_System.m_nRule819 = 1;
    ExecStatusOp(m_Chara, score);
    EXPECT_EQ(g_PlayRecord.m_nStageScore, 0);

    cEdCommand add = StatusCmd(SYSSTAT_SCORE, CALC_ADD, 2000000);
    add.m_vecParam[3] = OBJECT_SYSTEM;
    ExecStatusOp(m_Chara, add);
    EXPECT_EQ(g_PlayRecord.m_nStageScore, 999999);

    // The time reads 0 without a time limit; it is kept to 0..999.
    m_pScene->m_bNoTimeLimit = 1;
    m_pScene->m_nTimeLeft = 500;
    cEdCommand time = StatusCmd(SYSSTAT_TIME, CALC_ADD, 0);
    time.m_vecParam[3] = OBJECT_SYSTEM;
    time.m_vecParam[6] = OPERAND_STATUS;
    time.m_vecParam[12] = OBJECT_SYSTEM;
    time.m_vecParam[13] = SYSSTAT_TIME;
    ExecStatusOp(m_Chara, time);
    EXPECT_EQ(m_pScene->m_nTimeLeft, 500);
    m_pScene->m_bNoTimeLimit = 0;
    ExecStatusOp(m_Chara, time);
    EXPECT_EQ(m_pScene->m_nTimeLeft, 999);
}

TEST_F(StatusOpTest, StatusCondition)
{
    cEdCond cond;
    cond.m_nKind = COND_STATUS;
    cond.m_nItem = CSTATUS_HP;
    cond.m_nOp = 2;  // 以上
    cond.m_nValue = 50;
    cond.m_nPercent = 1;  // HP >= 50% of 200
    m_Chara.m_nHp = 100;
    EXPECT_EQ(m_Chara.EvalStatusCondition(cond), 1);
    EXPECT_EQ(m_pScene->JudgeCond(cond, &m_Chara), 1);  // the play rules' judge of kind 4
    m_Chara.m_nHp = 99;
    EXPECT_EQ(m_Chara.EvalStatusCondition(cond), 0);

    // Another status with the per-cent switch compares with 0.
    cond.m_nItem = 11;
    cond.m_nOp = 0;
    EXPECT_EQ(m_Chara.EvalStatusCondition(cond), 1);
    // A status beyond the table holds; an empty target slot does not.
    cond.m_nItem = 20;
    EXPECT_EQ(m_Chara.EvalStatusCondition(cond), 1);
    cond.m_nItem = CSTATUS_HP;
    cond.m_nSubject = 2;
    EXPECT_EQ(m_Chara.EvalStatusCondition(cond), 0);

    // Unlimited lives compare as 100, or never hold by the system's rule.
    cEdCond lives;
    lives.m_nKind = COND_STATUS;
    lives.m_nSubject = OBJECT_SYSTEM;
    lives.m_nItem = SYSSTAT_LIVES;
    lives.m_nValue = 100;
    g_PlayRecord.m_nLives = LIVES_UNLIMITED;
    EXPECT_EQ(m_Chara.EvalStatusCondition(lives), 1);
    g_System.m_nRule819 = 1;
    EXPECT_EQ(m_Chara.EvalStatusCondition(lives), 0);

    // 8-bit statuses compare 8-bit values.
    cEdCond cid;
    cid.m_nKind = COND_STATUS;
    cid.m_nItem = 5;
    cid.m_nValue = 256 + 7;
    m_Chara.m_Def.m_nCid = 7;
    EXPECT_EQ(m_Chara.EvalStatusCondition(cid), 1);
}

// The sight of a computer character can be compared on the left side of a
// condition but is no operand; reading how easily a character stops as an
// operand brings its friction up to date, comparing it does not.
TEST_F(StatusOpTest, StatusesOnTheLeftSideAndAsOperands)
{
    m_Chara.m_Def.m_nSight = 4;
    m_Chara.m_Def.m_nStop = 50;
    m_Chara.m_dFriction = 7.25;
    struct Case {
        uint8_t nLeft;
        uint8_t nOperandType;
        uint8_t nOperandItem;
        int32_t nValue;
        int bHolds;
        double dFriction;
    } cases[] = {
        {CSTATUS_SIGHT, OPERAND_CONST, 0, 4, 1, 7.25},
        {CSTATUS_SIGHT, OPERAND_CONST, 0, 5, 0, 7.25},
        {CSTATUS_SIGHT, OPERAND_CONST, 0, 256 + 4, 1, 7.25},
        {CSTATUS_STOP, OPERAND_CONST, 0, 50, 1, 7.25},
        {CSTATUS_SIGHT, OPERAND_STATUS, CSTATUS_SIGHT, 0, 0, 7.25},
        {CSTATUS_STOP, OPERAND_STATUS, CSTATUS_STOP, 0, 1, cChara::FrictionFromStop(50)},
    };
    for (const Case& c : cases) {
        m_Chara.m_dFriction = 7.25;
        cEdCond cond;
        cond.m_nKind = COND_STATUS;
        cond.m_nItem = c.nLeft;
        cond.m_nOperandType = c.nOperandType;
        cond.m_nOperandItem = c.nOperandItem;
        cond.m_nValue = c.nValue;
        EXPECT_EQ(m_Chara.EvalStatusCondition(cond), c.bHolds) << int{c.nLeft} << " " << int{c.nOperandType};
        EXPECT_EQ(m_Chara.m_dFriction, c.dFriction) << int{c.nLeft} << " " << int{c.nOperandType};
    }
}

}  // namespace

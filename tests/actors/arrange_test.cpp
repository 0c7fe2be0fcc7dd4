/*
 * Checks ApplyArrange and ExecArrange. ApplyArrange changes one numbered parameter of a command by
 * an operation with a common, stage or character variable. ExecArrange stores an entry until a
 * later command takes it. g_ArrangeSetters and g_ArrangeGetters, indexed by command kind, write
 * the starting value and read back the result. Two tests also expect the fixture's fake window
 * never to be closed.
 */
#include "actors/arrange.h"

#include "actors/cmd_executors.h"
#include "data/arrange_defs.h"
#include "data/command.h"
#include "data/command_kinds.h"
#include "data/database.h"
#include "data/play_record.h"
#include "arrange_fixture.h"
#include "support/test_env.h"

namespace {

class ArrangeTest : public ArrangeFixture {};

// nStart is written into the parameter first, the chosen variable holds nVarValue, and nExpected
// is the value read back.
struct ArrangeCase {
    const char* szName;
    int nKind;
    int nNumber;
    int nOp;
    int nVarKind;
    int nVarNumber;
    int nVarValue;
    int nStart;
    int nExpected;
};

TEST_F(ArrangeTest, EntriesCombineTheParameterWithAVariable)
{
    // The cases expect results clamped to each parameter's range: 5 - 700 gives -640, and products
    // past the range give 999999 or -999999. Division and remainder truncate toward zero (-7 / 2
    // is -3, -7 % 3 is -1), and division by 0 leaves the value. Percent rounds away from zero, so
    // 50% of 15 gives 8.
    const ArrangeCase cases[] = {
        {"set", CMD_MOVE_LINE, 4, ARRANGEOP_SET, ARRANGEVAR_COMMON, 1, 30, 5, 30},
        {"add", CMD_MOVE_LINE, 4, ARRANGEOP_ADD, ARRANGEVAR_COMMON, 1, 30, 5, 35},
        {"sub clamped", CMD_MOVE_LINE, 0, ARRANGEOP_SUB, ARRANGEVAR_COMMON, 1, 700, 5, -640},
        {"mul overflow same sign", CMD_SHOT, 27, ARRANGEOP_MUL, ARRANGEVAR_COMMON, 1, 100000, 100000, 999999},
        {"mul overflow signs differ", CMD_SHOT, 27, ARRANGEOP_MUL, ARRANGEVAR_COMMON, 1, -100000, 100000, -999999},
        {"mul small", CMD_SHOT, 27, ARRANGEOP_MUL, ARRANGEVAR_COMMON, 1, -3, 7, -21},
        {"div", CMD_SHOT, 27, ARRANGEOP_DIV, ARRANGEVAR_STAGE, 2, 2, -7, -3},
        {"div by 0", CMD_SHOT, 27, ARRANGEOP_DIV, ARRANGEVAR_STAGE, 2, 0, -7, -7},
        {"mod", CMD_SHOT, 27, ARRANGEOP_MOD, ARRANGEVAR_CHARA, 0, 3, -7, -1},
        {"mod by 0", CMD_SHOT, 27, ARRANGEOP_MOD, ARRANGEVAR_CHARA, 0, 0, -7, -7},
        {"percent up", CMD_SHOT, 27, ARRANGEOP_PERCENT, ARRANGEVAR_COMMON, 1, 50, 15, 8},
        {"percent down", CMD_SHOT, 27, ARRANGEOP_PERCENT, ARRANGEVAR_COMMON, 1, 50, -15, -8},
        {"unknown op", CMD_SHOT, 27, 9, ARRANGEVAR_COMMON, 1, 50, 15, 15},
        {"picture size 0 is 1", CMD_SHOW_PICTURE, 5, ARRANGEOP_SET, ARRANGEVAR_COMMON, 1, 0, 100, 1},
        {"common var 0 refused", CMD_SHOT, 27, ARRANGEOP_SET, ARRANGEVAR_COMMON, 0, 50, 15, 15},
        {"common var beyond refused", CMD_SHOT, 27, ARRANGEOP_SET, ARRANGEVAR_COMMON, GAME_VARS, 50, 15, 15},
        {"stage var 0 refused", CMD_SHOT, 27, ARRANGEOP_SET, ARRANGEVAR_STAGE, 0, 50, 15, 15},
        {"chara var beyond refused", CMD_SHOT, 27, ARRANGEOP_SET, ARRANGEVAR_CHARA, CHARA_VARS, 50, 15, 15},
        {"other var kind", CMD_SHOT, 27, ARRANGEOP_SET, 3, 1, 50, 15, 15},
        {"number beyond the kind", CMD_SHOT, 29, ARRANGEOP_SET, ARRANGEVAR_COMMON, 1, 50, 15, 15},
    };
    for (const ArrangeCase& tc : cases) {
        SCOPED_TRACE(tc.szName);
        cEdCommand c = MakeCommand(tc.nKind);
        // Number 29 lies past the CMD_SHOT table, so its start value goes to slot 27, where an
        // unchanged 15 shows the entry was skipped.
        g_ArrangeSetters[static_cast<size_t>(tc.nKind)](tc.nStart, tc.nNumber < 29 ? tc.nNumber : 27, c);
        // Index 0 holds the same value as index 1, so a refused index 0 shows as an unchanged
        // result rather than a 0.
        g_PlayRecord.m_vecVar[1] = g_PlayRecord.m_vecVar[0] = tc.nVarValue;
        m_pScene->m_vecStageVar[2] = m_pScene->m_vecStageVar[0] = tc.nVarValue;
        // Character variable 0 is accepted; the mod cases read it.
        m_Chara.m_vecVar[0] = tc.nVarValue;
        ApplyArrange(c, {tc.nKind, tc.nNumber, tc.nOp, tc.nVarKind, tc.nVarNumber}, &m_Chara);
        int v = 0;
        g_ArrangeGetters[static_cast<size_t>(tc.nKind)](&v, tc.nNumber < 29 ? tc.nNumber : 27, c);
        EXPECT_EQ(v, tc.nExpected);
    }
    EXPECT_EQ(m_Window.m_nCloses, 0);
}

TEST_F(ArrangeTest, EntriesForAnotherKindOrWithoutTheirPartDoNothing)
{
    g_PlayRecord.m_vecVar[1] = 30;
    cEdCommand c = MakeCommand(CMD_MOVE_LINE);
    // An entry for another kind, an entry without variable fields, and an empty entry all leave
    // the angle at 0. A command whose move part was reset is still passed an entry.
    ApplyArrange(c, {CMD_MOVE_RUSH, 4, ARRANGEOP_SET, ARRANGEVAR_COMMON, 1}, &m_Chara);
    ApplyArrange(c, {CMD_MOVE_LINE, 4, ARRANGEOP_SET}, &m_Chara);
    ApplyArrange(c, {}, &m_Chara);
    EXPECT_EQ(c.m_pMove->m_nAngle, 0);
    c.m_pMove.reset();
    ApplyArrange(c, {CMD_MOVE_LINE, 4, ARRANGEOP_SET, ARRANGEVAR_COMMON, 1}, &m_Chara);
    cEdCommand circle = MakeCommand(CMD_MOVE_CIRCLE);
    // The circle's number 0, the explosion's formation parameter 2 and the thunder's parameter 3
    // are expected to take no variable, so the thunder keeps 50 rather than 99.
    ApplyArrange(circle, {CMD_MOVE_CIRCLE, 0, ARRANGEOP_SET, ARRANGEVAR_COMMON, 1}, &m_Chara);
    cEdCommand explosion = MakeCommand(CMD_SHOT);
    explosion.m_pShot->m_nFormation = SHOT_EXPLOSION;
    ApplyArrange(explosion, {CMD_SHOT, 2, ARRANGEOP_SET, ARRANGEVAR_COMMON, 1}, &m_Chara);
    EXPECT_EQ(explosion.m_pShot->m_aFormationParam[0], 0);
    cEdCommand thunder = MakeCommand(CMD_SHOT);
    thunder.m_pShot->m_nFormation = SHOT_THUNDER;
    g_PlayRecord.m_vecVar[1] = 99;
    ApplyArrange(thunder, {CMD_SHOT, 3, ARRANGEOP_SET, ARRANGEVAR_COMMON, 1}, &m_Chara);
    EXPECT_EQ(thunder.m_pShot->m_aFormationParam[1], 50);
    EXPECT_EQ(m_Window.m_nCloses, 0);
}

TEST_F(ArrangeTest, AnExtraSheetGraphicBeyondItsListBecomesOne)
{
    // Three extra sheet graphics are listed. A value of 3 becomes 1 and a value of 2 is kept. The
    // list is cleared afterwards, so later tests see none.
    g_Database.m_vecBmpCharaExc.resize(3);
    g_PlayRecord.m_vecVar[1] = 3;
    cEdCommand c = MakeCommand(CMD_CHANGE_GRAPHIC);
    c.m_vecParam[0] = 4;
    ApplyArrange(c, {CMD_CHANGE_GRAPHIC, 0, ARRANGEOP_SET, ARRANGEVAR_COMMON, 1}, &m_Chara);
    EXPECT_EQ(c.m_vecParam[1], 1);
    g_PlayRecord.m_vecVar[1] = 2;
    ApplyArrange(c, {CMD_CHANGE_GRAPHIC, 0, ARRANGEOP_SET, ARRANGEVAR_COMMON, 1}, &m_Chara);
    EXPECT_EQ(c.m_vecParam[1], 2);
    g_Database.m_vecBmpCharaExc.clear();
}

// The arrange command stores its entry for the next command of its flow,
// which takes it when it starts; a command of another kind loses it.
TEST_F(ArrangeTest, TheNextCommandOfTheFlowTakesTheEntries)
{
    g_PlayRecord.m_vecVar[1] = 30;
    cEdCommand arrange = MakeCommand(CMD_ARRANGE);
    arrange.m_vecParam = {CMD_MOVE_LINE, 4, ARRANGEOP_ADD, ARRANGEVAR_COMMON, 1};
    cEdCommand move = MakeCommand(CMD_MOVE_LINE);
    cEdCommand wait = MakeCommand(CMD_WAIT);
    cFlowRunner runner;
    m_pScene->m_pCurRunner = &runner;
    m_pScene->m_pCurChara = &m_Chara;
    cFlowCmdInst instArrange;
    instArrange.pCmd = &arrange;
    cFlowCmdInst instMove;
    instMove.pCmd = &move;
    cFlowCmdInst instWait;
    instWait.pCmd = &wait;

    // Each arrange leaves one entry on the runner, and restarting the move takes it, adding 30 per
    // run: 30, then 60.
    for (int nRun = 1; nRun <= 2; ++nRun) {
        instArrange.Reset();
        ExecArrange(&m_Chara, instArrange);
        ASSERT_EQ(runner.lstArrange.size(), 1u);
        instMove.Reset();
        EXPECT_TRUE(runner.lstArrange.empty());
        EXPECT_EQ(move.m_pMove->m_nAngle, 30 * nRun);
    }
    instArrange.Reset();
    ExecArrange(&m_Chara, instArrange);
    // Starting a wait, which is another kind, takes the entry and drops it, so the next start of
    // the move leaves 60.
    instWait.Reset();
    EXPECT_TRUE(runner.lstArrange.empty());
    instMove.Reset();
    EXPECT_EQ(move.m_pMove->m_nAngle, 60);
}

// Item-family arranges keep their entry on the hero's pending list. ApplyCharaArrange applies it
// to an item command, setting parameter 3 to 40.
TEST_F(ArrangeTest, ItemCommandsKeepTheirEntriesOnTheHero)
{
    g_Players.emplace_back();
    cPlayerChara& hero = g_Players.front();
    cEdChara def;
    hero.SetUp(&def, 0, 0, 0);
    g_PlayRecord.m_vecVar[1] = 40;
    cEdCommand arrange;
    arrange.m_nFamily = FAMILY_ITEM;
    arrange.m_nKind = ICMD_ARRANGE;
    arrange.m_vecParam = {CMD_SCREEN_COLOR, 3, ARRANGEOP_SET, ARRANGEVAR_COMMON, 1};
    cFlowCmdInst inst;
    inst.pCmd = &arrange;
    ExecArrange(&hero, inst);
    ASSERT_EQ(hero.m_listPendingArrange.size(), 1u);
    cEdCommand color;
    color.m_nFamily = FAMILY_ITEM;
    color.m_nKind = ICMD_SCREEN_COLOR;
    color.m_vecParam.assign(8, 0);
    ApplyCharaArrange(color, hero);
    EXPECT_EQ(color.m_vecParam[3], 40);
}

}  // namespace

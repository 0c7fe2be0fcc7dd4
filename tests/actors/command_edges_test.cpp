// Commands at the edges of what their editor offers: a value outside a
// list, a field the command keeps for later, a parameter a kind lacks.
#include "actors/arrange.h"
#include "actors/chara.h"
#include "actors/cmd_executors.h"
#include "actors/flow_runner.h"
#include "actors/status_ops.h"
#include "data/arrange_defs.h"
#include "data/command.h"
#include "data/command_kinds.h"
#include "data/cond.h"
#include "data/database.h"
#include "data/play_record.h"
#include "support/test_env.h"

#include "play_fixture.h"

#include <functional>
#include <vector>

namespace {

// Fixture that resets the global play record to stage 4 with every common variable at zero. It
// also gives the scene zeroed stage variables and one empty shot list per faction, so the
// executors the rules call find entries to read and write.
class CommandEdges : public PlayFixture {
protected:
    void SetUp() override
    {
        PlayFixture::SetUp();
        BuildArrangeDefs();
        // Assigning a fresh record drops whatever an earlier test left in the global before the
        // fields below are set.
        g_PlayRecord = cPlayRecord();
        g_PlayRecord.m_nStageNo = 4;
        g_PlayRecord.m_vecVar.assign(GAME_VARS, 0);
        m_pScene->m_vecStageVar.assign(STAGE_VARS, 0);
        m_pScene->m_vecFactionShot.assign(PLAY_FACTIONS, {});
    }
    void TearDown() override
    {
        // Only the sword rule fills the sword types; clearing them here keeps that entry out of
        // later tests.
        g_Database.m_vecSwordType.clear();
        PlayFixture::TearDown();
    }

    // The kind is narrowed to int8_t. Every command gets a shot, so a rule can set shot fields
    // through m_pShot whatever the kind.
    static cEdCommand Command(int nKind, std::vector<int32_t> vecParam)
    {
        cEdCommand cmd;
        cmd.m_nKind = static_cast<int8_t>(nKind);
        cmd.m_vecParam = std::move(vecParam);
        cEdShot::Create(cmd.m_pShot);
        return cmd;
    }
    // Calls one executor directly on a fresh instance that points at cmd and returns the
    // executor's result; cmd must outlive the call.
    static int Run(int (*pfnExec)(cChara*, cFlowCmdInst&), cChara* pChara, cEdCommand& cmd)
    {
        cFlowCmdInst inst;
        inst.pCmd = &cmd;
        return pfnExec(pChara, inst);
    }
    // Flows of one wait command each, with the given IDs, all running.
    static void GiveFlows(cChara& c, const std::vector<uint8_t>& vecId)
    {
        for (uint8_t nId : vecId) {
            cEdFlow& flow = c.m_Def.m_vecFlow.emplace_back();
            flow.m_nTrigger = TRIG_NONE;
            flow.m_nId = nId;
            flow.m_vecCommand = {Command(CMD_WAIT, {})};
        }
        // LoadFlows makes one runner per flow, in flow order, and the loop after it sets each of
        // them running.
        c.LoadFlows(c.m_Def.m_vecFlow, 0, 0);
        for (cFlowRunner& r : c.m_vecRunner) r.Start();
    }

    testenv::cFakeWindow m_Window;
};

// Rules run in order under a SCOPED_TRACE of their text, so a failure names its rule. They share
// the fixture's globals, so each rule resets the scene pointers and shot list it set.
TEST_F(CommandEdges, EachRule)
{
    struct Rule {
        const char* szRule;
        std::function<void()> check;
    };
    const std::vector<Rule> rules = {
        {"a stage clear of a mode outside the list still ends the stage",
         [this] {
             m_pScene->m_nNextStage = -1;
             m_pScene->m_strNextStage = "kept.";
             // The parameters at indexes 5, 6 and 7 hold 1, 3 and 5, which come back below as the
             // start position flag and its x and y. The executor is given no character.
             cEdCommand cmd = Command(CMD_STAGE_CLEAR, {7, 9, 0, 0, 0, 1, 3, 5, 1});
             EXPECT_EQ(Run(ExecStageClear, nullptr, cmd), 1);
             EXPECT_EQ(m_pScene->m_nGoal, STEP_CLEAR);
             // The next stage is left as it was; the start position is set.
             EXPECT_EQ(m_pScene->m_nNextStage, -1);
             EXPECT_EQ(m_pScene->m_strNextStage, "kept.");
             EXPECT_EQ(g_PlayRecord.m_bStartPos, 1);
             EXPECT_EQ(g_PlayRecord.m_nStartX, 3);
             EXPECT_EQ(g_PlayRecord.m_nStartY, 5);
         }},
        {"a flow operation on a subject outside the list acts on the character",
         [this] {
             cChara self, target;
             GiveFlows(self, {2, 2});
             GiveFlows(target, {2});
             // The target sits in slot 0 of self. Because subject 5 is outside the list, both of
             // self's ID 2 flows pause and the target's ID 2 flow stays running.
             self.SetTargetSlot(0, &target, 1);
             m_pScene->m_pCurChara = &self;
             // Current character and runner are set as during a flow step, and they are cleared at
             // the end of the rule so later rules see neither.
             m_pScene->m_pCurRunner = &self.m_vecRunner[0];
             // Pause the flows of ID 2 of subject 5.
             cEdCommand cmd = Command(CMD_FLOW_CONTROL, {2, 2, 2, 5});
             Run(ExecFlowOp, &self, cmd);
             EXPECT_EQ(self.m_vecRunner[0].bPaused, 1);
             EXPECT_EQ(self.m_vecRunner[1].bPaused, 1);
             EXPECT_EQ(target.m_vecRunner[0].bPaused, 0);
             m_pScene->m_pCurRunner = nullptr;
             m_pScene->m_pCurChara = nullptr;
         }},
        {"a status condition keeps the operand it computed in its constant",
         [] {
             cChara chara;
             g_PlayRecord.m_vecVar[2] = 42;
             // Both variables hold 42, so comparing variable 1 with variable 2 holds and the first
             // evaluation returns 1.
             g_PlayRecord.m_vecVar[1] = 42;
             cEdCond cond;
             cond.m_nKind = COND_STATUS;
             cond.m_nLeftType = 1;  // common variable 1
             cond.m_nIndex = 1;
             cond.m_nOperandType = OPERAND_VAR;  // common variable 2
             cond.m_nOperandIndex = 2;
             cond.m_nValue = 7;
             EXPECT_EQ(chara.EvalStatusCondition(cond), 1);
             EXPECT_EQ(cond.m_nValue, 42);
             cond.m_nOperandType = OPERAND_RANDOM;
             // A range from -5 to -5 can only draw -5. So 42 against -5 no longer holds, and -5 is
             // left in m_nValue.
             cond.m_nRandMin = cond.m_nRandMax = -5;
             EXPECT_EQ(chara.EvalStatusCondition(cond), 0);
             EXPECT_EQ(cond.m_nValue, -5);
         }},
        {"a sword is a unit of its part's count, range and life time",
         [this] {
             cEdSwordType blade;
             blade.m_vecPart.resize(1);
             blade.m_vecPart[0].m_nWidth = 20;
             blade.m_vecPart[0].m_nHeight = 10;
             g_Database.m_vecSwordType = {blade};
             cChara owner;
             owner.m_nControl = 1;
             cEdCommand cmd = Command(CMD_SWORD, {});
             cmd.m_pShot->m_nCount = 3;
             cmd.m_pShot->m_bLifeLimit = 1;
             cmd.m_pShot->m_nLifeTime = 5;
             Run(ExecSword, &owner, cmd);
             ASSERT_EQ(m_pScene->m_lstShot.size(), 1u);
             const cShot& sword = m_pScene->m_lstShot.front();
             // A count of 3 gives one sword with clone number 3, not three shots.
             EXPECT_EQ(sword.m_sCloneNo, 3);
             // 5 tenths at one logic step a frame.
             EXPECT_EQ(sword.m_nLifeCount, 30);
             // The owner is unlinked and the shot list emptied, so the next rule starts with no
             // shots.
             owner.UnlinkAll();
             m_pScene->m_lstShot.clear();
         }},
        {"an arranged parameter the formation or trajectory lacks keeps to its 0..0",
         [] {
             cChara chara;
             g_PlayRecord.m_vecVar[1] = 5;
             cEdCommand cmd = Command(CMD_SHOT, {});
             cmd.m_pShot->m_aFormationParam[1] = 9;  // 直進A has no second parameter
             cmd.m_pShot->m_aTrajectoryParam[0] = 9;  // 直進 has none
             // Both arrangements set their parameter from common variable 1, which holds 5. The
             // expectations show that the parameters the formation and trajectory lack become 0,
             // not 5 and not the 9 set above.
             ApplyArrange(cmd, {CMD_SHOT, 3, ARRANGEOP_SET, ARRANGEVAR_COMMON, 1}, &chara);
             ApplyArrange(cmd, {CMD_SHOT, 15, ARRANGEOP_SET, ARRANGEVAR_COMMON, 1}, &chara);
             EXPECT_EQ(cmd.m_pShot->m_aFormationParam[1], 0);
             EXPECT_EQ(cmd.m_pShot->m_aTrajectoryParam[0], 0);
         }},
    };
    for (const Rule& rule : rules) {
        SCOPED_TRACE(rule.szRule);
        rule.check();
    }
    // m_nCloses counts window closes across every rule, and none of the rules may close the
    // window.
    EXPECT_EQ(m_Window.m_nCloses, 0);
}

}  // namespace

// A flow that starts itself again, played at one logic step a frame: the
// hero waits half a second, counts in its variable 1, waits a tenth of a
// second and starts the flow again. Wherever the restart stands and however
// the flow was fired, the next step begins at the first command, so the
// count rises every 38 steps and nothing after the restart ever runs.
#include "play_harness.h"
#include "sample_flows.h"
#include "sample_game.h"
#include "support/test_env.h"

#include "actors/player_chara.h"
#include "data/command_kinds.h"
#include "data/stage_data.h"
#include "shell/game.h"
#include "stage/play_scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The ID by which the stage-start flow fires the counting flow once.
constexpr uint8_t COUNT_FLOW_ID = 9;

enum Placement { RESTART_LAST, RESTART_IN_MIDDLE, RESTART_TOGETHER };

cEdCommand Code(const char* szText)
{
    cEdCommand cmd = FlowCommand(CMD_RUN_CODE, 0, {});
    cmd.m_strText = szText;
    return cmd;
}

// The counting flow; with a command after the restart, that command counts
// in variable 2.
cEdFlow CountingFlow(Placement placement, int bAlways)
{
    cEdFlow flow;
    flow.m_nTrigger = bAlways ? TRIG_ALWAYS : TRIG_NONE;
    flow.m_nId = COUNT_FLOW_ID;
    // フローの操作 "開始" "このフロー".
    cEdCommand restart = FlowCommand(CMD_FLOW_CONTROL, 0, {0, 0, 0, 0});
    restart.m_bTogether = placement == RESTART_TOGETHER ? 1 : 0;
    flow.m_vecCommand = {FlowCommand(CMD_WAIT, 5, {}), Code("v1 = v1 + 1"), FlowCommand(CMD_WAIT, 1, {}), restart};
    if (placement != RESTART_LAST) flow.m_vecCommand.push_back(Code("v2 = v2 + 1"));
    return flow;
}

// Fires the counting flow once, before the stage starts: フローの操作
// "開始" "指定IDのフロー", run at once with the stage's set-up.
cEdFlow FireOnceFlow()
{
    cEdFlow flow;
    flow.m_nTrigger = TRIG_BEFORE_STAGE_START;
    cEdCommand start = FlowCommand(CMD_FLOW_CONTROL, 0, {0, 2, COUNT_FLOW_ID, 0});
    start.m_bTogether = 1;
    flow.m_vecCommand = {start};
    return flow;
}

const cFlowRunner* CountingRunner(const cPlayerChara& hero)
{
    for (const cFlowRunner& r : hero.m_vecRunner)
        if (r.pFlow && r.pFlow->m_nId == COUNT_FLOW_ID) return &r;
    return nullptr;
}

TEST(FlowRestartPlay, ARestartBeginsTheFlowAgainAtItsFirstCommand)
{
    testenv::cTempDir dir;
    std::string strError;
    ASSERT_EQ(GenerateSampleGame(dir.Path() / "game", strError), 1) << strError;
    playharness::cPlayHarness harness;
    ASSERT_TRUE(harness.Open(dir.Path() / "game", strError)) << strError;

    struct Case {
        const char* name;
        Placement placement;
        int bAlways;
    };
    const Case cases[] = {
        {"last, fired once", RESTART_LAST, 0},
        {"last, always", RESTART_LAST, 1},
        {"in the middle, fired once", RESTART_IN_MIDDLE, 0},
        {"in the middle, always", RESTART_IN_MIDDLE, 1},
        {"run together with the next, fired once", RESTART_TOGETHER, 0},
        {"run together with the next, always", RESTART_TOGETHER, 1},
    };
    // Half a second is 30 steps, a tenth 6; the count and the restart take
    // a step each: the count runs in step 31 and then every 38 steps.
    const std::vector<int> vecRises = {31, 69, 107};
    constexpr int LAST_STEP = 144;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        std::vector<const char*> vecRow(13, "....................");
        vecRow[11] = ".....H..............";
        vecRow.push_back("####################");
        vecRow.push_back("%%%%%%%%%%%%%%%%%%%%");
        const auto edit = [&k](cEdStage& stage) {
            stage.SetJudgeLevel(1);
            for (cEdChara& chara : stage.m_vecChara) {
                if (chara.m_nControl != CONTROL_PLAYER) continue;
                std::fill(chara.m_vecInherit.begin(), chara.m_vecInherit.end(), 0);
                chara.m_vecFlow.push_back(CountingFlow(k.placement, k.bAlways));
                if (!k.bAlways) chara.m_vecFlow.push_back(FireOnceFlow());
            }
        };
        g_Game.DeleteScenes();
        ASSERT_TRUE(harness.EnterLayout(vecRow, strError, edit)) << strError;
        for (int i = 0; i < 300 && !(g_pPlayScene && g_pPlayScene->m_nState == PLAYSTATE_PLAY); ++i) harness.Frame({});
        ASSERT_TRUE(g_pPlayScene && g_pPlayScene->m_nState == PLAYSTATE_PLAY);
        ASSERT_EQ(g_Stage.m_nLogicSteps, 1);
        ASSERT_FALSE(g_Players.empty());
        std::vector<int> vecSeen;
        int nCount = 0;
        // The first step after which the flow was not running, or stood at
        // a command that had finished.
        int nStoppedAt = 0, nAtFinishedAt = 0;
        while (g_pPlayScene->m_nStepTotal < LAST_STEP && g_pPlayScene->m_nState == PLAYSTATE_PLAY) {
            harness.Frame({});
            const int nStep = g_pPlayScene->m_nStepTotal;
            const cPlayerChara& hero = g_Players.front();
            if (hero.m_vecVar[1] != nCount) {
                nCount = hero.m_vecVar[1];
                vecSeen.push_back(nStep);
            }
            const cFlowRunner* pRunner = CountingRunner(hero);
            ASSERT_NE(pRunner, nullptr);
            if (!pRunner->bRunning && !nStoppedAt) nStoppedAt = nStep;
            if (pRunner->bRunning && pRunner->vecInst[static_cast<size_t>(pRunner->nCmdIndex)].bDone && !nAtFinishedAt)
                nAtFinishedAt = nStep;
        }
        EXPECT_EQ(g_pPlayScene->m_nStepTotal, LAST_STEP);
        EXPECT_EQ(vecSeen, vecRises);
        EXPECT_EQ(nStoppedAt, 0) << "the flow stopped";
        EXPECT_EQ(nAtFinishedAt, 0) << "the flow stood at a finished command";
        EXPECT_EQ(g_Players.front().m_vecVar[2], 0) << "a command after the restart ran";
    }
    EXPECT_EQ(harness.Closes(), 0);
}

}  // namespace

// Flows that start themselves again, played through the real frames.
#include "play_fixture.h"
#include "sample_flows.h"

#include "actors/player_chara.h"
#include "data/command_kinds.h"
#include "data/stage_data.h"
#include "shell/game.h"
#include "stage/play_scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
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

using FlowRestartPlay = playtest::cPlayFixture;

// Played at one logic step a frame: the hero waits half a second, counts in
// its variable 1, waits a tenth of a second and starts the flow again.
// Wherever the restart stands and however the flow was fired, the next step
// begins at the first command, so the count rises every 38 steps and
// nothing after the restart ever runs.
TEST_F(FlowRestartPlay, ARestartBeginsTheFlowAgainAtItsFirstCommand)
{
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
        ASSERT_NO_FATAL_FAILURE(EnterWithHeroFlows(1, [&k](std::vector<cEdFlow>& flows) {
            flows.push_back(CountingFlow(k.placement, k.bAlways));
            if (!k.bAlways) flows.push_back(FireOnceFlow());
        }));
        std::vector<int> vecSeen;
        int nCount = 0;
        // The first step after which the flow was not running, or stood at
        // a command that had finished.
        int nStoppedAt = 0, nAtFinishedAt = 0;
        while (g_pPlayScene->m_nStepTotal < LAST_STEP && g_pPlayScene->m_nState == PLAYSTATE_PLAY) {
            m_Harness.Frame({});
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
    EXPECT_EQ(m_Harness.Closes(), 0);
}

// A patrol loop and a counter share group 3, both always-flows; the loop,
// started before the stage, waits half a second, counts in variable 2 and
// starts itself again. While it loops, the counter (one command counting in
// variable 1 at every logic step for a long time) never starts, however the
// loop restarts itself and however many logic steps a frame runs. When
// another flow ends the loop with "終了", the counter starts in the very
// next logic step.
TEST_F(FlowRestartPlay, ALoopingFlowKeepsItsGroupUntilItStops)
{
    constexpr uint8_t LOOP_ID = 9;
    constexpr uint8_t GROUP = 3;
    // The flow that ends the loop waits this many tenths of a second first.
    constexpr int16_t END_AFTER_TENTHS = 7;
    struct Case {
        const char* name;
        // フローの操作 "開始" of the loop: "このフロー" or "指定IDのフロー".
        int bById;
        int nJudgeLevel;
        int bEnded;
        // Rounds of the loop in 120 frames: it counts in its step 30 x L + 1
        // and then every 30 x L + 2 steps (L logic steps a frame).
        int nLoopCount;
    };
    const Case cases[] = {
        {"this flow, level 1", 0, 1, 0, 3},
        {"by its ID, level 1", 1, 1, 0, 3},
        {"this flow, level 10", 0, 10, 0, 3},
        {"by its ID, level 10", 1, 10, 0, 3},
        {"ended by another flow, level 1", 0, 1, 1, 1},
        {"ended by another flow, level 10", 0, 10, 1, 1},
    };
    constexpr int FRAMES = 120;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        ASSERT_NO_FATAL_FAILURE(EnterWithHeroFlows(k.nJudgeLevel, [&k](std::vector<cEdFlow>& flows) {
            cEdFlow counter;
            counter.m_nTrigger = TRIG_ALWAYS;
            counter.m_nGroup = GROUP;
            counter.m_vecCommand = {Code("v1 = v1 + 1")};
            counter.m_vecCommand[0].m_nTime = 1000;
            cEdFlow loop;
            loop.m_nTrigger = TRIG_ALWAYS;
            loop.m_nGroup = GROUP;
            loop.m_nId = LOOP_ID;
            loop.m_vecCommand = {FlowCommand(CMD_WAIT, 5, {}), Code("v2 = v2 + 1"),
                                 k.bById ? FlowCommand(CMD_FLOW_CONTROL, 0, {0, 2, LOOP_ID, 0})
                                         : FlowCommand(CMD_FLOW_CONTROL, 0, {0, 0, 0, 0})};
            cEdFlow start;
            start.m_nTrigger = TRIG_BEFORE_STAGE_START;
            start.m_vecCommand = {FlowCommand(CMD_FLOW_CONTROL, 0, {0, 2, LOOP_ID, 0})};
            start.m_vecCommand[0].m_bTogether = 1;
            // フローの操作 "終了" "指定IDのフロー", then a long wait.
            cEdFlow end;
            end.m_nTrigger = TRIG_ALWAYS;
            end.m_vecCommand = {FlowCommand(CMD_WAIT, END_AFTER_TENTHS, {}),
                                FlowCommand(CMD_FLOW_CONTROL, 0, {1, 2, LOOP_ID, 0}), FlowCommand(CMD_WAIT, 1000, {})};
            // The counter stands first: once the group is free it wins.
            flows.push_back(counter);
            flows.push_back(loop);
            flows.push_back(start);
            if (k.bEnded) flows.push_back(end);
        }));
        // The ending flow runs from the first step: its wait fills the steps
        // up to 6 x L per tenth, "終了" runs in the next one, and the counter
        // starts in the step after that. At ten steps a frame the loop last
        // started itself in step 302, a frame before the end's step 421, so
        // no flow of the group has started in the end's frame.
        const int nCounterStart = k.bEnded ? END_AFTER_TENTHS * 6 * k.nJudgeLevel + 2 : 0;
        int nCountedFrom = 0;
        for (int f = 0; f < FRAMES && g_pPlayScene->m_nState == PLAYSTATE_PLAY; ++f) {
            m_Harness.Frame({});
            const int nStep = g_pPlayScene->m_nStepTotal;
            const int nCount = g_Players.front().m_vecVar[1];
            if (nCount == 0) continue;
            // The counter counts once in each step it runs.
            if (!nCountedFrom) nCountedFrom = nStep - nCount + 1;
            ASSERT_EQ(nCount, nStep - nCountedFrom + 1) << "frame " << f + 1;
        }
        EXPECT_EQ(g_pPlayScene->m_nStepTotal, FRAMES * k.nJudgeLevel);
        EXPECT_EQ(nCountedFrom, nCounterStart);
        EXPECT_EQ(g_Players.front().m_vecVar[2], k.nLoopCount);
    }
    EXPECT_EQ(m_Harness.Closes(), 0);
}

}  // namespace

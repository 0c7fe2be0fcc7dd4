// Animations that lead into their commands, played: the hero's 常時 flow
// waits, then runs a command with an animation whose wind-up steps come
// before its held step. However long the wind-up and however little of it
// the flow leaves room for, the held cell is the picture on screen when the
// command's first step runs. A wind-up the flow has no room for is passed
// over frame by frame, through as many steps as it covers; an animation
// without a held step only has its first step cut short. Under the flow
// operations, a flow that another starts shows its held cell whichever of
// the two stands first, and a flow stopped for good keeps no animation.
#include "game_files.h"
#include "play_fixture.h"
#include "sample_flows.h"

#include "actors/player_chara.h"
#include "data/command_kinds.h"
#include "data/database.h"
#include "data/path_table.h"
#include "data/stage_data.h"
#include "shell/game.h"
#include "stage/play_scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Cells of the animations: wind-up step k shows WINDUP_CELL + k, the held
// step HELD_CELL.
constexpr int WINDUP_CELL = 11;
constexpr int HELD_CELL = 15;

struct LeadInCase {
    const char* name;
    int nJudgeLevel;
    // The wind-up steps before the held step, in tenths of a second.
    std::vector<int> vecWindUp;
    int bHeld;
    // The wait before the command, in tenths; 0 makes it the flow's first.
    int nWaitTenths;
};

cEdAnime WindUpAnime(const LeadInCase& c)
{
    cEdAnime anime;
    anime.Reset();
    anime.m_strName = c.name;
    anime.m_vecFrame.clear();
    for (size_t k = 0; k < c.vecWindUp.size(); ++k) {
        cEdAnimeFrame frame;
        frame.m_nCell = WINDUP_CELL + static_cast<int>(k);
        frame.m_nDuration = c.vecWindUp[k];
        anime.m_vecFrame.push_back(frame);
    }
    if (c.bHeld) {
        cEdAnimeFrame held;
        held.m_nCell = HELD_CELL;
        held.m_nDuration = 1;
        held.m_bUninterruptible = 1;
        anime.m_vecFrame.push_back(held);
    }
    return anime;
}

// [wait,] then a code command that marks its start in variable 1 and runs
// for a fifth of a second with the animation.
cEdFlow LeadInFlow(int nAnime, int nWaitTenths)
{
    cEdFlow flow;
    flow.m_nTrigger = TRIG_ALWAYS;
    cEdCommand mark = FlowCommand(CMD_RUN_CODE, 2, {});
    mark.m_strText = "v1 = 1";
    mark.m_nAnime = static_cast<int16_t>(nAnime);
    if (nWaitTenths) flow.m_vecCommand.push_back(FlowCommand(CMD_WAIT, static_cast<int16_t>(nWaitTenths), {}));
    flow.m_vecCommand.push_back(mark);
    return flow;
}

// The sample game with the hero standing on a floor.
class LeadInPlay : public playtest::cPlayFixture {
protected:
    // The cases' animations join the game's own, and the database is read
    // again as start-up reads it; the number of the first.
    int AddAnimes(const std::vector<LeadInCase>& cases)
    {
        std::vector<cEdAnime> vecAnime = g_Database.m_vecAnime;
        const int nFirst = static_cast<int>(vecAnime.size());
        for (const LeadInCase& c : cases) vecAnime.push_back(WindUpAnime(c));
        SaveListFile(vecAnime, g_PathTable[PATH_ANIME]);
        EXPECT_EQ(g_Database.LoadFiles(), 1);
        BuildDatabaseTables();
        return nFirst;
    }

    // Plays the case's flow on the hero from the first frame of play: for
    // each of nFrames frames, whether the command has had its first step,
    // and the cell the hero is drawn with.
    void Play(const LeadInCase& c, int nAnime, int nFrames, std::vector<int>& vecCommand, std::vector<int>& vecCell)
    {
        const auto add = [&c, nAnime](std::vector<cEdFlow>& flows) {
            flows.push_back(LeadInFlow(nAnime, c.nWaitTenths));
        };
        ASSERT_NO_FATAL_FAILURE(EnterWithHeroFlows(c.nJudgeLevel, add));
        for (int k = 0; k < nFrames; ++k) {
            m_Harness.Frame({});
            cPlayerChara& hero = g_Players.front();
            vecCommand.push_back(hero.m_vecVar[1]);
            // Frozen, the choice of picture moves nothing on.
            vecCell.push_back(hero.UpdateAttachedEffects(1));
        }
    }
};

// The first frame whose value is v; -1 when none is.
int FirstAt(const std::vector<int>& vec, int v)
{
    const auto it = std::find(vec.begin(), vec.end(), v);
    return it == vec.end() ? -1 : static_cast<int>(it - vec.begin());
}

TEST_F(LeadInPlay, TheHeldCellIsOnScreenWhenTheCommandStarts)
{
    // A tenth of a second is 6 frames. A command after a wait of w tenths
    // starts 6w frames into the flow; an animation whose wind-up is longer
    // than that passes over the frames it has no room for at its start.
    const std::vector<LeadInCase> cases = {
        {"one step, first command: all of it passed over", 1, {2}, 1, 0},
        {"one step, passed over into its middle", 1, {3}, 1, 1},
        {"two steps, first command: both passed over", 1, {1, 3}, 1, 0},
        {"two steps, passed over to the end of the first", 1, {2, 1}, 1, 1},
        {"three steps, first command: all passed over", 1, {1, 2, 1}, 1, 0},
        {"three steps, passed over into the middle of the second", 1, {1, 2, 1}, 1, 2},
        {"three steps, passed over into the middle of the third", 1, {2, 1, 3}, 1, 1},
        {"three steps at two logic steps a frame, into the second", 2, {1, 2, 1}, 1, 2},
        {"two steps with room for all of them", 1, {1, 1}, 1, 3},
    };
    const int nFirst = AddAnimes(cases);
    for (size_t i = 0; i < cases.size(); ++i) {
        const LeadInCase& c = cases[i];
        SCOPED_TRACE(c.name);
        std::vector<int> vecCommand, vecCell;
        Play(c, nFirst + static_cast<int>(i), 60, vecCommand, vecCell);
        const int nCommandAt = FirstAt(vecCommand, 1);
        ASSERT_EQ(nCommandAt, 6 * c.nWaitTenths);
        // The frame drawn before a step is the one on screen while it runs;
        // a command the flow starts with shows the held cell in its own
        // frame, the first the animation is drawn in.
        EXPECT_EQ(FirstAt(vecCell, HELD_CELL), c.nWaitTenths ? nCommandAt - 1 : nCommandAt);
    }
    EXPECT_EQ(m_Harness.Closes(), 0);
}

TEST_F(LeadInPlay, WithoutAHeldStepOnlyTheFirstStepIsCutShort)
{
    // Without a held step the whole animation leads in. On the flow's first
    // command the frames it has no room for go to its first step's counter:
    // that step is left on the first draw, and the second is on screen for
    // the 12 frames of the command, whose flow then takes its animation away.
    const LeadInCase c = {"three steps, no held step", 1, {1, 2, 1}, 0, 0};
    const int nAnime = AddAnimes({c});
    std::vector<int> vecCommand, vecCell;
    Play(c, nAnime, 60, vecCommand, vecCell);
    EXPECT_EQ(FirstAt(vecCommand, 1), 0);
    EXPECT_EQ(FirstAt(vecCell, WINDUP_CELL), -1);
    for (int k = 0; k < 12; ++k) EXPECT_EQ(vecCell[static_cast<size_t>(k)], WINDUP_CELL + 1) << "frame " << k;
    EXPECT_EQ(m_Harness.Closes(), 0);
}

// The flow operations around a flow whose first command has an animation
// with a held step: the hero's animated flow (ID ANIMATED_FLOW_ID) counts
// the runs of that command in variable 1; the operating flows, 常時 flows,
// end with a long wait so that they run once.
constexpr uint8_t ANIMATED_FLOW_ID = 5;
// フローの操作: 0 "開始", 5 "永久停止"; scope 0 "このフロー", 2 "指定IDのフロー".
constexpr int32_t FLOWOP_START = 0;
constexpr int32_t FLOWOP_STOP_FOR_GOOD = 5;
constexpr int32_t SCOPE_THIS_FLOW = 0;
constexpr int32_t SCOPE_BY_ID = 2;

cEdCommand LongWait()
{ return FlowCommand(CMD_WAIT, 1000, {}); }

cEdCommand FlowOp(int32_t nOp, int32_t nScope)
{ return FlowCommand(CMD_FLOW_CONTROL, 0, {nOp, nScope, ANIMATED_FLOW_ID, 0}); }

// [before...,] the animated command, lasting a fifth of a second, with a
// command run together with it that counts its runs; then [after...] (a
// long wait unless given).
cEdFlow AnimatedFlow(int nAnime, uint8_t nTrigger, std::vector<cEdCommand> vecBefore = {},
                     std::vector<cEdCommand> vecAfter = {LongWait()})
{
    cEdFlow flow;
    flow.m_nTrigger = nTrigger;
    flow.m_nId = ANIMATED_FLOW_ID;
    cEdCommand count = FlowCommand(CMD_RUN_CODE, 0, {});
    count.m_strText = "v1 = v1 + 1";
    count.m_bTogether = 1;
    cEdCommand animated = FlowCommand(CMD_RUN_CODE, 2, {});
    animated.m_strText = "v2 = 1";
    animated.m_nAnime = static_cast<int16_t>(nAnime);
    flow.m_vecCommand = std::move(vecBefore);
    flow.m_vecCommand.push_back(count);
    flow.m_vecCommand.push_back(animated);
    for (cEdCommand& cmd : vecAfter) flow.m_vecCommand.push_back(cmd);
    return flow;
}

cEdFlow OperatingFlow(std::vector<cEdCommand> vecCmd)
{
    cEdFlow flow;
    flow.m_nTrigger = TRIG_ALWAYS;
    flow.m_vecCommand = std::move(vecCmd);
    flow.m_vecCommand.push_back(LongWait());
    return flow;
}

// The attached animations of the flow whose key is nKey.
int FlowAnimes(const cChara& chara, int nKey)
{
    return static_cast<int>(std::count_if(chara.m_listAttached.begin(), chara.m_listAttached.end(),
                                          [nKey](const cAttachedEffect& e) { return e.nKey == nKey; }));
}

TEST_F(LeadInPlay, FlowOperationsLeaveNoAnimationOfAFlowStoppedForGoodAndShowAStartedFlowsHeldCell)
{
    // A wind-up of a tenth of a second (6 frames) before the held step; at
    // one logic step a frame, frame k of play runs logic step k + 1.
    const LeadInCase anime = {"one step before the held one", 1, {1}, 1, 0};
    const int nAnime = AddAnimes({anime});
    struct Case {
        const char* name;
        // The hero's flows after its own, in list order.
        std::vector<cEdFlow> vecFlow;
        // 0: the flow is stopped for good and none of its animation is left;
        // else the run of its animated command whose first step comes in
        // frame nFrame and shows the held cell while the command runs.
        int nRun;
        int nFrame;
    };
    const std::vector<Case> cases = {
        // Both start in the first step; the stop comes before the animated
        // flow's first step, and a flow stopped for good never steps.
        {"stopped for good by an earlier flow in their first step",
         {OperatingFlow({FlowOp(FLOWOP_STOP_FOR_GOOD, SCOPE_BY_ID)}), AnimatedFlow(nAnime, TRIG_ALWAYS)},
         0,
         0},
        // The animated command starts 12 steps into its flow, so its 6-step
        // wind-up starts at the flow's frame 6: the very step in which the
        // earlier flow stops it, after a wait of 6 steps.
        {"stopped for good on a lead-in's start step",
         {OperatingFlow({FlowCommand(CMD_WAIT, 1, {}), FlowOp(FLOWOP_STOP_FOR_GOOD, SCOPE_BY_ID)}),
          AnimatedFlow(nAnime, TRIG_ALWAYS, {FlowCommand(CMD_WAIT, 2, {})})},
         0,
         0},
        // 開始 runs it again, but a flow stopped for good is never stepped.
        {"stopped for good, then 開始",
         {OperatingFlow({FlowOp(FLOWOP_STOP_FOR_GOOD, SCOPE_BY_ID), FlowOp(FLOWOP_START, SCOPE_BY_ID)}),
          AnimatedFlow(nAnime, TRIG_NONE)},
         0,
         0},
        // Started in the walk of the first step, it steps in that walk.
        {"started by 開始 from an earlier flow",
         {OperatingFlow({FlowOp(FLOWOP_START, SCOPE_BY_ID)}), AnimatedFlow(nAnime, TRIG_NONE)},
         1,
         0},
        // Started again in the walk of step 7, it steps in that walk.
        {"started again by 開始 from an earlier flow while it runs",
         {OperatingFlow({FlowCommand(CMD_WAIT, 1, {}), FlowOp(FLOWOP_START, SCOPE_BY_ID)}),
          AnimatedFlow(nAnime, TRIG_ALWAYS)},
         2,
         6},
        // Started after its place in the walk, it first steps in the next.
        {"started by 開始 from a later flow (guard)",
         {AnimatedFlow(nAnime, TRIG_NONE), OperatingFlow({FlowOp(FLOWOP_START, SCOPE_BY_ID)})},
         1,
         1},
        {"started by a trigger (guard)", {AnimatedFlow(nAnime, TRIG_ALWAYS)}, 1, 0},
        // The command (12 steps) and a wait (6) run, the restart in step 19;
        // the flow begins again in step 20.
        {"started again by itself (guard)",
         {AnimatedFlow(nAnime, TRIG_ALWAYS, {}, {FlowCommand(CMD_WAIT, 1, {}), FlowOp(FLOWOP_START, SCOPE_THIS_FLOW)})},
         2,
         19},
    };
    // The command lasts a fifth of a second.
    constexpr int COMMAND_FRAMES = 12;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        ASSERT_NO_FATAL_FAILURE(EnterWithHeroFlows(1, [&k](std::vector<cEdFlow>& flows) {
            for (const cEdFlow& flow : k.vecFlow) flows.push_back(flow);
        }));
        int nKey = -1;
        for (const cFlowRunner& r : g_Players.front().m_vecRunner)
            if (r.pFlow && r.pFlow->m_nId == ANIMATED_FLOW_ID) nKey = r.nKey;
        ASSERT_NE(nKey, -1);
        // Per frame: the runs of the command so far, the cell the hero is
        // drawn with, its base cell, and the animations of the flow.
        std::vector<int> vecRuns, vecCell, vecBase, vecEntries;
        for (int f = 0; f < 60; ++f) {
            m_Harness.Frame({});
            cPlayerChara& hero = g_Players.front();
            vecRuns.push_back(hero.m_vecVar[1]);
            vecCell.push_back(hero.UpdateAttachedEffects(1));
            vecBase.push_back(hero.m_AnimSeq.GetValue());
            vecEntries.push_back(FlowAnimes(hero, nKey));
        }
        if (!k.nRun) {
            // Stopped for good, the flow's animations went with the stop
            // and none is made again: the hero is drawn with its own cell.
            EXPECT_EQ(FirstAt(vecRuns, 1), -1);
            for (size_t f = 0; f < vecCell.size(); ++f) {
                EXPECT_EQ(vecEntries[f], 0) << "frame " << f;
                EXPECT_EQ(vecCell[f], vecBase[f]) << "frame " << f;
            }
            continue;
        }
        // The held step is reached when the command starts, and the flow's
        // one lead-in makes one animation, however the flow was started.
        ASSERT_EQ(FirstAt(vecRuns, k.nRun), k.nFrame);
        for (int f = k.nFrame; f < k.nFrame + COMMAND_FRAMES; ++f) {
            EXPECT_EQ(vecCell[static_cast<size_t>(f)], HELD_CELL) << "frame " << f;
            EXPECT_EQ(vecEntries[static_cast<size_t>(f)], 1) << "frame " << f;
        }
    }
    EXPECT_EQ(m_Harness.Closes(), 0);
}

}  // namespace

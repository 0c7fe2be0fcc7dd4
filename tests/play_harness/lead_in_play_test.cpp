// Animations that lead into their commands, played: the hero's 常時 flow
// waits, then runs a command with an animation whose wind-up steps come
// before its held step. However long the wind-up and however little of it
// the flow leaves room for, the held cell is the picture on screen when the
// command's first step runs. A wind-up the flow has no room for is passed
// over frame by frame, through as many steps as it covers; an animation
// without a held step only has its first step cut short.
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

}  // namespace

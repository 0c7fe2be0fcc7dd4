// Starting a run: a new story and free play of a stage file.
#include "frontend_fixture.h"

#include "data/stage_data.h"
#include "data/world_map.h"
#include "frontend/run_start.h"

namespace {

// Each test starts with a new report log, a default system record, free-stage start cleared and a
// play record dirtied mid-run. Every reset that the tests expect therefore has a non-default value
// to overwrite.
class RunStart : public ::testing::Test {
protected:
    void SetUp() override
    {
        // ASSERT inside SetUp ends the test at once when the report log cannot be created, before
        // any game code writes to it.
        ASSERT_EQ(CreateReportLog("Report_Game.txt"), 1);
        g_System = cEdSystem();
        g_FreeStageStart = 0;
        Dirty();
    }
    // g_FreeStageStart is a global that one free-play case sets to 1. Clearing it here keeps that
    // case from changing the lives seen by later tests.
    void TearDown() override { g_FreeStageStart = 0; }

    // A run in the middle of play.
    static void Dirty()
    {
        // Each value set below is one that ExpectFreshRun checks for its reset: score 900 must
        // return to 0, save slot 8 to -1, auto-save 1 to 0, and rank name "xyz" to "aaa".
        g_PlayRecord = cPlayRecord();
        g_PlayRecord.m_nScore = 900;
        g_PlayRecord.m_vecVar[10] = 5;
        g_PlayRecord.m_vecWorldClear[3] = 1;
        g_PlayRecord.m_vecStageResult.resize(2);
        g_PlayRecord.m_vecWorldResult.resize(4);
        g_PlayRecord.m_nUnlockedWorlds = 4;
        g_PlayRecord.m_nSaveSlot = 8;
        g_PlayRecord.m_bAutoSave = 1;
        g_PlayRecord.m_strRankName = "xyz";
        g_PlayRecord.m_nMapX = g_PlayRecord.m_nMapY = 1;
    }

    // These are the fields a started run must hold in every mode. All game variables are cleared,
    // world-clear flag 0 is set while flag 3 is cleared, there is exactly one carry-over entry,
    // both result lists are empty, and one world is unlocked.
    static void ExpectFreshRun()
    {
        EXPECT_EQ(g_PlayRecord.m_nScore, 0);
        EXPECT_EQ(g_PlayRecord.m_vecVar.size(), static_cast<size_t>(GAME_VARS));
        EXPECT_EQ(g_PlayRecord.m_vecVar[10], 0);
        // ASSERT, not EXPECT, because the two checks after it index into the vector.
        ASSERT_EQ(g_PlayRecord.m_vecWorldClear.size(), static_cast<size_t>(WORLD_CLEAR_FLAGS));
        EXPECT_EQ(g_PlayRecord.m_vecWorldClear[0], 1);
        EXPECT_EQ(g_PlayRecord.m_vecWorldClear[3], 0);
        EXPECT_EQ(g_PlayRecord.m_vecCarryFlag, std::vector<int32_t>(CARRY_FLAGS, 0));
        EXPECT_EQ(g_PlayRecord.m_vecCarryOver.size(), 1u);
        EXPECT_TRUE(g_PlayRecord.m_vecStageResult.empty());
        EXPECT_TRUE(g_PlayRecord.m_vecWorldResult.empty());
        EXPECT_EQ(g_PlayRecord.m_nUnlockedWorlds, 1);
        EXPECT_EQ(g_PlayRecord.m_nSaveSlot, -1);
        EXPECT_EQ(g_PlayRecord.m_bAutoSave, 0);
        EXPECT_EQ(g_PlayRecord.m_strRankName, "aaa");
    }

    testenv::cTempDir m_Dir;
    testenv::cFakeWindow m_Fake;
};

// Each row gives the no-limit flag, the starting lives and the free-stage-start flag, then the
// expected m_nLivesStart and m_nLives.
struct LivesCase {
    int bNoLimit, nStartLives, bFreeStageStart;
    int nWantStart, nWantLives;
};

}  // namespace

TEST_F(RunStart, NewStoryStartsAtTheMapStartWithTheStoryLives)
{
    // The life in play is taken from the start count: 5 leaves 4 and 1 leaves 0. The no-limit flag
    // turns both values into LIVES_UNLIMITED whatever the count.
    const LivesCase cases[] = {
        {0, 5, 0, 5, 4},
        {0, 1, 0, 1, 0},
        {1, 5, 0, LIVES_UNLIMITED, LIVES_UNLIMITED},
    };
    for (const LivesCase& c : cases) {
        // The trace tag packs the case into one number, for example 15 for no limit with 5 lives.
        SCOPED_TRACE(c.bNoLimit * 10 + c.nStartLives);
        Dirty();
        g_System.m_vecNoLivesLimit[MODE_STORY] = c.bNoLimit;
        g_System.m_vecStartLives[MODE_STORY] = c.nStartLives;
        // Free-mode lives of 77 would show up if the story start read the wrong mode's entry.
        g_System.m_vecStartLives[MODE_FREE] = 77;
        // StartStoryGame's return value is checked to equal the lives left.
        EXPECT_EQ(StartStoryGame(), c.nWantLives);
        ExpectFreshRun();
        EXPECT_EQ(g_PlayRecord.m_nLivesStart, c.nWantStart);
        EXPECT_EQ(g_PlayRecord.m_nLives, c.nWantLives);
        EXPECT_EQ(g_PlayRecord.m_nMapX, g_WorldMap.m_nStartX);
        EXPECT_EQ(g_PlayRecord.m_nMapY, g_WorldMap.m_nStartY);
        EXPECT_EQ(g_PlayRecord.GetMapStage(), nullptr);
    }
}

TEST_F(RunStart, StageFileStartsFreePlayWithTheFreeLives)
{
    m_Dir.WriteFile("data/stg4/free.stg4_844", fetest::PlayableStage());
    const LivesCase cases[] = {
        {0, 3, 0, 3, 2},
        {1, 3, 0, LIVES_UNLIMITED, LIVES_UNLIMITED},
        {0, 3, 1, LIVES_UNLIMITED, LIVES_UNLIMITED},  // a stage named at start never runs out
    };
    // A record given the same path through SetStageFile yields the expected stored file name and
    // key. The checks then compare with that conversion rather than a spelled-out string.
    cPlayRecord named;
    named.SetStageFile("data\\stg4\\free.stg4_844", 0, 0, 0);
    for (const LivesCase& c : cases) {
        SCOPED_TRACE(c.bNoLimit * 100 + c.nStartLives * 10 + c.bFreeStageStart);
        Dirty();
        g_System.m_vecNoLivesLimit[MODE_FREE] = c.bNoLimit;
        g_System.m_vecStartLives[MODE_FREE] = c.nStartLives;
        g_System.m_vecStartLives[MODE_STORY] = 9;
        g_FreeStageStart = c.bFreeStageStart;
        // 1 means the stage file was read and free play was set up.
        ASSERT_EQ(StartStageFile("data\\stg4\\free.stg4_844", 0), 1);
        ExpectFreshRun();
        EXPECT_EQ(g_PlayRecord.m_nLivesStart, c.nWantStart);
        EXPECT_EQ(g_PlayRecord.m_nLives, c.nWantLives);
        EXPECT_EQ(g_PlayRecord.m_nWorld, 1);
        EXPECT_EQ(g_PlayRecord.m_nStageNo, 1);
        EXPECT_EQ(g_PlayRecord.m_strStageFile, named.m_strStageFile);
        EXPECT_EQ(g_PlayRecord.m_strStageKey, named.m_strStageKey);
        // Width 20 and the name "hero" come from fetest::PlayableStage, so they show that the
        // stage was loaded into the globals.
        EXPECT_EQ(g_StageInfo.m_nWidth, 20);
        EXPECT_EQ(g_PlayerChara.m_strName, "hero");
    }
}

TEST_F(RunStart, StageNamedAtStartTakesItsNewestNumberedFile)
{
    m_Dir.WriteFile("data/stg4/series.stg4_001", fetest::PlayableStage());
    m_Dir.WriteFile("data/stg4/series.stg4_002", fetest::PlayableStage());
    // The path has no number and the second argument is 1. Of _001 and _002, the _002 file is the
    // one loaded.
    ASSERT_EQ(StartStageFile("data\\stg4\\series.stg4", 1), 1);
    EXPECT_EQ(g_Stage.m_strFileName, "data\\stg4\\series.stg4_002");
}

TEST_F(RunStart, AStageThatCannotBeLoadedStillResetsTheRun)
{
    m_Dir.WriteFile("data/stg4/bad.stg4_844", "not a stage");
    // One file holds text that is not a stage and the other does not exist. Both must return 0 and
    // still reset the run.
    for (const char* szPath : {"data\\stg4\\bad.stg4_844", "data\\stg4\\missing.stg4_844"}) {
        SCOPED_TRACE(szPath);
        Dirty();
        g_PlayRecord.m_nWorld = 3;
        g_PlayRecord.m_nStageNo = 4;
        EXPECT_EQ(StartStageFile(szPath, 0), 0);
        ExpectFreshRun();
        // Nothing of free play is set for a stage that was not read.
        EXPECT_EQ(g_PlayRecord.m_nWorld, cPlayRecord().m_nWorld);
        EXPECT_EQ(g_PlayRecord.m_nStageNo, cPlayRecord().m_nStageNo);
        EXPECT_EQ(g_PlayRecord.m_strStageFile, "");
    }
    // A failed load leaves at least one message box on the fake window.
    EXPECT_FALSE(m_Fake.m_vecBoxes.empty());
}

// Where a cleared stage leads: the next file of a series, and the booking of
// the clear by the kind of play.
#include "actors/player_chara.h"
#include "core/report_log.h"
#include "data/game_modes.h"
#include "data/path_table.h"
#include "data/play_record.h"
#include "data/ranking.h"
#include "data/stage_data.h"
#include "data/system_record.h"
#include "data/world_map.h"
#include "recording_scene.h"
#include "shell/game.h"
#include "shell/shell_state.h"
#include "stage/play_end.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace {

using stagetest::cRecordingScene;

class StageEnd : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_Stage = cEdStage();
        g_System = cEdSystem();
        g_System.SetDefaults();
        g_System.m_nChallengeWorlds = 3;
        g_PlayRecord = cPlayRecord();
        g_FreeStageStart = 0;
        m_Dir.WriteFile("data/stg4/abc-2.stg4_844", "x");
        m_Dir.WriteFile("data/stg4/abc-3.stg4_700", "x");
        m_Dir.WriteFile("data/stg4/abc-3.stg4_844", "x");
        m_Dir.WriteFile("data/stg4/Next.stg4_844", "x");
        std::filesystem::create_directories("user_data/challenge");
    }
    void TearDown() override
    {
        // The play type, the mode and the record are globals shared with other tests, so they go
        // back to a new story game.
        g_Game.m_nPlayType = PLAY_NEWGAME;
        g_Game.m_nGameMode = MODE_STORY;
        g_PlayRecord = cPlayRecord();
    }

    testenv::cTempDir m_Dir;
    testenv::cFakeWindow m_Fake;
    stagetest::cSoundWindow m_Window;
    cRecordingScene m_Scene;
};

TEST_F(StageEnd, NextFileOfASeries)
{
    struct Case {
        int bSeries;
        const char* szNextStage;  // the clear command's explicit file
        int n;
        int nWant;
        const char* szWant;
    } cases[] = {
        {1, "", 2, 1, "data\\stg4\\abc-2.stg4_844"},
        {1, "", 3, 1, "data\\stg4\\abc-3.stg4_844"},  // the newest version
        {1, "", 4, 0, ""},                            // the series is over
        {1, "", 0, 0, ""},                            // no next stage asked
        {0, "", 2, 0, ""},                            // not a series
        {1, "data\\stg4\\Next.", 2, 1, "data\\stg4\\Next.stg4_844"},
        {1, "data\\stg4\\Gone.", 2, 0, ""},
    };
    // Each row starts from stage 1 of the series abc, and n is the stage number asked for. The
    // name is preset to junk to show that it is emptied when no file is found.
    for (const Case& c : cases) {
        g_PlayRecord.SetStageFile("data\\stg4\\abc-1.stg4_844", 0, 0, 0);
        g_PlayRecord.m_bStageSeries = c.bSeries;
        // An explicit name from the clear command takes the place of the series number and gets
        // the newest version appended; Gone has no file, so it fails like a finished series.
        m_Scene.m_strNextStage = c.szNextStage;
        std::string strName = "junk";
        EXPECT_EQ(m_Scene.GetNextStageFile(strName, c.n), c.nWant) << c.n << c.szNextStage;
        EXPECT_EQ(strName, c.szWant);
        // IsLastStage must agree: it reports the last stage exactly when no next file is found.
        EXPECT_EQ(m_Scene.IsLastStage(c.n), c.nWant ? 0 : 1);
    }
}

TEST_F(StageEnd, TheClearIsBookedByTheKindOfPlay)
{
    struct Case {
        const char* szName;
        int nPlayType;
        int bSeries;
        int bFreeStart;
        int nAfterClear;  // -1: entered through no world-map entry
        int nWantScene;
    } cases[] = {
        {"story, no map entry", PLAY_NEWGAME, 0, 0, -1, SCENE_WORLDMAP},
        {"story", PLAY_CONTINUE, 0, 0, AFTERCLEAR_NONE, SCENE_WORLDMAP},
        {"story, next round", PLAY_NEWGAME, 0, 0, AFTERCLEAR_NEXT_ROUND, SCENE_WORLDMAP},
        {"story, ending", PLAY_NEWGAME, 0, 0, AFTERCLEAR_TITLE, SCENE_TITLE},
        {"challenge", PLAY_CHALLENGE, 1, 0, -1, SCENE_CHALLENGE},
        {"free series over", PLAY_FREE, 1, 0, -1, SCENE_TITLE},
        {"free single stage", PLAY_FREE, 0, 0, -1, SCENE_STAGE},
        {"stage named at start", PLAY_FREE, 1, 1, -1, SCENE_STAGE},
        {"replay", PLAY_REPLAY, 0, 0, -1, SCENE_STAGE},
        {"unknown", 7, 0, 0, -1, SCENE_CHALLENGE},
    };
    // Each case resets the record to world 2, stage 3 and score 700 with a snapshot of 100. Story
    // plays mark world 2 cleared, unless the entry asks for the next round, and store 700 as the
    // stage best. Challenge marks world index 1 cleared, raises the unlocked worlds from 2 to 3
    // and writes the save file. Replay puts the score back to the snapshot.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        cPlayRecord& rec = g_PlayRecord;
        rec = cPlayRecord();
        rec.SetStageFile("data\\stg4\\abc-1.stg4_844", 0, 0, 0);
        rec.m_bStageSeries = c.bSeries;
        rec.m_nWorld = 2;
        rec.m_nStageNo = 3;
        rec.m_nScore = 700;
        rec.m_nScoreSnapshot = 100;
        rec.m_bStartPos = 1;
        rec.m_nUnlockedWorlds = 2;
        rec.Validate();
        cEdWorldStage entry;
        entry.m_nAfterClear = c.nAfterClear;
        // A negative nAfterClear in the table means no world-map entry, so a null pointer is
        // passed; the local entry lives until the end of the loop body, past FinishStage.
        rec.SetMapStage(c.nAfterClear >= 0 ? &entry : nullptr);
        g_FreeStageStart = c.bFreeStart;
        g_Game.m_nPlayType = c.nPlayType;
        // Zero asks for no next stage, so the kind of play alone picks the scene.
        m_Scene.m_nNextStage = 0;
        EXPECT_EQ(m_Scene.FinishStage(), c.nWantScene);
        const bool bStory = c.nPlayType == PLAY_NEWGAME || c.nPlayType == PLAY_CONTINUE;
        EXPECT_EQ(rec.m_vecWorldClear[2], bStory && c.nAfterClear != AFTERCLEAR_NEXT_ROUND ? 1 : 0);
        EXPECT_EQ(rec.GetStageBest(rec.m_strStageKey), bStory ? 700 : 0);
        EXPECT_EQ(rec.m_nRound, c.nAfterClear == AFTERCLEAR_NEXT_ROUND ? 1 : 0);
        EXPECT_EQ(rec.m_nStageNo, 3);
        // Only a free play that stays on the stage clears the start-position flag.
        EXPECT_EQ(rec.m_bStartPos, c.nPlayType == PLAY_FREE && c.nWantScene == SCENE_STAGE ? 0 : 1);
        EXPECT_EQ(rec.m_nScore, c.nPlayType == PLAY_REPLAY ? 100 : 700);
        const bool bChallenge = c.nPlayType == PLAY_CHALLENGE;
        EXPECT_EQ(rec.m_vecWorldResult[1].m_bCleared, bChallenge ? 1 : 0);
        EXPECT_EQ(rec.m_nUnlockedWorlds, bChallenge ? 3 : 2);
        EXPECT_EQ(std::filesystem::exists("user_data/challenge/Challenge.dat"), bChallenge);
        // The save is removed so that the next case's exists check starts false.
        std::filesystem::remove("user_data/challenge/Challenge.dat");
    }
}

TEST_F(StageEnd, ChallengeWorldKeepsItsBestAndTheTotal)
{
    // The record is not reset between rows, so world 3's best carries over: 500, then 300 keeps
    // 500, then 800 replaces it. The total follows the best because the other worlds stay at zero.
    cPlayRecord& rec = g_PlayRecord;
    g_Game.m_nPlayType = PLAY_CHALLENGE;
    rec.Validate();
    rec.m_nWorld = 3;
    rec.m_nUnlockedWorlds = 3;
    struct Case {
        int nScore, nWantBest, nWantTotal;
    } cases[] = {{500, 500, 500}, {300, 500, 500}, {800, 800, 800}};
    for (const Case& c : cases) {
        rec.m_nScore = c.nScore;
        EXPECT_EQ(m_Scene.FinishStage(), SCENE_CHALLENGE);
        EXPECT_EQ(rec.m_vecWorldResult[2].m_nBest, c.nWantBest);
        EXPECT_EQ(rec.m_nTotal, c.nWantTotal);
        // The last world opens nothing beyond the challenge's worlds.
        EXPECT_EQ(rec.m_nUnlockedWorlds, 3);
    }
    cPlayRecord stored;
    // The final total, 800, must also be what FinishStage wrote to the challenge path.
    ASSERT_TRUE(stored.LoadFromFile(g_PathTable[PATH_CHALLENGE].c_str()));
    EXPECT_EQ(stored.m_nTotal, 800);
}

TEST_F(StageEnd, ChallengeProgressThatCannotBeSavedIsReported)
{
    constexpr int SOUND_REFUSED = 3;
    ASSERT_EQ(CreateReportLog("Report_Game.txt"), 1);
    // Something that is not a progress file stands where it would go.
    std::filesystem::create_directories("user_data/challenge/Challenge.dat/kept");
    cPlayRecord& rec = g_PlayRecord;
    g_Game.m_nPlayType = PLAY_CHALLENGE;
    rec.Validate();
    rec.m_nWorld = 1;
    rec.m_nScore = 500;
    // The failed save still returns the challenge scene and keeps the best in memory. It plays the
    // refused sound exactly once, leaves the folder in place and names the file in the report log.
    EXPECT_EQ(m_Scene.FinishStage(), SCENE_CHALLENGE);
    EXPECT_EQ(rec.m_vecWorldResult[0].m_nBest, 500);
    EXPECT_EQ(std::count(m_Window.m_vecSounds.begin(), m_Window.m_vecSounds.end(), SOUND_REFUSED), 1);
    EXPECT_TRUE(std::filesystem::is_directory("user_data/challenge/Challenge.dat/kept"));
    EXPECT_NE(m_Dir.ReadFile("Report_Game.txt").find("Challenge.dat"), std::string::npos);
}

TEST_F(StageEnd, ASeriesGoesOnWithItsNextStage)
{
    // A stage file that loads: the sample of a series' second stage.
    cEdStage next;
    // This stage loads with 20 x 15 and one player character; the width later seen in g_StageInfo
    // shows that this file was the one loaded.
    next.m_nWidth = 20;
    next.m_nHeight = 15;
    next.m_vecChara.resize(1);
    next.m_vecChara[0].m_nControl = CONTROL_PLAYER;
    next.m_vecChara[0].m_nGraphic = 1;
    ASSERT_TRUE(next.SaveToFile("data\\stg4\\abc-2.stg4_844"));
    cPlayRecord& rec = g_PlayRecord;
    rec.SetStageFile("data\\stg4\\abc-1.stg4_844", 0, 0, 0);
    rec.m_nStageNo = 1;
    // Story, challenge and free plays are each expected to continue a series the same way.
    for (int nType : {PLAY_NEWGAME, PLAY_CHALLENGE, PLAY_FREE}) {
        g_Game.m_nPlayType = nType;
        rec.m_nStageNo = 1;
        m_Scene.m_nNextStage = 2;
        EXPECT_EQ(m_Scene.FinishStage(), SCENE_STAGE) << nType;
        EXPECT_EQ(rec.m_nStageNo, 2);
        EXPECT_EQ(g_StageInfo.m_nWidth, 20);
        // A next stage that is missing ends the series where it is.
        rec.m_nStageNo = 2;
        // Stage 5 has no file, so FinishStage leaves the stage number at 2 and returns some scene
        // other than the stage.
        m_Scene.m_nNextStage = 5;
        EXPECT_NE(m_Scene.FinishStage(), SCENE_STAGE) << nType;
        EXPECT_EQ(rec.m_nStageNo, 2);
    }
}

TEST_F(StageEnd, TheHeroCarriesTheCharacterEffectItShowsNow)
{
    // The definition started effect 5; what runs at the clear is what goes on.
    struct Case {
        const char* szName;
        int32_t nRunning, nMode, nLoop;
    } cases[] = {
        {"changed by a command", 7, 1, 2},
        {"ended", 0, 0, 0},
    };
    // Carry-over is on for the stage, and only the character-effect flag is set in the system
    // flags.
    g_Stage.m_bSaveCarryOver = 1;
    g_System.m_vecCarryFlag.assign(CARRY_FLAGS, 0);
    g_System.m_vecCarryFlag[CARRY_CHARA_EFFECT] = 1;
    g_Game.m_nPlayType = PLAY_FREE;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        g_PlayRecord = cPlayRecord();
        g_Players.clear();
        // The definition names effect 5, but the running effect differs; the carried definition
        // must take the running id, mode and loop as its effect, option and option 2.
        cPlayerChara& hero = g_Players.emplace_back();
        hero.m_Def.m_nControl = CONTROL_PLAYER;
        hero.m_Def.m_nCharaEffect = 5;
        hero.m_Def.m_nCharaEffectOpt = 0;
        hero.m_Def.m_nCharaEffectOpt2 = 0;
        hero.m_EffectRun.nId = c.nRunning;
        hero.m_EffectRun.nMode = c.nMode;
        hero.m_EffectRun.nLoop = c.nLoop;
        m_Scene.m_nNextStage = 0;
        m_Scene.FinishStage();
        const cEdChara& carried = g_PlayRecord.m_vecCarryOver.at(0).m_Chara;
        EXPECT_EQ(carried.m_nCharaEffect, c.nRunning);
        EXPECT_EQ(carried.m_nCharaEffectOpt, c.nMode);
        EXPECT_EQ(carried.m_nCharaEffectOpt2, c.nLoop);
        // The system's carry flag is copied into the play record.
        EXPECT_EQ(g_PlayRecord.m_vecCarryFlag[CARRY_CHARA_EFFECT], 1);
    }
    // g_Players is global and still holds this test's hero, so it is emptied.
    g_Players.clear();
}

}  // namespace

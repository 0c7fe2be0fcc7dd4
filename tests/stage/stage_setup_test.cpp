#include "actors/block_kind.h"
#include "actors/player_chara.h"
#include "core/data_version.h"
#include "core/random.h"
#include "data/game_modes.h"
#include "data/play_record.h"
#include "data/replay_log.h"
#include "data/stage_data.h"
#include "data/system_record.h"
#include "input/input_state.h"
#include "recording_scene.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

namespace {

using stagetest::cRecordingScene;

class StageSetup : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_Stage = cEdStage();
        g_Stage.m_nWidth = 40;
        g_Stage.m_nHeight = 15;
        g_Stage.m_vecChara.resize(1);
        g_Stage.m_vecChara[0].m_nControl = CONTROL_PLAYER;
        g_Stage.m_vecChara[0].m_nGraphic = 3;
        g_StageInfo.CopySettingsFrom(g_Stage);
        g_PlayerChara = g_Stage.m_vecChara[0];
        g_System = cEdSystem();
        g_System.m_bReplay = 1;
        g_PlayRecord = cPlayRecord();
        g_PlayRecord2 = g_PlayRecord3 = cPlayRecord();
        g_ReplayLog.Clear();
        g_PrevReplayLog.Clear();
        g_Game.m_nPlayType = PLAY_FREE;
        g_pPlayScene = &m_Scene;
    }
    void TearDown() override
    {
        g_Game.m_nPlayType = PLAY_NEWGAME;
        g_pPlayScene = nullptr;
    }

    testenv::cTempDir m_Dir;
    testenv::cFakeWindow m_Fake;
    stagetest::cSoundWindow m_Window;
    cRecordingScene m_Scene;
};

TEST_F(StageSetup, StageMusicKeptOrChanged)
{
    struct Case {
        int bKeep, bContinue, nStageBgm, nPlaying;
        std::vector<std::pair<int, int>> want;  // {slot, entry} requests
    } cases[] = {
        {1, 0, 3, 3, {{4, 3}}},  // a new entry restarts the tune
        {1, 1, 3, 3, {}},        // unless the stage keeps it
        {1, 1, 0, 0, {{4, 0}}},  // kept silence is asked again
        {1, 1, 3, 2, {{4, 3}}},  // another tune playing
        {0, 0, 3, 3, {}},        // a retry keeps the tune running
        {0, 0, 3, 2, {{4, 3}}},
        {0, 1, 0, 2, {{4, 0}}},
    };
    for (const Case& c : cases) {
        g_Stage.m_bBgmContinue = c.bContinue;
        g_Stage.m_nBgm = c.nStageBgm;
        g_PlayRecord.m_nCurBgm = c.nPlaying;
        m_Window.m_vecBgm.clear();
        m_Scene.SetStage(0, c.bKeep);
        EXPECT_EQ(m_Window.m_vecBgm, c.want) << c.bKeep << c.bContinue << c.nStageBgm << c.nPlaying;
    }
}

TEST_F(StageSetup, EachAttemptKeepsThePreviousOneForTheReplaySaves)
{
    const uint16_t aWords[2] = {INPUT_RIGHT, 1};
    g_PlayRecord.m_nScore = 10;
    m_Scene.SetStage(0, 1);
    const int32_t nFirstSeed = g_ReplayLog.m_nSeed;
    EXPECT_EQ(nFirstSeed, m_Scene.m_dwSeed);
    EXPECT_EQ(g_PlayRecord2.m_nScore, 10);
    g_ReplayLog.Record(aWords);
    g_PlayRecord.m_nScore = 20;

    m_Scene.SetStage(1, 0);
    EXPECT_EQ(g_PrevReplayLog.m_vecDir, std::vector<uint16_t>{INPUT_RIGHT});
    EXPECT_EQ(g_PrevReplayLog.m_nSeed, nFirstSeed);
    EXPECT_TRUE(g_ReplayLog.m_vecDir.empty());
    EXPECT_EQ(g_ReplayLog.m_nSeed, m_Scene.m_dwSeed);
    EXPECT_EQ(g_PlayRecord2.m_nScore, 20);
    EXPECT_EQ(g_PlayRecord3.m_nScore, 10);
    EXPECT_EQ(g_PlayRecord.m_nScoreSnapshot, 20);

    // Without replays the logs stay as they are.
    g_System.m_bReplay = 0;
    g_ReplayLog.Record(aWords);
    m_Scene.SetStage(1, 0);
    EXPECT_EQ(g_ReplayLog.m_vecDir.size(), 1u);
    EXPECT_EQ(g_PlayRecord3.m_nScore, 10);
}

TEST_F(StageSetup, PlaybackTakesTheSeedFromTheLog)
{
    g_ReplayLog.m_nSeed = 4242;
    const uint16_t aWords[2] = {INPUT_LEFT, 0};
    g_ReplayLog.Record(aWords);
    g_ReplayLog.Playback(const_cast<uint16_t*>(aWords));
    g_Game.m_nPlayType = PLAY_REPLAY;
    m_Scene.SetStage(0, 1);
    EXPECT_EQ(m_Scene.m_dwSeed, 4242);
    EXPECT_EQ(g_ReplayLog.m_nDirPos, 0);
    // The attempt's random numbers come from that seed.
    SeedRandom(4242);
    const int nFirst = NextRandom();
    m_Scene.SetStage(0, 1);
    EXPECT_EQ(NextRandom(), nFirst);
    EXPECT_EQ(g_ReplayLog.m_vecDir.size(), 1u);
}

TEST_F(StageSetup, ARetryStartsTheAttemptFromTheLoadedStage)
{
    g_StageInfo.m_bTimeLimit = 1;
    g_StageInfo.m_nTimeLimit = 120;
    g_StageInfo.m_nJudgeLevel = 4;
    g_StageInfo.m_nContactJudges = 3;
    g_StageInfo.m_aOutRule[OUTRULE_CHARA].m_bTop = 1;
    g_StageInfo.m_aOutRule[OUTRULE_ITEM].m_nLeftMargin = 5;  // a margin alone switches nothing on
    g_StageInfo.m_nFps = 50;
    // Play changed the working stage.
    g_Stage.m_nJudgeLevel = 9;
    g_Stage.m_bTimeLimit = 0;
    m_Scene.m_nFrame = 50;
    m_Scene.m_nStepTotal = 400;
    m_Scene.m_nGoal = 1;
    m_Scene.m_nNextStage = 3;
    g_PlayRecord.m_nStageScore = 77;
    g_StageInfo.m_vecBgLayer.resize(2);
    g_StageInfo.m_vecBgLayer[1].m_dDriftX = 17.5;
    g_StageInfo.m_vecBgLayer[1].m_dDriftY = -3;

    m_Scene.SetStage(1, 0);
    ASSERT_EQ(g_Stage.m_vecBgLayer.size(), 2u);
    EXPECT_EQ(g_Stage.m_vecBgLayer[1].m_dDriftX, 0);
    EXPECT_EQ(g_Stage.m_vecBgLayer[1].m_dDriftY, 0);
    EXPECT_EQ(m_Scene.m_nTimeLeft, 120);
    EXPECT_EQ(m_Scene.m_bNoTimeLimit, 0);
    EXPECT_EQ(g_Stage.m_nLogicSteps, 4);
    EXPECT_EQ(m_Scene.m_vecShotJudgeStep, (std::vector<int>{1, 1, 1, 0}));
    EXPECT_EQ(m_Scene.m_bRegionChara, 1);
    EXPECT_EQ(m_Scene.m_bRegionSolid, 0);
    EXPECT_EQ(m_Scene.m_bRegionItem, 0);
    EXPECT_EQ(g_Game.m_nFrameRate, 50);
    EXPECT_EQ(m_Scene.m_nFrame, 0);
    EXPECT_EQ(m_Scene.m_nStepTotal, 0);
    EXPECT_EQ(m_Scene.m_nGoal, 0);
    EXPECT_EQ(m_Scene.m_nNextStage, 0);
    EXPECT_EQ(g_PlayRecord.m_nStageScore, 0);
    EXPECT_EQ(m_Scene.m_vecStageVar.size(), 1000u);
    EXPECT_EQ(m_Scene.m_vecGroupFlag.size(), 60u);
    EXPECT_EQ(m_Scene.m_vecFactionChara.size(), 8u);
    // The placed definitions are the stage's own.
    EXPECT_EQ(g_Stage.m_vecChara.size(), 1u);
    // The camera axes follow the stage: 40 blocks give rows of 64 cells.
    EXPECT_EQ(m_Scene.m_ScrollX.nStride, 64);
    EXPECT_EQ(m_Scene.m_ScrollY.nCells, 35);

    g_StageInfo.m_bTimeLimit = 0;
    m_Scene.SetStage(1, 0);
    EXPECT_EQ(m_Scene.m_nTimeLeft, 999);
    EXPECT_EQ(m_Scene.m_bNoTimeLimit, 1);
    g_Game.m_nFrameRate = 60;
}

TEST_F(StageSetup, LivesTakenOnEntryAndOnDeathOnly)
{
    struct Case {
        int32_t nLives, nAfter, nResult;
    } cases[] = {
        {3, 2, 1},
        {1, 0, 1},
        {0, 0, 0},
        {LIVES_UNLIMITED, LIVES_UNLIMITED, 1},
    };
    for (const Case& c : cases) {
        cPlayRecord rec;
        rec.m_nLives = c.nLives;
        EXPECT_EQ(m_Scene.UseLife(rec), c.nResult) << c.nLives;
        EXPECT_EQ(rec.m_nLives, c.nAfter) << c.nLives;
    }
}

TEST_F(StageSetup, AfterTheHerosDeath)
{
    struct Case {
        int nPlayType, nMode, bStoryContinue;
        int32_t nLives;
        int nState;
        int32_t nLivesAfter;
    } cases[] = {
        {PLAY_FREE, MODE_FREE, 0, 2, PLAYSTATE_READY, 1},            // tried again at once
        {PLAY_FREE, MODE_FREE, 0, 0, PLAYSTATE_GAMEOVER, 0},         // no life left
        {PLAY_NEWGAME, MODE_STORY, 1, 2, PLAYSTATE_CONTINUE, 1},     // the continue menu
        {PLAY_REPLAY, MODE_REPLAY, 0, 2, PLAYSTATE_READY, 5},        // the replay starts over with its record
    };
    const std::string strPath = (m_Dir.Path() / "r.rpl4_844").string();
    g_PlayRecord.m_nLives = 5;
    ASSERT_EQ(g_ReplayLog.WriteReplay(strPath.c_str(), g_Stage, g_StageInfo, g_PlayRecord), 1);
    g_Stage.m_strFileName = strPath;
    for (const Case& c : cases) {
        g_Game.m_nPlayType = c.nPlayType;
        g_Game.m_nGameMode = c.nMode;
        g_System.m_bStoryContinue = c.bStoryContinue;
        g_PlayRecord.m_nLives = c.nLives;
        g_PlayRecord.SaveSnapshot();
        m_Scene.m_nState = PLAYSTATE_PLAY;
        m_Scene.m_nFrame = 9;
        m_Scene.AfterHeroDeath();
        EXPECT_EQ(m_Scene.m_nState, c.nState) << c.nPlayType;
        EXPECT_EQ(g_PlayRecord.m_nLives, c.nLivesAfter) << c.nPlayType;
        EXPECT_EQ(m_Scene.m_nFrame, c.nState == PLAYSTATE_READY ? 0 : 9) << c.nPlayType;
    }
    g_Game.m_nGameMode = MODE_STORY;
    EXPECT_EQ(m_Fake.m_nCloses, 0);
}

// A replay read from a file that holds the play record of its attempt's
// start begins from that record: neither the new run's reset nor the
// attempt's set-up changes its lives, score, totals or start position. A
// replay from before files held the record starts a new run.
TEST_F(StageSetup, AReplayStartsFromTheRecordItsFileHolds)
{
    struct Case {
        int32_t nFileVersion;
        int32_t nLives, nScore, nTimeLeftSum, bStartPos;
    } cases[] = {
        {DATA_VERSION_CURRENT, 1, 150, 40, 1},
        {static_cast<int32_t>(REPLAY_RECORD_VERSION) - 1, 3, 0, 0, 0},
    };
    g_Game.m_nPlayType = PLAY_REPLAY;
    g_Game.m_bRankingOn = 0;
    for (const Case& c : cases) {
        cPlayRecord& rec = g_PlayRecord;
        rec.m_nLivesStart = 3;
        rec.m_nLives = 1;
        rec.m_nScore = 150;
        rec.m_nTimeLeftSum = 40;
        rec.m_bStartPos = 1;
        rec.m_nStartX = 2;
        rec.m_nStartY = 3;
        g_ReplayLog.m_nFileVersion = c.nFileVersion;
        m_Scene.ResetGame();
        m_Scene.SetStage(0, 1);
        EXPECT_EQ(rec.m_nLives, c.nLives) << c.nFileVersion;
        EXPECT_EQ(rec.m_nScore, c.nScore) << c.nFileVersion;
        EXPECT_EQ(rec.m_nTimeLeftSum, c.nTimeLeftSum) << c.nFileVersion;
        EXPECT_EQ(rec.m_bStartPos, c.bStartPos) << c.nFileVersion;
        EXPECT_EQ(rec.m_nLivesSnapshot, c.nLives) << c.nFileVersion;
    }
    EXPECT_EQ(m_Fake.m_nCloses, 0);
}

TEST_F(StageSetup, TheBlockGridAndTheHero)
{
    cEdBlock a, b, c, outside;
    a.m_nGraphic = 1;
    b.m_nGraphic = 2;
    b.m_nX = 39;
    b.m_nY = 14;
    c.m_nGraphic = 3;
    c.m_nX = 39;
    c.m_nY = 14;
    outside.m_nGraphic = 4;
    outside.m_nX = -20;
    g_Stage.m_vecBlock = {a, b, c, outside};
    g_Stage.m_vecChara[0].m_nX = 5;
    g_Stage.m_vecChara[0].m_nY = 12;
    g_PlayerChara = g_Stage.m_vecChara[0];
    m_Scene.SetStage(1, 1);

    // 35 rows of 64 cells; the stage's cell (col, row) at ((row + 10) << 6) + col + 10.
    ASSERT_EQ(g_BlockTable.size(), 35u * 64u);
    EXPECT_EQ(g_BlockTable[(10u << 6) + 10].m_nGraphic, 1);
    EXPECT_EQ(g_BlockTable[(24u << 6) + 49].m_nGraphic, 3);  // the later block of a cell wins
    int nBlocks = 0;
    for (const cBlockKind& k : g_BlockTable) nBlocks += k.m_nGraphic != 0 ? 1 : 0;
    EXPECT_EQ(nBlocks, 2);

    ASSERT_EQ(g_Players.size(), 1u);
    const cPlayerChara& hero = g_Players.front();
    EXPECT_EQ(hero.m_nObjNo, 0);
    EXPECT_EQ(m_Scene.m_nNextCharaNo, 1);
    EXPECT_EQ(m_Scene.m_nPlayers, 1);
    EXPECT_EQ(m_Scene.m_vecFactionChara[static_cast<size_t>(hero.m_nFaction)].front(), &hero);
    EXPECT_EQ(static_cast<int>(hero.m_dX) >> 5, 15);
    // The camera starts at the stage's top-left, as far as the hero allows.
    EXPECT_EQ(m_Scene.m_ScrollX.dPos, 320.0);
    EXPECT_EQ(m_Scene.m_ScrollY.dPos, 320.0);

    // A checkpoint puts the hero at its cell (in a map as wide as the stage).
    g_StageInfo.m_nCameraX = 40 * 32;
    g_PlayRecord.m_bStartPos = 1;
    g_PlayRecord.m_nStartX = 30;
    g_PlayRecord.m_nStartY = 3;
    m_Scene.SetStage(1, 0);
    EXPECT_EQ(static_cast<int>(g_Players.front().m_dX) >> 5, 40);
    // Centred on the hero, the camera would pass the stage's end by 16.5
    // pixels: it stops there.
    EXPECT_EQ(g_Players.front().m_dX - 320 + g_Players.front().m_nWidth / 2, 976.5);
    EXPECT_EQ(m_Scene.m_ScrollX.dPos, 960.0);
    EXPECT_EQ(m_Scene.m_ScrollX.bAtLimit, 1);
    EXPECT_EQ(m_Fake.m_nCloses, 0);
}

TEST_F(StageSetup, AStageTooLargeForPlayIsAFailedSetUp)
{
    // 20 x 65551 blocks is a grid of 64 x 65571 cells, each holding a whole
    // block: over half a gigabyte, refused before any of it is taken.
    for (auto [nWidth, nHeight] :
         {std::pair{1 << 30, 15}, {40, 2147483647}, {1 << 20, 1 << 20}, {20, 65551}, {65535, 65535}}) {
        cRecordingScene scene;
        g_pPlayScene = &scene;
        g_StageInfo.m_nWidth = nWidth;
        g_StageInfo.m_nHeight = nHeight;
        g_BlockTable = std::vector<cBlockKind>();
        m_Fake.m_nCloses = m_Fake.m_nFaultCloses = 0;
        m_Fake.m_vecBoxes.clear();
        scene.SetStage(1, 0);
        EXPECT_EQ(scene.m_bSetUpFailed, 1) << nWidth << "x" << nHeight;
        EXPECT_EQ(g_BlockTable.capacity(), 0u) << nWidth << "x" << nHeight;
        // The scene cannot go on: the close asks nobody.
        EXPECT_EQ(m_Fake.m_nFaultCloses, 1);
        EXPECT_EQ(m_Fake.m_nCloses, 0);
        ASSERT_EQ(m_Fake.m_vecBoxes.size(), 1u);
        EXPECT_NE(m_Fake.m_vecBoxes[0].find("メモリ不足により、ステージの初期設定に失敗しました！"), std::string::npos);
    }
    // A large stage within reach still plays.
    cRecordingScene scene;
    g_pPlayScene = &scene;
    g_StageInfo.m_nWidth = g_StageInfo.m_nHeight = 300;
    m_Fake.m_nCloses = m_Fake.m_nFaultCloses = 0;
    scene.SetStage(1, 0);
    EXPECT_EQ(scene.m_bSetUpFailed, 0);
    EXPECT_EQ(m_Fake.m_nCloses, 0);
    EXPECT_EQ(m_Fake.m_nFaultCloses, 0);
    EXPECT_EQ(g_BlockTable.size(), size_t{512} * 320);
    g_pPlayScene = &m_Scene;
}

}  // namespace

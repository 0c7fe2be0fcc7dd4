// A cleared stage through the harness: the totals and extra lives, the
// result panel's timing, the ranking registration by entry mode, and where
// a series of the sample game leads.
#include "play_fixture.h"
#include "sample_stages.h"

#include "actors/player_chara.h"
#include "data/game_modes.h"
#include "data/ranking.h"
#include "data/stage_data.h"
#include "data/system_record.h"
#include "platform/gfx/bitmap.h"
#include "shell/user_records.h"

namespace {

using playtest::cPlayFixture;
using StageEndPlay = cPlayFixture;

constexpr int SOUND_DECIDE = 1, SOUND_CLEAR = 14, SOUND_EXTRA_LIFE = 15, SOUND_RANKED = 16;

std::string SampleStage(StageSet nSet, int nWorld, int nStage)
{
    for (const cStageLayout& layout : SampleStageLayouts())
        if (layout.nSet == nSet && layout.nWorld == nWorld && layout.nStage == nStage) return StageFilePath(layout);
    return "";
}

TEST_F(StageEndPlay, TotalsAndExtraLivesOfAClear)
{
    struct Case {
        int32_t nLives, nPerLife, nOldScore, nStageScore, bNoTimeLimit;
        int32_t nWantLives, nWantNotices, nWantTimeLeft;
    } cases[] = {
        {3, 1000, 0, 2500, 1, 5, 2, 0},                          // two multiples crossed
        {98, 100, 50, 250, 0, 99, 3, 40},                        // never above 99
        {LIVES_UNLIMITED, 100, 0, 250, 0, LIVES_UNLIMITED, 0, 40},  // unlimited lives earn none
        {3, 0, 0, 2500, 0, 3, 0, 40},                            // no points per life
    };
    for (const Case& c : cases) {
        EnterPlain(PLAY_NEWGAME, MODE_STORY, 3, 0);
        g_System.m_nExtraLifeScore = c.nPerLife;
        cPlayRecord& rec = g_PlayRecord;
        rec.m_nLives = c.nLives;
        rec.m_nScore = c.nOldScore;
        rec.m_nStageScore = c.nStageScore;
        g_pPlayScene->m_bNoTimeLimit = c.bNoTimeLimit;
        g_pPlayScene->m_nTimeLeft = 40;
        g_pPlayScene->m_nGoal = STEP_CLEAR;
        const playharness::cDigest d = Frame();
        EXPECT_EQ(d.Get("state"), "4");
        const std::vector<int> vecSounds = Sounds(d);
        EXPECT_EQ(Count(vecSounds, SOUND_CLEAR), 1);
        EXPECT_EQ(Count(vecSounds, SOUND_EXTRA_LIFE), c.nWantNotices) << c.nLives;
        EXPECT_EQ(rec.m_nLives, c.nWantLives);
        EXPECT_EQ(rec.m_nScore, c.nOldScore + c.nStageScore);
        EXPECT_EQ(rec.m_nTimeLeftSum, c.nWantTimeLeft);
        EXPECT_EQ(rec.m_nHpLeftSum, g_Players.front().m_nHp);
    }
}

TEST_F(StageEndPlay, TheDecideKeyCountsFiftyFramesAfterTheClear)
{
    EnterPlain(PLAY_FREE, MODE_FREE, LIVES_UNLIMITED, 0);
    g_pPlayScene->m_nGoal = STEP_CLEAR;
    Frame();
    ASSERT_EQ(State(), "4");
    for (int i = 0; i < 49; ++i) Frame();
    // Frame 50: the panel is not there yet, the key does nothing.
    EXPECT_EQ(Frame({"Z"}).Get("state"), "4");
    Frame();
    const playharness::cDigest d = Frame({"Z"});
    EXPECT_EQ(d.Get("state"), "7");
    EXPECT_EQ(Count(Sounds(d), SOUND_DECIDE), 1);
    // A single free stage is played again.
    EXPECT_EQ(g_Game.m_nNextScene, SCENE_STAGE);
    ASSERT_TRUE(FramesUntilState(PLAYSTATE_PLAY, 300));
    EXPECT_EQ(g_Game.m_nScene, SCENE_STAGE);
    EXPECT_EQ(m_Harness.Closes(), 0);
}

// A retry from the pause menu plays the stage again from where the attempt
// began: the clear that follows adds that attempt alone to the run's totals
// and to the values it would enter the rankings with, whatever the run had
// gathered before the stage began. A retry during play, before any clear,
// leaves the totals as the stage began.
TEST_F(StageEndPlay, ARetryCountsTheNextClearAlone)
{
    // The run's values of the five ranking kinds, in kind order: score, time
    // left, clear time, HP and SP.
    using Values = std::vector<int32_t>;
    const auto RunValues = [] {
        const cPlayRecord& r = g_PlayRecord;
        return Values{r.m_nScore, r.m_nTimeLeftSum, r.m_nClearTimeSum, r.m_nHpLeftSum, r.m_nSpLeftSum};
    };
    // Plays nFrames frames, then clears with the stage score, HP and SP
    // given; what the clear adds to each of the five values: the stage
    // score, the time left and the clear time on the clock, the hero's HP
    // and SP.
    const auto PlayAndClear = [&](int nFrames, int32_t nScore, int32_t nHp, int32_t nSp) {
        for (int i = 0; i < nFrames; ++i) Frame();
        g_PlayRecord.m_nStageScore = nScore;
        g_Players.front().m_nHp = nHp;
        g_Players.front().m_nSp = nSp;
        g_pPlayScene->m_nGoal = STEP_CLEAR;
        EXPECT_EQ(Frame().Get("state"), "4");
        EXPECT_EQ(g_Players.front().m_nHp, nHp);
        EXPECT_EQ(g_Players.front().m_nSp, nSp);
        return Values{nScore, g_pPlayScene->m_nTimeLeft, g_pPlayScene->m_nPlayTime, nHp, nSp};
    };
    const auto Sum = [](const Values& a, const Values& b) {
        Values v(a.size());
        for (size_t i = 0; i < a.size(); ++i) v[i] = a[i] + b[i];
        return v;
    };
    const auto TimeLimit = [](cEdStage& stage) {
        stage.m_bTimeLimit = 1;
        stage.m_nTimeLimit = 300;
    };
    struct Case {
        const char* szName;
        // The second stage of a series, reached by clearing the first: the
        // run's totals are not zero when its attempt begins. Otherwise a
        // single stage with a time limit.
        bool bSecondOfSeries;
        // The retry is chosen at the result of a clear, not during play.
        bool bAtResult;
    } cases[] = {
        {"retry at the result, the run's totals zero at the start", false, true},
        {"retry at the result, the run's totals from the series' first stage", true, true},
        {"retry during play, the run's totals from the series' first stage", true, false},
    };
    g_OptionData.m_nRankEntryMode = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        if (c.bSecondOfSeries) {
            // A series played from free play; its stages have a time limit.
            EnterFile(SampleStage(STAGESET_CHALLENGE, 1, 1), PLAY_FREE, MODE_FREE, LIVES_UNLIMITED, 1);
            g_pPlayScene->m_nNextStage = 2;
            const Values first = PlayAndClear(30, 300, 3, 2);
            for (int i = 0; i < 51; ++i) Frame();
            ASSERT_EQ(Frame({"Z"}).Get("state"), "7");
            ASSERT_EQ(g_Game.m_nNextScene, SCENE_STAGE);
            ASSERT_TRUE(FramesUntilState(PLAYSTATE_PLAY, 400));
            ASSERT_NE(g_Stage.m_strFileName.find("01-2"), std::string::npos);
            ASSERT_EQ(RunValues(), first);
        } else {
            EnterPlain(PLAY_FREE, MODE_FREE, LIVES_UNLIMITED, 1, TimeLimit);
        }
        const Values start = RunValues();
        if (c.bAtResult)
            PlayAndClear(100, 700, 2, 4);
        else
            for (int i = 0; i < 100; ++i) Frame();
        // The pause menu opens on continue; retry is below it.
        ASSERT_EQ(Frame({"SPACE"}).Get("state"), "3");
        Frame({"DOWN"});
        ASSERT_EQ(Frame({"Z"}).Get("state"), "1");
        EXPECT_EQ(RunValues(), start);
        ASSERT_TRUE(FramesUntilState(PLAYSTATE_PLAY, 400));
        const Values want = Sum(start, PlayAndClear(45, 500, 1, 3));
        EXPECT_EQ(RunValues(), want);
        EXPECT_EQ(g_pPlayScene->m_vecRankValue, want);
    }
}

TEST_F(StageEndPlay, RankingEntryModes)
{
    for (int nMode = 0; nMode < 4; ++nMode) {
        SCOPED_TRACE(nMode);
        g_OptionData.m_nRankEntryMode = nMode;
        g_OptionData.m_strPlayerName = "opt";
        std::filesystem::remove("user_data/free/Harness.rkg");
        EnterPlain(PLAY_FREE, MODE_FREE, LIVES_UNLIMITED, 1);
        g_PlayRecord.m_strRankName = "rec";
        g_PlayRecord.m_nStageScore = 1234 + nMode;
        g_pPlayScene->m_nGoal = STEP_CLEAR;
        Frame();
        ASSERT_EQ(g_pPlayScene->m_bRankIn, 1);
        EXPECT_EQ(g_pPlayScene->m_vecRankPos[RANKING_SCORE], 0);
        for (int i = 0; i < 50; ++i) Frame();
        const bool bManual = nMode < 2;
        // F3 registers in the manual modes, once.
        playharness::cDigest d = Frame({"F3"});
        EXPECT_EQ(Count(Sounds(d), SOUND_RANKED), bManual ? 1 : 0);
        EXPECT_EQ(g_pPlayScene->m_bRanked, bManual ? 1 : 0);
        EXPECT_EQ(Count(Sounds(Frame({"F3"})), SOUND_RANKED), 0);
        Frame();
        // The decide key registers in the automatic modes, then leaves.
        d = Frame({"Z"});
        EXPECT_EQ(d.Get("state"), "7");
        EXPECT_EQ(Count(Sounds(d), SOUND_RANKED), bManual ? 0 : 1);
        EXPECT_EQ(Count(Sounds(d), SOUND_DECIDE), bManual ? 1 : 0);
        EXPECT_EQ(m_nRankingShown, nMode + 1);
        cRanking stored;
        ASSERT_EQ(stored.LoadFile(MODE_FREE, "data\\stg4\\Harness.", 0, 0, 0), 1);
        const cRankingEntry& first = stored.m_vecTable[RANKING_SCORE].m_vecEntry[0];
        EXPECT_EQ(first.m_strName, nMode == 0 || nMode == 2 ? "rec" : "opt");
        EXPECT_EQ(first.m_nValue, 1234 + nMode);
        EXPECT_EQ(stored.m_vecTable[RANKING_SCORE].m_vecEntry[1].m_bUsed, 0);
    }
}

TEST_F(StageEndPlay, ARankingThatCannotBeSavedIsReported)
{
    constexpr int SOUND_REFUSED = 3;
    g_OptionData.m_nRankEntryMode = 1;
    // Something that is not a ranking file stands where it would go.
    std::filesystem::create_directories("user_data/free/Harness.rkg/kept");
    EnterPlain(PLAY_FREE, MODE_FREE, LIVES_UNLIMITED, 1);
    g_pPlayScene->m_nGoal = STEP_CLEAR;
    Frame();
    for (int i = 0; i < 50; ++i) Frame();
    const std::vector<int> vecSounds = Sounds(Frame({"F3"}));
    EXPECT_EQ(Count(vecSounds, SOUND_RANKED), 1);
    EXPECT_EQ(Count(vecSounds, SOUND_REFUSED), 1);
    EXPECT_EQ(g_pPlayScene->m_bRanked, 1);
    EXPECT_TRUE(std::filesystem::is_directory("user_data/free/Harness.rkg/kept"));
}

TEST_F(StageEndPlay, AStorySeriesLeadsToTheWorldMap)
{
    EnterFile(SampleStage(STAGESET_STORY, 1, 1), PLAY_NEWGAME, MODE_STORY, 3, 1);
    cPlayRecord& rec = g_PlayRecord;
    rec.m_nWorld = 1;
    rec.m_nStageScore = 500;
    g_pPlayScene->m_nNextStage = 2;
    g_pPlayScene->m_nGoal = STEP_CLEAR;
    Frame();
    // A clear in the middle of a series enters no ranking.
    EXPECT_EQ(g_pPlayScene->m_bRankIn, 0);
    for (int i = 0; i < 51; ++i) Frame();
    Frame({"Z"});
    EXPECT_EQ(g_Game.m_nNextScene, SCENE_STAGE);
    EXPECT_EQ(rec.m_nStageNo, 2);
    ASSERT_TRUE(FramesUntilState(PLAYSTATE_PLAY, 400));
    EXPECT_NE(g_Stage.m_strFileName.find("s01-2"), std::string::npos);
    EXPECT_EQ(rec.m_nScore, 500);

    g_pPlayScene->m_nGoal = STEP_CLEAR;
    Frame();
    for (int i = 0; i < 51; ++i) Frame();
    Frame({"Z"});
    EXPECT_EQ(g_Game.m_nNextScene, SCENE_WORLDMAP);
    EXPECT_EQ(rec.m_vecWorldClear[1], 1);
    EXPECT_EQ(rec.GetStageBest(rec.m_strStageKey), 500);
    EXPECT_EQ(rec.m_nStageNo, 2);
    EXPECT_TRUE(FramesUntilScene(SCENE_WORLDMAP, 100));
}

TEST_F(StageEndPlay, TheLastStageOfAChallengeWritesItsRanking)
{
    g_OptionData.m_nRankEntryMode = 3;
    g_OptionData.m_strPlayerName = "opt";
    EnterFile(SampleStage(STAGESET_CHALLENGE, 1, 1), PLAY_CHALLENGE, MODE_CHALLENGE, 3, 1);
    cPlayRecord& rec = g_PlayRecord;
    rec.m_nWorld = 1;
    g_pPlayScene->m_nNextStage = 2;
    g_pPlayScene->m_nGoal = STEP_CLEAR;
    Frame();
    for (int i = 0; i < 51; ++i) Frame();
    Frame({"Z"});
    ASSERT_TRUE(FramesUntilState(PLAYSTATE_PLAY, 400));
    EXPECT_EQ(m_nRankingShown, 0);

    rec.m_nStageScore = 900;
    g_pPlayScene->m_nGoal = STEP_CLEAR;
    Frame();
    EXPECT_EQ(g_pPlayScene->m_bRankIn, 1);
    for (int i = 0; i < 51; ++i) Frame();
    Frame({"Z"});
    EXPECT_EQ(m_nRankingShown, 1);
    EXPECT_EQ(g_Game.m_nNextScene, SCENE_CHALLENGE);
    cRanking stored;
    ASSERT_EQ(stored.LoadFile(MODE_CHALLENGE, rec.m_strStageFile.c_str(), 0, 0, 0), 1);
    EXPECT_EQ(stored.m_vecTable[RANKING_SCORE].m_vecEntry[0].m_nValue, 900);
    cPlayRecord progress;
    ASSERT_EQ(progress.LoadChallenge(), 1);
    EXPECT_EQ(progress.m_vecWorldResult[0].m_bCleared, 1);
    EXPECT_EQ(progress.m_vecWorldResult[0].m_nBest, 900);
    EXPECT_TRUE(FramesUntilScene(SCENE_CHALLENGE, 100));
}

// The marks of the kinds that entered a ranking stand at the result panel's
// left edge, stacked from its top line in kind order, one line apart,
// whatever lines their kinds take in the panel.
TEST_F(StageEndPlay, RankMarksStackFromThePanelsTop)
{
    constexpr int PANEL_X = 336, PANEL_Y = 224, LINE = 16, MARK_SX = 16, MARK_SY = 48;
    platform::gfx::Bitmap accessory;
    ASSERT_TRUE(platform::gfx::LoadBitmapFile(m_Dir.Path() / "game" / "bmp" / "Accessory.bmp", &accessory, nullptr));
    ASSERT_TRUE(accessory.HasPalette());
    // Whether the mark's every drawn pixel stands in the panel's line i.
    auto MarkOnLine = [&](const std::vector<std::uint32_t>& frame, int i) {
        for (int j = 0; j < LINE; ++j)
            for (int k = 0; k < LINE; ++k) {
                const int sx = MARK_SX + k, sy = MARK_SY + j;
                if (accessory.indices[static_cast<size_t>(sy * accessory.width + sx)] == 0) continue;
                const size_t at = static_cast<size_t>((PANEL_Y + LINE * i + j) * 640 + PANEL_X + k);
                if (frame[at] != accessory.Rgb(sx, sy)) return false;
            }
        return true;
    };
    struct Case {
        const char* szName;
        std::vector<int32_t> vecShown, vecRankPos;
        int nLines, nMarks;
    } cases[] = {
        {"score and clear time shown, the clear time ranked", {1, 0, 1, 0, 0}, {-1, -1, 3, -1, -1}, 2, 1},
        {"three kinds shown, time left and clear time ranked", {1, 1, 1, 0, 0}, {-1, 0, 5, -1, -1}, 3, 2},
    };
    g_OptionData.m_nRankEntryMode = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        EnterPlain(PLAY_FREE, MODE_FREE, LIVES_UNLIMITED, 1);
        g_Stage.m_vecRankingKind = c.vecShown;
        g_System.m_vecRankingSetting[MODE_FREE].m_vecKind.assign(c.vecShown.begin(), c.vecShown.end());
        g_pPlayScene->m_nGoal = STEP_CLEAR;
        Frame();
        ASSERT_EQ(State(), "4");
        g_pPlayScene->m_vecRankPos = c.vecRankPos;
        // The panel is there from the fiftieth frame of the stage end.
        for (int i = 0; i < 55; ++i) Frame();
        const std::vector<std::uint32_t> frame = m_Harness.Pixels();
        for (int i = 0; i < c.nLines; ++i) EXPECT_EQ(MarkOnLine(frame, i), i < c.nMarks) << "line " << i;
    }
}

}  // namespace

// The rules of the play record: stage results and totals, rounds, the
// ranking kind, the lives rule, carry-over, the attempt snapshot, the stage
// file it records and the stage music's loop flag.
#include "core/requests.h"
#include "data/game_link.h"
#include "data/play_record.h"
#include "data/stage_data.h"
#include "data/system_record.h"
#include "data/world_map.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class cScriptedGame : public cGameLink {
public:
    // Installs itself as the game link and puts the previous link back on destruction, so each
    // loop iteration's scripted game is active only within its own scope.
    cScriptedGame() { m_pPrevious = SetGameLink(this); }
    ~cScriptedGame() override { SetGameLink(m_pPrevious); }
    int32_t GetGameMode() override { return m_nMode; }
    int32_t GetPlayType() override { return m_nPlayType; }
    int32_t IsFreeStageStart() override { return m_bFreeStart; }
    int16_t GetAsyncKeyState(int) override { return 0; }

    // The defaults are story mode, a new game, and not a free stage start.
    int32_t m_nMode = MODE_STORY;
    int32_t m_nPlayType = PLAY_NEWGAME;
    int32_t m_bFreeStart = 0;

private:
    cGameLink* m_pPrevious = nullptr;
};

class PlayRecordRules : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The rules read the system and map globals and the tests change them, so copies are
        // restored after each test.
        m_SavedSystem = g_System;
        m_SavedMap = g_WorldMap;
    }
    void TearDown() override
    {
        g_System = m_SavedSystem;
        g_WorldMap = m_SavedMap;
    }

    cEdSystem m_SavedSystem;
    cEdWorldMap m_SavedMap;
};

TEST_F(PlayRecordRules, StageResultsKeepTheBestPerKey)
{
    cPlayRecord rec;
    // The key, not the stage name, identifies a result; -40 is the first value for it, so the
    // total becomes -40.
    rec.RecordStageResult("a.", "k.", 0, 0, 0, -40);
    EXPECT_EQ(rec.m_nTotal, -40) << "a first result adds its whole value";
    // The same key with a higher value replaces the best, so the total moves by the difference,
    // from -40 to 100.
    rec.RecordStageResult("b.", "k.", 0, 0, 0, 100);
    EXPECT_EQ(rec.m_vecStageResult.size(), 1u) << "one result per key, whatever the name";
    EXPECT_EQ(rec.m_nTotal, 100);
    rec.RecordStageResult("a.", "k.", 0, 0, 0, 100);
    // A lower value, 60, leaves both the best and the total unchanged.
    rec.RecordStageResult("a.", "k.", 0, 0, 0, 60);
    EXPECT_EQ(rec.m_nTotal, 100);
    EXPECT_EQ(rec.GetStageBest("k."), 100);
    rec.RecordStageResult("c.", "c.", 1, 2, 3, 250);
    EXPECT_EQ(rec.m_nTotal, 350);
    EXPECT_EQ(rec.GetStageBest("c."), 250);
    EXPECT_EQ(rec.GetStageBest("none."), 0);

    // Totals of stored values stay inside the stored width.
    cPlayRecord big;
    // The best of x goes from INT32_MIN to INT32_MAX, so the total is INT32_MAX; adding y's
    // INT32_MAX would pass the 32-bit range, and the total stays at INT32_MAX.
    big.RecordStageResult("x.", "x.", 0, 0, 0, INT32_MIN);
    big.RecordStageResult("x.", "x.", 0, 0, 0, INT32_MAX);
    big.RecordStageResult("y.", "y.", 0, 0, 0, INT32_MAX);
    EXPECT_EQ(big.m_nTotal, INT32_MAX);
}

TEST_F(PlayRecordRules, TheTotalCountsOnlyStagesTheMapStillOffers)
{
    g_WorldMap.SetDefaults();
    cEdWorldNode& node = g_WorldMap.m_vecNode.emplace_back();
    // The series file one-1 counts toward key one., and the course entry with A 3 and B 0 counts
    // toward key two_c003_0.
    node.m_vecStage[0].m_strStageFile = "one-1.stg4";
    cEdWorldStage& course = node.m_vecStage.emplace_back();
    course.m_strStageFile = "two.stg4";
    course.m_bCourse = 1;
    course.m_nCourseA = 3;
    cPlayRecord rec;
    rec.RecordStageResult("one.", "one.", 0, 0, 0, 100);
    rec.RecordStageResult("two.", "two_c003_0.", 1, 3, 0, 20);
    rec.RecordStageResult("two.", "two.", 0, 0, 0, 5);
    rec.RecordStageResult("gone.", "gone.", 0, 0, 0, 1000);
    // The total is 100 + 20 = 120: the plain two. result is not what the map's course entry
    // offers, and gone. has no map entry.
    rec.RecountTotal();
    EXPECT_EQ(rec.m_nTotal, 120);
}

TEST_F(PlayRecordRules, ANewRoundReopensTheWorldsAndTheMapStart)
{
    g_WorldMap.m_nStartX = 4;
    g_WorldMap.m_nStartY = 6;
    cPlayRecord rec;
    // All flags are set, to show which of them survive.
    rec.m_vecWorldClear.assign(1000, 1);
    rec.m_nMapX = rec.m_nMapY = 1;
    rec.BeginNextRound();
    EXPECT_EQ(rec.m_nRound, 1);
    EXPECT_EQ(rec.m_vecWorldClear[0], 1);
    // Only flag 0 stays set after the new round.
    EXPECT_EQ(std::count(rec.m_vecWorldClear.begin(), rec.m_vecWorldClear.end(), 1), 1);
    EXPECT_EQ(rec.m_nMapX, 4);
    EXPECT_EQ(rec.m_nMapY, 6);
}

TEST_F(PlayRecordRules, RankingKindStepsOverTheKindsTheModeOffers)
{
    // vecKinds marks the ranking kinds challenge mode offers; a step moves only over offered kinds
    // and wraps at both ends.
    const struct {
        std::vector<uint8_t> vecKinds;
        int32_t nFrom;
        int nStep;
        int32_t nTo;
    } c_aCases[] = {
        {{1, 0, 0, 1, 0}, 0, 0, 0},  {{1, 0, 0, 1, 0}, 0, 1, 3},  {{1, 0, 0, 1, 0}, 3, 1, 0},
        {{1, 0, 0, 1, 0}, 0, -1, 3}, {{1, 0, 0, 1, 0}, 1, 0, 3},  {{1, 0, 0, 1, 0}, 3, -1, 0},
        {{1, 0, 0, 1, 0}, 0, 2, 0},  {{0, 1, 1, 1, 0}, 3, 7, 1},  {{0, 1, 1, 1, 0}, 0, -4, 3},
        {{1, 1, 1, 1, 1}, 4, 1, 0},  {{0, 0, 0, 0, 0}, 2, 1, 2},  {{0, 0, 1, 0, 0}, 9, 0, 2},
        {{0, 1, 0, 0, 0}, 0, INT32_MAX, 1}, {{0, 1, 0, 0, 0}, 0, INT32_MIN, 1},
    };
    // E.g. with kinds 1, 2 and 3 offered, seven steps from 3 go round twice and land on 1. A
    // current kind that is not offered (1) moves to 3 with step 0. With nothing offered, the kind
    // stays as it is. Extreme steps with one offered kind land on that kind.
    for (const auto& c : c_aCases) {
        g_System.m_vecRankingSetting[MODE_CHALLENGE].m_vecKind = c.vecKinds;
        cPlayRecord rec;
        rec.m_nRankKind = c.nFrom;
        rec.StepRankingKind(MODE_CHALLENGE, c.nStep);
        EXPECT_EQ(rec.m_nRankKind, c.nTo) << c.nFrom << " step " << c.nStep;
    }
    cPlayRecord rec;
    rec.m_nRankKind = 2;
    // Mode 17 has no ranking setting, so nothing changes.
    rec.StepRankingKind(17, 1);
    EXPECT_EQ(rec.m_nRankKind, 2) << "a mode without a ranking setting";
}

TEST_F(PlayRecordRules, LivesRuleOfEachMode)
{
    // Start lives and no-limit flags, one entry per mode.
    g_System.m_vecStartLives = {3, 4, 5, 6};
    g_System.m_vecNoLivesLimit = {0, 1, 0, 0};
    const struct {
        int nMode;
        int32_t nLives, nLivesStart;
        int32_t nLivesAfter, nLivesStartAfter;
    } c_aCases[] = {
        {MODE_STORY, 2, 3, 2, 3},
        {MODE_STORY, LIVES_UNLIMITED, LIVES_UNLIMITED, 3, LIVES_UNLIMITED},
        {MODE_CHALLENGE, 2, 3, LIVES_UNLIMITED, LIVES_UNLIMITED},
        {MODE_FREE, LIVES_UNLIMITED, 1, 5, 1},
        {9, LIVES_UNLIMITED, 1, 0, 1},
    };
    // Story keeps a finite count. Unlimited story lives become 3 while the start stays unlimited.
    // Challenge becomes unlimited in both. Unlimited free-mode lives become 5. Mode 9, past both
    // lists, gets 0 lives.
    for (const auto& c : c_aCases) {
        cPlayRecord rec;
        rec.m_nLives = c.nLives;
        rec.m_nLivesStart = c.nLivesStart;
        rec.ApplyLivesRule(c.nMode);
        EXPECT_EQ(rec.m_nLives, c.nLivesAfter) << c.nMode;
        EXPECT_EQ(rec.m_nLivesStart, c.nLivesStartAfter) << c.nMode;
    }
}

TEST_F(PlayRecordRules, SnapshotsRestoreByModeAndRetrySettings)
{
    // Variables come back on retry in story and free mode but not in challenge mode, and the
    // start-stage setting refuses them for a free stage start.
    g_System.m_bStoryRetryVars = 1;
    g_System.m_bChallengeRetryVars = 0;
    g_System.m_bFreeRetryVars = 1;
    g_System.m_bStartStageRetryVars = 0;
    const struct {
        int32_t nMode;
        int32_t bFreeStart;
        int bForce;
        bool bVars, bLives;
    } c_aCases[] = {
        {MODE_STORY, 0, 0, true, false},     {MODE_CHALLENGE, 0, 0, false, false}, {MODE_FREE, 0, 0, true, false},
        {MODE_FREE, 1, 0, false, false},     {MODE_STORY, 1, 0, false, false},     {MODE_REPLAY, 0, 0, true, false},
        {MODE_CHALLENGE, 0, 1, true, true},  {MODE_REPLAY, 1, 1, true, true},
    };
    // A free stage start follows the start-stage setting in any mode, replay restores the
    // variables, and bForce restores variables and lives in every mode. The score is always
    // restored and returned.
    for (const auto& c : c_aCases) {
        cScriptedGame game;
        game.m_nMode = c.nMode;
        game.m_bFreeStart = c.bFreeStart;
        cPlayRecord rec;
        rec.m_vecVar[5] = 11;
        rec.m_nLives = 3;
        rec.m_nScore = 500;
        // The snapshot holds variable 5 = 11, 3 lives and a score of 500; the values changed
        // afterwards tell restored from kept.
        rec.SaveSnapshot();
        rec.m_vecVar[5] = 99;
        rec.m_nLives = 1;
        rec.m_nScore = 700;
        EXPECT_EQ(rec.RestoreSnapshot(c.bForce), 500);
        EXPECT_EQ(rec.m_nScore, 500);
        EXPECT_EQ(rec.m_vecVar[5], c.bVars ? 11 : 99) << c.nMode << c.bFreeStart << c.bForce;
        EXPECT_EQ(rec.m_nLives, c.bLives ? 3 : 1) << c.nMode << c.bFreeStart << c.bForce;
    }
    // A record that never took a snapshot keeps all its variables.
    cPlayRecord fresh;
    // With no snapshot, the forced restore must not replace the variables with an empty list.
    fresh.RestoreSnapshot(1);
    EXPECT_EQ(fresh.m_vecVar.size(), 1001u);
}

class PlayRecordCarry : public PlayRecordRules {
protected:
    void SetUp() override
    {
        PlayRecordRules::SetUp();
        // Every parameter is carried and none is reset, unless a test changes this.
        g_System.m_vecCarryFlag.assign(25, 1);
        g_System.m_vecCarryReset.assign(25, 0);
        // Graphic 0 and effect 8 differ from what the next stage receives, to show these are not
        // copied from the definition.
        m_Chara.m_nGraphic = 0;
        m_Chara.m_nGraphicKind = 4;
        m_Chara.m_nGraphicSub = 2;
        m_Chara.m_nAnimeSet = 3;
        m_Chara.m_nZ = 5;
        m_Chara.m_nCharaEffect = 8;
        m_Chara.m_nViewMask = 1;
        m_Chara.m_nSight = 6;
        m_Chara.m_nMaxHp = 40;
        m_Chara.m_nPower = 12;
        m_Chara.m_nStop = 3;
        m_Chara.m_vecFlow.resize(2);
    }

    void Store(cPlayRecord& rec, int nEntry = 0)
    {
        // The arguments after the character, as the next test reads them back: HP 25, SP 6, effect
        // 9 with options 2 and 3, time limit 120, lives 4, music 7.
        rec.StoreCarryOver(nEntry, m_Chara, 25, 6, 9, 2, 3, 120, 4, 7);
    }

    cEdChara m_Chara;
};

TEST_F(PlayRecordCarry, StoredParametersComeBackIntoTheNextStage)
{
    cPlayRecord rec;
    Store(rec);
    // Storing sets the carried switch and copies the system's carry flags.
    EXPECT_EQ(rec.m_bCarried, 1);
    EXPECT_EQ(rec.m_vecCarryFlag, std::vector<int32_t>(25, 1));

    cEdChara target;
    cEdStage stage;
    // Zero lives before applying, so the stored 4 must replace them.
    rec.m_nLives = 0;
    rec.ApplyCarryOver(0, target, stage);
    EXPECT_EQ(target.m_nGraphic, 1) << "a carried character always shows a graphic";
    EXPECT_EQ(target.m_nGraphicKind, 4);
    EXPECT_EQ(target.m_nGraphicSub, 2);
    EXPECT_EQ(target.m_nAnimeSet, 3);
    EXPECT_EQ(target.m_nZ, 5);
    EXPECT_EQ(target.m_nCharaEffect, 9) << "the effect shown at the end, not the definition's";
    EXPECT_EQ(target.m_nCharaEffectOpt, 2);
    EXPECT_EQ(target.m_nCharaEffectOpt2, 3);
    EXPECT_EQ(target.m_nSight, 6);
    EXPECT_EQ(target.m_nMaxHp, 40);
    EXPECT_EQ(target.m_nPower, 12);
    EXPECT_EQ(target.m_nStop, 3);
    EXPECT_EQ(target.m_vecFlow.size(), 2u);
    EXPECT_EQ(stage.m_nTimeLimit, 120);
    EXPECT_EQ(stage.m_nBgm, 7);
    EXPECT_EQ(rec.m_nLives, 4);
    int32_t nHp = -1, nSp = -1;
    rec.GetCarriedValues(0, nHp, nSp);
    EXPECT_EQ(nHp, 25);
    EXPECT_EQ(nSp, 6);
}

TEST_F(PlayRecordCarry, OnlyParametersFlaggedByBothRecordsCarry)
{
    // The system record carries only maximum HP, HP and time.
    g_System.m_vecCarryFlag.assign(25, 0);
    g_System.m_vecCarryFlag[CARRY_MAX_HP] = 1;
    g_System.m_vecCarryFlag[CARRY_HP] = 1;
    g_System.m_vecCarryFlag[CARRY_TIME] = 1;
    cPlayRecord rec;
    Store(rec);
    EXPECT_EQ(rec.m_vecCarryFlag[CARRY_MAX_HP], 1);
    // Power was not flagged, so the record's flag for it stays 0.
    EXPECT_EQ(rec.m_vecCarryFlag[CARRY_POWER], 0);

    // The system record now carries more than was stored: the rest stays.
    g_System.m_vecCarryFlag.assign(25, 1);
    // Time is cleared in the record, so it is not applied even though the system now flags
    // everything; the unstored power is not applied either.
    rec.m_vecCarryFlag[CARRY_TIME] = 0;
    cEdChara target;
    cEdStage stage;
    const int32_t nTimeLimit = stage.m_nTimeLimit;
    rec.ApplyCarryOver(0, target, stage);
    EXPECT_EQ(target.m_nMaxHp, 40);
    EXPECT_EQ(target.m_nPower, cEdChara().m_nPower);
    EXPECT_EQ(stage.m_nTimeLimit, nTimeLimit);
    int32_t nHp = -1, nSp = -1;
    rec.GetCarriedValues(0, nHp, nSp);
    EXPECT_EQ(nHp, 25);
    // SP was never stored, so its output is left as it was.
    EXPECT_EQ(nSp, -1);

    // A retry forgets what the system record resets.
    g_System.m_vecCarryReset[CARRY_HP] = 1;
    rec.ClearCarryOver();
    EXPECT_EQ(rec.m_vecCarryFlag[CARRY_HP], 0);
    EXPECT_EQ(rec.m_vecCarryFlag[CARRY_MAX_HP], 1);
    nHp = -1;
    rec.GetCarriedValues(0, nHp, nSp);
    EXPECT_EQ(nHp, -1);
}

TEST_F(PlayRecordCarry, NothingIsAppliedBeforeAnythingWasCarried)
{
    cPlayRecord rec;
    // Flags are set but nothing was stored, so m_bCarried is still 0 and nothing applies.
    rec.m_vecCarryFlag.assign(25, 1);
    cEdChara target;
    target.m_nMaxHp = 10;
    cEdStage stage;
    rec.ApplyCarryOver(0, target, stage);
    EXPECT_EQ(target.m_nMaxHp, 10);
}

TEST_F(PlayRecordCarry, EachPlayerCharacterHasItsEntry)
{
    cPlayRecord rec;
    // Storing entry 2 grows the list to three, and entries 0 and 1 keep their defaults.
    Store(rec, 2);
    ASSERT_EQ(rec.m_vecCarryOver.size(), 3u);
    EXPECT_EQ(rec.m_vecCarryOver[2].m_Chara.m_nMaxHp, 40);
    EXPECT_EQ(rec.m_vecCarryOver[0].m_Chara.m_nMaxHp, cEdChara().m_nMaxHp);

    // A new game keeps one entry, and what it held.
    rec.ResetForNewGame();
    ASSERT_EQ(rec.m_vecCarryOver.size(), 1u);
    Store(rec, 0);
    rec.ResetForNewGame();
    ASSERT_EQ(rec.m_vecCarryOver.size(), 1u);
    EXPECT_EQ(rec.m_vecCarryOver[0].m_Chara.m_nMaxHp, 40);
    EXPECT_EQ(rec.m_bCarried, 0);
}

TEST_F(PlayRecordRules, StageFilesAreRecordedWithTheirKeys)
{
    // The expected stage file, key and series flag for each stage name and course choice.
    const struct {
        const char* szName;
        int bCourse, nA, nB;
        const char* szFile;
        const char* szKey;
        int32_t bSeries;
    } c_aCases[] = {
        {"data\\stg4\\abc-1.stg4_844", 0, 0, 0, "data\\stg4\\abc.", "data\\stg4\\abc.", 1},
        {"data\\stg4\\abc-12.stg4_844", 0, 0, 0, "data\\stg4\\abc.", "data\\stg4\\abc.", 1},
        {"data\\stg4\\abc-2.stg4_844", 0, 0, 0, "data\\stg4\\abc-2.", "data\\stg4\\abc-2.", 0},
        {"abc.stg4_844", 1, 7, 2, "abc.", "abc_c007_2.", 0},
    };
    // A -1 or -12 suffix marks a series and is dropped from both file and key, but -2 is not.
    // Everything after the dot is dropped. A course key adds _c, A as three digits, and B, so 7
    // and 2 give abc_c007_2.
    for (const auto& c : c_aCases) {
        cPlayRecord rec;
        rec.SetStageFile(c.szName, c.bCourse, c.nA, c.nB);
        EXPECT_EQ(rec.m_strStageFile, c.szFile) << c.szName;
        EXPECT_EQ(rec.m_strStageKey, c.szKey) << c.szName;
        EXPECT_EQ(rec.m_bStageSeries, c.bSeries) << c.szName;
        EXPECT_EQ(rec.m_bCourse, c.bCourse);
        EXPECT_EQ(rec.m_nCourseA, c.nA);
    }
}

TEST_F(PlayRecordRules, StageMusicLoopFlagIsKeptInThePlayRecord)
{
    // RequestBgm writes its loop argument into the shared g_PlayRecord, first 1 and then 0.
    g_PlayRecord.m_bCurBgmLoop = 0;
    RequestBgm(3, 1);
    EXPECT_EQ(g_PlayRecord.m_bCurBgmLoop, 1);
    RequestBgm(3, 0);
    EXPECT_EQ(g_PlayRecord.m_bCurBgmLoop, 0);
}

}  // namespace

// Stage settings: defaults, the judge level and its derived values, and
// validation.
#include "data/database.h"
#include "data/definition_labels.h"
#include "data/stage_data.h"

#include "support/test_env.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

TEST(StageDefaults, NewStageAfterValidation)
{
    // A new stage starts with one palette entry of each kind and one shown background layer filled
    // with colour 16. All five ranking kinds are on.
    cEdStage stage;
    EXPECT_EQ(stage.m_vecPalBlock.size(), 1u);
    EXPECT_EQ(stage.m_vecPalChara.size(), 1u);
    EXPECT_EQ(stage.m_vecPalItem.size(), 1u);
    ASSERT_EQ(stage.m_vecBgLayer.size(), 1u);
    EXPECT_EQ(stage.m_vecBgLayer[0].m_bFill, 1);
    EXPECT_EQ(stage.m_vecBgLayer[0].m_nFillColor, 16);
    EXPECT_EQ(stage.m_vecBgLayer[0].m_bShow, 1);
    EXPECT_EQ(stage.m_vecRankingKind, std::vector<int32_t>(5, 1));
    EXPECT_EQ(stage.m_anBox[BOX_SPARE_5], 1);
    EXPECT_EQ(stage.m_anBox[BOX_CHARA_E_W], 30);
    EXPECT_EQ(stage.m_aOutRule[OUTRULE_SHOT].m_bBottom, 1);
    EXPECT_EQ(stage.m_aOutRule[OUTRULE_SHOT].m_nLeftMargin, 0);
    EXPECT_EQ(stage.m_aOutRule[OUTRULE_SHOT_ALT].m_nBottomMargin, 10);
    EXPECT_EQ(stage.m_aOutRule[OUTRULE_ITEM].m_bLeft, 0);
    // Validate grows each palette to two entries and derives the judge values of the default
    // level: 10 logic steps, a speed limit of 60 and a step gravity of 0.004.
    stage.Validate();
    EXPECT_EQ(stage.m_vecPalBlock.size(), 2u);
    EXPECT_EQ(stage.m_vecPalChara.size(), 2u);
    EXPECT_EQ(stage.m_vecPalItem.size(), 2u);
    EXPECT_EQ(stage.m_nLogicSteps, 10);
    EXPECT_DOUBLE_EQ(stage.m_dSpeedLimit, 60.0);
    EXPECT_DOUBLE_EQ(stage.m_dStepGravity, 0.004);
}

struct cJudgeCase {
    // nLevel is the level set, nLevelAfter the level kept after SetJudgeLevel, and nSteps the
    // logic steps expected; the two doubles are the expected speed limit and the per-step speed
    // limit.
    int32_t nLevel;
    int32_t nLevelAfter;
    int32_t nSteps;
    double dSpeedLimit;
    double dStepSpeedLimit;
};

class StageJudgeLevel : public ::testing::TestWithParam<cJudgeCase> {};

TEST_P(StageJudgeLevel, DerivesStepsAndLimits)
{
    const cJudgeCase& c = GetParam();
    cEdStage stage;
    // Each value follows from the step count. Level 19 gives 9 steps, a step move of 54, a step
    // box of 72, steps squared of 81 and a step gravity of 0.9 / 81.
    stage.m_dGravity = 0.9;
    stage.SetJudgeLevel(c.nLevel);
    EXPECT_EQ(stage.m_nJudgeLevel, c.nLevelAfter);
    EXPECT_EQ(stage.m_nLogicSteps, c.nSteps);
    EXPECT_DOUBLE_EQ(stage.m_dSpeedScale, c.nSteps);
    EXPECT_EQ(stage.m_nStepMove, 6 * c.nSteps);
    EXPECT_DOUBLE_EQ(stage.m_dStepsSquared, c.nSteps * c.nSteps);
    EXPECT_EQ(stage.m_nStepBox, 8 * c.nSteps);
    EXPECT_DOUBLE_EQ(stage.m_dSpeedLimit, c.dSpeedLimit);
    EXPECT_DOUBLE_EQ(stage.m_dStepSpeedLimit, c.dStepSpeedLimit);
    EXPECT_DOUBLE_EQ(stage.m_dStepGravity, 0.9 / (c.nSteps * c.nSteps));
}

// PrintTo lets a failing case be named by its level instead of by its raw bytes.
void PrintTo(const cJudgeCase& c, std::ostream* os) { *os << "level " << c.nLevel; }

// Level 1 gives 1 step with limits 6 and 6, and level 10 gives 10 steps with 60 and 6. Levels 11
// and 19 give 1 and 9 steps with a limit of 60 and a step limit of 60 / steps. Levels 0, -3 and 20
// are replaced by 10.
INSTANTIATE_TEST_SUITE_P(Levels, StageJudgeLevel,
                         ::testing::Values(cJudgeCase{1, 1, 1, 6.0, 6.0}, cJudgeCase{10, 10, 10, 60.0, 6.0},
                                           cJudgeCase{11, 11, 1, 60.0, 60.0}, cJudgeCase{19, 19, 9, 60.0, 60.0 / 9},
                                           // Levels the system does not offer.
                                           cJudgeCase{0, 10, 10, 60.0, 6.0}, cJudgeCase{-3, 10, 10, 60.0, 6.0},
                                           cJudgeCase{20, 10, 10, 60.0, 6.0}),
                         [](const auto& info) { return testenv::CaseName("level " + std::to_string(info.param.nLevel)); });

TEST(StageValidate, ScrollLimitsArePulledInsideTheMap)
{
    cEdStage stage;
    // On a 30 by 20 map, the bounds are left 30 - 20 = 10, right 29, top 20 - 15 = 5 and bottom
    // 19. Left 25 drops to 10 and right 40 to 29. Top 3 and bottom 19 stay, because a limit is
    // lowered to its bound but never raised.
    stage.m_nWidth = 30;
    stage.m_nHeight = 20;
    stage.m_nScrollLeft = 25;
    stage.m_nScrollRight = 40;
    stage.m_nScrollTop = 3;
    stage.m_nScrollBottom = 19;
    stage.Validate();
    EXPECT_EQ(stage.m_nScrollLeft, 10);
    EXPECT_EQ(stage.m_nScrollRight, 29);
    EXPECT_EQ(stage.m_nScrollTop, 3);
    EXPECT_EQ(stage.m_nScrollBottom, 19);
}

// The bounds are the map size less the 20 columns or 15 rows the camera
// shows, or less one: for sizes near either end of int they are computed
// in full, and a bound below the smallest int stops there.
TEST(StageValidate, ScrollLimitsAtTheEndsOfTheSizes)
{
    struct Case {
        const char* szName;
        int32_t nWidth, nHeight, nLimit;
        int32_t nWantLeft, nWantRight, nWantTop, nWantBottom;
    };
    constexpr int32_t MIN = INT32_MIN, MAX = INT32_MAX;
    // Width MIN + 19 gives a right bound of MIN + 18, while its left bound MIN - 1 stops at MIN.
    // Width MAX gives MAX - 20 and MAX - 1. An empty map gives -20, -1, -15 and -1. Limits already
    // at MIN stay there.
    const Case aCase[] = {
        {"smallest sizes", MIN, MIN, 0, MIN, MIN, MIN, MIN},
        {"sizes just above the smallest", MIN + 19, MIN + 14, 0, MIN, MIN + 18, MIN, MIN + 13},
        {"the first sizes whose bounds fit", MIN + 20, MIN + 15, 0, MIN, MIN + 19, MIN, MIN + 14},
        {"limits at the smallest int stay", MIN, MIN, MIN, MIN, MIN, MIN, MIN},
        {"largest sizes", MAX, MAX, MAX, MAX - 20, MAX - 1, MAX - 15, MAX - 1},
        {"empty map", 0, 0, 0, -20, -1, -15, -1},
    };
    for (const Case& c : aCase) {
        SCOPED_TRACE(c.szName);
        cEdStage stage;
        stage.m_nWidth = c.nWidth;
        stage.m_nHeight = c.nHeight;
        stage.m_nScrollLeft = stage.m_nScrollRight = stage.m_nScrollTop = stage.m_nScrollBottom = c.nLimit;
        stage.Validate();
        // The sizes themselves are never changed by the bounds.
        EXPECT_EQ(stage.m_nWidth, c.nWidth);
        EXPECT_EQ(stage.m_nHeight, c.nHeight);
        EXPECT_EQ(stage.m_nScrollLeft, c.nWantLeft);
        EXPECT_EQ(stage.m_nScrollRight, c.nWantRight);
        EXPECT_EQ(stage.m_nScrollTop, c.nWantTop);
        EXPECT_EQ(stage.m_nScrollBottom, c.nWantBottom);
    }
}

// Validation keeps what a file stored; the queries read it checked.
TEST(StageValidate, MusicIsMendedStoredCountsAndCarriedItemsKept)
{
    cEdStage stage;
    // A music index equal to the list size is out of range and becomes 0.
    stage.m_nBgm = static_cast<int32_t>(g_Database.m_vecBgm.size());
    stage.m_vecRankingKind = {1, 0};
    stage.m_vecBgLayer.resize(11);
    stage.m_vecItem.resize(2);
    stage.m_vecChara.resize(3);
    stage.m_vecChara[0].m_nHeldItem = 1;
    stage.m_vecChara[1].m_nHeldItem = 2;
    stage.m_vecChara[2].m_nHeldItem = -7;
    // Validate keeps the two stored ranking kinds, all eleven layers and every held item, even the
    // 2 that names a missing third item and the -7.
    stage.Validate();
    EXPECT_EQ(stage.m_nBgm, 0);
    EXPECT_EQ(stage.m_vecRankingKind, (std::vector<int32_t>{1, 0}));
    EXPECT_EQ(stage.m_vecBgLayer.size(), 11u);
    EXPECT_EQ(stage.m_vecChara[1].m_nHeldItem, 2);
    EXPECT_EQ(stage.m_vecChara[2].m_nHeldItem, -7);

    // Kind 0 is on and kind 1 is off. Kinds 2 and 4 lie past the two stored kinds and read off,
    // and -1 reads off. Item 1 exists among the two items, while 2 and -7 read as none.
    const std::pair<int, int32_t> kinds[] = {{0, 1}, {1, 0}, {2, 0}, {4, 0}, {-1, 0}};
    for (auto [nKind, bOn] : kinds) EXPECT_EQ(stage.IsRankingKindOn(nKind), bOn) << nKind;
    const int32_t held[] = {1, HELD_ITEM_NONE, HELD_ITEM_NONE};
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(stage.HeldItemOf(stage.m_vecChara[i]), held[i]) << i;
}

// A stage validates against its own palette and writes its own judge
// values, whatever g_Stage holds.
TEST(StageValidate, WorksOnTheStageItValidates)
{
    // g_Stage is set to level 10, that is 10 steps, while the stage itself asks for level 12,
    // which gives 2 steps. Only the local stage changes. Its block entry's item index 3 is kept
    // because its own item palette has four entries.
    g_Stage.SetJudgeLevel(10);
    cEdStage stage;
    stage.m_nJudgeLevel = 12;
    stage.m_vecPalItem.resize(4);
    stage.m_vecPalBlock.resize(2);
    stage.m_vecPalBlock[1].m_nGraphic = 1;
    stage.m_vecPalBlock[1].m_nItemSource = PALETTE_STAGE;
    stage.m_vecPalBlock[1].m_nItemIndex = 3;
    stage.Validate();
    EXPECT_EQ(stage.m_nLogicSteps, 2);
    EXPECT_EQ(g_Stage.m_nLogicSteps, 10);
    EXPECT_EQ(stage.m_vecPalBlock[1].m_nItemIndex, 3);
}

TEST(StageSettings, CopyTakesTheSettingsPartOnly)
{
    cEdStage source;
    source.m_strText = "memo";
    source.m_nWidth = 77;
    source.m_vecBgLayer.resize(3);
    source.m_vecVarName.resize(2);
    source.m_vecVarName[1].m_strName = "score";
    // Of the eight values given, the last, 5, is the bottom margin checked below.
    source.m_aOutRule[OUTRULE_ITEM].Set(1, 0, 1, 0, 2, 3, 4, 5);
    source.m_vecRankingKind = {0, 1, 0, 1, 0};
    source.m_vecChara.resize(4);
    cEdStage target;
    // After the copy and ClearDefinitions, text, size, layers, variable names, out rules and
    // ranking kinds remain, while the characters and the block palette are empty.
    target.CopySettingsFrom(source);
    target.ClearDefinitions();
    EXPECT_EQ(target.m_strText, "memo");
    EXPECT_EQ(target.m_nWidth, 77);
    EXPECT_EQ(target.m_vecBgLayer.size(), 3u);
    EXPECT_EQ(target.m_vecVarName[1].m_strName, "score");
    EXPECT_EQ(target.m_aOutRule[OUTRULE_ITEM].m_nBottomMargin, 5);
    EXPECT_EQ(target.m_vecRankingKind, source.m_vecRankingKind);
    EXPECT_TRUE(target.m_vecChara.empty());
    EXPECT_TRUE(target.m_vecPalBlock.empty());
}

TEST(StageFindPlayer, FirstPlayerControlledCharacterWithAGraphic)
{
    cEdStage stage;
    // An empty stage finds no player: -1 and 0.
    EXPECT_EQ(stage.FindPlayerChara(), -1);
    EXPECT_EQ(stage.HasPlayerChara(), 0);
    // Character 0 has a graphic but is not player-controlled, and character 1 is a player with
    // graphic 0. Character 2 is the first with both, so it is chosen over character 3, which also
    // qualifies.
    stage.m_vecChara.resize(4);
    stage.m_vecChara[0].m_nGraphic = 3;  // computer
    stage.m_vecChara[1].m_nControl = CONTROL_PLAYER;  // no graphic
    stage.m_vecChara[2].m_nControl = CONTROL_PLAYER;
    stage.m_vecChara[2].m_nGraphic = 5;
    stage.m_vecChara[3].m_nControl = CONTROL_PLAYER;
    stage.m_vecChara[3].m_nGraphic = 6;
    EXPECT_EQ(stage.FindPlayerChara(), 2);
    EXPECT_EQ(stage.HasPlayerChara(), 1);
}

}  // namespace

namespace {

// The vocabulary tables end with "" and name every stored value.
TEST(StageLabels, TablesCoverTheirStoredValues)
{
    struct cCase {
        const char* szWhat;
        cLabelTable table;
        size_t nValues;
    };
    // Each table must hold one non-empty label per stored value and a closing "", so its size is
    // the count plus one.
    const cCase aCases[] = {
        {"judge levels", JudgeLevelLabels, 19},   {"contact judges", ContactJudgeLabels, 6},
        {"scroll modes", ScrollModeLabels, 2},    {"graphic kinds", GraphicKindLabels, 5},
        {"block actions", BlockActionLabels, 6},  {"collision", BlockCollisionLabels, 3},
        {"pick-up", ItemPickUpLabels, 3},         {"flying", CharaFlyingLabels, 4},
        {"scale with none", ScaleWithNoneLabels, 10}, {"hit range", HitRangeLabels, 4},
    };
    for (const cCase& c : aCases) {
        ASSERT_EQ(c.table.size(), c.nValues + 1) << c.szWhat;
        EXPECT_STREQ(c.table.back(), "") << c.szWhat;
        for (size_t i = 0; i < c.nValues; ++i) EXPECT_STRNE(c.table[i], "") << c.szWhat << " " << i;
    }
    // Two entries are matched against fixed texts, which pins the order of the judge table as well
    // as its length.
    EXPECT_STREQ(JudgeLevelLabels[10], "レベル1 (速度制限=600)");
    EXPECT_STREQ(JudgeLevelLabels[9], "レベル10 (速度制限=600)");
}

}  // namespace

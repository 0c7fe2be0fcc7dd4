// The label tables that define the stored values of the command vocabulary,
// the kind tables and the status and state definitions.
#include "data/command_kinds.h"
#include "data/command_vocabulary.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// One label table: how many labels it holds before the closing empty string, and one index whose
// label is checked.
struct cTableCase {
    const char* szName;
    // A reference, so the test reads the table itself and not a copy.
    const cLabelTable& table;
    size_t nLabels;  // without the closing ""
    // The stored value whose label pins the table's order. Both ends, 0 and the last label, are
    // used across the rows.
    size_t nProbe;
    const char* szProbe;
};

// Each row names the table in the trace, because the tables share one loop.
const cTableCase s_aTables[] = {
    {"CondKind", CondKindLabels, 8, 7, "距離条件"},
    {"CondListMode", CondListModeLabels, 2, 1, "1つ以上の条件が真なら成立"},
    {"distance subject", DistanceSubjectLabels, 5, 0, "主人公"},
    {"distance axis", DistanceAxisLabels, 7, 6, "円"},
    {"inside / outside", InsideOutsideLabels, 2, 1, "外"},
    {"display choice", DisplayChoiceLabels, 3, 2, "テストプレイ時のみ表示"},
    {"group letters", GroupLetterLabels, 27, 26, "Z"},
    {"group with all", GroupAllLabels, 27, 0, "全て"},
    {"small letters", SmallLetterLabels, 27, 1, "a"},
    {"FlowTrigger", FlowTriggerLabels, 23, 21, "ステージ開始前"},
    {"flow operation subject", FlowOpSubjectLabels, 5, 4, "ターゲット4"},
    {"flow operation", FlowOperationLabels, 6, 5, "永久停止"},
    {"flows affected", FlowsAffectedLabels, 3, 2, "指定IDのフロー"},
    {"subject self", SubjectSelfLabels, 5, 0, "自分"},
    {"subject with system", SubjectSystemLabels, 6, 5, "システム"},
    {"subject hero", SubjectHeroLabels, 5, 0, "主人公"},
    {"subject hero with system", SubjectHeroSystemLabels, 6, 5, "システム"},
    {"left side", LeftSideLabels, 2, 1, "変数"},
    {"operand", OperandLabels, 4, 3, "変数"},
    {"variable scope", VarScopeLabels, 2, 1, "ステージ変数"},
    {"calculation mode", CalcModeLabels, 3, 2, "現在値に対する％で指定"},
    {"single option", SingleOptionLabels, 1, 0, "ON"},
    {"self condition", SelfConditionLabels, 5, 4, "存在している"},
    {"KeyCondMode", KeyCondModeLabels, 3, 2, "1つだけキーが真なら成立"},
    {"KeyState", KeyStateLabels, 3, 2, "離"},
    {"stage-clear destination", StageClearDestLabels, 4, 3, "ワールドクリア"},
    {"facing after the clear", ClearFacingLabels, 3, 2, "ステージクリア時の向きと同じ"},
    {"message position", MessagePosLabels, 9, 8, "ステージ座標で指定"},
    {"message duration", MessageDurationLabels, 3, 0, "進行キーが押されるまで表示"},
    {"target choice", TargetChoiceLabels, 11, 6, "子キャラ（条件付き。後で召喚したキャラ優先)"},
    {"search range", SearchRangeLabels, 3, 0, "全範囲（画面内のキャラ優先）"},
    {"no target", NoTargetLabels, 2, 1, "ターゲットを変更しない"},
    {"what vanishes", VanishWhatLabels, 6, 5, "子以下のキャラと孫以下のショット"},
    {"range", RangeLabels, 2, 1, "全範囲"},
    {"summon palette", SummonPaletteLabels, 2, 1, "ステージパレット"},
    {"common palette only", CommonPaletteOnlyLabels, 1, 0, "コモンパレット"},
    {"picture position", PicturePosLabels, 5, 1, "キャラの中心に表示"},
    {"picture duration", PictureDurationLabels, 3, 2, "時間で指定"},
    {"character-effect run", CharaEffectRunLabels, 3, 2, "往復実行"},
    {"show / hide", ShowHideLabels, 3, 2, "反転(表示⇔非表示)"},
    {"variable scope with character", VarScopeCharaLabels, 3, 2, "キャラ変数"},
    {"move destination", MoveDestLabels, 2, 1, "目標座標で指定"},
    {"warp destination", WarpDestLabels, 6, 5, "目標座標で指定"},
    {"direction", DirectionLabels, 13, 12, "入力方向"},
    {"coordinates with placement", CoordPlacementLabels, 4, 0, "配置位置からの相対座標"},
    {"coordinates", CoordLabels, 3, 2, "画面座標"},
    {"targets", TargetSlotLabels, 4, 3, "ターゲット4"},
    {"rotation", RotationLabels, 4, 3, "左向きなら左回り、右向きなら右回り"},
    {"animation during a move", MoveAnimeLabels, 3, 2, "その他"},
    {"turn", TurnLabels, 12, 4, "ターゲット2がいる方を向く"},
    {"timing of a move", MoveTimingLabels, 3, 2, "速度と距離を指定"},
    {"time or speed", TimeOrSpeedLabels, 2, 1, "速度を指定"},
    {"jump height", JumpHeightLabels, 3, 2, "慣性移動速度に応じて高さを決定(主人公のみ有効)"},
    {"distance unit", DistUnitLabels, 2, 1, "(dot)で指定"},
    {"ShotKind", ShotKindLabels, 6, 5, "包囲"},
    {"shot aim", ShotAimLabels, 3, 2, "自分"},
    {"ShotTrajectory", ShotTrajectoryLabels, 10, 7, "近いキャラへ誘導（対象死亡時、対象を変更）"},
    {"block summon", BlockSummonLabels, 3, 2, "ブロックがなければ召喚、ブロックがあれば消す"},
    {"shot palette", ShotPaletteLabels, 2, 0, "コモンパレット"},
    {"shot common palette only", ShotCommonPaletteLabels, 1, 0, "コモンパレット"},
    {"summon faction", SummonFactionLabels, 3, 1, "使用者と同じ"},
};

}  // namespace

TEST(VocabularyTables, EachLabelSitsAtItsStoredValueAndTheTableEndsEmpty)
{
    for (const cTableCase& c : s_aTables) {
        SCOPED_TRACE(c.szName);
        // A table holds its labels plus a closing empty string. For example, CondKind has 8 labels
        // and size 9.
        ASSERT_EQ(c.table.size(), c.nLabels + 1);
        // The closing "" is what ends the table.
        EXPECT_STREQ(c.table.back(), "");
        // Only the empty condition kind has an empty label.
        for (size_t i = 0; i < c.nLabels; ++i) {
            // CondKind at index 0 is the one label allowed to be empty.
            if (i != 0 || std::string(c.szName) != "CondKind") {
                EXPECT_STRNE(c.table[i], "") << i;
            }
        }
        // The probe label must sit at its stored value. A label moved or dropped in between shows
        // up here.
        EXPECT_STREQ(c.table[c.nProbe], c.szProbe);
    }
}

TEST(VocabularyTables, KindTablesAndTheirParameterCounts)
{
    // The flow table has 40 kinds and the item table has 25.
    ASSERT_EQ(CommandKindTable.size(), 40u);
    ASSERT_EQ(ItemCmdKindTable.size(), 25u);
    // The integer parameter count of each flow kind, indexed by the kind's stored value.
    const int aFlowParams[40] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 5, 0, 0, 0, 0, 0, 4, 9, 1, 18,
                                 0, 16, 18, 5, 3, 2, 3, 1, 1, 8, 3, 3, 15, 8, 2, 1, 2, 0, 5, 2};
    // Comparing every entry catches a parameter count changed on any single kind.
    for (size_t k = 0; k < 40; ++k) EXPECT_EQ(CommandKindTable[k].m_nIntParams, aFlowParams[k]) << k;
    EXPECT_EQ(CommandKindTable[CMD_FLOW_CONTROL].m_strName, "フローの操作");
    EXPECT_EQ(CommandKindTable[CMD_LOOP].m_strName, "ループ");
    EXPECT_EQ(ItemCmdKindTable[ICMD_CHANGE_FLOW].m_strName, "フローの変更");
    EXPECT_EQ(ItemCmdKindTable[ICMD_CHANGE_FLOW].m_nIntParams, 2);
    // Item kind k from 2 on is flow kind k + 15, name and parameters alike.
    for (size_t k = 2; k < 25; ++k) {
        // ITEM_KIND_OFFSET is the offset that the comment above gives as 15. The loop compares
        // names and counts for item kinds 2 to 24.
        EXPECT_EQ(ItemCmdKindTable[k].m_strName, CommandKindTable[k + ITEM_KIND_OFFSET].m_strName) << k;
        EXPECT_EQ(ItemCmdKindTable[k].m_nIntParams, CommandKindTable[k + ITEM_KIND_OFFSET].m_nIntParams) << k;
    }
    // KindTableOf(0) selects the flow table.
    EXPECT_EQ(KindTableOf(0).size(), 40u);
    EXPECT_EQ(KindTableOf(1).size(), 25u);
    // Both 1 and 200 select the item table, so it is not only the value 1 that does.
    EXPECT_EQ(KindTableOf(200).size(), 25u);
}

TEST(VocabularyTables, StatusAndStateDefinitions)
{
    // The three definition lists have fixed lengths, which the checks below index into.
    ASSERT_EQ(StatusKind.size(), 15u);
    ASSERT_EQ(SystemStatus.size(), 5u);
    ASSERT_EQ(CharaState.size(), 7u);
    EXPECT_EQ(StatusKind[1].m_strName, "HP");
    // The second switch of HP is set.
    EXPECT_EQ(StatusKind[1].m_abSwitch[1], 1);
    EXPECT_EQ(StatusKind[7].m_strName, "マーク番号");
    // The mark number has a change minimum of -121, and index 14 has a minimum of -999999.
    // Negative limits are kept as stored.
    EXPECT_EQ(StatusKind[7].m_nChangeMin, -121);
    EXPECT_EQ(StatusKind[14].m_nMin, -999999);
    EXPECT_EQ(SystemStatus[1].m_nMin, -480);
    EXPECT_EQ(SystemStatus[4].m_strName, "残り人数");
    EXPECT_EQ(CharaState[3].m_strName, "飛行");
    EXPECT_EQ(CharaState[3].m_Options.size(), 5u);
    EXPECT_STREQ(CharaState[3].m_Options[3], "ON (ブロックに当たると即死)");
    EXPECT_EQ(CharaState[5].m_nDefault, 1);
    EXPECT_EQ(CharaState[5].m_Options.size(), 11u);
    EXPECT_STREQ(CharaState[5].m_Options[9], "×100");
}

/*
 * Defines the label texts of the numbered choices that conditions, flows and commands offer, and
 * the definition rows for status values and character states. The arrays leave this file only
 * through the label tables and spans at its end; some arrays back two tables, so an edit to such
 * an array reaches both. Every label array closes with an empty string after its last label.
 */
#include "data/command_vocabulary.h"

namespace {

// Entry 0 is an empty string like the closing one, so the seven condition kinds sit at 1 to 7.
const char* const s_aCondKind[] = {"", "コモン変数条件", "ステージ変数条件", "キャラ変数条件", "ステータス条件",
                                    "ステータス条件2", "ステータス条件3", "距離条件", ""};
const char* const s_aCondListMode[] = {"全ての条件が真なら成立", "1つ以上の条件が真なら成立", ""};
// The same entries as s_aSubjectHero, but in a separate array, so editing one leaves the other as
// it is.
const char* const s_aDistanceSubject[] = {"主人公", "ターゲット1", "ターゲット2", "ターゲット3", "ターゲット4", ""};
const char* const s_aDistanceAxis[] = {"横", "前", "後", "縦", "前Y", "後Y", "円", ""};
const char* const s_aInsideOutside[] = {"以内", "外", ""};
const char* const s_aDisplayChoice[] = {"表示しない", "表示する", "テストプレイ時のみ表示", ""};
// A dash at 0 and the letters A to Z at 1 to 26; s_aGroupAll differs only at index 0, and
// s_aSmallLetter holds lower-case letters at the same places.
const char* const s_aGroupLetter[] = {"-", "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
                                      "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z", ""};
const char* const s_aGroupAll[] = {"全て", "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
                                   "N",    "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z", ""};
const char* const s_aSmallLetter[] = {"-", "a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m",
                                      "n", "o", "p", "q", "r", "s", "t", "u", "v", "w", "x", "y", "z", ""};
// Twenty-three triggers at 0 to 22: 21 fires before the stage starts, and 22 names no trigger, so
// such a flow runs only when a flow operation command starts it.
const char* const s_aFlowTrigger[] = {"常時",
                                      "ダメージを受けた時",
                                      "衝撃を受けた時",
                                      "死亡した時",
                                      "キャラに当たった時",
                                      "ブロックキャラに当たった時",
                                      "ブロックキャラに乗っている時",
                                      "ショットに当たった時",
                                      "アイテムに当たった時",
                                      "ブロックに当たった時",
                                      "自分の左右にブロックが当たった時",
                                      "自分の左にブロックが当たった時",
                                      "自分の右にブロックが当たった時",
                                      "自分の上下にブロックが当たった時",
                                      "自分の上にブロックが当たった時",
                                      "自分の下にブロックが当たった時",
                                      "主人公に乗られている時",
                                      "キャラに乗られている時",
                                      "アタックでダメージを与えた時",
                                      "アタックで衝撃を与えた時",
                                      "アタックを当てた時",
                                      "ステージ開始前",
                                      "なし（フローの操作コマンドで実行）",
                                      ""};
// Backs both FlowOpSubjectLabels and SubjectSelfLabels: self at 0, targets 1 to 4 at 1 to 4.
const char* const s_aSubjectSelf[] = {"自分", "ターゲット1", "ターゲット2", "ターゲット3", "ターゲット4", ""};
const char* const s_aFlowOperation[] = {"開始", "終了", "一時停止", "再開", "削除", "永久停止", ""};
const char* const s_aFlowsAffected[] = {"このフロー", "このフロー以外全て", "指定IDのフロー", ""};
// The entries of s_aSubjectSelf with the system appended at 5; s_aSubjectHeroSystem extends
// s_aSubjectHero the same way.
const char* const s_aSubjectSystem[] = {"自分",        "ターゲット1", "ターゲット2", "ターゲット3",
                                        "ターゲット4", "システム",    ""};
const char* const s_aSubjectHero[] = {"主人公", "ターゲット1", "ターゲット2", "ターゲット3", "ターゲット4", ""};
const char* const s_aSubjectHeroSystem[] = {"主人公",      "ターゲット1", "ターゲット2", "ターゲット3",
                                            "ターゲット4", "システム",    ""};
const char* const s_aLeftSide[] = {"ステータス", "変数", ""};
// The last two, status and variable at 2 and 3, are the two choices that s_aLeftSide holds at 0
// and 1.
const char* const s_aOperand[] = {"定数", "乱数", "ステータス", "変数", ""};
const char* const s_aVarScope[] = {"コモン変数", "ステージ変数", ""};
// Mode 1 takes a percentage of the maximum, mode 2 a percentage of the current value.
const char* const s_aCalcMode[] = {"通常の計算", "最大値に対する％で指定", "現在値に対する％で指定", ""};
// One choice alone; the first row of s_aCharaState pairs it with the bounds 0 and 0.
const char* const s_aSingleOption[] = {"ON", ""};
const char* const s_aSelfCondition[] = {"左向き", "右向き", "ブロックに乗っている(ブロックキャラも含む)", "画面内にいる",
                                        "存在している", ""};
const char* const s_aKeyCondMode[] = {"全てのキーが真なら成立", "1つ以上のキーが真なら成立", "1つだけキーが真なら成立",
                                      ""};
const char* const s_aKeyState[] = {"--", "押", "離", ""};
const char* const s_aStageClearDest[] = {"次のステージへ", "番号で指定", "パスで指定", "ワールドクリア", ""};
const char* const s_aClearFacing[] = {"左向き", "右向き", "ステージクリア時の向きと同じ", ""};
// Nine positions at 0 to 8: 0 to 3 place relative to the screen or self, 4 to 6 relative to the
// hero, and 7 and 8 take screen and stage coordinates.
const char* const s_aMessagePos[] = {"画面中央に表示",     "自分の上に表示",     "自分の下に表示",
                                     "自分の中心に表示",   "主人公の上に表示",   "主人公の下に表示",
                                     "主人公の中心に表示", "画面座標で指定",     "ステージ座標で指定",
                                     ""};
// Backs MessageDurationLabels and PictureDurationLabels; only choice 2 takes a time.
const char* const s_aMessageDuration[] = {"進行キーが押されるまで表示", "ステージ終了まで表示", "時間で指定", ""};
// Eleven choices at 0 to 10; the four target slots come last, at 7 to 10.
const char* const s_aTargetChoice[] = {"主人公",
                                       "自分",
                                       "最も近いキャラ",
                                       "キャラ（キャラIDで指定）",
                                       "親キャラ（自分を召喚したキャラ）",
                                       "子キャラ（最後に召喚したキャラ）",
                                       "子キャラ（条件付き。後で召喚したキャラ優先)",
                                       "ターゲット1",
                                       "ターゲット2",
                                       "ターゲット3",
                                       "ターゲット4",
                                       ""};
const char* const s_aSearchRange[] = {"全範囲（画面内のキャラ優先）", "全範囲", "画面内", ""};
const char* const s_aNoTarget[] = {"ターゲット無し", "ターゲットを変更しない", ""};
// Six choices at 0 to 5; 4 and 5 both take the descendant characters and differ in which
// generations of shots go with them.
const char* const s_aVanishWhat[] = {"キャラ",
                                     "ショット",
                                     "子以下のキャラ",
                                     "子のショット",
                                     "子以下のキャラと子以下のショット",
                                     "子以下のキャラと孫以下のショット",
                                     ""};
const char* const s_aRange[] = {"画面内", "全範囲", ""};
// Backs SummonPaletteLabels and ShotPaletteLabels: the common palette at 0, the stage palette at
// 1; s_aCommonPaletteOnly holds the first of these alone.
const char* const s_aPaletteSource[] = {"コモンパレット", "ステージパレット", ""};
const char* const s_aCommonPaletteOnly[] = {"コモンパレット", ""};
const char* const s_aPicturePos[] = {"画面中央に表示", "キャラの中心に表示", "主人公の中心に表示", "画面座標で指定",
                                     "ステージ座標で指定", ""};
const char* const s_aCharaEffectRun[] = {"通常実行", "反転実行", "往復実行", ""};
const char* const s_aShowHide[] = {"表示", "非表示", "反転(表示⇔非表示)", ""};
const char* const s_aVarScopeChara[] = {"コモン変数", "ステージ変数", "キャラ変数", ""};
const char* const s_aMoveDest[] = {"方向で指定", "目標座標で指定", ""};
// Six destinations: 0 and the target-relative 1 to 4 take a direction and distance, and 5 takes
// target coordinates.
const char* const s_aWarpDest[] = {"方向と距離で指定",
                                   "ターゲット1からの方向と距離で指定",
                                   "ターゲット2からの方向と距離で指定",
                                   "ターゲット3からの方向と距離で指定",
                                   "ターゲット4からの方向と距離で指定",
                                   "目標座標で指定",
                                   ""};
const char* const s_aDirection[] = {"前", "後", "左", "右", "前Y", "後Y", "上", "下", "左上", "左下", "右上", "右下",
                                    "入力方向", ""};
// Begins with one more choice than s_aCoord, relative to the placement position, so the shared
// choices sit one place higher: absolute coordinates are 2 here and 1 in s_aCoord.
const char* const s_aCoordPlacement[] = {"配置位置からの相対座標", "相対座標", "絶対座標", "画面座標", ""};
const char* const s_aCoord[] = {"相対座標", "絶対座標", "画面座標", ""};
// Targets 1 to 4 at 0 to 3, one lower than in the subject arrays, where 0 is self or the hero.
const char* const s_aTargetSlot[] = {"ターゲット1", "ターゲット2", "ターゲット3", "ターゲット4", ""};
const char* const s_aRotation[] = {"右回り", "左回り", "左向きなら右回り、右向きなら左回り",
                                   "左向きなら左回り、右向きなら右回り", ""};
const char* const s_aMoveAnime[] = {"移動アニメ", "静止アニメ", "その他", ""};
// Left and right at 0 and 1; for target n from 1 to 4, toward it at 2n and away from it at 2n + 1;
// the block-hit facings at 10 and 11.
const char* const s_aTurn[] = {"左を向く",
                               "右を向く",
                               "ターゲット1がいる方を向く",
                               "ターゲット1がいる方の逆を向く",
                               "ターゲット2がいる方を向く",
                               "ターゲット2がいる方の逆を向く",
                               "ターゲット3がいる方を向く",
                               "ターゲット3がいる方の逆を向く",
                               "ターゲット4がいる方を向く",
                               "ターゲット4がいる方の逆を向く",
                               "最後にブロックが当たった方を向く",
                               "最後にブロックが当たった方の逆を向く",
                               ""};
const char* const s_aMoveTiming[] = {"時間と速度を指定", "時間と距離を指定", "速度と距離を指定", ""};
const char* const s_aTimeOrSpeed[] = {"時間を指定", "速度を指定", ""};
const char* const s_aJumpHeight[] = {"高さがキーで調節できない", "高さがキーで調節できる(主人公のみ有効)",
                                     "慣性移動速度に応じて高さを決定(主人公のみ有効)", ""};
const char* const s_aDistUnit[] = {"(hbl)で指定", "(dot)で指定", ""};
const char* const s_aShotKind[] = {"直進A", "直進B", "拡散", "落雷", "爆発", "包囲", ""};
const char* const s_aShotAim[] = {"ターゲット", "主人公", "自分", ""};
// Ten trajectories at 0 to 9; 5 and 7 both home on the nearest character and differ when it dies:
// 5 drops homing, 7 picks a new target.
const char* const s_aShotTrajectory[] = {"直進",
                                         "主人公を狙う",
                                         "近いキャラを狙う",
                                         "ターゲットを狙う",
                                         "主人公へ誘導",
                                         "近いキャラへ誘導（対象死亡時、誘導を無効化）",
                                         "ターゲットへ誘導",
                                         "近いキャラへ誘導（対象死亡時、対象を変更）",
                                         "ウェーブ",
                                         "落下",
                                         ""};
const char* const s_aBlockSummon[] = {"ブロックを召喚", "ブロックを消す", "ブロックがなければ召喚、ブロックがあれば消す",
                                      ""};
const char* const s_aSummonFaction[] = {"パレットの設定に準ずる", "使用者と同じ", "番号で指定", ""};

const char* const s_aOffOn[] = {"OFF", "ON", ""};
// The ON choices at 1 to 3 differ in how blocks are met: passed through, hit, or killing on
// contact.
const char* const s_aFlying[] = {"OFF", "ON (ブロックをすり抜ける)", "ON (ブロックに当たる)", "ON (ブロックに当たると即死)",
                                 ""};
const char* const s_aInvincible[] = {"OFF", "ON (ショットが当たる)", "ON (ショットがすり抜ける)", ""};
// 0 is no growth; index k from 1 to 9 reads ×(k+1)², so 9 gives ×100.
const char* const s_aGiant[] = {"しない", "×4", "×9", "×16", "×25", "×36", "×49", "×64", "×81", "×100", ""};

// The shared bound 999999 for rows with no narrower range: HP runs 0 to BIG in its first pair and
// -BIG to BIG in its second.
constexpr int32_t BIG = 999999;

// Fifteen rows at 0 to 14; in each one the first pair of bounds lies within the second, as キャラID's
// 0 to 99 within -99 to 99. Only HP and SP at 1 and 2 have a 1 in the middle of the triple.
const cEdParamDef s_aStatusKind[] = {
    {"キャラ変数", -BIG, BIG, -BIG, BIG, {0, 0, 1}},
    {"HP", 0, BIG, -BIG, BIG, {0, 1, 1}},
    {"SP", 0, BIG, -BIG, BIG, {0, 1, 1}},
    {"最大HP", 0, BIG, -BIG, BIG, {0, 0, 1}},
    {"最大SP", 0, BIG, -BIG, BIG, {0, 0, 1}},
    {"キャラID", 0, 99, -99, 99, {0, 0, 0}},
    {"Z座標", 0, 8, -8, 8, {0, 0, 0}},
    {"マーク番号", 0, 119, -121, 119, {0, 0, 0}},
    {"視界範囲(hbl)", 0, 40, -40, 40, {0, 0, 1}},
    {"体当たりの威力", -BIG, BIG, -BIG, BIG, {0, 0, 1}},
    {"体当たりの衝撃", -20, 20, -20, 20, {0, 0, 1}},
    {"防御力", 0, BIG, -BIG, BIG, {0, 0, 1}},
    {"衝撃耐性", 0, 20, -20, 20, {0, 0, 1}},
    {"止まりやすさ", 0, 200, -200, 200, {0, 0, 1}},
    {"倒したら獲得するスコア", -BIG, BIG, -BIG, BIG, {0, 0, 1}},
};

// Five rows at 0 to 4, each with the triple {0, 0, 1}; the two scroll speeds are the only ones
// whose first pair goes below zero.
const cEdParamDef s_aSystemStatus[] = {
    {"時間", 0, 999, -999, 999, {0, 0, 1}},
    {"横スクロール速度", -480, 480, -480, 480, {0, 0, 1}},
    {"縦スクロール速度", -480, 480, -480, 480, {0, 0, 1}},
    {"スコア", 0, BIG, -BIG, BIG, {0, 0, 1}},
    {"残り人数", 0, 99, -99, 99, {0, 0, 1}},
};

// Each row's two bounds span as many values as its label array has labels: 0 to 0 for the single
// option, 1 to 10 for the ten sizes. The fourth number equals the lower bound in every row.
const cEdStateDef s_aCharaState[] = {
    {"消滅", 0, 0, 0, s_aSingleOption},
    {"透明", 0, 1, 0, s_aOffOn},
    {"向き固定", 0, 1, 0, s_aOffOn},
    {"飛行", 0, 3, 0, s_aFlying},
    {"無敵", 0, 2, 0, s_aInvincible},
    {"巨大化", 1, 10, 1, s_aGiant},
    {"オートスクロールとシンクロ", 0, 1, 0, s_aOffOn},
};

}  // namespace

// Four arrays back two tables each: s_aSubjectSelf, s_aMessageDuration, s_aPaletteSource and
// s_aCommonPaletteOnly. s_aOffOn, s_aFlying, s_aInvincible and s_aGiant get no table; only the
// rows of s_aCharaState reach them.
const cLabelTable CondKindLabels = s_aCondKind;
const cLabelTable CondListModeLabels = s_aCondListMode;
const cLabelTable DistanceSubjectLabels = s_aDistanceSubject;
const cLabelTable DistanceAxisLabels = s_aDistanceAxis;
const cLabelTable InsideOutsideLabels = s_aInsideOutside;
const cLabelTable DisplayChoiceLabels = s_aDisplayChoice;
const cLabelTable GroupLetterLabels = s_aGroupLetter;
const cLabelTable GroupAllLabels = s_aGroupAll;
const cLabelTable SmallLetterLabels = s_aSmallLetter;
const cLabelTable FlowTriggerLabels = s_aFlowTrigger;
const cLabelTable FlowOpSubjectLabels = s_aSubjectSelf;
const cLabelTable FlowOperationLabels = s_aFlowOperation;
const cLabelTable FlowsAffectedLabels = s_aFlowsAffected;
const cLabelTable SubjectSelfLabels = s_aSubjectSelf;
const cLabelTable SubjectSystemLabels = s_aSubjectSystem;
const cLabelTable SubjectHeroLabels = s_aSubjectHero;
const cLabelTable SubjectHeroSystemLabels = s_aSubjectHeroSystem;
const cLabelTable LeftSideLabels = s_aLeftSide;
const cLabelTable OperandLabels = s_aOperand;
const cLabelTable VarScopeLabels = s_aVarScope;
const cLabelTable CalcModeLabels = s_aCalcMode;
const cLabelTable SingleOptionLabels = s_aSingleOption;
const cLabelTable SelfConditionLabels = s_aSelfCondition;
const cLabelTable KeyCondModeLabels = s_aKeyCondMode;
const cLabelTable KeyStateLabels = s_aKeyState;
const cLabelTable StageClearDestLabels = s_aStageClearDest;
const cLabelTable ClearFacingLabels = s_aClearFacing;
const cLabelTable MessagePosLabels = s_aMessagePos;
const cLabelTable MessageDurationLabels = s_aMessageDuration;
const cLabelTable TargetChoiceLabels = s_aTargetChoice;
const cLabelTable SearchRangeLabels = s_aSearchRange;
const cLabelTable NoTargetLabels = s_aNoTarget;
const cLabelTable VanishWhatLabels = s_aVanishWhat;
const cLabelTable RangeLabels = s_aRange;
const cLabelTable SummonPaletteLabels = s_aPaletteSource;
const cLabelTable CommonPaletteOnlyLabels = s_aCommonPaletteOnly;
const cLabelTable PicturePosLabels = s_aPicturePos;
const cLabelTable PictureDurationLabels = s_aMessageDuration;
const cLabelTable CharaEffectRunLabels = s_aCharaEffectRun;
const cLabelTable ShowHideLabels = s_aShowHide;
const cLabelTable VarScopeCharaLabels = s_aVarScopeChara;
const cLabelTable MoveDestLabels = s_aMoveDest;
const cLabelTable WarpDestLabels = s_aWarpDest;
const cLabelTable DirectionLabels = s_aDirection;
const cLabelTable CoordPlacementLabels = s_aCoordPlacement;
const cLabelTable CoordLabels = s_aCoord;
const cLabelTable TargetSlotLabels = s_aTargetSlot;
const cLabelTable RotationLabels = s_aRotation;
const cLabelTable MoveAnimeLabels = s_aMoveAnime;
const cLabelTable TurnLabels = s_aTurn;
const cLabelTable MoveTimingLabels = s_aMoveTiming;
const cLabelTable TimeOrSpeedLabels = s_aTimeOrSpeed;
const cLabelTable JumpHeightLabels = s_aJumpHeight;
const cLabelTable DistUnitLabels = s_aDistUnit;
const cLabelTable ShotKindLabels = s_aShotKind;
const cLabelTable ShotAimLabels = s_aShotAim;
const cLabelTable ShotTrajectoryLabels = s_aShotTrajectory;
const cLabelTable BlockSummonLabels = s_aBlockSummon;
const cLabelTable ShotPaletteLabels = s_aPaletteSource;
const cLabelTable ShotCommonPaletteLabels = s_aCommonPaletteOnly;
const cLabelTable SummonFactionLabels = s_aSummonFaction;

// Spans sized by their arrays: 15 status rows, 5 system rows and 7 state rows.
const std::span<const cEdParamDef> StatusKind = s_aStatusKind;
const std::span<const cEdParamDef> SystemStatus = s_aSystemStatus;
const std::span<const cEdStateDef> CharaState = s_aCharaState;

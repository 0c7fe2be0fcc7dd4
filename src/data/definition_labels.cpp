/*
 * Holds the arrays behind the label tables the header declares and binds each public name to its
 * array. Some settings have a full table and narrower variants with fewer choices, and in those
 * variants an index does not keep the full table's meaning.
 */
#include "data/definition_labels.h"

namespace {

const char* const s_aSwitch[] = {"OFF", "ON", ""};
const char* const s_aPaletteChoice[] = {"ステージパレット", "コモンパレット", ""};
const char* const s_aInheritSource[] = {"継承しない", "コモンパレット", "ステージパレット", ""};
// In the narrow variants index 1 is whichever palette is left. Value 1 is the common palette here
// but the stage palette under s_aInheritSourceStage, while the full table uses 2 for the stage
// palette.
const char* const s_aInheritSourceCommon[] = {"継承しない", "コモンパレット", ""};
const char* const s_aInheritSourceStage[] = {"継承しない", "ステージパレット", ""};
const char* const s_aNoInherit[] = {"継承しない", ""};
const char* const s_aGraphicKind[] = {"ブロック", "キャラ", "アイテム", "ショット", "専用bmp", ""};
const char* const s_aBlockDisplay[] = {"表示しない", "表示する", "エディターでのみ表示", ""};
const char* const s_aBlockCollision[] = {"当たらない", "当たる", "主人公が当たると即死", ""};
// Index 0 is no layer and index n + 1 is layer n, so a stored 3 shows layer 2.
const char* const s_aBlockLayer[] = {"なし", "0", "1", "2", "3", "4", "5", "6", "7", ""};
const char* const s_aBlockAction[] = {"なし",
                                      "ジャンプ X=高さ(hbl)",
                                      "ジャンプ禁止",
                                      "移動速度変更 X=％",
                                      "左移動 X=移動速度",
                                      "右移動 X=移動速度",
                                      ""};
const char* const s_aItemSource[] = {"なし", "コモンパレット", "ステージパレット", ""};
// Without the stage palette, only values 0 and 1 can be chosen from this table.
const char* const s_aItemSourceCommon[] = {"なし", "コモンパレット", ""};
const char* const s_aItemPickUp[] = {"1回だけ取れる", "何回でも取れる", "取れない", ""};
const char* const s_aCharaControl[] = {"プレイヤー", "コンピューター", ""};
// One entry, so the only value it can name is 0.
const char* const s_aSingle[] = {"1", ""};
const char* const s_aCharaFlying[] = {"OFF", "ON (ブロックをすり抜ける)", "ON (ブロックに当たる)",
                                      "ON (ブロックに当たると即死)", ""};
const char* const s_aCharaInvincible[] = {"OFF", "ON (ショットが当たる)", "ON (ショットがすり抜ける)", ""};
// Index 0 is no scaling, so each factor sits one place later than in s_aScale: ×4 is 1 here and 0
// there.
const char* const s_aScaleWithNone[] = {"しない", "×4", "×9", "×16", "×25", "×36", "×49", "×64", "×81", "×100", ""};
const char* const s_aScale[] = {"×4", "×9", "×16", "×25", "×36", "×49", "×64", "×81", "×100", ""};
const char* const s_aActiveShape[] = {"画面内全て", "キャラを中心とした円形", "キャラの前方に円形",
                                      "キャラを中心とした正方形", "キャラの前方に正方形", ""};
const char* const s_aHitRange[] = {"キャラ対キャラの当たり判定範囲（推奨）", "キャラ対ショットの当たり判定範囲",
                                   "ショット対キャラの当たり判定範囲", "32×32", ""};
const char* const s_aActiveArea[] = {"画面内", "X座標のみ画面内", "Y座標のみ画面内", "全範囲", ""};
// Values 0 and 2 are opposites: range or group true, against range and group both false. Value 1
// holds for good once it has held once.
const char* const s_aActiveMode[] = {"範囲かグループが真なら成立", "一度範囲かグループが真になると、以後無条件で成立",
                                     "範囲とグループが偽なら成立", ""};
const char* const s_aScrollMode[] = {"主人公の位置に合わせてスクロール", "オートスクロール", ""};
const char* const s_aMapWidthChange[] = {"右方向へ拡張（または右を削除）", "左方向へ拡張（または左を削除）", ""};
const char* const s_aMapHeightChange[] = {"下方向へ拡張（または下を削除）", "上方向へ拡張（または上を削除）", ""};
// Indexes 0 to 9 are levels 1 to 10 with a speed limit of 60 times the level; indexes 10 to 18
// repeat levels 1 to 9 with the limit held at 600.
const char* const s_aJudgeLevel[] = {"レベル1 (速度制限=60)",  "レベル2 (速度制限=120)", "レベル3 (速度制限=180)",
                                     "レベル4 (速度制限=240)", "レベル5 (速度制限=300)", "レベル6 (速度制限=360)",
                                     "レベル7 (速度制限=420)", "レベル8 (速度制限=480)", "レベル9 (速度制限=540)",
                                     "レベル10 (速度制限=600)", "レベル1 (速度制限=600)", "レベル2 (速度制限=600)",
                                     "レベル3 (速度制限=600)", "レベル4 (速度制限=600)", "レベル5 (速度制限=600)",
                                     "レベル6 (速度制限=600)", "レベル7 (速度制限=600)", "レベル8 (速度制限=600)",
                                     "レベル9 (速度制限=600)", ""};
// Index 0 follows the judge level; index n from 1 to 5 allows speeds up to 60 × n.
const char* const s_aContactJudge[] = {"最大 (当たり判定レベルと同じ)", "1 (対応速度=60)", "2 (対応速度=最大120)",
                                       "3 (対応速度=最大180)", "4 (対応速度=最大240)", "5 (対応速度=最大300)", ""};
// Two wordings of the same choice, so values 0 and 1 mean the same in both tables.
const char* const s_aPositionA[] = {"中央", "下", ""};
const char* const s_aPositionB[] = {"中", "下", ""};
const char* const s_aStageDisplayMode[] = {"表示しない", "表示する", "枠のみ表示", ""};
const char* const s_aStageColor[] = {"赤", "緑", "青", "黄", "赤紫", "青紫", "黒", "虹", ""};
const char* const s_aStageDirection[] = {"水平方向", "垂直方向", ""};

}  // namespace

// Each public table is bound to the array of the same meaning above. Adding one needs an array
// here, a binding and the header's extern.
const cLabelTable BlockSwitchLabels = s_aSwitch;
const cLabelTable PaletteChoiceLabels = s_aPaletteChoice;
const cLabelTable InheritSourceLabels = s_aInheritSource;
const cLabelTable InheritSourceCommonLabels = s_aInheritSourceCommon;
const cLabelTable InheritSourceStageLabels = s_aInheritSourceStage;
const cLabelTable NoInheritLabels = s_aNoInherit;
const cLabelTable GraphicKindLabels = s_aGraphicKind;
const cLabelTable BlockDisplayLabels = s_aBlockDisplay;
const cLabelTable BlockCollisionLabels = s_aBlockCollision;
const cLabelTable BlockLayerLabels = s_aBlockLayer;
const cLabelTable BlockActionLabels = s_aBlockAction;
const cLabelTable ItemSourceLabels = s_aItemSource;
const cLabelTable ItemSourceCommonLabels = s_aItemSourceCommon;
const cLabelTable ItemPickUpLabels = s_aItemPickUp;
const cLabelTable CharaControlLabels = s_aCharaControl;
const cLabelTable SingleLabel = s_aSingle;
const cLabelTable CharaFlyingLabels = s_aCharaFlying;
const cLabelTable CharaInvincibleLabels = s_aCharaInvincible;
const cLabelTable ScaleWithNoneLabels = s_aScaleWithNone;
const cLabelTable ScaleLabels = s_aScale;
const cLabelTable ActiveShapeLabels = s_aActiveShape;
const cLabelTable HitRangeLabels = s_aHitRange;
const cLabelTable ActiveAreaLabels = s_aActiveArea;
const cLabelTable ActiveModeLabels = s_aActiveMode;
const cLabelTable ScrollModeLabels = s_aScrollMode;
const cLabelTable MapWidthChangeLabels = s_aMapWidthChange;
const cLabelTable MapHeightChangeLabels = s_aMapHeightChange;
const cLabelTable JudgeLevelLabels = s_aJudgeLevel;
const cLabelTable ContactJudgeLabels = s_aContactJudge;
const cLabelTable PositionALabels = s_aPositionA;
const cLabelTable PositionBLabels = s_aPositionB;
const cLabelTable StageDisplayModeLabels = s_aStageDisplayMode;
const cLabelTable StageColorLabels = s_aStageColor;
const cLabelTable StageDirectionLabels = s_aStageDirection;

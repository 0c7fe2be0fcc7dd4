/*
 * Defines the limit tables for the shot formation kinds and the trajectory kinds, with three label
 * slots per kind and NONE in every slot a kind does not use.
 */
#include "data/shot_params.h"

namespace {

// An empty label whose three numbers are all zero.
const cParamLabel NONE("", 0, 0, 0);

}  // namespace

// Six groups of three in formation-kind order; kind index 3 fills entries 9 to 11 and is the only
// formation kind that uses all three slots.
const std::array<cParamLabel, SHOT_FORMATION_COUNT * SHOT_KIND_PARAMS> ShotFormationParams = {{
    // 直進A
    {"間隔(hbl)", 0, 40, 0}, NONE, NONE,
    // 直進B
    {"間隔(hbl)", 0, 40, 0}, NONE, NONE,
    // 拡散
    {"角度", 0, 180, 30}, NONE, NONE,
    // 落雷
    {"間隔(hbl)", 0, 40, 0}, {"列の数", 1, 50, 1}, {"列の間隔(hbl)", 0, 40, 0},
    // 爆発
    NONE, NONE, NONE,
    // 包囲
    {"距離(hbl)", 0, 40, 6}, NONE, NONE,
}};

// Ten groups of three in trajectory-kind order, so kind index 8 takes entries 24 to 26.
const std::array<cParamLabel, SHOT_TRAJECTORY_COUNT * SHOT_KIND_PARAMS> ShotTrajectoryParams = {{
    // 直進
    NONE, NONE, NONE,
    // 主人公を狙う
    {"軌道変更(hbl)", 0, 40, 0}, NONE, NONE,
    // 近いキャラを狙う
    {"軌道変更(hbl)", 0, 40, 0}, {"対象勢力", 0, 7, 0}, NONE,
    // ターゲットを狙う
    {"軌道変更(hbl)", 0, 40, 0}, NONE, NONE,
    // 主人公へ誘導
    {"誘導開始(hbl)", 0, 40, 0}, {"誘導終了(hbl)", 0, 999, 999}, NONE,
    // 近いキャラへ誘導（対象死亡時、誘導を無効化）
    {"誘導開始(hbl)", 0, 40, 0}, {"誘導終了(hbl)", 0, 999, 999}, {"対象勢力", 0, 7, 0},
    // ターゲットへ誘導
    {"誘導開始(hbl)", 0, 40, 0}, {"誘導終了(hbl)", 0, 999, 999}, NONE,
    // 近いキャラへ誘導（対象死亡時、対象を変更）
    {"誘導開始(hbl)", 0, 40, 0}, {"誘導終了(hbl)", 0, 999, 999}, {"対象勢力", 0, 7, 0},
    // ウェーブ
    {"波の最大(hbl)", 0, 100, 4}, {"波の速度", 0, 100, 4}, {"開始角度", 0, 359, 0},
    // 落下
    {"軌道変更(hbl)", 0, 40, 0}, NONE, NONE,
}};

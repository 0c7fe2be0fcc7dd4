// Where each arrangeable parameter lives: one row per (unified kind,
// parameter number) naming its label, its range and its field, which is an
// integer parameter of the command or a member of its move or shot part.
#include "data/arrange_defs.h"
#include "data/command.h"
#include "data/command_kinds.h"
#include "data/shot_params.h"

#include <array>
#include <cstddef>

namespace {

// The part of a command that a row's field lives in, which Locate uses to pick the storage.
// PART_PARAM and the two kind-specific parts use nIndex; PART_MOVE and PART_SHOT use one of the
// member pointers.
enum ArrangePart : int {
    PART_PARAM = 0,
    PART_MOVE = 1,
    PART_SHOT = 2,
    PART_FORMATION = 3,
    PART_TRAJECTORY = 4,
};

// One field: a command parameter, a formation or trajectory parameter (by
// index), or a member of the move or shot part (by its pointer).
struct cArrangeField {
    int nPart = PART_PARAM;
    int nIndex = 0;
    // Move and shot rows set exactly one member pointer, through the M and S overloads below. The
    // overloads choose the pointer by the member's type, so a row names its field without stating
    // its width.
    int16_t cEdMove::* pMove16 = nullptr;
    uint8_t cEdShot::* pShotU8 = nullptr;
    int8_t cEdShot::* pShot8 = nullptr;
    int16_t cEdShot::* pShot16 = nullptr;
    int32_t cEdShot::* pShot32 = nullptr;
};

// A row belongs to one unified kind, and its place among that kind's rows is its parameter number.
// Reordering or inserting rows therefore changes which field each parameter number of the kind
// reaches.
struct cArrangeRow {
    int nKind;
    const char* szLabel;
    int nMin;
    int nMax;
    cArrangeField field;
};

// Short builders, so the table reads as one row per line. Each sets nPart and then one index or
// member pointer, by its position in cArrangeField.
cArrangeField P(int i) { return {PART_PARAM, i}; }
cArrangeField M(int16_t cEdMove::* p) { return {PART_MOVE, 0, p}; }
cArrangeField S(uint8_t cEdShot::* p) { return {PART_SHOT, 0, nullptr, p}; }
cArrangeField S(int8_t cEdShot::* p) { return {PART_SHOT, 0, nullptr, nullptr, p}; }
cArrangeField S(int16_t cEdShot::* p) { return {PART_SHOT, 0, nullptr, nullptr, nullptr, p}; }
cArrangeField S(int32_t cEdShot::* p) { return {PART_SHOT, 0, nullptr, nullptr, nullptr, nullptr, p}; }
cArrangeField F(int i) { return {PART_FORMATION, i}; }
cArrangeField T(int i) { return {PART_TRAJECTORY, i}; }

// Rows that give K accept any non-negative value here. ArrangeRange narrows them from the shot
// vocabulary when the shot part's kind has a row.
constexpr int K = ARRANGE_SHOT_KIND_MAX;

// The rows of a kind in parameter-number order.
const std::vector<cArrangeRow>& Rows()
{
    // The rows are built on first use rather than as a file-level vector, because the getter and
    // setter tables below are initialized from them during static initialization. The language
    // makes this function-local initialization run once, even when threads race.
    static const std::vector<cArrangeRow> s_Rows = [] {
        std::vector<cArrangeRow> v;
        // These four target rows are shared by several move kinds. Line and rush moves push them
        // before their angle rows, but homing moves push them after their own rows, so the same
        // field gets a different number per kind: 目標X(bl) is parameter 0 for line moves and 2 for
        // homing.
        const auto TargetMove = [&v](int k) {
            v.push_back({k, "目標X(bl)", -640, 640, M(&cEdMove::m_nTargetXBl)});
            v.push_back({k, "目標X(dot)", -640, 640, M(&cEdMove::m_nTargetXDot)});
            v.push_back({k, "目標Y(bl)", -640, 640, M(&cEdMove::m_nTargetYBl)});
            v.push_back({k, "目標Y(dot)", -640, 640, M(&cEdMove::m_nTargetYDot)});
        };
        for (int k : {CMD_MOVE_LINE, CMD_MOVE_RUSH}) {
            TargetMove(k);
            v.push_back({k, "角度", -7200, 7200, M(&cEdMove::m_nAngle)});
            v.push_back({k, "分身値による増加角度", -7200, 7200, M(&cEdMove::m_nAngleStep)});
        }
        v.push_back({CMD_MOVE_HOMING, "誘導性能の悪さ", 0, 10, M(&cEdMove::m_nMoveParam)});
        v.push_back({CMD_MOVE_HOMING, "分身値による増加誘導性能の悪さ", 0, 10, M(&cEdMove::m_nMoveParamStep)});
        TargetMove(CMD_MOVE_HOMING);
        // Parameter numbers count from 0 in this order, so フォーメーション固有1 is parameter 2 and 移動タイプ固有1
        // is parameter 15.
        const int sh = CMD_SHOT;
        v.insert(v.end(), {
            {sh, "グラフィック", 1, 120, S(&cEdShot::m_nGraphic)},
            {sh, "Z座標", 0, 7, S(&cEdShot::m_nZ)},
            {sh, "フォーメーション固有1", 0, K, F(0)},
            {sh, "フォーメーション固有2", 0, K, F(1)},
            {sh, "フォーメーション固有3", 0, K, F(2)},
            {sh, "発射数", 1, 127, S(&cEdShot::m_nCount)},
            {sh, "発射数に対する分身数", 0, 20, S(&cEdShot::m_nClones)},
            {sh, "角度のズレ", -7200, 7200, S(&cEdShot::m_nAngle)},
            {sh, "分身値による角度のズレ", -7200, 7200, S(&cEdShot::m_nAngleStep)},
            {sh, "分散角度", 0, 180, S(&cEdShot::m_nAngleRandom)},
            {sh, "発射位置のズレX(dot)", -640, 640, S(&cEdShot::m_nOffsetX)},
            {sh, "分身値による発射位置のズレX(dot)", -640, 640, S(&cEdShot::m_nOffsetStepX)},
            {sh, "発射位置のズレY(dot)", -640, 640, S(&cEdShot::m_nOffsetY)},
            {sh, "分身値による発射位置のズレY(dot)", -640, 640, S(&cEdShot::m_nOffsetStepY)},
            {sh, "勢力", 0, 7, S(&cEdShot::m_nFaction)},
            {sh, "移動タイプ固有1", 0, K, T(0)},
            {sh, "移動タイプ固有2", 0, K, T(1)},
            {sh, "移動タイプ固有3", 0, K, T(2)},
            {sh, "速度", -200, 200, S(&cEdShot::m_nSpeed)},
            {sh, "分身値による増加速度", -200, 200, S(&cEdShot::m_nSpeedStep)},
            {sh, "加速度", -200, 200, S(&cEdShot::m_nAccel)},
            {sh, "分身値による増加加速度", -200, 200, S(&cEdShot::m_nAccelStep)},
            {sh, "飛距離(hbl)", 0, 64, S(&cEdShot::m_nRange)},
            {sh, "分身値による増加飛距離", -40, 40, S(&cEdShot::m_nRangeStep)},
            {sh, "存在時間(1/10s)", 1, 999, S(&cEdShot::m_nLifeTime)},
            {sh, "分身値よる増加存在時間", -99, 99, S(&cEdShot::m_nLifeTimeStep)},
            {sh, "消滅値", 1, 9, S(&cEdShot::m_nVanishValue)},
            {sh, "威力", -999999, 999999, S(&cEdShot::m_nPower)},
            {sh, "衝撃", -20, 20, S(&cEdShot::m_nImpact)},
        });
        // The sword reaches the shot part's members but lists only four of them, in its own order;
        // its 威力 is parameter 2, against 27 for a shot.
        v.insert(v.end(), {
            {CMD_SWORD, "勢力", 0, 7, S(&cEdShot::m_nFaction)},
            {CMD_SWORD, "Z座標", 0, 7, S(&cEdShot::m_nZ)},
            {CMD_SWORD, "威力", -999999, 999999, S(&cEdShot::m_nPower)},
            {CMD_SWORD, "衝撃", -20, 20, S(&cEdShot::m_nImpact)},
        });
        // These summon rows are shared by three kinds. Characters and items push their own rows
        // first, so フォーメーション固有1 is parameter 2 for characters, 1 for items and 0 for blocks.
        const auto Summon = [&v](int k) {
            v.push_back({k, "フォーメーション固有1", 0, K, F(0)});
            v.push_back({k, "フォーメーション固有2", 0, K, F(1)});
            v.push_back({k, "フォーメーション固有3", 0, K, F(2)});
            v.push_back({k, "数", 1, 127, S(&cEdShot::m_nCount)});
            v.push_back({k, "召喚位置のズレX(dot)", -640, 640, S(&cEdShot::m_nOffsetX)});
            v.push_back({k, "召喚位置のズレY(dot)", -640, 640, S(&cEdShot::m_nOffsetY)});
        };
        Summon(CMD_SUMMON_BLOCK);
        // The summon lifetime is kept in m_nRange, the same member that a shot's 飛距離 row reaches,
        // with a wider range.
        v.push_back({CMD_SUMMON_CHARA, "存在時間(1/10s)", 1, 9999, S(&cEdShot::m_nRange)});
        v.push_back({CMD_SUMMON_CHARA, "勢力", 0, 7, S(&cEdShot::m_nFaction)});
        Summon(CMD_SUMMON_CHARA);
        v.push_back({CMD_SUMMON_ITEM, "存在時間(1/10s)", 1, 9999, S(&cEdShot::m_nRange)});
        Summon(CMD_SUMMON_ITEM);
        // Command-parameter rows name an index into m_vecParam that does not follow label order:
        // 次のステージの初期位置X(bl) is parameter number 1 but index 6.
        v.insert(v.end(), {
            {CMD_STAGE_CLEAR, "次のステージの番号", 1, 99, P(1)},
            {CMD_STAGE_CLEAR, "次のステージの初期位置X(bl)", 0, 999, P(6)},
            {CMD_STAGE_CLEAR, "次のステージの初期位置Y(bl)", 0, 999, P(7)},
            {CMD_STAGE_CLEAR, "クリア後のワールドマップの位置X", 0, 999, P(3)},
            {CMD_STAGE_CLEAR, "クリア後のワールドマップの位置Y", 0, 999, P(4)},
            {CMD_MESSAGE, "メッセージID", 0, 999, P(13)},
            {CMD_MESSAGE, "座標X(bl)", 0, 20, P(1)},
            {CMD_MESSAGE, "座標Y(bl)", 0, 15, P(2)},
            {CMD_MESSAGE, "表示位置のズレX(dot)", -999, 999, P(3)},
            {CMD_MESSAGE, "表示位置のズレY(dot)", -999, 999, P(4)},
            {CMD_WARP, "距離(hbl)", 0, 64, M(&cEdMove::m_nDistance)},
            {CMD_WARP, "分身値による増加距離(hbl)", -40, 40, M(&cEdMove::m_nDistanceStep)},
            {CMD_WARP, "目標X(bl)", -640, 640, M(&cEdMove::m_nTargetXBl)},
            {CMD_WARP, "目標Y(bl)", -640, 640, M(&cEdMove::m_nTargetYBl)},
            {CMD_WARP, "目標Xのズレ(dot)", -640, 640, M(&cEdMove::m_nTargetXDot)},
            {CMD_WARP, "目標Yのズレ(dot)", -640, 640, M(&cEdMove::m_nTargetYDot)},
            {CMD_SET_TARGET, "対象勢力", 0, 7, P(2)},
            {CMD_SET_TARGET, "対象キャラID", 0, 99, P(10)},
            {CMD_SET_TARGET, "キャラ変数と比較する数値", -999999, 999999, P(13)},
            {CMD_STATUS, "乱数の最小値", -999999, 999999, P(8)},
            {CMD_STATUS, "乱数の最大値", -999999, 999999, P(9)},
            {CMD_VANISH, "対象勢力", 0, 7, P(1)},
            {CMD_CHANGE_GRAPHIC, "グラフィック", 1, 119, P(1)},
            {CMD_CHANGE_GRAPHIC, "ズレ", -999, 999, P(2)},
            {CMD_PLAY_EFFECT, "座標X(bl)", 0, 511, P(2)},
            {CMD_PLAY_EFFECT, "座標Y(bl)", 0, 511, P(3)},
            {CMD_PLAY_EFFECT, "表示位置のズレX(dot)", -999, 999, P(4)},
            {CMD_PLAY_EFFECT, "表示位置のズレY(dot)", -999, 999, P(5)},
            {CMD_PLAY_EFFECT, "表示倍率(%)", 1, 1000, P(6)},
            {CMD_SHOW_PICTURE, "ピクチャーID", 0, 999, P(13)},
            {CMD_SHOW_PICTURE, "座標X(bl)", 0, 511, P(2)},
            {CMD_SHOW_PICTURE, "座標Y(bl)", 0, 511, P(3)},
            {CMD_SHOW_PICTURE, "表示位置のズレX(dot)", -999, 999, P(4)},
            {CMD_SHOW_PICTURE, "表示位置のズレY(dot)", -999, 999, P(5)},
            {CMD_SHOW_PICTURE, "表示倍率(%)", 1, 1000, P(7)},
            {CMD_SCREEN_COLOR, "R", 0, 255, P(0)},
            {CMD_SCREEN_COLOR, "G", 0, 255, P(1)},
            {CMD_SCREEN_COLOR, "B", 0, 255, P(2)},
            {CMD_SCREEN_COLOR, "%", 0, 100, P(3)},
            {CMD_CHANGE_BACKGROUND, "背景番号", 1, 8, P(0)},
        });
        return v;
    }();
    return s_Rows;
}

// The row of parameter nNumber of the kind, or null.
const cArrangeRow* FindRow(int nKind, int nNumber)
{
    // Each call scans every row and counts only the kind's own rows, so a negative nNumber, or one
    // at or past the kind's row count, finds nothing. For CMD_SWORD, number 2 skips all other
    // kinds' rows and returns the 威力 row.
    int n = 0;
    for (const cArrangeRow& row : Rows()) {
        if (row.nKind != nKind) continue;
        if (n++ == nNumber) return &row;
    }
    return nullptr;
}

// The formation (PART_FORMATION) or trajectory row of the shot part's kind
// for parameter i; null when there is none.
const cParamLabel* ShotKindRow(const cEdShot& shot, int nPart, int i)
{
    // The vocabulary holds SHOT_KIND_PARAMS rows per formation or trajectory kind, so the row sits
    // at kind × SHOT_KIND_PARAMS + i. A kind past the table's end gives null, and so does a
    // negative kind, which the cast turns huge.
    if (nPart == PART_FORMATION) {
        const size_t n = static_cast<size_t>(shot.m_nFormation) * SHOT_KIND_PARAMS + static_cast<size_t>(i);
        return n < ShotFormationParams.size() ? &ShotFormationParams[n] : nullptr;
    }
    const size_t n = static_cast<size_t>(shot.m_nTrajectory) * SHOT_KIND_PARAMS + static_cast<size_t>(i);
    return n < ShotTrajectoryParams.size() ? &ShotTrajectoryParams[n] : nullptr;
}

// The int the field is held in, through its own width; null when the
// command lacks the field.
struct cFieldRef {
    int32_t* p32 = nullptr;
    int16_t* p16 = nullptr;
    int8_t* p8 = nullptr;
    uint8_t* pU8 = nullptr;
};

cFieldRef Locate(const cArrangeField& f, cEdCommand& cmd)
{
    // A parameter index past m_vecParam, or a missing move or shot part, leaves every pointer
    // null, so the getter and setter report 0.
    cFieldRef r;
    switch (f.nPart) {
    case PART_PARAM:
        if (static_cast<size_t>(f.nIndex) < cmd.m_vecParam.size()) r.p32 = &cmd.m_vecParam[static_cast<size_t>(f.nIndex)];
        return r;
    case PART_MOVE:
        if (cmd.m_pMove) r.p16 = &((*cmd.m_pMove).*f.pMove16);
        return r;
    default: break;
    }
    if (!cmd.m_pShot) return r;
    cEdShot& shot = *cmd.m_pShot;
    if (f.nPart == PART_FORMATION) {
        // Formation and trajectory entries are reached by nIndex as the row gives it; the rows
        // only use 0 to 2.
        r.p16 = &shot.m_aFormationParam[f.nIndex];
    } else if (f.nPart == PART_TRAJECTORY) {
        r.p16 = &shot.m_aTrajectoryParam[f.nIndex];
    } else if (f.pShotU8) {
        r.pU8 = &(shot.*f.pShotU8);
    } else if (f.pShot8) {
        r.p8 = &(shot.*f.pShot8);
    } else if (f.pShot16) {
        r.p16 = &(shot.*f.pShot16);
    } else {
        // This branch is reached only when none of the narrower pointers is set. Every shot row
        // comes from an S overload, which sets exactly one pointer.
        r.p32 = &(shot.*f.pShot32);
    }
    return r;
}

int GetField(int* pValue, int nNumber, const cEdCommand& cmd)
{
    const cArrangeRow* pRow = FindRow(UnifiedKind(cmd), nNumber);
    if (!pRow) return 0;
    // Locate takes a mutable command so that the setter can share it; the getter only reads
    // through the pointers it gets back.
    const cFieldRef r = Locate(pRow->field, const_cast<cEdCommand&>(cmd));
    // A narrower field widens to int by its own signedness: an int8 holding -3 reads as -3, and a
    // uint8 holding 200 reads as 200.
    if (r.p32) *pValue = *r.p32;
    else if (r.p16) *pValue = *r.p16;
    else if (r.p8) *pValue = *r.p8;
    else if (r.pU8) *pValue = *r.pU8;
    else return 0;
    return 1;
}

int SetField(int nValue, int nNumber, cEdCommand& cmd)
{
    const cArrangeRow* pRow = FindRow(UnifiedKind(cmd), nNumber);
    if (!pRow) return 0;
    const cFieldRef r = Locate(pRow->field, cmd);
    // The row's range is not applied here; the value is cut to the field's width. A uint8 field
    // given -1 keeps 255, and given 300 keeps 44.
    if (r.p32) *r.p32 = nValue;
    else if (r.p16) *r.p16 = static_cast<int16_t>(nValue);
    else if (r.p8) *r.p8 = static_cast<int8_t>(nValue);
    else if (r.pU8) *r.pU8 = static_cast<uint8_t>(nValue);
    else return 0;
    return 1;
}

// These stand in for kinds that have a slot in the tables but no arrangeable field, and they
// report 0 like a missing parameter.
int NoActionGet(int*, int, const cEdCommand&) { return 0; }
int NoActionSet(int, int, cEdCommand&) { return 0; }

template <class Func>
std::array<Func, ARRANGE_KINDS> KindTable(Func pfnField, Func pfnNone)
{
    // Slots start null. Each kind with at least one row gets the field function, and then the
    // three move kinds get the no-action function. Any other kind keeps a null pointer.
    std::array<Func, ARRANGE_KINDS> v{};
    for (const cArrangeRow& row : Rows()) v[static_cast<size_t>(row.nKind)] = pfnField;
    for (int k : {CMD_MOVE_GROUND_TURN, CMD_MOVE_CIRCLE, CMD_MOVE_AVOID_OFFSCREEN}) v[static_cast<size_t>(k)] = pfnNone;
    return v;
}

}  // namespace

// Empty until BuildArrangeDefs runs, whereas the getter and setter tables below are filled during
// static initialization.
std::vector<std::vector<cArrangeDef>> g_ArrangeDefs;
const std::array<ArrangeGetter, ARRANGE_KINDS> g_ArrangeGetters = KindTable<ArrangeGetter>(GetField, NoActionGet);
const std::array<ArrangeSetter, ARRANGE_KINDS> g_ArrangeSetters = KindTable<ArrangeSetter>(SetField, NoActionSet);

void cArrangeDef::Set(const char* szLabel, int nMinValue, int nMaxValue)
{
    strLabel = szLabel ? szLabel : "";
    nMin = nMinValue;
    nMax = nMaxValue;
}

void BuildArrangeDefs()
{
    // assign drops any earlier definitions, so a second run gives the same table instead of
    // appending. Each kind's definitions follow row order, so index n of a kind's vector matches
    // FindRow(kind, n).
    g_ArrangeDefs.assign(ARRANGE_KINDS, {});
    for (const cArrangeRow& row : Rows()) {
        g_ArrangeDefs[static_cast<size_t>(row.nKind)].emplace_back();
        g_ArrangeDefs[static_cast<size_t>(row.nKind)].back().Set(row.szLabel, row.nMin, row.nMax);
    }
}

// Item commands reuse the kind numbers of the others; adding ITEM_KIND_OFFSET gives them their own
// slots in every table here.
int UnifiedKind(const cEdCommand& cmd) { return cmd.m_nKind + (cmd.IsItemCommand() ? ITEM_KIND_OFFSET : 0); }

bool ArrangeRange(const cEdCommand& cmd, int nNumber, int* pMin, int* pMax)
{
    const int nKind = UnifiedKind(cmd);
    // The kind is checked against g_ArrangeDefs, so every kind reports false before
    // BuildArrangeDefs has run.
    if (nKind < 0 || nKind >= static_cast<int>(g_ArrangeDefs.size())) return false;
    const std::vector<cArrangeDef>& defs = g_ArrangeDefs[static_cast<size_t>(nKind)];
    const cArrangeRow* pRow = FindRow(nKind, nNumber);
    // Both the row and the built definition must exist; the two agree because BuildArrangeDefs
    // fills the definitions from the same rows.
    if (!pRow || nNumber < 0 || static_cast<size_t>(nNumber) >= defs.size()) return false;
    *pMin = defs[static_cast<size_t>(nNumber)].nMin;
    *pMax = defs[static_cast<size_t>(nNumber)].nMax;
    const int nPart = pRow->field.nPart;
    // For a shot part, formation and trajectory parameters take the range of the shot's current
    // formation or trajectory kind. When that kind has no row, or the command has no shot part,
    // the definition's 0 to K range stays.
    if ((nPart == PART_FORMATION || nPart == PART_TRAJECTORY) && cmd.m_pShot) {
        const cParamLabel* pLabel = ShotKindRow(*cmd.m_pShot, nPart, pRow->field.nIndex);
        if (pLabel) {
            *pMin = pLabel->m_nMin;
            *pMax = pLabel->m_nMax;
        }
    }
    return true;
}

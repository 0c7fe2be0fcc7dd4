// Status values: their widths and ranges, where operations and conditions
// read them, and the calculation operators.
#include "actors/status_access.h"
#include "actors/status_ops.h"

#include "actors/chara.h"
#include "core/checked_access.h"
#include "core/random.h"
#include "data/play_record.h"
#include "data/stage_data.h"
#include "data/system_record.h"
#include "stage/play_scene.h"

#include <algorithm>
#include <limits>

namespace {

// The bound of variables and of most int statuses in the tables below, used as both +VAR_LIMIT and
// -VAR_LIMIT.
constexpr int32_t VAR_LIMIT = 999999;
// Unlimited lives as an operand.
constexpr int32_t UNLIMITED_LIVES_VALUE = 100;

// The member of the definition copy behind a status of 5 to 14.
template <typename T, T cEdChara::*pMember>
int64_t GetDef(const cChara& c)
{
    // Widens the member of m_Def to int64_t, so 16- and 32-bit members keep their sign.
    return static_cast<int64_t>(c.m_Def.*pMember);
}
template <typename T, T cEdChara::*pMember>
void SetDef(cChara& c, int32_t n)
{
    // Converts to the member's type. For a uint8_t member a negative value keeps its low byte, so
    // -20 is stored as 236, which GetSigned8 reads back as -20.
    c.m_Def.*pMember = static_cast<T>(n);
}

// 8-bit statuses are signed values kept in unsigned bytes.
template <uint8_t cEdChara::*pMember>
int64_t GetSigned8(const cChara& c)
{
    // Reinterprets stored bytes 128..255 as -128..-1.
    return static_cast<int8_t>(c.m_Def.*pMember);
}

}  // namespace

// Indexed by StatusKind. ApplyCalcOp works at nWidth and clamps the result to nLo..nHi. For
// example, sight is 8-bit and held to 0..40.
const cStatusRange g_aCharaStatusRange[CSTATUS_COUNT] = {
    {WIDTH_INT, -VAR_LIMIT, VAR_LIMIT},  // キャラ変数
    {WIDTH_INT, 0, VAR_LIMIT},           // HP
    {WIDTH_INT, 0, VAR_LIMIT},           // SP
    {WIDTH_INT, 0, VAR_LIMIT},           // 最大HP
    {WIDTH_INT, 0, VAR_LIMIT},           // 最大SP
    {WIDTH_8, 0, 99},                    // キャラID
    {WIDTH_8, 0, 7},                     // Z座標
    {WIDTH_16, 0, 119},                  // マーク番号
    {WIDTH_8, 0, 40},                    // 視界範囲(hbl)
    {WIDTH_INT, -VAR_LIMIT, VAR_LIMIT},  // 体当たりの威力
    {WIDTH_8, -20, 20},                  // 体当たりの衝撃
    {WIDTH_INT, 0, VAR_LIMIT},           // 防御力
    {WIDTH_8, 0, 20},                    // 衝撃耐性
    {WIDTH_16, 0, 200},                  // 止まりやすさ
    {WIDTH_INT, -VAR_LIMIT, VAR_LIMIT},  // 倒したら獲得するスコア
};

// Indexed by SystemStatus, with the same use as the character table.
const cStatusRange g_aSystemStatusRange[SYSSTAT_COUNT] = {
    {WIDTH_INT, 0, 999},        // 時間
    {WIDTH_INT, -480, 480},     // 横スクロール速度
    {WIDTH_INT, -480, 480},     // 縦スクロール速度
    {WIDTH_INT, 0, VAR_LIMIT},  // スコア
    {WIDTH_INT, 0, 99},         // 残り人数
};

// Getter and setter pairs indexed by StatusKind. Entries 0 to 2 have none because variables, HP
// and SP live on cChara itself, and ReadCharaStatus handles them before it reaches this table.
const cCharaStatusField g_aCharaStatusField[CSTATUS_COUNT] = {
    {nullptr, nullptr},
    {nullptr, nullptr},
    {nullptr, nullptr},
    {GetDef<int32_t, &cEdChara::m_nMaxHp>, SetDef<int32_t, &cEdChara::m_nMaxHp>},
    {GetDef<int32_t, &cEdChara::m_nMaxSp>, SetDef<int32_t, &cEdChara::m_nMaxSp>},
    {GetSigned8<&cEdChara::m_nCid>, SetDef<uint8_t, &cEdChara::m_nCid>},
    {GetSigned8<&cEdChara::m_nZ>, SetDef<uint8_t, &cEdChara::m_nZ>},
    {GetDef<int16_t, &cEdChara::m_nMark>, SetDef<int16_t, &cEdChara::m_nMark>},
    {GetSigned8<&cEdChara::m_nSight>, SetDef<uint8_t, &cEdChara::m_nSight>},
    {GetDef<int32_t, &cEdChara::m_nPower>, SetDef<int32_t, &cEdChara::m_nPower>},
    {GetSigned8<&cEdChara::m_nImp>, SetDef<uint8_t, &cEdChara::m_nImp>},
    {GetDef<int32_t, &cEdChara::m_nDef>, SetDef<int32_t, &cEdChara::m_nDef>},
    {GetSigned8<&cEdChara::m_nImpd>, SetDef<uint8_t, &cEdChara::m_nImpd>},
    {GetDef<int16_t, &cEdChara::m_nStop>, SetDef<int16_t, &cEdChara::m_nStop>},
    {GetDef<int32_t, &cEdChara::m_nGetScore>, SetDef<int32_t, &cEdChara::m_nGetScore>},
};

int64_t CutToWidth(int64_t x, int nWidth)
{
    // At 8 bits, 300 keeps its low byte, 44. At 16 bits, 40000 becomes -25536.
    if (nWidth == WIDTH_8 || nWidth == WIDTH_16) return WrapToBits(x, nWidth);
    // At int width, 5000000000 saturates to 2147483647 rather than wrapping.
    return std::clamp<int64_t>(x, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
}

int32_t ApplyCalcOp(int nOp, int64_t v, int64_t x, int nWidth, int32_t nLo, int32_t nHi)
{
    // An int-width status is held at 32 bits, so every operator has a bit count to wrap at.
    const int nBits = nWidth == WIDTH_8 || nWidth == WIDTH_16 ? nWidth : 32;
    // v wraps to the width but x is cut by CutToWidth, which saturates at int width. At 8 bits, v
    // = 100 plus x = 50 wraps 150 to -106, and the sight range then clamps that to 0.
    const int32_t vw = WrapToBits(v, nBits), xw = static_cast<int32_t>(CutToWidth(x, nWidth));
    int64_t r = vw;
    switch (nOp) {
    case CALC_SET: r = xw; break;
    case CALC_ADD: r = WrapToBits(int64_t{vw} + xw, nBits); break;
    case CALC_SUB: r = WrapToBits(int64_t{vw} - xw, nBits); break;
    case CALC_MUL: r = MulAtBits(vw, xw, nBits, nLo, nHi); break;
    // Quotients and remainders are exact: the least value divided by -1,
    // the one quotient that has no value at the width, goes to the clamp
    // as the positive number it is.
    case CALC_DIV:
        if (xw != 0) r = int64_t{vw} / xw;
        break;
    case CALC_MOD:
        // The C++ remainder takes the sign of the dividend: -7 mod 3 gives -1 before the clamp.
        if (xw != 0) r = int64_t{vw} % xw;
        break;
    case CALC_PERCENT: r = WrapToBits(PercentOf(vw, xw), nBits); break;
    default: break;
    }
    // The clamp runs after every operator, including SET, and also when DIV or MOD left v
    // unchanged.
    return static_cast<int32_t>(std::clamp<int64_t>(r, nLo, nHi));
}

cChara* StatusObjectChara(cChara& self, int nObject)
{
    if (nObject == OBJECT_SELF) return &self;
    // Objects 1 to TARGET_SLOTS name target slots 0 onward, so object 2 reads m_vecTarget[1].
    if (nObject < 1 || nObject > TARGET_SLOTS) return nullptr;
    const size_t nSlot = static_cast<size_t>(nObject - 1);
    // A slot beyond the vector's end gives null, as does a slot that holds null.
    return nSlot < self.m_vecTarget.size() ? self.m_vecTarget[nSlot] : nullptr;
}

int32_t* IndexedVariable(std::vector<int32_t>& vars, int nIndex)
{
    // The empty check comes first, so CheckedAt only ever sees a non-empty list.
    return vars.empty() ? nullptr : &CheckedAt(vars, nIndex);
}

int32_t* ScopeVariable(int nScope, int nIndex)
{
    if (nScope == 0) return IndexedVariable(g_PlayRecord.m_vecVar, nIndex);
    // Stage variables need a live play scene; without one, scope 1 gives null like an unknown
    // scope.
    if (nScope == 1 && g_pPlayScene) return IndexedVariable(g_pPlayScene->m_vecStageVar, nIndex);
    return nullptr;
}

int ReadCharaStatus(cChara& c, int nStatus, int nIndex, int64_t* pOut)
{
    // Variables, HP and SP are read here because their entries in g_aCharaStatusField have no
    // getter.
    switch (nStatus) {
    case CSTATUS_VAR: {
        const int32_t* pVar = IndexedVariable(c.m_vecVar, nIndex);
        if (!pVar) return 0;
        *pOut = *pVar;
        return 1;
    }
    case CSTATUS_HP: *pOut = c.m_nHp; return 1;
    case CSTATUS_SP: *pOut = c.m_nSp; return 1;
    default: break;
    }
    // The bounds check comes before the table is indexed, so an out-of-range status gives 0 and
    // leaves *pOut untouched.
    if (nStatus < 0 || nStatus >= CSTATUS_COUNT) return 0;
    *pOut = g_aCharaStatusField[nStatus].pfnGet(c);
    return 1;
}

int ReadCharaOperand(cChara& c, int nStatus, int nIndex, int64_t* pOut)
{
    // The sight of a character whose m_nControl is not 0 yields no value, and the operation or
    // condition that reads it then has no operand.
    if (nStatus == CSTATUS_SIGHT && c.m_nControl != 0) return 0;
    if (!ReadCharaStatus(c, nStatus, nIndex, pOut)) return 0;
    // The read itself is what refreshes m_dFriction from the stored stop value.
    if (nStatus == CSTATUS_STOP) c.m_dFriction = cChara::FrictionFromStop(c.m_Def.m_nStop);
    return 1;
}

int ReadSystemStatus(int nStatus, int64_t* pOut)
{
    switch (nStatus) {
    // Reads 0 when there is no play scene or when the scene has no time limit.
    case SYSSTAT_TIME: *pOut = !g_pPlayScene || g_pPlayScene->m_bNoTimeLimit ? 0 : g_pPlayScene->m_nTimeLeft; return 1;
    case SYSSTAT_SCROLL_X: *pOut = g_Stage.m_nAutoScrollX; return 1;
    case SYSSTAT_SCROLL_Y: *pOut = g_Stage.m_nAutoScrollY; return 1;
    case SYSSTAT_SCORE: *pOut = g_PlayRecord.m_nStageScore; return 1;
    case SYSSTAT_LIVES:
        // LIVES_UNLIMITED reads as 100, or as 0 when g_System.m_nRule819 is set.
        if (g_PlayRecord.m_nLives == LIVES_UNLIMITED) *pOut = g_System.m_nRule819 ? 0 : UNLIMITED_LIVES_VALUE;
        else *pOut = g_PlayRecord.m_nLives;
        return 1;
    default: return 0;
    }
}

int ReadValue(cChara& self, const cValueSource& src, int64_t* pOut)
{
    switch (src.nKind) {
    case OPERAND_CONST: *pOut = src.nConst; return 1;
    case OPERAND_RANDOM: *pOut = RandomRange(src.nRandA, src.nRandB); return 1;
    case OPERAND_VAR: {
        const int32_t* pVar = ScopeVariable(src.nScope, src.nIndex);
        if (!pVar) return 0;
        *pOut = *pVar;
        return 1;
    }
    case OPERAND_STATUS: {
        // The system object is tested before StatusObjectChara, so object 5 always reads a system
        // status.
        if (src.nObject == OBJECT_SYSTEM) return ReadSystemStatus(src.nStatus, pOut);
        cChara* pChara = StatusObjectChara(self, src.nObject);
        // A missing character, such as an empty target slot, gives 0 rather than a value.
        return pChara ? ReadCharaOperand(*pChara, src.nStatus, src.nIndex, pOut) : 0;
    }
    default: return 0;
    }
}

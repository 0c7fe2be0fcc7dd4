// The status condition (ステータス条件): a variable, a system status or a
// status of the character or one of its targets compared with an operand.
#include "actors/chara.h"
#include "actors/status_ops.h"
#include "actors/target_search.h"
#include "data/cond.h"
#include "data/play_record.h"
#include "data/system_record.h"
#include "stage/play_scene.h"

#include <algorithm>

namespace {

constexpr int LEFT_VARIABLE = 1;

int Compare(int64_t nLeft, int nOp, int64_t nOperand)
{
    return CompareVar(static_cast<int>(CutToWidth(nLeft, WIDTH_INT)), nOp,
                      static_cast<int>(CutToWidth(nOperand, WIDTH_INT)));
}

// A system status as the condition reads it: the remaining time as it is,
// unlimited lives as 100 (or no value by the system's rule).
int SystemLeft(int nStatus, int64_t* pOut)
{
    if (nStatus == SYSSTAT_TIME) {
        *pOut = g_pPlayScene ? g_pPlayScene->m_nTimeLeft : 0;
        return 1;
    }
    if (nStatus == SYSSTAT_LIVES && g_PlayRecord.m_nLives == LIVES_UNLIMITED && g_System.m_nRule819) return 0;
    return ReadSystemStatus(nStatus, pOut);
}

}  // namespace

int cChara::EvalStatusCondition(cEdCond& cond)
{
    cValueSource src;
    src.nKind = cond.m_nOperandType;
    src.nConst = cond.m_nValue;
    src.nRandA = cond.m_nRandMin;
    src.nRandB = cond.m_nRandMax;
    src.nScope = cond.m_nOperandVarScope;
    src.nIndex = cond.m_nOperandIndex;
    src.nObject = cond.m_nOperandSubject;
    src.nStatus = cond.m_nOperandItem;
    int64_t x = 0;
    if (!ReadValue(*this, src, &x)) return 0;
    // The condition keeps the operand it was judged with.
    cond.m_nValue = static_cast<int32_t>(CutToWidth(x, WIDTH_INT));
    int64_t nLeft = 0;
    if (cond.m_nLeftType == LEFT_VARIABLE) {
        const int32_t* pVar = ScopeVariable(cond.m_nLeftVarScope, cond.m_nIndex);
        if (!pVar) return 0;
        return Compare(*pVar, cond.m_nOp, cond.m_nPercent ? 0 : x);
    }
    if (cond.m_nSubject == OBJECT_SYSTEM) {
        if (!SystemLeft(cond.m_nItem, &nLeft)) return 0;
        return Compare(nLeft, cond.m_nOp, cond.m_nPercent ? 0 : x);
    }
    cChara* pChara = StatusObjectChara(*this, cond.m_nSubject);
    if (!pChara) return 0;
    const int nStatus = cond.m_nItem;
    if (nStatus >= CSTATUS_COUNT) return 1;
    if (!ReadCharaStatus(*pChara, nStatus, cond.m_nIndex, &nLeft)) return 0;
    if (cond.m_nPercent) {
        const int32_t nMax = 999999;
        if (nStatus == CSTATUS_HP) x = std::clamp<int64_t>(PercentOf(pChara->m_Def.m_nMaxHp, x), 0, nMax);
        else if (nStatus == CSTATUS_SP) x = std::clamp<int64_t>(PercentOf(pChara->m_Def.m_nMaxSp, x), 0, nMax);
        else x = 0;
    }
    const int nWidth = g_aCharaStatusRange[nStatus].nWidth;
    return Compare(CutToWidth(nLeft, nWidth), cond.m_nOp, CutToWidth(x, nWidth));
}

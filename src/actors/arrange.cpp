// An arrange entry changes one parameter of a starting command by a
// variable: the value is read through the kind's getter, combined with the
// variable, kept inside the parameter's range and stored back.
#include "actors/arrange.h"

#include "actors/chara.h"
#include "actors/int_calc.h"
#include "actors/player_chara.h"
#include "data/arrange_defs.h"
#include "data/command.h"
#include "data/command_kinds.h"
#include "data/database.h"
#include "data/play_record.h"
#include "shell/game.h"
#include "stage/play_scene.h"

#include <cstdint>

namespace {

constexpr int SHEET_CHARA_EXC = 4;

// The variable an entry names; false when it is refused.
bool ReadOperand(const cArrangeEntry& e, cChara* pChara, int* pValue)
{
    const int n = e[ARRANGE_VAR_NUMBER];
    const std::vector<int32_t>* pVec = nullptr;
    int nFirst = 1;
    switch (e[ARRANGE_VAR_KIND]) {
    case ARRANGEVAR_COMMON: pVec = &g_PlayRecord.m_vecVar; break;
    case ARRANGEVAR_STAGE:
        if (g_pPlayScene) pVec = &g_pPlayScene->m_vecStageVar;
        break;
    case ARRANGEVAR_CHARA:
        if (pChara) pVec = &pChara->m_vecVar;
        nFirst = 0;
        break;
    default: break;
    }
    if (!pVec || n < nFirst || static_cast<size_t>(n) >= pVec->size()) return false;
    *pValue = (*pVec)[static_cast<size_t>(n)];
    return true;
}

}  // namespace

void ApplyArrange(cEdCommand& cmd, const cArrangeEntry& e, cChara* pChara)
{
    if (e.size() < ARRANGE_ENTRY_PARAMS) return;
    const int k = UnifiedKind(cmd);
    if (e[ARRANGE_KIND] != k || k < 0 || k >= ARRANGE_KINDS || !g_ArrangeSetters[static_cast<size_t>(k)]) return;
    const int nNumber = e[ARRANGE_NUMBER];
    int v = 0;
    if (!g_ArrangeGetters[static_cast<size_t>(k)](&v, nNumber, cmd)) return;
    int f = 0;
    if (!ReadOperand(e, pChara, &f)) return;
    int lo = 0;
    int hi = 0;
    if (!ArrangeRange(cmd, nNumber, &lo, &hi)) return;
    switch (e[ARRANGE_OPERATION]) {
    case ARRANGEOP_SET: v = f; break;
    case ARRANGEOP_ADD: v = WrapInt32(int64_t{v} + f); break;
    case ARRANGEOP_SUB: v = WrapInt32(int64_t{v} - f); break;
    // An overflowed product of opposite signs gives lo, which the clamp
    // below lowers to hi when the range is upside down.
    case ARRANGEOP_MUL: v = MulInt32(v, f, lo, hi); break;
    case ARRANGEOP_DIV:
        if (f != 0) v = WrapInt32(int64_t{v} / f);
        break;
    case ARRANGEOP_MOD:
        if (f != 0) v = WrapInt32(int64_t{v} % f);
        break;
    case ARRANGEOP_PERCENT: v = PercentOf(f, v); break;
    default: break;
    }
    if (v < lo) v = lo;
    if (v > hi) v = hi;
    if (k == CMD_CHANGE_GRAPHIC && nNumber == 0 && !cmd.m_vecParam.empty() && cmd.m_vecParam[0] == SHEET_CHARA_EXC &&
        v >= static_cast<int>(g_Database.m_vecBmpCharaExc.size())) {
        v = 1;
    }
    g_ArrangeSetters[static_cast<size_t>(k)](v, nNumber, cmd);
}

void ApplyFlowArrange(cEdCommand& cmd, cChara* pChara, cFlowRunner* pRunner)
{
    if (!pRunner) return;
    for (const cArrangeEntry& e : pRunner->lstArrange) ApplyArrange(cmd, e, pChara);
}

void ApplyCharaArrange(cEdCommand& cmd, cPlayerChara& hero)
{
    for (const cArrangeEntry& e : hero.m_listPendingArrange) ApplyArrange(cmd, e, &hero);
}

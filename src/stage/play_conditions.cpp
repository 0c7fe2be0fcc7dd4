// The condition evaluator of stage play: appearance conditions of block
// cells and start conditions of flows, each latched once it held.
#include "stage/play_scene.h"

#include "actors/block_kind.h"
#include "actors/chara.h"
#include "actors/item.h"
#include "actors/player_chara.h"
#include "actors/target_search.h"
#include "core/checked_access.h"
#include "data/play_record.h"

namespace {

// The scheme every appearance check shares: an empty list holds; a
// once-only list that held once holds for good; a list that holds sets
// the latch whether or not it is once-only.
int CheckLatched(cPlayScene& scene, std::vector<cEdCond>& conds, int nMode, int bOnce, uint8_t& cLatch,
                 cChara* pChara)
{
    // An empty list holds without calling JudgeCondList, so the latch stays unset.
    if (conds.empty()) return 1;
    // A once-only list that has latched skips evaluation entirely, so its conditions are not
    // judged again.
    if (bOnce && cLatch) return 1;
    const int r = scene.JudgeCondList(conds, nMode, pChara);
    // The latch is written on any success, including lists that are not once-only; it only changes
    // a result when bOnce is set.
    if (r) cLatch = 1;
    return r;
}

int CompareIndexed(const std::vector<int32_t>& vars, const cEdCond& cond)
{
    // An empty variable vector fails every condition on it; otherwise the index goes through
    // CheckedAt.
    if (vars.empty()) return 0;
    return CompareVar(CheckedAt(vars, cond.m_nIndex), cond.m_nOp, cond.m_nValue);
}

}  // namespace

int cPlayScene::CheckBlockCond(cBlockKind& kind)
{
    // Block cells judge against the hero; with no player pChara is null and every character-based
    // condition fails.
    cChara* pHero = g_Players.empty() ? nullptr : &g_Players.front();
    return CheckLatched(*this, kind.m_vecCond, kind.m_nCondMode, kind.m_bCondOnce, kind.m_cLatch, pHero);
}

int cPlayScene::CheckCharaCond(cChara& chara)
{
    cEdChara& def = chara.m_Def;
    // A character judges against itself, latching in its own m_cCondLatch.
    return CheckLatched(*this, def.m_vecCond, def.m_nCondMode, def.m_bCondOnce, chara.m_cCondLatch, &chara);
}

int cPlayScene::CheckItemCond(cItem& item)
{
    cChara* pHero = g_Players.empty() ? nullptr : &g_Players.front();
    cEdItem& def = item.m_Def;
    return CheckLatched(*this, def.m_vecCond, def.m_nCondMode, def.m_bCondOnce, item.m_cCondLatch, pHero);
}

int cPlayScene::CheckFlowCond(cFlowRunner& runner, cChara& chara)
{
    // A runner without a flow has no conditions and so starts, as an empty list would.
    if (!runner.pFlow) return 1;
    cEdFlow& flow = *runner.pFlow;
    return CheckLatched(*this, flow.m_vecCond, flow.m_nCondMode, flow.m_bCondOnce, runner.cCondLatch, &chara);
}

int cPlayScene::JudgeCondList(std::vector<cEdCond>& conds, int nMode, cChara* pChara)
{
    // With ALL an empty list would hold and with ANY it would fail, though CheckLatched never
    // passes an empty one.
    if (nMode == CONDLIST_ALL) {
        for (cEdCond& cond : conds) {
            if (!JudgeCond(cond, pChara)) return 0;
        }
        return 1;
    }
    if (nMode == CONDLIST_ANY) {
        for (cEdCond& cond : conds) {
            if (JudgeCond(cond, pChara)) return 1;
        }
    }
    // Reached when no ANY condition held, and for every other mode value, which therefore never
    // holds.
    return 0;
}

int cPlayScene::JudgeCond(cEdCond& cond, cChara* pChara)
{
    switch (cond.m_nKind) {
    case COND_COMMON_VAR:
        return CompareIndexed(g_PlayRecord.m_vecVar, cond);
    case COND_STAGE_VAR:
        return CompareIndexed(m_vecStageVar, cond);
    case COND_CHARA_VAR:
        // Character-based kinds fail when pChara is null; unknown kinds fail at the default.
        return pChara ? CompareIndexed(pChara->m_vecVar, cond) : 0;
    case COND_STATUS:
        return pChara ? pChara->EvalStatusCondition(cond) : 0;
    case COND_STATUS2:
        return pChara ? pChara->EvalStatusCondition2(cond) : 0;
    case COND_STATUS3:
        return pChara ? pChara->EvalStatusCondition3(cond) : 0;
    case COND_DISTANCE:
        return pChara ? pChara->EvalDistanceCondition(cond) : 0;
    default:
        return 0;
    }
}

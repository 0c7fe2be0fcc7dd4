/*
 * Finds characters for shots and commands. QualifiesAsTarget applies one cTargetFilter to one
 * character, and every search here goes through it. Nearest keeps the qualifying character closest
 * by |dx| + |dy|, with an optional on-screen test, and FindTarget picks which screen tests to run
 * from the range. FindCharaById returns the first qualifying entry of a list, and FindChild
 * searches a referrer list from its back.
 */
#include "actors/target_search.h"

#include "actors/chara.h"
#include "data/stage_data.h"

#include <climits>
#include <cstdlib>

// Ops 6 and 7 test divisibility of |nVar|. A value of 0 makes op 6 true and op 7 false, which
// avoids the division. Under op 6, -9 with 3 passes.
int CompareVar(int nVar, int nOp, int nValue)
{
    switch (nOp) {
    case 0: return nVar == nValue;
    case 1: return nVar != nValue;
    case 2: return nVar >= nValue;
    case 3: return nVar <= nValue;
    case 4: return nVar > nValue;
    case 5: return nVar < nValue;
    case 6: return nValue == 0 || std::llabs(nVar) % nValue == 0;
    case 7: return nValue != 0 && std::llabs(nVar) % nValue != 0;
    default: return 0;
    }
}

int QualifiesAsTarget(const cChara& c, const cTargetFilter& f)
{
    if (c.m_bDying) return 0;
    if (f.bExcludeObj && c.m_nObjNo == f.nExcludeObjNo) return 0;
    if (f.bNoInvincibleHit && c.m_Def.m_nInvincible == 1) return 0;
    if (f.bNoInvinciblePass && c.m_Def.m_nInvincible == 2) return 0;
    if (f.bNoBlockChara && c.IsBlockChara()) return 0;
    if (f.bCid && c.m_Def.m_nCid != f.nCid) return 0;
    if (f.bVar) {
        // An index outside the character's variables disqualifies the character rather than
        // counting as a failed compare.
        if (f.nVarIndex < 0 || static_cast<size_t>(f.nVarIndex) >= c.m_vecVar.size()) return 0;
        if (!CompareVar(c.m_vecVar[static_cast<size_t>(f.nVarIndex)], f.nVarOp, f.nVarValue)) return 0;
    }
    return 1;
}

namespace {

cChara* Nearest(int x, int y, const std::list<cChara*>& list, const cTargetFilter& filter, int bNeedOnScreen,
                int bOnScreen)
{
    cChara* pBest = nullptr;
    // Starting from LLONG_MAX and replacing only on a strictly smaller distance keeps the first of
    // equal candidates in list order.
    long long nBest = LLONG_MAX;
    for (cChara* c : list) {
        if (!c || !c->m_bExists || !QualifiesAsTarget(*c, filter)) continue;
        // When the screen test is on, a candidate's on-screen flag must match bOnScreen exactly.
        if (bNeedOnScreen && (c->m_bOnScreen != 0) != (bOnScreen != 0)) continue;
        const long long nDist = std::llabs(static_cast<long long>(c->DrawCenterX()) - x) +
                                std::llabs(static_cast<long long>(c->DrawCenterY()) - y);
        if (nDist < nBest) {
            nBest = nDist;
            pBest = c;
        }
    }
    return pBest;
}

}  // namespace

cChara* FindTarget(int x, int y, const std::list<cChara*>& list, int nRange, const cTargetFilter& filter)
{
    switch (nRange) {
    case RANGE_ALL_SCREEN_FIRST:
        // On-screen candidates are preferred, and off-screen ones are searched only when none
        // qualifies.
        if (cChara* c = Nearest(x, y, list, filter, 1, 1)) return c;
        return Nearest(x, y, list, filter, 1, 0);
    case RANGE_ALL:
        return Nearest(x, y, list, filter, 0, 0);
    case RANGE_SCREEN:
        return Nearest(x, y, list, filter, 1, 1);
    default:
        // An unknown range finds nothing.
        return nullptr;
    }
}

cChara* FindTargetNear(int x, int y, const std::list<cChara*>& list)
{
    cTargetFilter filter;
    filter.bNoInvinciblePass = 1;
    // m_bContactSwitch: contacts and hits only between objects on screen.
    return FindTarget(x, y, list, g_Stage.m_bContactSwitch ? RANGE_SCREEN : RANGE_ALL_SCREEN_FIRST, filter);
}

cChara* FindTargetNear(const cActor& searcher, const std::list<cChara*>& list)
{
    return FindTargetNear(searcher.DrawCenterX(), searcher.DrawCenterY(), list);
}

cChara* FindCharaById(const std::list<cChara*>& list, const cTargetFilter& filter)
{
    for (cChara* c : list) {
        // Null entries are skipped and existence is not tested; the first qualifying entry in list
        // order wins.
        if (c && QualifiesAsTarget(*c, filter)) return c;
    }
    return nullptr;
}

cChara* FindChild(const std::vector<cCharaRef>& refs, int nSlot, int nFaction, int bAnyFaction,
                  const cTargetFilter& filter)
{
    // Walking from the back makes the most recently added entry of the slot win.
    for (auto it = refs.rbegin(); it != refs.rend(); ++it) {
        if (it->nSlot != nSlot || !it->pWho) continue;
        if (!bAnyFaction && it->pWho->m_nFaction != nFaction) continue;
        if (QualifiesAsTarget(*it->pWho, filter)) return it->pWho;
    }
    return nullptr;
}

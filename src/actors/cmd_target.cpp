// Setting a target: a command puts the hero, the character itself, its
// parent, a child, one of its targets, the nearest character or one with a
// given ID into one of its four target slots.
#include "actors/chara.h"
#include "actors/cmd_executors.h"
#include "actors/cmd_params.h"
#include "actors/player_chara.h"
#include "actors/target_search.h"
#include "data/command.h"
#include "stage/play_scene.h"

#include <cstdlib>

namespace {

// Parameters of ターゲットの設定.
enum : int {
    TARGET_P_SLOT = 0,
    TARGET_P_WHAT = 1,
    TARGET_P_FACTION = 2,
    TARGET_P_ANY_FACTION = 3,
    TARGET_P_RANGE = 4,
    TARGET_P_NOT_SELF = 5,
    TARGET_P_NOT_INVINCIBLE_HIT = 6,
    TARGET_P_NOT_INVINCIBLE_PASS = 7,
    TARGET_P_NOT_BLOCK_CHARA = 8,
    TARGET_P_BY_CID = 9,
    TARGET_P_CID = 10,
    TARGET_P_BY_VAR = 11,
    TARGET_P_VAR = 12,
    TARGET_P_VAR_VALUE = 13,
    TARGET_P_VAR_OP = 14,
    TARGET_P_IF_NONE = 15,
};

enum TargetWhat : int {
    WHAT_HERO = 0,
    WHAT_SELF,
    WHAT_NEAREST,
    WHAT_BY_CID,
    WHAT_PARENT,
    WHAT_FIRST_CHILD,
    WHAT_CHILD_BY_FILTER,
    WHAT_TARGET1,
    WHAT_TARGET4 = WHAT_TARGET1 + TARGET_SLOTS - 1,
};

enum IfNone : int { IFNONE_CLEAR = 0, IFNONE_KEEP = 1 };

cTargetFilter FilterOf(const cEdCommand& cmd, const cChara& c)
{
    cTargetFilter f;
    f.bExcludeObj = CmdParam(cmd, TARGET_P_NOT_SELF);
    f.nExcludeObjNo = c.m_nObjNo;
    f.bNoInvincibleHit = CmdParam(cmd, TARGET_P_NOT_INVINCIBLE_HIT);
    f.bNoInvinciblePass = CmdParam(cmd, TARGET_P_NOT_INVINCIBLE_PASS);
    f.bNoBlockChara = CmdParam(cmd, TARGET_P_NOT_BLOCK_CHARA);
    f.bCid = CmdParam(cmd, TARGET_P_BY_CID);
    f.nCid = CmdParam(cmd, TARGET_P_CID);
    f.bVar = CmdParam(cmd, TARGET_P_BY_VAR);
    f.nVarIndex = CmdParam(cmd, TARGET_P_VAR);
    f.nVarValue = CmdParam(cmd, TARGET_P_VAR_VALUE);
    f.nVarOp = CmdParam(cmd, TARGET_P_VAR_OP);
    return f;
}

// The faction lists searched: the one named, or all eight in order.
template <class Search>
cChara* SearchFactions(const cEdCommand& cmd, Search search)
{
    const std::vector<std::list<cChara*>>& lists = g_pPlayScene->m_vecFactionChara;
    if (!CmdParam(cmd, TARGET_P_ANY_FACTION)) {
        const int g = CmdParam(cmd, TARGET_P_FACTION);
        if (g < 0 || static_cast<size_t>(g) >= lists.size()) return nullptr;
        return search(lists[static_cast<size_t>(g)]);
    }
    cChara* pBest = nullptr;
    for (const std::list<cChara*>& list : lists) {
        cChara* p = search(list);
        if (p && (!pBest || search.Better(*p, *pBest))) pBest = p;
    }
    return pBest;
}

// The nearest qualifying character by the search's distance from (x, y);
// across factions the nearest of the factions' nearest.
struct cNearest {
    int x, y, nRange;
    const cTargetFilter& filter;
    cChara* operator()(const std::list<cChara*>& list) const { return FindTarget(x, y, list, nRange, filter); }
    long long Distance(const cChara& c) const
    {
        return std::llabs(static_cast<long long>(c.DrawCenterX()) - x) +
               std::llabs(static_cast<long long>(c.DrawCenterY()) - y);
    }
    bool Better(const cChara& a, const cChara& b) const { return Distance(a) < Distance(b); }
};

// The first qualifying character; across factions the first faction with one.
struct cFirstById {
    const cTargetFilter& filter;
    cChara* operator()(const std::list<cChara*>& list) const { return FindCharaById(list, filter); }
    bool Better(const cChara&, const cChara&) const { return false; }
};

// The first child entry of the referrer list.
cChara* FirstChild(const cChara& c)
{
    for (const cCharaRef& ref : c.m_vecRef)
        if (ref.nSlot == REF_CHILD && ref.pWho) return ref.pWho;
    return nullptr;
}

// What the command names; bKnown 0 for a choice outside the table.
cChara* FindNamed(cChara& c, const cEdCommand& cmd, int& bKnown)
{
    bKnown = 1;
    const int nWhat = CmdParam(cmd, TARGET_P_WHAT);
    const cTargetFilter filter = FilterOf(cmd, c);
    switch (nWhat) {
    case WHAT_HERO: return g_Players.empty() ? nullptr : &g_Players.front();
    case WHAT_SELF: return &c;
    case WHAT_NEAREST: return SearchFactions(cmd, cNearest{c.DrawCenterX(), c.DrawCenterY(), CmdParam(cmd, TARGET_P_RANGE), filter});
    case WHAT_BY_CID: return SearchFactions(cmd, cFirstById{filter});
    case WHAT_PARENT: return c.m_pParent;
    case WHAT_FIRST_CHILD: return FirstChild(c);
    case WHAT_CHILD_BY_FILTER:
        return FindChild(c.m_vecRef, REF_CHILD, CmdParam(cmd, TARGET_P_FACTION), CmdParam(cmd, TARGET_P_ANY_FACTION), filter);
    default:
        if (nWhat >= WHAT_TARGET1 && nWhat <= WHAT_TARGET4) return CmdSubject(c, nWhat - WHAT_TARGET1 + 1);
        bKnown = 0;
        return nullptr;
    }
}

}  // namespace

int ExecSetTarget(cChara* pChara, cFlowCmdInst& inst)
{
    if (!pChara || !inst.pCmd) return 0;
    const cEdCommand& cmd = *inst.pCmd;
    const int nSlot = CmdParam(cmd, TARGET_P_SLOT);
    const int nIfNone = CmdParam(cmd, TARGET_P_IF_NONE);
    if (nSlot < 0 || nSlot >= TARGET_SLOTS || (nIfNone != IFNONE_CLEAR && nIfNone != IFNONE_KEEP)) return 0;
    int bKnown = 0;
    cChara* pFound = FindNamed(*pChara, cmd, bKnown);
    if (!bKnown) return 0;
    pChara->SetTargetSlot(nSlot, pFound, nIfNone == IFNONE_CLEAR);
    return 0;
}

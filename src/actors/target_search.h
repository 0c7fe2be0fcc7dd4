#pragma once
// Searches for a character: the nearest of a list, the first of a list that
// passes a filter, and the latest child in a referrer list.
#include <list>
#include <vector>

class cActor;
class cChara;
struct cCharaRef;

// The tests of a search, each applied only when its switch is set.
struct cTargetFilter {
    int bExcludeObj = 0;
    int nExcludeObjNo = 0;
    // The state 無敵 at 1 "ON (ショットが当たる)" or 2 "ON (ショットがすり抜ける)".
    int bNoInvincibleHit = 0;
    int bNoInvinciblePass = 0;
    int bNoBlockChara = 0;
    int bCid = 0;
    int nCid = 0;
    int bVar = 0;
    int nVarIndex = 0;
    int nVarOp = 0;
    int nVarValue = 0;
};

// Ranges of FindTarget.
enum TargetRange : int {
    RANGE_ALL_SCREEN_FIRST = 0,
    RANGE_ALL = 1,
    RANGE_SCREEN = 2,
};

// 1 when the variable compares with the value by op (CompareOp 0 to 7).
int CompareVar(int nVar, int nOp, int nValue);
// A candidate that is not dying and passes the filter.
int QualifiesAsTarget(const cChara& c, const cTargetFilter& filter);

// The candidate nearest to (x, y) by the distance |dx| + |dy| to the centre
// of its drawing rectangle; of equal distances the first in list order.
cChara* FindTarget(int x, int y, const std::list<cChara*>& list, int nRange, const cTargetFilter& filter);
// FindTarget on screen only when the stage judges only objects on screen,
// excluding those that shots pass through.
cChara* FindTargetNear(int x, int y, const std::list<cChara*>& list);
// The same from the centre of the searcher's drawing rectangle.
cChara* FindTargetNear(const cActor& searcher, const std::list<cChara*>& list);
cChara* FindCharaById(const std::list<cChara*>& list, const cTargetFilter& filter);
// The character with object number nKey: a player character first (in
// their order), then a computer character; null when it has gone.
cChara* FindCharaByKey(int nKey);
// The latest qualifying entry of slot nSlot (REF_CHILD for children).
cChara* FindChild(const std::vector<cCharaRef>& refs, int nSlot, int nFaction, int bAnyFaction,
                  const cTargetFilter& filter);

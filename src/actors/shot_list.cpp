// The shot list and the faction lists of shots: appending a shot and taking
// it out again, and the references characters keep to their shots.
#include "actors/chara.h"
#include "actors/shot.h"
#include "core/checked_access.h"
#include "stage/play_scene.h"

#include <algorithm>

namespace {

// Every pointer to the shot leaves the faction lists, so none is left to a
// destroyed shot.
void DropFromFactions(const cShot* pShot)
{
    for (std::list<cShot*>& faction : g_pPlayScene->m_vecFactionShot) faction.remove(const_cast<cShot*>(pShot));
}

}  // namespace

cShot& AppendShot(std::list<cShot>& list, const cShot& shot)
{
    cShot& stored = list.emplace_back(shot);
    CheckedAt(g_pPlayScene->m_vecFactionShot, stored.m_nFaction).push_back(&stored);
    return stored;
}

std::list<cShot>::iterator RemoveShot(std::list<cShot>& list, std::list<cShot>::iterator it)
{
    DropFromFactions(&*it);
    return list.erase(it);
}

void TakeOutShot(std::list<cShot>& list, cShot* pShot)
{
    const auto it = std::find_if(list.begin(), list.end(), [&](const cShot& s) { return &s == pShot; });
    if (it == list.end()) {
        DropFromFactions(pShot);
        return;
    }
    RemoveShot(list, it);
}

void VanishShot(cShot* pShot)
{
    if (g_pPlayScene->m_bInContactJudge) pShot->m_bFinished = 1;
    else TakeOutShot(g_pPlayScene->m_lstShot, pShot);
}

void AddShotRef(cChara& chara, cShot* pShot, int nKind)
{
    const bool bThere = std::any_of(chara.m_vecRef2.begin(), chara.m_vecRef2.end(),
                                    [&](const cShotRef& r) { return r.pShot == pShot && r.nKind == nKind; });
    if (!bThere) chara.m_vecRef2.push_back(cShotRef{pShot, nKind});
}

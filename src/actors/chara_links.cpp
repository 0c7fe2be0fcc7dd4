// Links between characters: targets with their back-references in the
// target's referrer list, the parent with its child entry, and the cutting
// of every link when a character goes.
#include "actors/chara.h"

#include "actors/player_chara.h"
#include "actors/shot.h"

#include <algorithm>

namespace {

bool HasRef(const std::vector<cCharaRef>& refs, const cChara* pWho, int nSlot)
{
    return std::any_of(refs.begin(), refs.end(),
                       [&](const cCharaRef& r) { return r.pWho == pWho && r.nSlot == nSlot; });
}

void RemoveRefs(std::vector<cCharaRef>& refs, const cChara* pWho, int nSlot)
{
    std::erase_if(refs, [&](const cCharaRef& r) { return r.pWho == pWho && r.nSlot == nSlot; });
}

}  // namespace

void cChara::InitLinks(cChara* pParent)
{
    SetTargetSlot(0, g_Players.empty() ? nullptr : &g_Players.front(), 1);
    m_pParent = pParent;
    if (pParent && !HasRef(pParent->m_vecRef, this, REF_CHILD)) {
        pParent->m_vecRef.push_back(cCharaRef{this, REF_CHILD});
    }
}

void cChara::LinkBack()
{
    for (int i = 0; i < TARGET_SLOTS && static_cast<size_t>(i) < m_vecTarget.size(); ++i) {
        cChara* pTarget = m_vecTarget[static_cast<size_t>(i)];
        if (pTarget && !HasRef(pTarget->m_vecRef, this, i)) pTarget->m_vecRef.push_back(cCharaRef{this, i});
    }
    if (m_pParent && !HasRef(m_pParent->m_vecRef, this, REF_CHILD)) {
        m_pParent->m_vecRef.push_back(cCharaRef{this, REF_CHILD});
    }
}

void cChara::SetTargetSlot(int nSlot, cChara* pTarget, int bClear)
{
    if (nSlot < 0 || nSlot >= TARGET_SLOTS) return;
    cChara*& pSlot = m_vecTarget[static_cast<size_t>(nSlot)];
    if (!pTarget && !bClear) return;
    if (pSlot) RemoveRefs(pSlot->m_vecRef, this, nSlot);
    pSlot = pTarget;
    if (pTarget && !HasRef(pTarget->m_vecRef, this, nSlot)) pTarget->m_vecRef.push_back(cCharaRef{this, nSlot});
}

void cChara::UnlinkAll()
{
    // A referrer's slot is cleared only while it still points here: a slot
    // changed since without its back-reference belongs to someone else.
    for (const cCharaRef& ref : m_vecRef) {
        if (!ref.pWho) continue;
        if (ref.nSlot >= 0 && ref.nSlot < TARGET_SLOTS) {
            cChara*& pSlot = ref.pWho->m_vecTarget[static_cast<size_t>(ref.nSlot)];
            if (pSlot == this) pSlot = nullptr;
        } else if (ref.nSlot == REF_CHILD && ref.pWho->m_pParent == this) {
            ref.pWho->m_pParent = nullptr;
        }
    }
    m_vecRef.clear();
    for (int i = 0; i < TARGET_SLOTS && static_cast<size_t>(i) < m_vecTarget.size(); ++i) {
        cChara*& pTarget = m_vecTarget[static_cast<size_t>(i)];
        if (!pTarget) continue;
        RemoveRefs(pTarget->m_vecRef, this, i);
        pTarget = nullptr;
    }
    if (m_pParent) {
        RemoveRefs(m_pParent->m_vecRef, this, REF_CHILD);
        m_pParent = nullptr;
    }
    // The shots that target or belong to this character forget it.
    for (const cShotRef& ref : m_vecRef2) {
        if (!ref.pShot) continue;
        if (ref.nKind == 0 && ref.pShot->m_pTarget == this) ref.pShot->m_pTarget = nullptr;
        if (ref.nKind == REF_CHILD && ref.pShot->m_pOwner == this) ref.pShot->m_pOwner = nullptr;
    }
    m_vecRef2.clear();
}

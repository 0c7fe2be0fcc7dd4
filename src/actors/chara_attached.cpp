// The animations attached to a character by its flows: they advance with
// the character's own animation, and the newest visible one (or the one a
// lead-in gives priority) decides the frame the sprite shows.
#include "actors/chara.h"

#include <climits>

int cChara::UpdateAttachedEffects(int bFrozen)
{
    if (!bFrozen) {
        m_AnimSeq.Advance();
        for (auto it = m_listAttached.begin(); it != m_listAttached.end();) {
            if (it->bHidden) {
                ++it;
            } else if (it->seq.Advance() == ANIMSTEP_END) {
                it = m_listAttached.erase(it);
            } else {
                --it->nAge;
                ++it;
            }
        }
    }
    const cAttachedEffect* pChosen = nullptr;
    int nRank = INT_MAX;
    bool bPriorityMode = false;
    for (const cAttachedEffect& e : m_listAttached) {
        if (e.bHidden) continue;
        if (bPriorityMode) {
            if (e.bPriority && e.nAge <= 0 && nRank <= 0 && e.nAge > nRank) {
                pChosen = &e;
                nRank = e.nAge;
            }
            continue;
        }
        if (!e.bPriority) {
            if (!pChosen) pChosen = &e;
            continue;
        }
        if (e.nAge <= 0 && nRank <= 0) {
            bPriorityMode = true;
            pChosen = &e;
            nRank = e.nAge;
        } else if (e.nAge < nRank) {
            pChosen = &e;
            nRank = e.nAge;
        }
    }
    return pChosen ? pChosen->seq.GetValue() : m_AnimSeq.GetValue();
}

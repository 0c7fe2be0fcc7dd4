// The attached animations of a paused flow: hidden while it is paused, shown
// again when it resumes.
#include "actors/chara.h"

void cChara::PauseFlowAnimes(int nKey)
{
    // An animation past its lead-in and its hold goes (so does every one the
    // anime command started: they have neither); the others wait hidden.
    m_listAttached.remove_if([nKey](const cAttachedEffect& e) { return e.nKey == nKey && e.nReserve + e.nAge - 1 < 0; });
    for (cAttachedEffect& e : m_listAttached)
        if (e.nKey == nKey) e.bHidden = 1;
}

void cChara::ResumeFlowAnimes(int nKey)
{
    for (cAttachedEffect& e : m_listAttached)
        if (e.nKey == nKey) e.bHidden = 0;
}

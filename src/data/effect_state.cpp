/*
 * Fills the four effect tables, forward and reverse for both character and screen effects, with
 * one prepared record per database entry, each pointing at its definition.
 */
#include "data/effect_state.h"

#include "core/checked_access.h"
#include "data/database.h"
#include "data/chara_effect_values.h"

std::vector<cCharaEffect> g_CharaEffects;
std::vector<cCharaEffect> g_CharaEffects2;
std::vector<cScreenEffect> g_ScreenEffects;
std::vector<cScreenEffect> g_ScreenEffects2;

void cCharaEffect::Prepare(int32_t nEntry, int32_t nDirection)
{
    // Reverse records point into the work copy, so reverse preparation can change that copy while
    // the forward entries stay as loaded.
    std::vector<cEdCharaEffect>& vecDef =
        nDirection == EFFECTDIR_REVERSE ? g_Database.m_vecCharaEffectWork : g_Database.m_vecCharaEffect;
    nId = nEntry;
    pDef = &CheckedAt(vecDef, nEntry);
    PrepareCharaEffectValues(*this, nDirection == EFFECTDIR_REVERSE);
}

void cScreenEffect::Prepare(int32_t nEntry, int32_t nDirection)
{
    std::vector<cEdScrEffect>& vecDef =
        nDirection == EFFECTDIR_REVERSE ? g_Database.m_vecScrEffectWork : g_Database.m_vecScrEffect;
    nId = nEntry;
    bEqual = 0;
    pDef = &CheckedAt(vecDef, nEntry);
    PrepareScrEffectValues(*this, nDirection == EFFECTDIR_REVERSE);
}

namespace {

// Both tables get one record per entry of the forward list. The reverse table indexes the work
// copy at the same positions, which is why BuildDatabaseTables makes the work copies before
// calling this.
template <class State>
void BuildStates(size_t nEntries, std::vector<State>& forward, std::vector<State>& reverse)
{
    forward.resize(nEntries);
    reverse.resize(nEntries);
    for (size_t i = 0; i < nEntries; ++i) {
        int32_t n = static_cast<int32_t>(i);
        CheckedAt(forward, n).Prepare(n, EFFECTDIR_FORWARD);
        CheckedAt(reverse, n).Prepare(n, EFFECTDIR_REVERSE);
    }
}

}  // namespace

void BuildCharaEffectStates(std::vector<cCharaEffect>& forward, std::vector<cCharaEffect>& reverse)
{
    BuildStates(g_Database.m_vecCharaEffect.size(), forward, reverse);
}

void BuildScrEffectStates(std::vector<cScreenEffect>& forward, std::vector<cScreenEffect>& reverse)
{
    BuildStates(g_Database.m_vecScrEffect.size(), forward, reverse);
}

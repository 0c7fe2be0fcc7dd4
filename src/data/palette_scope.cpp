/*
 * Keeps, per thread, which common and stage palettes definitions resolve against, and answers
 * palette lookups from that. A cPaletteScope saves the thread's current state when it is built,
 * installs the lists it is given and restores the saved state when it is destroyed, so scopes nest
 * and must end in reverse order. With no scope in place, lookups fall back to g_CommonPalette and
 * g_Stage's palette.
 */
#include "data/palette_scope.h"

#include "data/palette.h"
#include "data/stage_data.h"

namespace {

// The palettes put in place on this thread; unset means the program-wide ones.
struct cScopeState {
    bool bCommon = false;
    cPaletteLists common;
    bool bStage = false;
    cPaletteLists stage;
};

// Being thread_local, a scope opened on one thread never changes what another thread resolves
// against.
thread_local cScopeState t_Scope;

// The lists a source names; null lists for any other source.
cPaletteLists ListsOf(uint8_t nSource)
{
    if (nSource == PALETTE_COMMON) return CommonPaletteInScope();
    if (nSource == PALETTE_STAGE) return StagePaletteInScope();
    return {};
}

cPaletteCounts CountsOf(const cPaletteLists& lists)
{
    // All three list pointers are dereferenced, so every palette in scope must have non-null
    // lists.
    return {lists.pBlock->size(), lists.pChara->size(), lists.pItem->size()};
}

}  // namespace

cPaletteScope::cPaletteScope(const cPaletteLists* pCommon, const cPaletteLists* pStage)
    : m_bHadCommon(t_Scope.bCommon), m_PrevCommon(t_Scope.common), m_bHadStage(t_Scope.bStage),
      m_PrevStage(t_Scope.stage)
{
    if (pCommon) {
        t_Scope.bCommon = true;
        t_Scope.common = *pCommon;
    }
    if (pStage) {
        t_Scope.bStage = true;
        t_Scope.stage = *pStage;
    }
}

cPaletteScope::~cPaletteScope()
{
    t_Scope.bCommon = m_bHadCommon;
    t_Scope.common = m_PrevCommon;
    t_Scope.bStage = m_bHadStage;
    t_Scope.stage = m_PrevStage;
}

cPaletteLists CommonPaletteInScope() { return t_Scope.bCommon ? t_Scope.common : g_CommonPalette.Lists(); }

cPaletteLists StagePaletteInScope() { return t_Scope.bStage ? t_Scope.stage : g_Stage.PaletteLists(); }

template <>
std::vector<cEdBlock>* PaletteList<cEdBlock>(uint8_t nSource)
{
    return ListsOf(nSource).pBlock;
}

template <>
std::vector<cEdChara>* PaletteList<cEdChara>(uint8_t nSource)
{
    return ListsOf(nSource).pChara;
}

template <>
std::vector<cEdItem>* PaletteList<cEdItem>(uint8_t nSource)
{
    return ListsOf(nSource).pItem;
}

cPaletteRefCounts PaletteRefCountsInScope()
{
    return {CountsOf(CommonPaletteInScope()), CountsOf(StagePaletteInScope())};
}

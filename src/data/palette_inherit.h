#pragma once
// Inheritance from a palette entry. A definition names its source entry by
// m_nSource and m_nSourceIndex, and m_vecInherit holds one flag per property
// group; every flagged group is copied from the source entry each time the
// definition is read. Each class gives its groups as a table of copiers.
#include "data/palette_scope.h"

#include <array>
#include <cstddef>
#include <vector>

template <class T> using cInheritCopier = void (*)(T& target, const T& source);

// Copies the flagged groups from the source entry. Entry 0 (the empty entry)
// and source PALETTE_NONE give nothing; a source index that names no entry of
// the source list makes the definition inherit from nothing from then on.
template <class T, size_t N>
void InheritGroups(T& def, const std::array<cInheritCopier<T>, N>& aGroups)
{
    if (def.m_nSourceIndex == 0 || def.m_nSource == PALETTE_NONE) return;
    const std::vector<T>* pList = PaletteList<T>(def.m_nSource);
    // Another source byte names no list: the definition is its own source.
    if (!pList) return;
    if (!IsPaletteIndex(def.m_nSourceIndex, pList->size())) {
        def.m_nSource = PALETTE_NONE;
        return;
    }
    const T& source = (*pList)[static_cast<size_t>(def.m_nSourceIndex)];
    const size_t nGroups = def.m_vecInherit.size() < N ? def.m_vecInherit.size() : N;
    for (size_t i = 0; i < nGroups; ++i)
        if (def.m_vecInherit[i] != 0) aGroups[i](def, source);
}

// Validation of the source reference: one into a known palette that names no
// entry of it is dropped.
template <class T>
void ValidateSourceRef(T& def)
{
    if (def.m_nSource != PALETTE_COMMON && def.m_nSource != PALETTE_STAGE) return;
    const std::vector<T>* pList = PaletteList<T>(def.m_nSource);
    if (pList && IsPaletteIndex(def.m_nSourceIndex, pList->size())) return;
    def.m_nSource = PALETTE_NONE;
    def.m_nSourceIndex = 0;
}

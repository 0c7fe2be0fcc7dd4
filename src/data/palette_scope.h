#pragma once
// Which palettes a definition refers to. Blocks, characters and items name a
// palette entry by a source and an index: to inherit property groups, and to
// carry or summon another definition. Source 1 is the common palette, source
// 2 the stage palette; entry 0 of every list is the fixed empty entry.
//
// By default the common palette is g_CommonPalette and the stage palette is
// the one of g_Stage. A palette or stage being read or validated puts itself
// in place for that time on its own thread, so that its entries resolve
// against the lists being built (a stage read on the loading thread never
// looks at g_Stage, which stays the stage in play until the load succeeds).
#include "data/command.h"

#include <cstdint>
#include <vector>

class cEdBlock;
class cEdChara;
class cEdItem;

// The PaletteSource byte of a definition.
enum PaletteSource : uint8_t {
    PALETTE_NONE = 0,
    PALETTE_COMMON = 1,
    PALETTE_STAGE = 2,
};

// The picture sheet of a definition (m_nGraphicKind).
enum GraphicKind : uint8_t {
    GRAPHIC_BLOCK = 0,
    GRAPHIC_CHARA = 1,
    GRAPHIC_ITEM = 2,
    GRAPHIC_SHOT = 3,
    GRAPHIC_OWN_BMP = 4,
};

// The three lists of one palette.
struct cPaletteLists {
    std::vector<cEdBlock>* pBlock = nullptr;
    std::vector<cEdChara>* pChara = nullptr;
    std::vector<cEdItem>* pItem = nullptr;
};

// Puts palettes in place on the calling thread until it is destroyed; a null
// argument keeps the palette that is in place.
class cPaletteScope {
public:
    cPaletteScope(const cPaletteLists* pCommon, const cPaletteLists* pStage);
    ~cPaletteScope();
    cPaletteScope(const cPaletteScope&) = delete;
    cPaletteScope& operator=(const cPaletteScope&) = delete;

private:
    bool m_bHadCommon;
    cPaletteLists m_PrevCommon;
    bool m_bHadStage;
    cPaletteLists m_PrevStage;
};

// The palettes in place on the calling thread.
cPaletteLists CommonPaletteInScope();
cPaletteLists StagePaletteInScope();

// The list of that class that a source names; null for any other source.
template <class T> std::vector<T>* PaletteList(uint8_t nSource);
template <> std::vector<cEdBlock>* PaletteList<cEdBlock>(uint8_t nSource);
template <> std::vector<cEdChara>* PaletteList<cEdChara>(uint8_t nSource);
template <> std::vector<cEdItem>* PaletteList<cEdItem>(uint8_t nSource);

// The list sizes the commands' reference checks compare against.
cPaletteRefCounts PaletteRefCountsInScope();

// An index of a palette list that names an entry of it (a negative one never does).
inline bool IsPaletteIndex(int64_t nIndex, size_t nSize)
{
    return nIndex >= 0 && static_cast<uint64_t>(nIndex) < nSize;
}

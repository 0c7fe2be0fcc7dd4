/*
 * Loads, saves and validates a palette's three definition lists, and holds the list rules the
 * stage palette shares. Load, Save and Validate each first put this palette in place as the common
 * palette on the calling thread, so definitions resolve their source references against these
 * lists while they are read or checked. Load reads blocks, characters and items in that order,
 * restores entry 0, clears the inheritance flags and validates. Save validates before it writes.
 */
#include "data/palette.h"

cEdPalette g_CommonPalette;

// Each list starts with one default entry, its entry 0.
cEdPalette::cEdPalette() : m_vecBlock(1), m_vecChara(1), m_vecItem(1) {}

cPaletteLists cEdPalette::Lists() { return {&m_vecBlock, &m_vecChara, &m_vecItem}; }

void cEdPalette::ReadBlockList(std::vector<cEdBlock>& vecBlock, cRecordReader& file)
{
    ReadPaletteList(vecBlock, file);
}

void cEdPalette::ReadCharaList(std::vector<cEdChara>& vecChara, cRecordReader& file)
{
    ReadPaletteList(vecChara, file);
}

void cEdPalette::ReadItemList(std::vector<cEdItem>& vecItem, cRecordReader& file)
{
    ReadPaletteList(vecItem, file);
}

void cEdPalette::Load(cRecordReader& file)
{
    const cPaletteLists lists = Lists();
    // The null stage argument keeps whichever stage palette is already in place on this thread.
    cPaletteScope scope(&lists, nullptr);
    cRecord::Load(file);
    ReadBlockList(m_vecBlock, file);
    ReadCharaList(m_vecChara, file);
    ReadItemList(m_vecItem, file);
    // Entry 0 is restored only after all three lists are read, so whatever the file stored for it
    // is discarded.
    ResetPaletteEntryZero(lists);
    // The common palette is the root of inheritance: its entries keep what
    // they inherited while being read, but inherit nothing more.
    for (cEdBlock& b : m_vecBlock) std::fill(b.m_vecInherit.begin(), b.m_vecInherit.end(), 0);
    for (cEdChara& c : m_vecChara) std::fill(c.m_vecInherit.begin(), c.m_vecInherit.end(), 0);
    for (cEdItem& i : m_vecItem) std::fill(i.m_vecInherit.begin(), i.m_vecInherit.end(), 0);
    Validate();
}

void cEdPalette::Save(cRecordWriter& file)
{
    // Each definition validates itself again as it is written.
    const cPaletteLists lists = Lists();
    cPaletteScope scope(&lists, nullptr);
    Validate();
    cRecord::Save(file);
    SaveRecordList(file, m_vecBlock);
    SaveRecordList(file, m_vecChara);
    SaveRecordList(file, m_vecItem);
}

void cEdPalette::Validate()
{
    const cPaletteLists lists = Lists();
    cPaletteScope scope(&lists, nullptr);
    GrowPaletteLists(lists);
    ValidateDefinitionLists(lists);
}

void ResetPaletteEntryZero(cPaletteLists lists)
{
    // A fresh entry, so the position, conditions, flows and commands read
    // for it go as well as its declared fields.
    if (!lists.pBlock->empty()) lists.pBlock->front() = cEdBlock();
    if (!lists.pChara->empty()) lists.pChara->front() = cEdChara();
    if (!lists.pItem->empty()) lists.pItem->front() = cEdItem();
}

void GrowPaletteLists(cPaletteLists lists)
{
    // For example, a list read with a count of 0 or 1 comes out with two entries, the added ones
    // at their defaults.
    if (lists.pBlock->size() < PALETTE_MIN_ENTRIES) lists.pBlock->resize(PALETTE_MIN_ENTRIES);
    if (lists.pChara->size() < PALETTE_MIN_ENTRIES) lists.pChara->resize(PALETTE_MIN_ENTRIES);
    if (lists.pItem->size() < PALETTE_MIN_ENTRIES) lists.pItem->resize(PALETTE_MIN_ENTRIES);
}

void ValidateDefinitionLists(cPaletteLists lists)
{
    for (cEdBlock& b : *lists.pBlock) {
        b.Validate();
        b.ValidateItemRef();
    }
    for (cEdChara& c : *lists.pChara) {
        c.Validate();
        c.ValidateFlows();
    }
    for (cEdItem& i : *lists.pItem) {
        i.Validate();
        i.ValidateRefs();
    }
}

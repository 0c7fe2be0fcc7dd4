/*
 * Reads, writes and checks item entries: the declared fields, position, inherit flags, conditions
 * and commands. After loading, members flagged for inheritance are copied from the palette entry
 * the item names, and then values are brought into range.
 */
#include "data/item_def.h"

#include "data/block_def.h"
#include "data/database.h"
#include "data/palette_inherit.h"

namespace {

// One copier per inherit group, at the group's position. Each copies its members from the palette
// entry s into the item d, so the conditions, their mode and their once flag always travel
// together.
const std::array<cInheritCopier<cEdItem>, ITEM_INHERIT_GROUPS> s_aItemGroups = {
    [](cEdItem& d, const cEdItem& s) { d.m_strName = s.m_strName; },
    [](cEdItem& d, const cEdItem& s) {
        d.m_vecCond = s.m_vecCond;
        d.m_nCondMode = s.m_nCondMode;
        d.m_bCondOnce = s.m_bCondOnce;
    },
    [](cEdItem& d, const cEdItem& s) { d.m_nParam1 = s.m_nParam1; },
    [](cEdItem& d, const cEdItem& s) { d.m_nParam2 = s.m_nParam2; },
    [](cEdItem& d, const cEdItem& s) {
        d.m_nGraphicKind = s.m_nGraphicKind;
        d.m_nGraphic = s.m_nGraphic;
        d.m_nGraphicSub = s.m_nGraphicSub;
    },
    [](cEdItem& d, const cEdItem& s) { d.m_nLayer = s.m_nLayer; },
    [](cEdItem& d, const cEdItem& s) { d.m_bHidden = s.m_bHidden; },
    [](cEdItem& d, const cEdItem& s) {
        d.m_bOverlay = s.m_bOverlay;
        d.m_nOverlay = s.m_nOverlay;
    },
    [](cEdItem& d, const cEdItem& s) { d.m_nScale = s.m_nScale; },
    [](cEdItem& d, const cEdItem& s) { d.m_nPickUp = s.m_nPickUp; },
    [](cEdItem& d, const cEdItem& s) { d.m_bPopup = s.m_bPopup; },
    [](cEdItem& d, const cEdItem& s) { d.m_nSound = s.m_nSound; },
    [](cEdItem& d, const cEdItem& s) { d.m_vecCommand = s.m_vecCommand; },
};

}  // namespace

cEdItem::cEdItem() { Reset(); }

void cEdItem::DeclareFields(cFields& f, uint32_t)
{
    f.AddField1(&m_nSource);
    f.AddField2(&m_nSourceIndex);
    f.AddField1(&m_nCondMode);
    f.AddField1(&m_bCondOnce);
    f.AddField2(&m_nParam1);
    f.AddField2(&m_nParam2);
    f.AddField2(&m_nGraphic);
    f.AddField1(&m_nGraphicKind);
    f.AddField2(&m_nGraphicSub);
    f.AddField1(&m_nLayer);
    f.AddField1(&m_bHidden);
    f.AddField1(&m_bOverlay);
    f.AddField2(&m_nOverlay);
    f.AddField1(&m_bPopup);
    f.AddField1(&m_nPickUp);
    f.AddField1(&m_nScale);
    f.AddField2(&m_nSound);
    f.AddStrings(&m_strName);
}

// Clears first, then sets the item defaults; every inherit flag starts at 0.
void cEdItem::Reset()
{
    cRecord::Clear();
    m_vecInherit.assign(ITEM_INHERIT_GROUPS, 0);
    m_nGraphicKind = GRAPHIC_ITEM;
    m_nGraphic = 0;
    m_bPopup = 1;
    m_nScale = 1;
    m_nLayer = 6;
}

void cEdItem::Load(cRecordReader& file)
{
    cRecord::Load(file);
    file.Read(&m_nX, 2);
    file.Read(&m_nY, 2);
    ReadInheritFlags(file, m_vecInherit);
    ReadCondList(file, m_vecCond);
    ReadCommandList(file, m_vecCommand);
    if (file.Failed()) return;
    if (NeedsShotSheetShift(m_nGraphicKind)) m_nGraphic = ShiftShotSheetCell(m_nGraphic);
    // Inheritance runs before Validate, so inherited values are checked as well.
    InheritFromPalette();
    Validate();
}

void cEdItem::Save(cRecordWriter& file)
{
    // Validates first, so the written values are in range.
    Validate();
    cRecord::Save(file);
    file.Write(&m_nX, 2);
    file.Write(&m_nY, 2);
    WriteInheritFlags(file, m_vecInherit);
    SaveRecordList(file, m_vecCond);
    WriteCommandList(file, m_vecCommand);
}

void cEdItem::InheritFromPalette() { InheritGroups(*this, s_aItemGroups); }

void cEdItem::Validate()
{
    ValidateSourceRef(*this);
    // A scale of 0 becomes 1, the default that Reset sets.
    if (m_nScale == 0) m_nScale = 1;
    // A sound index outside the sound list falls back to 0.
    if (!IsPaletteIndex(m_nSound, g_Database.m_vecSound.size())) m_nSound = 0;
    for (cEdCommand& cmd : m_vecCommand) ValidateCmdParams(cmd);
}

void cEdItem::ValidateRefs()
{
    // The palette counts are taken once and used for all commands.
    const cPaletteRefCounts counts = PaletteRefCountsInScope();
    for (cEdCommand& cmd : m_vecCommand) cmd.ValidateRefs(counts);
}

// Returns null for a source with no list or an index outside it; nIndex is narrowed to int16_t
// before the check.
cEdItem* GetPaletteItem(int nSource, int nIndex)
{
    std::vector<cEdItem>* pItems = PaletteList<cEdItem>(static_cast<uint8_t>(nSource));
    const int16_t nEntry = static_cast<int16_t>(nIndex);
    if (!pItems || !IsPaletteIndex(nEntry, pItems->size())) return nullptr;
    return &(*pItems)[static_cast<size_t>(nEntry)];
}

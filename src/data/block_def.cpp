/*
 * Reads, writes, upgrades and checks block definitions. Load reads the record fields declared by
 * DeclareFields, then the map cell, the inheritance flags and the conditions. If the reader has
 * not failed, it shifts old shot-sheet cells, copies the flagged property groups from the palette
 * entry through the copier table, and validates. Save validates and then writes the same sequence,
 * so the written layout matches what Load reads. Entry i of the copier table serves inheritance
 * flag i, so the table's order must follow the flag order.
 */
#include "data/block_def.h"

#include "core/data_version.h"
#include "data/item_def.h"
#include "data/palette_inherit.h"

namespace {

// The property groups, in the order of the inheritance flags.
const std::array<cInheritCopier<cEdBlock>, BLOCK_INHERIT_GROUPS> s_aBlockGroups = {
    [](cEdBlock& d, const cEdBlock& s) { d.m_strName = s.m_strName; },
    [](cEdBlock& d, const cEdBlock& s) {
        // Conditions, their mode and the once flag are one group, so an inheriting block never
        // pairs its own mode with the palette's list.
        d.m_vecCond = s.m_vecCond;
        d.m_nCondMode = s.m_nCondMode;
        d.m_bCondOnce = s.m_bCondOnce;
    },
    [](cEdBlock& d, const cEdBlock& s) {
        d.m_nGraphicKind = s.m_nGraphicKind;
        d.m_nGraphic = s.m_nGraphic;
        d.m_nGraphicSub = s.m_nGraphicSub;
    },
    [](cEdBlock& d, const cEdBlock& s) { d.m_nLayer = s.m_nLayer; },
    [](cEdBlock& d, const cEdBlock& s) { d.m_bHidden = s.m_bHidden; },
    [](cEdBlock& d, const cEdBlock& s) {
        d.m_bOverlay = s.m_bOverlay;
        d.m_nOverlay = s.m_nOverlay;
    },
    [](cEdBlock& d, const cEdBlock& s) { d.m_nCollision = s.m_nCollision; },
    [](cEdBlock& d, const cEdBlock& s) { d.m_nPassSide = s.m_nPassSide; },
    [](cEdBlock& d, const cEdBlock& s) {
        d.m_nAction = s.m_nAction;
        d.m_nActionValue = s.m_nActionValue;
    },
    [](cEdBlock& d, const cEdBlock& s) {
        d.m_nItemSource = s.m_nItemSource;
        d.m_nItemIndex = s.m_nItemIndex;
    },
    [](cEdBlock& d, const cEdBlock& s) { d.m_nAttr = s.m_nAttr; },
};

// Shot sheets gained a leading cell at 219; the sheet has 120 cells.
constexpr uint32_t SHOT_SHEET_SHIFT_VERSION = 219;
// Cells run from 0 to 119, so 119 is the highest value a shifted cell may reach.
constexpr int16_t SHOT_SHEET_LAST_CELL = 119;

}  // namespace

int16_t ShiftShotSheetCell(int16_t nCell)
{
    // The sum is an int. A cell of 5 becomes 6, and 119 would become 120, which is clamped back to
    // 119.
    const int nShifted = nCell + 1;
    return static_cast<int16_t>(nShifted > SHOT_SHEET_LAST_CELL ? SHOT_SHEET_LAST_CELL : nShifted);
}

bool NeedsShotSheetShift(uint8_t nGraphicKind)
{
    // The answer depends on the global file version. At version 218 a GRAPHIC_SHOT definition
    // gives true; at 219 it gives false.
    return static_cast<uint32_t>(g_nFileVersion) < SHOT_SHEET_SHIFT_VERSION && nGraphicKind == GRAPHIC_SHOT;
}

// Building through Reset makes a new block start out equal to the empty palette entry 0.
cEdBlock::cEdBlock() { Reset(); }

// The order of these calls is the stored order of the fixed fields. The version is ignored, so
// every file version has the same block layout. The cell, flags and conditions are not declared
// here; Load and Save handle them after the record part.
void cEdBlock::DeclareFields(cFields& f, uint32_t)
{
    f.AddField1(&m_nSource);
    f.AddField2(&m_nSourceIndex);
    f.AddField1(&m_nCondMode);
    f.AddField1(&m_bCondOnce);
    f.AddField2(&m_nGraphic);
    f.AddField1(&m_nGraphicKind);
    f.AddField2(&m_nGraphicSub);
    f.AddField1(&m_nLayer);
    f.AddField1(&m_bHidden);
    f.AddField1(&m_bOverlay);
    f.AddField2(&m_nOverlay);
    f.AddField1(&m_nCollision);
    f.AddField1(&m_nPassSide);
    f.AddField1(&m_nAction);
    f.AddField4(&m_nActionValue);
    f.AddField1(&m_nItemSource);
    f.AddField2(&m_nItemIndex);
    f.AddField1(&m_nAttr);
    f.AddStrings(&m_strName);
}

void cEdBlock::Reset()
{
    // Clear runs first, and then come the defaults that differ from it: solid, no pass side, and
    // all eleven inheritance flags zero.
    cRecord::Clear();
    m_nCollision = BLOCK_SOLID;
    m_vecInherit.assign(BLOCK_INHERIT_GROUPS, 0);
    m_nPassSide = BLOCK_PASS_SIDE_NONE;
    m_nGraphic = 0;
}

void cEdBlock::Load(cRecordReader& file)
{
    cRecord::Load(file);
    file.Read(&m_nX, 2);
    file.Read(&m_nY, 2);
    ReadInheritFlags(file, m_vecInherit);
    ReadCondList(file, m_vecCond);
    // After a failed read the fields may be only partly filled, so the upgrade, inheritance and
    // validation are all skipped.
    if (file.Failed()) return;
    // The shift runs before inheritance, so it touches only the block's own cell; an inherited
    // graphic group overwrites the result afterwards.
    if (NeedsShotSheetShift(m_nGraphicKind)) m_nGraphicSub = ShiftShotSheetCell(m_nGraphicSub);
    // Inheriting before Validate means the checks see the values the block will actually use.
    InheritFromPalette();
    Validate();
}

void cEdBlock::Save(cRecordWriter& file)
{
    // Validating first means a written block with graphic 0 is always passable and has no
    // attribute.
    Validate();
    cRecord::Save(file);
    file.Write(&m_nX, 2);
    file.Write(&m_nY, 2);
    WriteInheritFlags(file, m_vecInherit);
    SaveRecordList(file, m_vecCond);
}

void cEdBlock::InheritFromPalette() { InheritGroups(*this, s_aBlockGroups); }

void cEdBlock::Validate()
{
    ValidateSourceRef(*this);
    // A cell without a graphic is no block: nothing to stand on or touch.
    if (m_nGraphic == 0) {
        m_nCollision = BLOCK_PASS;
        m_nAttr = 0;
    }
}

void cEdBlock::ValidateItemRef()
{
    // Only common and stage palette references are checked; any other source value is left as it
    // is.
    if (m_nItemSource != PALETTE_COMMON && m_nItemSource != PALETTE_STAGE) return;
    const std::vector<cEdItem>* pItems = PaletteList<cEdItem>(m_nItemSource);
    // A missing list or an out-of-range index clears both fields together, so source and index
    // never disagree.
    if (pItems && IsPaletteIndex(m_nItemIndex, pItems->size())) return;
    m_nItemSource = 0;
    m_nItemIndex = 0;
}

void ReadCondList(cRecordReader& file, std::vector<cEdCond>& vecCond)
{
    LoadRecordList(file, vecCond);
}

void ReadInheritFlags(cRecordReader& file, std::vector<uint8_t>& vecInherit)
{
    int32_t nCount = 0;
    // The 1 is the byte size of each flag. When ReadCount fails, the vector keeps its previous
    // contents.
    if (!file.ReadCount(nCount, 1)) return;
    // The file's count is used as given, so the vector can end up shorter or longer than
    // BLOCK_INHERIT_GROUPS.
    vecInherit.resize(static_cast<size_t>(nCount));
    if (nCount > 0) file.Read(vecInherit.data(), vecInherit.size());
}

void WriteInheritFlags(cRecordWriter& file, const std::vector<uint8_t>& vecInherit)
{
    // The count comes first and then one byte per flag, the layout ReadInheritFlags reads back.
    file.WriteInt32(static_cast<int32_t>(vecInherit.size()));
    if (!vecInherit.empty()) file.Write(vecInherit.data(), vecInherit.size());
}

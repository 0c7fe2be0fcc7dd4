#pragma once
// A palette: ready-made block, character and item definitions. The common
// palette (g_CommonPalette, "data\CommonPalette.cplt4") is shared by every
// stage of the game; each stage carries its own stage palette (cEdStage).
// Entry 0 of every list is the fixed empty entry, and every list holds at
// least two entries after a load.
#include "core/record.h"
#include "data/block_def.h"
#include "data/chara_def.h"
#include "data/item_def.h"
#include "data/palette_scope.h"

#include <functional>
#include <vector>

// Each list of a palette holds at least this many entries.
constexpr size_t PALETTE_MIN_ENTRIES = 2;

class cEdPalette : public cRecord {
public:
    // One default entry per list.
    cEdPalette();

    // An empty body, then the three lists. Entries that name the common
    // palette inherit from this palette as far as it has been read; entry 0
    // becomes the empty entry again, and no entry keeps its inheritance
    // flags (the values they brought stay).
    void Load(cRecordReader& file) override;
    // Validates, then writes.
    void Save(cRecordWriter& file) override;

    // Lists grown to their least size, every entry validated.
    void Validate();

    // The lists, for the palette scope.
    cPaletteLists Lists();

    // Counted lists of definitions, each entry starting from its defaults.
    static void ReadBlockList(std::vector<cEdBlock>& vecBlock, cRecordReader& file);
    static void ReadCharaList(std::vector<cEdChara>& vecChara, cRecordReader& file);
    static void ReadItemList(std::vector<cEdItem>& vecItem, cRecordReader& file);

    std::vector<cEdBlock> m_vecBlock;
    std::vector<cEdChara> m_vecChara;
    std::vector<cEdItem> m_vecItem;
};

extern cEdPalette g_CommonPalette;

// Asked between the definitions of a long read; true stops the read, which
// then counts as failed.
using cReadCancel = std::function<bool()>;

// A palette list is named by 16-bit indices: a stored count beyond them is
// damage, not data.
constexpr int32_t PALETTE_MAX_ENTRIES = 32768;
// The fewest bytes a stored definition takes (record body, cell, flag and
// condition counts), so a count the file cannot hold is refused unread.
constexpr size_t DEFINITION_MIN_BYTES = 20;

// A counted palette list: the vector gets all its default entries first and
// then each is read in order, so that an entry naming a later entry of its
// own palette finds that entry's defaults.
template <class T>
void ReadPaletteList(std::vector<T>& vec, cRecordReader& file, const cReadCancel* pCancel = nullptr)
{
    int32_t nCount = 0;
    if (!file.ReadCount(nCount, DEFINITION_MIN_BYTES)) return;
    if (nCount > PALETTE_MAX_ENTRIES) {
        file.Fail();
        return;
    }
    vec.clear();
    vec.resize(static_cast<size_t>(nCount));
    for (T& def : vec) {
        if (file.Failed()) return;
        if (pCancel && (*pCancel)()) {
            file.Fail();
            return;
        }
        def.Load(file);
    }
}

// The rules a palette's three lists share, for the common palette and the
// stage palette alike.
// Entry 0 of each non-empty list back to the empty entry.
void ResetPaletteEntryZero(cPaletteLists lists);
// Each list grown to PALETTE_MIN_ENTRIES with default entries.
void GrowPaletteLists(cPaletteLists lists);
// Every block, then every character, then every item validated with both of
// its checks, against the palettes in scope.
void ValidateDefinitionLists(cPaletteLists lists);

#pragma once
// An item definition: one kind of item with its graphic and drawing layer,
// whether it can be taken once, any number of times or never, its pick-up
// notice and sound, and the item commands run on the character that takes
// it. Like a block it is a palette entry, a placed item, an item carried by a
// character or block, and the template of items summoned during play.
#include "core/record.h"
#include "data/command.h"
#include "data/cond.h"
#include "data/palette_scope.h"

#include <cstdint>
#include <string>
#include <vector>

constexpr int ITEM_INHERIT_GROUPS = 13;

// cEdItem::m_nPickUp.
enum ItemPickUp : uint8_t {
    PICKUP_ONCE = 0,
    PICKUP_ALWAYS = 1,
    PICKUP_NEVER = 2,
};

class cEdItem : public cRecord {
public:
    cEdItem();

    void DeclareFields(cFields& fields, uint32_t nVersion) override;
    // The record part, the map cell, the inheritance flags, the conditions
    // and the commands; then the upgrade of older files, the inheritance
    // from the palette entry and validation.
    void Load(cRecordReader& file) override;
    // Validates, then writes.
    void Save(cRecordWriter& file) override;

    // The fixed empty entry 0 of every palette.
    void Reset();
    void InheritFromPalette();
    void Validate();
    // The palette references of the commands.
    void ValidateRefs();

    int16_t m_nX = 0;
    int16_t m_nY = 0;
    std::vector<uint8_t> m_vecInherit;
    std::vector<cEdCond> m_vecCond;
    std::vector<cEdCommand> m_vecCommand;

    std::string m_strName;
    uint8_t m_nSource = 0;
    int16_t m_nSourceIndex = 0;
    uint8_t m_nCondMode = 0;
    uint8_t m_bCondOnce = 0;
    int16_t m_nParam1 = 0;
    int16_t m_nParam2 = 0;
    int16_t m_nGraphic = 0;
    uint8_t m_nGraphicKind = 2;
    int16_t m_nGraphicSub = 0;
    uint8_t m_nLayer = 6;
    uint8_t m_bHidden = 0;
    uint8_t m_bOverlay = 0;
    int16_t m_nOverlay = 0;
    uint8_t m_bPopup = 1;
    uint8_t m_nPickUp = PICKUP_ONCE;
    uint8_t m_nScale = 1;
    int16_t m_nSound = 0;
};

// The item a (source, index) pair names: source 1 the common palette's list,
// source 2 the stage palette's (of the palettes in scope); null for any other
// source and for an index that names no entry.
cEdItem* GetPaletteItem(int nSource, int nIndex);

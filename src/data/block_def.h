#pragma once
// A block definition: one kind of 32 x 32 map block with its graphic, its
// solidity, its drawing layer, what it does to a character standing on it,
// the item it carries and the conditions under which it exists. The same
// record is a palette entry, a block placed in a stage, and the template of
// a block summoned during play.
#include "core/record.h"
#include "data/cond.h"
#include "data/palette_scope.h"

#include <cstdint>
#include <string>
#include <vector>

// Property groups a block can take from its palette entry.
constexpr int BLOCK_INHERIT_GROUPS = 11;

// cEdBlock::m_nCollision.
enum BlockCollision : uint8_t {
    BLOCK_PASS = 0,
    BLOCK_SOLID = 1,
    BLOCK_FATAL = 2,
};

// cEdBlock::m_nAction: what the block does to a character on it (X is
// m_nActionValue).
enum BlockAction : uint8_t {
    BLOCKACT_NONE = 0,
    BLOCKACT_JUMP = 1,
    BLOCKACT_NO_JUMP = 2,
    BLOCKACT_SPEED = 3,
    BLOCKACT_MOVE_LEFT = 4,
    BLOCKACT_MOVE_RIGHT = 5,
};

// cEdBlock::m_nPassSide when the block is solid for every side.
constexpr uint8_t BLOCK_PASS_SIDE_NONE = 255;

class cEdBlock : public cRecord {
public:
    cEdBlock();

    void DeclareFields(cFields& fields, uint32_t nVersion) override;
    // The record part, the map cell, the inheritance flags and the
    // conditions; then the upgrade of older files, the inheritance from the
    // palette entry and validation.
    void Load(cRecordReader& file) override;
    // Validates, then writes.
    void Save(cRecordWriter& file) override;

    // The fixed empty entry 0 of every palette.
    void Reset();
    void InheritFromPalette();
    void Validate();
    // Drops a carried item that names no entry of its palette.
    void ValidateItemRef();

    int16_t m_nX = 0;
    int16_t m_nY = 0;
    std::vector<uint8_t> m_vecInherit;
    std::vector<cEdCond> m_vecCond;

    std::string m_strName;
    uint8_t m_nSource = 0;
    int16_t m_nSourceIndex = 0;
    uint8_t m_nCondMode = 0;
    uint8_t m_bCondOnce = 0;
    int16_t m_nGraphic = 0;
    uint8_t m_nGraphicKind = 0;
    int16_t m_nGraphicSub = 0;
    uint8_t m_nLayer = 0;
    uint8_t m_bHidden = 0;
    uint8_t m_bOverlay = 0;
    int16_t m_nOverlay = 0;
    uint8_t m_nCollision = BLOCK_SOLID;
    uint8_t m_nPassSide = BLOCK_PASS_SIDE_NONE;
    uint8_t m_nAction = 0;
    int32_t m_nActionValue = 0;
    uint8_t m_nItemSource = 0;
    int16_t m_nItemIndex = 0;
    uint8_t m_nAttr = 0;
};

// A counted list of conditions: the vector is emptied and refilled.
void ReadCondList(cRecordReader& file, std::vector<cEdCond>& vecCond);

// The stored inheritance flags: a count and one byte per group. The vector
// takes the count the file gives.
void ReadInheritFlags(cRecordReader& file, std::vector<uint8_t>& vecInherit);
void WriteInheritFlags(cRecordWriter& file, const std::vector<uint8_t>& vecInherit);

// Files before version 219 number the shot sheet one cell lower: a
// definition read from such a file with the shot sheet as its picture gets
// its cell moved up by one, at most to the sheet's last cell.
bool NeedsShotSheetShift(uint8_t nGraphicKind);
int16_t ShiftShotSheetCell(int16_t nCell);

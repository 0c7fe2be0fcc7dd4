#pragma once
// A character definition: who controls it, its graphic, animation set and
// drawing layer, its statuses, hit-box and attack-range choices, activation
// rules, the character effects of its start and death, and its flows. It is
// a palette entry, a character placed in a stage (with its cell, group layout
// and carried item), the template of summoned characters and the definition
// of the player character. A run-time character keeps its own copy, and its
// status values live in that copy.
#include "core/record.h"
#include "data/cond.h"
#include "data/palette_scope.h"
#include "data/flow.h"

#include <cstdint>
#include <string>
#include <vector>

constexpr int CHARA_INHERIT_GROUPS = 37;

// cEdChara::m_nControl.
enum CharaControl : uint8_t {
    CONTROL_PLAYER = 0,
    CONTROL_COMPUTER = 1,
};

// cEdChara::m_nHeldItem of a placed character that carries nothing.
constexpr int32_t HELD_ITEM_NONE = -1;

class cEdChara : public cRecord {
public:
    cEdChara();

    void DeclareFields(cFields& fields, uint32_t nVersion) override;
    // The record part, the map cell and carried item, the inheritance flags,
    // the conditions and the flows; outside test play the test-play flows
    // are dropped; then the upgrades of older files, the inheritance from
    // the palette entry and validation.
    void Load(cRecordReader& file) override;
    // Validates, then writes.
    void Save(cRecordWriter& file) override;

    // The fixed empty entry 0 of every palette.
    void Reset();
    void InheritFromPalette();
    void Validate();
    // The palette references of the flows' commands.
    void ValidateFlows();

    // Offset of group member i of a placed or summoned group; side 1 is the
    // mirrored side.
    double GetOffsetX(int nMember, int nSide) const;
    double GetOffsetY(int nMember, int nSide) const;

    int16_t m_nX = 0;
    int16_t m_nY = 0;
    int32_t m_nHeldItem = 0;
    std::vector<uint8_t> m_vecInherit;
    std::vector<cEdCond> m_vecCond;
    std::vector<cEdFlow> m_vecFlow;

    std::string m_strName;
    uint8_t m_nSource = 0;
    int16_t m_nSourceIndex = 0;
    uint8_t m_nCondMode = 0;
    uint8_t m_bCondOnce = 0;
    // The facing at the start (1 right); a character placed facing right
    // moves with its angles and offsets mirrored.
    uint8_t m_nFacing = 0;
    // The size of a placed or summoned group: its members less one.
    uint8_t m_nProp6 = 0;
    int16_t m_nGroupBaseX = 0;
    int16_t m_nGroupStepX = 0;
    int16_t m_nGroupBaseY = 0;
    int16_t m_nGroupStepY = 0;
    uint8_t m_bMirrorX = 0;
    uint8_t m_bMirrorY = 0;
    int16_t m_nGraphic = 0;
    uint8_t m_nGraphicKind = 1;
    int16_t m_nGraphicSub = 0;
    int16_t m_nAnimeSet = 0;
    uint8_t m_nZ = 3;
    uint8_t m_bTransparent = 0;
    int16_t m_nCharaEffect = 0;
    uint8_t m_nCharaEffectOpt = 0;
    uint8_t m_nCharaEffectOpt2 = 1;
    int16_t m_nDeathEffect = 0;
    uint8_t m_nDeathEffectOpt = 0;
    uint8_t m_bShowMark = 0;
    int16_t m_nMark = 0;
    uint8_t m_nControl = CONTROL_COMPUTER;
    uint8_t m_nInputNo = 0;
    uint8_t m_nSide = 1;
    uint8_t m_nCid = 0;
    uint8_t m_nFlying = 0;
    uint8_t m_bFixedFacing = 1;
    uint8_t m_nInvincible = 0;
    // The colour index of the invincible colour change (0 none).
    uint8_t m_nProp18b = 0;
    // The block-character switch: a solid character that others stand on
    // and are pushed by.
    uint8_t m_bNoHitBox = 0;
    uint8_t m_nScale = 1;
    uint8_t m_bScrollSync = 0;
    uint8_t m_nViewMask = 0;
    uint8_t m_nSight = 0;
    int32_t m_nMaxHp = 10;
    int32_t m_nMaxSp = 0;
    int16_t m_nStop = 10;
    uint8_t m_nHitRange = 0;
    int32_t m_nPower = 0;
    uint8_t m_nImp = 0;
    int16_t m_nHitEffect = 0;
    int32_t m_nDef = 0;
    uint8_t m_nImpd = 0;
    int32_t m_nGetScore = 0;
    uint8_t m_nProp35 = 1;
    uint8_t m_nActiveShape = 0;
    int16_t m_nActiveGroup = 0;
    uint8_t m_nActiveArea = 0;
    uint8_t m_nActiveMode = 0;
};

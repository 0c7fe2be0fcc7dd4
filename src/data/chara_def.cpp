/*
 * Reads, writes, upgrades and checks character definitions. Load reads the declared fields, the
 * map cell, the held item, the inheritance flags, the conditions and the flows. Unless the reader
 * failed, it then removes test-play flows, runs each upgrade step whose bound lies above the file
 * version, copies the flagged groups from the palette entry, and validates. DeclareFields skips
 * members an older file version does not store, and the matching upgrade steps give those members
 * their values. Entry i of the copier table serves inheritance flag i, and the GROUP_ constants
 * index into that table.
 */
#include "data/chara_def.h"

#include "core/data_version.h"
#include "data/block_def.h"
#include "data/database.h"
#include "data/palette_inherit.h"

#include <algorithm>

namespace {

// There are thirty-seven copiers, one per flag. Inserting or moving one shifts every later index,
// including the GROUP_ constants below.
const std::array<cInheritCopier<cEdChara>, CHARA_INHERIT_GROUPS> s_aCharaGroups = {
    [](cEdChara& d, const cEdChara& s) { d.m_strName = s.m_strName; },
    [](cEdChara& d, const cEdChara& s) {
        d.m_nControl = s.m_nControl;
        d.m_nInputNo = s.m_nInputNo;
    },
    [](cEdChara& d, const cEdChara& s) { d.m_nSide = s.m_nSide; },
    [](cEdChara& d, const cEdChara& s) { d.m_nCid = s.m_nCid; },
    [](cEdChara& d, const cEdChara& s) {
        d.m_vecCond = s.m_vecCond;
        d.m_nCondMode = s.m_nCondMode;
        d.m_bCondOnce = s.m_bCondOnce;
    },
    [](cEdChara& d, const cEdChara& s) { d.m_nFacing = s.m_nFacing; },
    [](cEdChara& d, const cEdChara& s) { d.m_nProp6 = s.m_nProp6; },
    [](cEdChara& d, const cEdChara& s) {
        d.m_nGroupBaseX = s.m_nGroupBaseX;
        d.m_nGroupStepX = s.m_nGroupStepX;
        d.m_bMirrorX = s.m_bMirrorX;
    },
    [](cEdChara& d, const cEdChara& s) {
        d.m_nGroupBaseY = s.m_nGroupBaseY;
        d.m_nGroupStepY = s.m_nGroupStepY;
        d.m_bMirrorY = s.m_bMirrorY;
    },
    [](cEdChara& d, const cEdChara& s) {
        d.m_nGraphicKind = s.m_nGraphicKind;
        d.m_nGraphic = s.m_nGraphic;
        d.m_nGraphicSub = s.m_nGraphicSub;
    },
    [](cEdChara& d, const cEdChara& s) { d.m_nAnimeSet = s.m_nAnimeSet; },
    [](cEdChara& d, const cEdChara& s) { d.m_nZ = s.m_nZ; },
    [](cEdChara& d, const cEdChara& s) { d.m_bTransparent = s.m_bTransparent; },
    [](cEdChara& d, const cEdChara& s) {
        d.m_nCharaEffect = s.m_nCharaEffect;
        d.m_nCharaEffectOpt = s.m_nCharaEffectOpt;
        d.m_nCharaEffectOpt2 = s.m_nCharaEffectOpt2;
    },
    [](cEdChara& d, const cEdChara& s) {
        d.m_nDeathEffect = s.m_nDeathEffect;
        d.m_nDeathEffectOpt = s.m_nDeathEffectOpt;
    },
    [](cEdChara& d, const cEdChara& s) {
        d.m_bShowMark = s.m_bShowMark;
        d.m_nMark = s.m_nMark;
    },
    [](cEdChara& d, const cEdChara& s) { d.m_bFixedFacing = s.m_bFixedFacing; },
    [](cEdChara& d, const cEdChara& s) { d.m_nFlying = s.m_nFlying; },
    [](cEdChara& d, const cEdChara& s) {
        d.m_nInvincible = s.m_nInvincible;
        d.m_nProp18b = s.m_nProp18b;
    },
    [](cEdChara& d, const cEdChara& s) { d.m_bNoHitBox = s.m_bNoHitBox; },
    [](cEdChara& d, const cEdChara& s) { d.m_nScale = s.m_nScale; },
    [](cEdChara& d, const cEdChara& s) { d.m_bScrollSync = s.m_bScrollSync; },
    [](cEdChara& d, const cEdChara& s) {
        d.m_nViewMask = s.m_nViewMask;
        d.m_nSight = s.m_nSight;
    },
    [](cEdChara& d, const cEdChara& s) { d.m_nMaxHp = s.m_nMaxHp; },
    [](cEdChara& d, const cEdChara& s) { d.m_nMaxSp = s.m_nMaxSp; },
    [](cEdChara& d, const cEdChara& s) { d.m_nHitRange = s.m_nHitRange; },
    [](cEdChara& d, const cEdChara& s) { d.m_nPower = s.m_nPower; },
    [](cEdChara& d, const cEdChara& s) { d.m_nImp = s.m_nImp; },
    [](cEdChara& d, const cEdChara& s) { d.m_nHitEffect = s.m_nHitEffect; },
    [](cEdChara& d, const cEdChara& s) { d.m_nDef = s.m_nDef; },
    [](cEdChara& d, const cEdChara& s) { d.m_nImpd = s.m_nImpd; },
    [](cEdChara& d, const cEdChara& s) { d.m_nStop = s.m_nStop; },
    [](cEdChara& d, const cEdChara& s) {
        d.m_nActiveArea = s.m_nActiveArea;
        d.m_nActiveMode = s.m_nActiveMode;
    },
    [](cEdChara& d, const cEdChara& s) {
        d.m_nActiveGroup = s.m_nActiveGroup;
        d.m_nActiveShape = s.m_nActiveShape;
    },
    [](cEdChara& d, const cEdChara& s) { d.m_nGetScore = s.m_nGetScore; },
    [](cEdChara& d, const cEdChara& s) { d.m_nProp35 = s.m_nProp35; },
    [](cEdChara& d, const cEdChara& s) { d.m_vecFlow = s.m_vecFlow; },
};

// Groups that older files could not flag yet: the upgrade that introduced
// the member makes it inherited, as the editor did.
enum : size_t {
    // Index 21 is the m_bScrollSync copier in the table above; 24 and 27 are the m_nMaxSp and
    // m_nImp copiers.
    GROUP_SCROLL_SYNC = 21,
    GROUP_MAX_SP = 24,
    GROUP_IMP = 27,
};

void InheritGroupFromOldFile(cEdChara& c, size_t nGroup)
{
    // The resize pads a short flag vector from an old file with zeros so that the index is in
    // range. A longer vector is cut back to the group count.
    c.m_vecInherit.resize(CHARA_INHERIT_GROUPS, 0);
    c.m_vecInherit[nGroup] = 1;
}

// One upgrade step, applied to a character read from a file older than nBelow.
struct cCharaUpgrade {
    // A step applies when the file version is below nBelow. A version-150 file gets every step; a
    // version-210 file gets only the 219 and 285 steps.
    uint32_t nBelow;
    void (*pfnApply)(cEdChara& c);
};

const cCharaUpgrade s_aCharaUpgrades[] = {
    {168,
     [](cEdChara& c) {
         // DeclareFields reads m_nDef only above version 167, so files up to 167 get 0 here, and
         // the m_nImp group becomes inherited.
         c.m_nDef = 0;
         InheritGroupFromOldFile(c, GROUP_IMP);
     }},
    {196,
     [](cEdChara& c) {
         // Both options are declared only above version 195, so files up to 195 get 0.
         c.m_nCharaEffectOpt = 0;
         c.m_nDeathEffectOpt = 0;
     }},
    {201,
     [](cEdChara& c) {
         // m_nHitRange is stored only above version 200. For older files it is zeroed, and the
         // m_nMaxSp group is made inherited.
         c.m_nHitRange = 0;
         InheritGroupFromOldFile(c, GROUP_MAX_SP);
     }},
    // The shot-to-character range was inserted before the 32 x 32 box.
    {206,
     [](cEdChara& c) {
         // An old range of 2 becomes 3. Values 0 and 1 lie before the inserted choice and keep
         // their numbers.
         if (c.m_nHitRange > 1) c.m_nHitRange += 1;
     }},
    {210,
     [](cEdChara& c) {
         // m_bScrollSync is stored only above version 209, so older files start with it off and
         // inherited.
         c.m_bScrollSync = 0;
         InheritGroupFromOldFile(c, GROUP_SCROLL_SYNC);
     }},
    {219,
     [](cEdChara& c) {
         // Unlike blocks, characters shift m_nGraphic rather than the sub-cell.
         // NeedsShotSheetShift itself tests the same 219 bound.
         if (NeedsShotSheetShift(c.m_nGraphicKind)) c.m_nGraphic = ShiftShotSheetCell(c.m_nGraphic);
     }},
    {285, [](cEdChara& c) { c.m_nProp18b = 1; }},
};

// A flow that can never start and does nothing.
bool IsEmptyFlow(const cEdFlow& flow)
{
    // Every part must be zero or empty for a flow to count as empty.
    return flow.m_nId == 0 && flow.m_nGroup == 0 && flow.m_nTrigger == 0 && flow.m_vecCond.empty() &&
           flow.m_vecKeyCond.empty() && flow.m_vecCommand.empty();
}

}  // namespace

cEdChara::cEdChara() { Reset(); }

// The call order is the stored field order. Each versioned field is read only from files newer
// than its bound, and the upgrade steps in Load give it a value for older files.
void cEdChara::DeclareFields(cFields& f, uint32_t nVersion)
{
    f.AddField1(&m_nSource);
    f.AddField2(&m_nSourceIndex);
    f.AddField1(&m_nCondMode);
    f.AddField1(&m_bCondOnce);
    f.AddField1(&m_nFacing);
    f.AddField1(&m_nProp6);
    f.AddField2(&m_nGroupBaseX);
    f.AddField2(&m_nGroupStepX);
    f.AddField2(&m_nGroupBaseY);
    f.AddField2(&m_nGroupStepY);
    f.AddField1(&m_bMirrorX);
    f.AddField1(&m_bMirrorY);
    f.AddField2(&m_nGraphic);
    f.AddField1(&m_nGraphicKind);
    f.AddField2(&m_nGraphicSub);
    f.AddField2(&m_nAnimeSet);
    f.AddField1(&m_nZ);
    f.AddField1(&m_bTransparent);
    f.AddField2(&m_nCharaEffect);
    if (nVersion > 195) f.AddField1(&m_nCharaEffectOpt);
    f.AddField1(&m_nCharaEffectOpt2);
    f.AddField2(&m_nDeathEffect);
    if (nVersion > 195) f.AddField1(&m_nDeathEffectOpt);
    f.AddField1(&m_bShowMark);
    f.AddField2(&m_nMark);
    f.AddField1(&m_nControl);
    f.AddField1(&m_nInputNo);
    f.AddField1(&m_nSide);
    f.AddField1(&m_nCid);
    f.AddField1(&m_nFlying);
    f.AddField1(&m_bFixedFacing);
    f.AddField1(&m_nInvincible);
    if (nVersion > 284) f.AddField1(&m_nProp18b);
    f.AddField1(&m_bNoHitBox);
    f.AddField1(&m_nScale);
    if (nVersion > 209) f.AddField1(&m_bScrollSync);
    f.AddField1(&m_nViewMask);
    f.AddField1(&m_nSight);
    f.AddField4(&m_nMaxHp);
    f.AddField4(&m_nMaxSp);
    f.AddField2(&m_nStop);
    if (nVersion > 200) f.AddField1(&m_nHitRange);
    f.AddField4(&m_nPower);
    f.AddField1(&m_nImp);
    f.AddField2(&m_nHitEffect);
    if (nVersion > 167) f.AddField4(&m_nDef);
    f.AddField1(&m_nImpd);
    f.AddField4(&m_nGetScore);
    f.AddField1(&m_nProp35);
    f.AddField1(&m_nActiveShape);
    f.AddField2(&m_nActiveGroup);
    f.AddField1(&m_nActiveArea);
    f.AddField1(&m_nActiveMode);
    f.AddStrings(&m_strName);
}

void cEdChara::Reset()
{
    m_nHeldItem = 0;
    // Clear comes before the non-zero defaults below, so it cannot wipe them.
    cRecord::Clear();
    m_vecInherit.assign(CHARA_INHERIT_GROUPS, 0);
    m_nControl = CONTROL_COMPUTER;
    m_nSide = 1;
    m_nZ = 3;
    m_nCharaEffectOpt2 = 1;
    m_nMaxHp = 10;
    m_nDef = 0;
    m_nGraphicKind = GRAPHIC_CHARA;
    m_nGraphic = 0;
    m_nScale = 1;
    m_nStop = 10;
    m_bFixedFacing = 1;
    m_nProp35 = 1;
}

void cEdChara::Load(cRecordReader& file)
{
    cRecord::Load(file);
    file.Read(&m_nX, 2);
    file.Read(&m_nY, 2);
    file.Read(&m_nHeldItem, 4);
    ReadInheritFlags(file, m_vecInherit);
    ReadCondList(file, m_vecCond);
    ReadFlowList(file, m_vecFlow);
    // On a failed read the partly filled record is left without upgrades, inheritance or
    // validation.
    if (file.Failed()) return;
    // Removing test flows first means the upgrades and Validate never see them.
    cEdCommand::RemoveTestFlows(m_vecFlow);
    const uint32_t nFile = static_cast<uint32_t>(g_nFileVersion);
    // Steps run in table order, so a later step sees what an earlier one set. A version-205 file
    // runs the 206, 210, 219 and 285 steps.
    for (const cCharaUpgrade& step : s_aCharaUpgrades)
        if (nFile < step.nBelow) step.pfnApply(*this);
    // Inheriting after the upgrades lets palette groups overwrite upgraded values of inherited
    // groups.
    InheritFromPalette();
    Validate();
}

void cEdChara::Save(cRecordWriter& file)
{
    Validate();
    cRecord::Save(file);
    file.Write(&m_nX, 2);
    file.Write(&m_nY, 2);
    file.Write(&m_nHeldItem, 4);
    WriteInheritFlags(file, m_vecInherit);
    SaveRecordList(file, m_vecCond);
    WriteFlowList(file, m_vecFlow);
}

void cEdChara::InheritFromPalette() { InheritGroups(*this, s_aCharaGroups); }

void cEdChara::Validate()
{
    ValidateSourceRef(*this);
    // An own-bitmap graphic outside the bitmap list falls back to 1, not 0.
    if (m_nGraphicKind == GRAPHIC_OWN_BMP && !IsPaletteIndex(m_nGraphic, g_Database.m_vecBmpCharaExc.size()))
        m_nGraphic = 1;
    if (m_nScale == 0) m_nScale = 1;
    if (!IsPaletteIndex(m_nAnimeSet, g_Database.m_vecAnimeSet.size())) m_nAnimeSet = 0;
    // Both the start effect and the death effect are checked against the same character-effect
    // list.
    const size_t nCharaEffects = g_Database.m_vecCharaEffect.size();
    if (!IsPaletteIndex(m_nCharaEffect, nCharaEffects)) m_nCharaEffect = 0;
    if (!IsPaletteIndex(m_nDeathEffect, nCharaEffects)) m_nDeathEffect = 0;
    if (!IsPaletteIndex(m_nHitEffect, g_Database.m_vecEffect.size())) m_nHitEffect = 0;
    // The player's character always has hit boxes.
    if (m_nControl == CONTROL_PLAYER) {
        // The group size is zeroed too, so a player definition never describes a group.
        m_bNoHitBox = 0;
        m_nProp6 = 0;
    }
    for (cEdFlow& flow : m_vecFlow) flow.Validate();
    // Erasing after the loop means a flow that its own Validate leaves empty is also removed.
    std::erase_if(m_vecFlow, IsEmptyFlow);
}

void cEdChara::ValidateFlows()
{
    // The reference counts are computed once and shared by every flow.
    const cPaletteRefCounts counts = PaletteRefCountsInScope();
    for (cEdFlow& flow : m_vecFlow) flow.ValidateRefs(counts);
}

double cEdChara::GetOffsetX(int nMember, int nSide) const
{
    // The member is at base plus member times step, computed in double. With base 10, step 16 and
    // member 2 the offset is 42, or -42 on side 1 when mirroring is on.
    const double d = static_cast<double>(nMember) * m_nGroupStepX + m_nGroupBaseX;
    return (nSide == 1 && m_bMirrorX) ? -d : d;
}

double cEdChara::GetOffsetY(int nMember, int nSide) const
{
    // The same rule applies on the vertical axis, using the Y base, step and mirror flag.
    const double d = static_cast<double>(nMember) * m_nGroupStepY + m_nGroupBaseY;
    return (nSide == 1 && m_bMirrorY) ? -d : d;
}

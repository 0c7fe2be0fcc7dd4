// Carry-over: the player characters' parameters kept from the end of one
// stage to the start of the next, each parameter by its own switch in the
// system record.
#include "core/checked_access.h"
#include "data/play_record.h"
#include "data/stage_data.h"
#include "data/system_record.h"

namespace {

// What the stage end hands over besides the definition.
struct cCarryValues {
    int32_t nHp;
    int32_t nSp;
    // The character effect as it is when the stage ends; rule 4 stores these instead of the
    // definition's own effect members.
    int16_t nCharaEffect;
    uint8_t nCharaEffectOpt;
    uint8_t nCharaEffectOpt2;
    int32_t nTime;
    int32_t nLives;
    int32_t nBgm;
};

// How one parameter is stored into an entry and put back.
struct cCarryRule {
    // Copies the parameter into the entry, from the definition or from the handed-over values;
    // StoreCarryOver calls it for each parameter the system record carries.
    void (*pfnStore)(cCarryOver& entry, const cEdChara& chara, const cCarryValues& values);
    // Null for the values the stage set-up asks for (GetCarriedValues).
    void (*pfnApply)(const cCarryOver& entry, cEdChara& chara, cEdStage& stage, cPlayRecord& rec);
};

// The fold expression copies each listed member pointer, left to right, from the definition into
// the entry's carried definition.
template <auto... Members>
void StoreMembers(cCarryOver& entry, const cEdChara& chara, const cCarryValues&)
{
    ((entry.m_Chara.*Members = chara.*Members), ...);
}

// The reverse of StoreMembers: each listed member goes from the carried definition back into the
// character's definition.
template <auto... Members>
void ApplyMembers(const cCarryOver& entry, cEdChara& chara, cEdStage&, cPlayRecord&)
{
    ((chara.*Members = entry.m_Chara.*Members), ...);
}

// Builds store and apply from the same member list, so a rule always puts back exactly the members
// it stored.
template <auto... Members>
constexpr cCarryRule CarryMembers()
{
    return {&StoreMembers<Members...>, &ApplyMembers<Members...>};
}

// Named so rule 0 can reuse the store and wrap the apply, and rule 4 can take the apply while
// storing from the handed-over values.
constexpr auto GRAPHIC_MEMBERS = CarryMembers<&cEdChara::m_nGraphic, &cEdChara::m_nGraphicKind, &cEdChara::m_nGraphicSub>();
constexpr auto EFFECT_MEMBERS =
    CarryMembers<&cEdChara::m_nCharaEffect, &cEdChara::m_nCharaEffectOpt, &cEdChara::m_nCharaEffectOpt2>();

// Indexed by CarryParam, so the order must match the enum values. Rules 11 and 12 have no apply;
// the stage set-up reads HP and SP through GetCarriedValues.
const cCarryRule c_aCarryRules[CARRY_FLAGS] = {
    // A carried character always shows a graphic.
    {GRAPHIC_MEMBERS.pfnStore,
     [](const cCarryOver& e, cEdChara& c, cEdStage& s, cPlayRecord& r) {
         GRAPHIC_MEMBERS.pfnApply(e, c, s, r);
         // A stored graphic of 0 comes back as 1.
         if (c.m_nGraphic == 0) c.m_nGraphic = 1;
     }},
    CarryMembers<&cEdChara::m_nAnimeSet>(),
    CarryMembers<&cEdChara::m_nZ>(),
    CarryMembers<&cEdChara::m_bTransparent>(),
    // The character effect it shows now, not the one it started with.
    {[](cCarryOver& e, const cEdChara&, const cCarryValues& v) {
         e.m_Chara.m_nCharaEffect = v.nCharaEffect;
         e.m_Chara.m_nCharaEffectOpt = v.nCharaEffectOpt;
         e.m_Chara.m_nCharaEffectOpt2 = v.nCharaEffectOpt2;
     },
     EFFECT_MEMBERS.pfnApply},
    CarryMembers<&cEdChara::m_bFixedFacing>(),
    CarryMembers<&cEdChara::m_nFlying>(),
    CarryMembers<&cEdChara::m_nInvincible>(),
    CarryMembers<&cEdChara::m_nScale>(),
    CarryMembers<&cEdChara::m_bScrollSync>(),
    CarryMembers<&cEdChara::m_nViewMask, &cEdChara::m_nSight>(),
    {[](cCarryOver& e, const cEdChara&, const cCarryValues& v) { e.m_nCarryHp = v.nHp; }, nullptr},
    {[](cCarryOver& e, const cEdChara&, const cCarryValues& v) { e.m_nCarrySp = v.nSp; }, nullptr},
    CarryMembers<&cEdChara::m_nMaxHp>(),
    CarryMembers<&cEdChara::m_nMaxSp>(),
    CarryMembers<&cEdChara::m_nHitRange>(),
    CarryMembers<&cEdChara::m_nPower>(),
    CarryMembers<&cEdChara::m_nImp>(),
    CarryMembers<&cEdChara::m_nDef>(),
    CarryMembers<&cEdChara::m_nImpd>(),
    CarryMembers<&cEdChara::m_nStop>(),
    CarryMembers<&cEdChara::m_vecFlow>(),
    // The time left becomes the next stage's time limit.
    {[](cCarryOver& e, const cEdChara&, const cCarryValues& v) { e.m_nCarryTime = v.nTime; },
     [](const cCarryOver& e, cEdChara&, cEdStage& s, cPlayRecord&) { s.m_nTimeLimit = e.m_nCarryTime; }},
    {[](cCarryOver& e, const cEdChara&, const cCarryValues& v) { e.m_nCarryLives = v.nLives; },
     [](const cCarryOver& e, cEdChara&, cEdStage&, cPlayRecord& r) { r.m_nLives = e.m_nCarryLives; }},
    // The tune now playing becomes the next stage's music.
    {[](cCarryOver& e, const cEdChara&, const cCarryValues& v) { e.m_nCarryBgm = v.nBgm; },
     [](const cCarryOver& e, cEdChara&, cEdStage& s, cPlayRecord&) { s.m_nBgm = e.m_nCarryBgm; }},
};

// 1 only when p lies inside the list and its byte is nonzero; a negative p turns into a huge index
// and fails, and a shorter list reads as switched off.
int SystemFlag(const std::vector<uint8_t>& vec, int p)
{
    return static_cast<size_t>(p) < vec.size() && vec[static_cast<size_t>(p)] != 0;
}

}  // namespace

void cPlayRecord::StoreCarryOver(int nEntry, const cEdChara& chara, int32_t nHp, int32_t nSp, int16_t nCharaEffect,
                                 uint8_t nCharaEffectOpt, uint8_t nCharaEffectOpt2, int32_t nTime, int32_t nLives,
                                 int32_t nBgm)
{
    // Without this, ApplyCarryOver puts nothing back.
    m_bCarried = 1;
    // Each player character has its entry.
    if (nEntry >= 0 && static_cast<size_t>(nEntry) >= m_vecCarryOver.size()) ResizeCarryOver(nEntry + 1);
    // With a negative nEntry the first resize is skipped; this still leaves at least one entry.
    if (m_vecCarryOver.empty()) ResizeCarryOver(1);
    // Grown to the full count so every flag the loop writes is in range.
    if (m_vecCarryFlag.size() < CARRY_FLAGS) m_vecCarryFlag.resize(CARRY_FLAGS, 0);
    cCarryOver& entry = CheckedAt(m_vecCarryOver, nEntry);
    const cCarryValues values{nHp, nSp, nCharaEffect, nCharaEffectOpt, nCharaEffectOpt2, nTime, nLives, nBgm};
    // Only parameters the system record carries are stored and flagged here; flags of other
    // parameters keep whatever value they had.
    for (int p = 0; p < CARRY_FLAGS; ++p) {
        if (!SystemFlag(g_System.m_vecCarryFlag, p)) continue;
        c_aCarryRules[p].pfnStore(entry, chara, values);
        m_vecCarryFlag[static_cast<size_t>(p)] = 1;
    }
}

void cPlayRecord::ApplyCarryOver(int nEntry, cEdChara& chara, cEdStage& stage)
{
    // Nothing is put back before the first store, or when the record was loaded with m_bCarried 0.
    if (m_bCarried == 0 || m_vecCarryOver.empty()) return;
    const cCarryOver& entry = CheckedAt(m_vecCarryOver, nEntry);
    for (int p = 0; p < CARRY_FLAGS; ++p) {
        if (!c_aCarryRules[p].pfnApply) continue;
        if (!SystemFlag(g_System.m_vecCarryFlag, p)) continue;
        // A parameter is put back only if it has an apply rule, the system still carries it and
        // this record stored it; one stored earlier but since switched off in the system record
        // stays unused.
        if (static_cast<size_t>(p) >= m_vecCarryFlag.size() || m_vecCarryFlag[static_cast<size_t>(p)] == 0) continue;
        // Rules run in index order; the lives rule writes this record's m_nLives, the time and
        // music rules the stage.
        c_aCarryRules[p].pfnApply(entry, chara, stage, *this);
    }
}

// nHp and nSp stay as the caller passed them unless carried, so they serve as defaults; m_bCarried
// is not checked here.
void cPlayRecord::GetCarriedValues(int nEntry, int32_t& nHp, int32_t& nSp)
{
    if (m_vecCarryOver.empty()) return;
    const cCarryOver& entry = CheckedAt(m_vecCarryOver, nEntry);
    auto carried = [this](int p) {
        return SystemFlag(g_System.m_vecCarryFlag, p) && static_cast<size_t>(p) < m_vecCarryFlag.size() &&
               m_vecCarryFlag[static_cast<size_t>(p)] != 0;
    };
    if (carried(CARRY_HP)) nHp = entry.m_nCarryHp;
    if (carried(CARRY_SP)) nSp = entry.m_nCarrySp;
}

// Only the flags are cleared; the stored values remain in the entries but are no longer applied.
// The loop stops at the shorter of the full count and the flag list.
void cPlayRecord::ClearCarryOver()
{
    for (int p = 0; p < CARRY_FLAGS && static_cast<size_t>(p) < m_vecCarryFlag.size(); ++p)
        if (SystemFlag(g_System.m_vecCarryReset, p)) m_vecCarryFlag[static_cast<size_t>(p)] = 0;
}

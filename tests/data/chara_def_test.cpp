// Character definitions: upgrades of older files, validation, flows, offsets.
#include "core/data_version.h"
#include "data/chara_def.h"
#include "data/database.h"
#include "data/system_record.h"
#include "data/test_play_flag.h"

#include "support/test_env.h"

#include <gtest/gtest.h>

namespace {

template <class T>
std::string SavedAs(T& rec, int32_t nVersion)
{
    // Writes with the layout of nVersion, then restores the global so later saves use the current
    // layout.
    const int32_t nCurrent = g_nDataVersion;
    g_nDataVersion = nVersion;
    cRecordWriter w;
    rec.Save(w);
    g_nDataVersion = nCurrent;
    return w.Data();
}

template <class T>
bool LoadAs(T& rec, int32_t nVersion, const std::string& strBody)
{
    // True only with no failure and no bytes left over.
    g_nFileVersion = nVersion;
    cRecordReader file(strBody);
    rec.Load(file);
    return !file.Failed() && file.Remaining() == 0;
}

// A character as an older editor wrote it: the members of its version, no
// inheritance flags.
cEdChara LoadedFrom(int32_t nVersion, uint8_t nHitRange, uint8_t nKind = GRAPHIC_CHARA, int16_t nGraphic = 1)
{
    // Sets values that the upgrade steps change, so each case can tell which steps of its version
    // ran.
    cEdChara c;
    c.m_nHitRange = nHitRange;
    c.m_nDef = 5;
    c.m_nCharaEffectOpt = 1;
    c.m_nDeathEffectOpt = 1;
    c.m_bScrollSync = 1;
    c.m_nProp18b = 0;
    c.m_nGraphicKind = nKind;
    c.m_nGraphic = nGraphic;
    // The saved record carries no inheritance flags, so any flags present after loading come from
    // upgrade steps.
    c.m_vecInherit.clear();
    const std::string strSaved = SavedAs(c, nVersion);
    cEdChara loaded;
    EXPECT_TRUE(LoadAs(loaded, nVersion, strSaved)) << nVersion;
    return loaded;
}

// One version gate: the hit range going in, then the values each upgraded member must have after
// loading.
struct cUpgradeCase {
    int32_t nVersion;
    uint8_t nHitRangeIn;
    uint8_t nHitRangeOut;
    int32_t nDef;
    uint8_t nEffectOpt;
    uint8_t bScrollSync;
    uint8_t nProp18b;
    std::vector<int> vecFlagged;  // inheritance bytes set; empty = no flags stored
};

class CharaUpgrade : public ::testing::TestWithParam<cUpgradeCase> {};

TEST_P(CharaUpgrade, AppliesTheStepsOfOlderVersions)
{
    const cUpgradeCase& c = GetParam();
    const cEdChara loaded = LoadedFrom(c.nVersion, c.nHitRangeIn);
    EXPECT_EQ(loaded.m_nHitRange, c.nHitRangeOut);
    EXPECT_EQ(loaded.m_nDef, c.nDef);
    EXPECT_EQ(loaded.m_nCharaEffectOpt, c.nEffectOpt);
    EXPECT_EQ(loaded.m_nDeathEffectOpt, c.nEffectOpt);
    EXPECT_EQ(loaded.m_bScrollSync, c.bScrollSync);
    EXPECT_EQ(loaded.m_nProp18b, c.nProp18b);
    if (c.vecFlagged.empty()) {
        EXPECT_TRUE(loaded.m_vecInherit.empty());
    } else {
        ASSERT_EQ(loaded.m_vecInherit.size(), static_cast<size_t>(CHARA_INHERIT_GROUPS));
        std::vector<uint8_t> expected(CHARA_INHERIT_GROUPS, 0);
        for (int i : c.vecFlagged) expected[static_cast<size_t>(i)] = 1;
        EXPECT_EQ(loaded.m_vecInherit, expected);
    }
}

void PrintTo(const cUpgradeCase& c, std::ostream* os)
{
    *os << "version " << c.nVersion << ", hit range " << int{c.nHitRangeIn};
}

std::string UpgradeCaseName(const ::testing::TestParamInfo<cUpgradeCase>& info)
{
    return testenv::CaseName("v" + std::to_string(info.param.nVersion) + " hit range " +
                             std::to_string(info.param.nHitRangeIn));
}

// Reading down the table: m_nDef saved as 5 reads 0 before 168, and the effect options read 0
// before 196. Hit range 2 becomes 0 before 201, becomes 3 from 201 to 205, and is kept from 206.
// Scroll sync reads 0 before 210, and m_nProp18b saved as 0 reads 1 before 285. Flag 27 is set
// below 168, flag 24 below 201 and flag 21 below 210.
INSTANTIATE_TEST_SUITE_P(
    Gates, CharaUpgrade,
    ::testing::Values(cUpgradeCase{167, 2, 0, 0, 0, 0, 1, {21, 24, 27}},
                      cUpgradeCase{168, 2, 0, 5, 0, 0, 1, {21, 24}},
                      cUpgradeCase{195, 2, 0, 5, 0, 0, 1, {21, 24}},
                      cUpgradeCase{196, 2, 0, 5, 1, 0, 1, {21, 24}},
                      cUpgradeCase{200, 2, 0, 5, 1, 0, 1, {21, 24}},
                      cUpgradeCase{201, 2, 3, 5, 1, 0, 1, {21}},
                      cUpgradeCase{205, 2, 3, 5, 1, 0, 1, {21}},
                      cUpgradeCase{205, 1, 1, 5, 1, 0, 1, {21}},
                      cUpgradeCase{206, 2, 2, 5, 1, 0, 1, {21}},
                      cUpgradeCase{209, 3, 3, 5, 1, 0, 1, {21}},
                      cUpgradeCase{210, 2, 2, 5, 1, 1, 1, {}},
                      cUpgradeCase{284, 2, 2, 5, 1, 1, 1, {}},
                      cUpgradeCase{285, 2, 2, 5, 1, 1, 0, {}}),
    UpgradeCaseName);

TEST(CharaUpgradeFlags, VersionBelow210FlagsScrollSyncEvenWithoutStoredFlags)
{
    // A hit range of 0 at version 209 still gets flag 21, so that flag does not hang on the
    // hit-range step.
    const cEdChara loaded = LoadedFrom(209, 0);
    ASSERT_EQ(loaded.m_vecInherit.size(), static_cast<size_t>(CHARA_INHERIT_GROUPS));
    EXPECT_EQ(loaded.m_vecInherit[21], 1);
}

TEST(CharaUpgradeFlags, ShotSheetGraphicMovesBelow219)
{
    // The same shot-sheet shift as for blocks: 118 → 119 before 219, 119 stays, and version 219
    // keeps 118.
    EXPECT_EQ(LoadedFrom(218, 0, GRAPHIC_SHOT, 118).m_nGraphic, 119);
    EXPECT_EQ(LoadedFrom(218, 0, GRAPHIC_SHOT, 119).m_nGraphic, 119);
    EXPECT_EQ(LoadedFrom(219, 0, GRAPHIC_SHOT, 118).m_nGraphic, 118);
}

TEST(CharaValidate, PlayerAlwaysHasHitBoxesAndReferencesStayInTheDatabase)
{
    // A player with the no-hit-box flag, scale 0, and each reference either one past the end of
    // its database list or −1.
    cEdChara c;
    c.m_nControl = CONTROL_PLAYER;
    c.m_bNoHitBox = 1;
    c.m_nProp6 = 1;
    c.m_nScale = 0;
    c.m_nAnimeSet = static_cast<int16_t>(g_Database.m_vecAnimeSet.size());
    c.m_nCharaEffect = static_cast<int16_t>(g_Database.m_vecCharaEffect.size());
    c.m_nDeathEffect = -1;
    c.m_nHitEffect = static_cast<int16_t>(g_Database.m_vecEffect.size());
    c.m_nGraphicKind = GRAPHIC_OWN_BMP;
    c.m_nGraphic = static_cast<int16_t>(g_Database.m_vecBmpCharaExc.size());
    // Validate clears the flag and m_nProp6, raises scale 0 to 1, and sends list references back
    // to 0 and the own-bitmap graphic to 1.
    c.Validate();
    EXPECT_EQ(c.m_bNoHitBox, 0);
    EXPECT_EQ(c.m_nProp6, 0);
    EXPECT_EQ(c.m_nScale, 1);
    EXPECT_EQ(c.m_nAnimeSet, 0);
    EXPECT_EQ(c.m_nCharaEffect, 0);
    EXPECT_EQ(c.m_nDeathEffect, 0);
    EXPECT_EQ(c.m_nHitEffect, 0);
    EXPECT_EQ(c.m_nGraphic, 1);

    // A character of the default control keeps its no-hit-box flag, so that clearing applies only
    // to players.
    cEdChara com;
    com.m_bNoHitBox = 1;
    com.Validate();
    EXPECT_EQ(com.m_bNoHitBox, 1);
}

TEST(CharaValidate, EmptyFlowsDisappearAlsoInARow)
{
    // Flows 0, 2 and 4 are empty. Flow 1 has only an id and flow 3 only a condition, and either of
    // those is enough to keep a flow.
    cEdChara c;
    c.m_vecFlow.resize(5);
    c.m_vecFlow[1].m_nId = 3;
    c.m_vecFlow[3].m_vecCond.resize(1);
    cRecordWriter w;
    // Saving removes the empty flows from the character itself and keeps the rest in their order.
    c.Save(w);
    ASSERT_EQ(c.m_vecFlow.size(), 2u);
    EXPECT_EQ(c.m_vecFlow[0].m_nId, 3);
    EXPECT_EQ(c.m_vecFlow[1].m_vecCond.size(), 1u);
}

TEST(CharaLoad, TestPlayFlowsAreKeptOnlyForTestPlay)
{
    cEdChara c;
    c.m_vecFlow.resize(2);
    c.m_vecFlow[0].m_nId = 1;
    c.m_vecFlow[0].m_bTestPlayOnly = 1;
    c.m_vecFlow[1].m_nId = 2;
    // Flow 0 is test-play only. The loop loads these same bytes under each combination of the two
    // globals.
    const std::string strSaved = SavedAs(c, 844);
    struct cCase {
        int32_t bTestPlay;
        int32_t bKeep;
        size_t nFlows;
    };
    // The flow is dropped only when neither g_bTestPlay nor m_bKeepTestPlayFlows is set.
    for (const cCase& k : {cCase{0, 0, 1}, cCase{1, 0, 2}, cCase{0, 1, 2}}) {
        g_bTestPlay = k.bTestPlay;
        g_System.m_bKeepTestPlayFlows = k.bKeep;
        cEdChara loaded;
        ASSERT_TRUE(LoadAs(loaded, 844, strSaved));
        EXPECT_EQ(loaded.m_vecFlow.size(), k.nFlows) << k.bTestPlay << k.bKeep;
    }
    // Both globals are reset so later tests load normally.
    g_bTestPlay = 0;
    g_System.m_bKeepTestPlayFlows = 0;
}

TEST(CharaOffsets, GroupMembersAreMirroredOnTheirSide)
{
    cEdChara c;
    c.m_nGroupBaseX = 8;
    c.m_nGroupStepX = 16;
    c.m_nGroupBaseY = -4;
    c.m_nGroupStepY = 2;
    c.m_bMirrorX = 1;
    // The X offset is base plus index times step, 8 + 2 × 16 = 40. It is negated on side 1 when
    // m_bMirrorX is set.
    EXPECT_DOUBLE_EQ(c.GetOffsetX(2, 1), -40.0);
    EXPECT_DOUBLE_EQ(c.GetOffsetX(2, 0), 40.0);
    // For Y, −4 + 3 × 2 = 2. Mirroring X does not touch it, and with m_bMirrorY set, side 1 gives
    // −2.
    EXPECT_DOUBLE_EQ(c.GetOffsetY(3, 1), 2.0);
    c.m_bMirrorY = 1;
    EXPECT_DOUBLE_EQ(c.GetOffsetY(3, 1), -2.0);
}

TEST(CharaCopy, CopyTakesCellCarriedItemFlagsAndFlows)
{
    cEdChara c;
    c.m_nX = 4;
    c.m_nHeldItem = 2;
    c.m_vecInherit[5] = 1;
    c.m_vecFlow.resize(1);
    c.m_strName = "hero";
    cEdChara copy;
    // Assignment carries the cell, the held item, the inheritance flags, the flows and the name.
    copy = c;
    EXPECT_EQ(copy.m_nX, 4);
    EXPECT_EQ(copy.m_nHeldItem, 2);
    EXPECT_EQ(copy.m_vecInherit[5], 1);
    EXPECT_EQ(copy.m_vecFlow.size(), 1u);
    EXPECT_EQ(copy.m_strName, "hero");
}

}  // namespace

// Character and screen effect definitions: the upgrade of old files from the
// parameter tables, and the tables themselves.
#include "core/data_version.h"
#include "core/record_file.h"
#include "data/effect_defs.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <array>

namespace {

using testenv::cBytes;
using Params = std::array<int32_t, EFFECT_PARAMS>;

// Builds stored bodies of effect definitions and loads them into the character or screen class
// under a chosen file version, then compares the parameter row each load yields with an expected
// row. EffectBody writes the body and LoadParams sets the global file version before reading it,
// so one table of cases drives the single upgrade test. The other tests read the parameter and
// label tables directly: run 0, the run that opens each kind, the rows the upgrade reads, and a
// row built from a null label.
cBytes EffectBody(int32_t nKind, const Params& an)
{
    cBytes b;
    // The body is written in the order the reader expects: a leading count of 2, the kind, every
    // parameter as 32 bits, then a one-entry string list holding "fx".
    b.I32(2).I32(nKind);
    for (int32_t n : an) b.I32(n);
    return b.I32(1).Str("fx");
}

template <class T>
Params LoadParams(int32_t nVersion, int32_t nKind, const Params& an)
{
    T def;
    // Load chooses its layout from this global, so it must be set before the reader is read; each
    // case sets it anew.
    g_nFileVersion = nVersion;
    cRecordReader reader(EffectBody(nKind, an).Data());
    def.Load(reader);
    // A failed reader means the body and the layout Load expects disagree for this version.
    EXPECT_FALSE(reader.Failed());
    EXPECT_EQ(def.m_nKind, nKind);
    Params out;
    // The loaded array is copied into a std::array so a case can compare the whole row with one
    // equality.
    std::copy(std::begin(def.m_anParam), std::end(def.m_anParam), out.begin());
    return out;
}

struct UpgradeCase {
    bool bScreen;
    int32_t nVersion;
    int32_t nKind;
    Params in;
    Params out;
};

// Version 510 is below the upgrade and 511 is not. At 510 the character waves gain 2 in slot 4 and
// the circle 2 in slot 3, while the screen waves gain 8 and 10 and the screen circle 8. The blink,
// the rotate, version 511 and a character kind number on a screen effect keep their input
// unchanged.
const UpgradeCase c_Upgrades[] = {
    // Character waves and circles gain their roughness.
    {false, 510, CHARAEFFECT_WAVE_H, {5, 0, 32, 2, 0}, {5, 0, 32, 2, 2}},
    {false, 511, CHARAEFFECT_WAVE_H, {5, 0, 32, 2, 0}, {5, 0, 32, 2, 0}},
    {false, 510, CHARAEFFECT_WAVE_V, {5, 0, 32, 2, 0}, {5, 0, 32, 2, 2}},
    {false, 510, CHARAEFFECT_CIRCLE, {5, 32, 0, 0, 0}, {5, 32, 0, 2, 0}},
    {false, 511, CHARAEFFECT_CIRCLE, {5, 32, 0, 0, 0}, {5, 32, 0, 0, 0}},
    {false, 510, CHARAEFFECT_BLINK, {5, 2, 0, 0, 0}, {5, 2, 0, 0, 0}},
    // Screen waves and circles likewise, with their own defaults.
    {true, 510, SCREFFECT_WAVE_H, {1, 2, 3, 4, 0}, {1, 2, 3, 4, 8}},
    {true, 510, SCREFFECT_WAVE_V, {1, 2, 3, 4, 0}, {1, 2, 3, 4, 10}},
    {true, 400, SCREFFECT_CIRCLE, {1, 2, 3, 0, 0}, {1, 2, 3, 8, 0}},
    {true, 400, SCREFFECT_ROTATE, {1, 2, 3, 0, 0}, {1, 2, 3, 0, 0}},
    {true, 511, SCREFFECT_CIRCLE, {1, 2, 3, 0, 0}, {1, 2, 3, 0, 0}},
    // A character kind number means another kind on the screen.
    {true, 510, CHARAEFFECT_WAVE_H, {1, 2, 3, 4, 0}, {1, 2, 3, 4, 0}},
};

TEST(EffectDefs, ParametersAddedIn511TakeTheirTableDefault)
{
    for (const UpgradeCase& c : c_Upgrades) {
        // bScreen picks which class parses the same body, so one table covers both families.
        Params out = c.bScreen ? LoadParams<cEdScrEffect>(c.nVersion, c.nKind, c.in)
                               : LoadParams<cEdCharaEffect>(c.nVersion, c.nKind, c.in);
        EXPECT_EQ(out, c.out) << (c.bScreen ? "screen" : "chara") << " kind " << c.nKind << " v" << c.nVersion;
    }
}

TEST(EffectDefs, TablesHoldEveryKindAndCloseWithAnEmptyLabel)
{
    // The first EFFECT_PARAMS rows form run 0, with an empty name and a zero default; kind k's
    // rows start at EFFECT_PARAMS * k.
    for (int p = 0; p < EFFECT_PARAMS; ++p) {
        EXPECT_EQ(g_CharaEffectParams[p].m_strName, "");
        EXPECT_EQ(g_ScrEffectParams[p].m_nDefault, 0);
    }
    // Every kind from 1 opens its run with the same running-time row of range 1 to 9999, and its
    // label sits at k - 1.
    for (int k = 1; k < CHARAEFFECT_KINDS; ++k) {
        const cParamLabel& run = g_CharaEffectParams[EFFECT_PARAMS * k];
        EXPECT_EQ(run.m_strName, "実行時間(1/10s)") << k;
        EXPECT_EQ(run.m_nMin, 1);
        EXPECT_EQ(run.m_nMax, 9999);
        EXPECT_NE(std::string(g_CharaEffectLabels[k - 1]), "");
    }
    for (int k = 1; k < SCREFFECT_KINDS; ++k) {
        EXPECT_EQ(g_ScrEffectParams[EFFECT_PARAMS * k].m_nDefault, 10) << k;
        EXPECT_NE(std::string(g_ScrEffectNotes[k - 1]), "");
    }
    // The last label of each list is empty and closes the list.
    EXPECT_EQ(std::string(g_CharaEffectLabels[CHARAEFFECT_KINDS - 1]), "");
    EXPECT_EQ(std::string(g_ScrEffectLabels[SCREFFECT_KINDS - 1]), "");

    // Rows the upgrade reads.
    EXPECT_EQ(g_CharaEffectParams[24].m_strName, "波の粗さ(dot)");
    // With five rows per kind, row 24 is slot 4 of kind 4 and row 53 is slot 3 of kind 10, the
    // slots the upgrade fills.
    EXPECT_EQ(g_CharaEffectParams[53].m_strName, "円の粗さ(dot)");
    // Row 39 is slot 4 of kind 7, whose default 10 is what an old screen wave receives.
    EXPECT_EQ(g_ScrEffectParams[39].m_nDefault, 10);
    EXPECT_EQ(g_ScrEffectParams[53].m_nMax, 48);
    // Wide ranges of the screen family.
    EXPECT_EQ(g_ScrEffectParams[5 * SCREFFECT_ZOOM + 2].m_nMax, 6400);
    EXPECT_EQ(g_ScrEffectParams[5 * SCREFFECT_MOVE + 1].m_nMin, -640);
    EXPECT_EQ(g_CharaEffectParams[5 * CHARAEFFECT_FADE + 1].m_nDefault, 9999);
}

TEST(EffectDefs, NullLabelMakesAnEmptyRow)
{
    // A null label gives an empty name, and the default 100000 is stored even though it lies
    // outside -3 to 7.
    cParamLabel row(nullptr, -3, 7, 100000);
    EXPECT_EQ(row.m_strName, "");
    EXPECT_EQ(row.m_nMin, -3);
    EXPECT_EQ(row.m_nMax, 7);
    EXPECT_EQ(row.m_nDefault, 100000);
}

}  // namespace

// The upgrade steps of the system record at each version gate.
#include "data/system_record.h"
#include "data/system_texts.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// The sentinel written into a member before each upgrade. No step checked in this file writes 7,
// so reading 7 back shows that the step left the member alone.
constexpr int32_t UNTOUCHED = 7;

// One gate in the upgrade. A record upgraded from any version below nBelow gets nValue in the
// member. From nBelow on, the member keeps what it held.
struct SwitchStep {
    uint32_t nBelow;
    // A pointer to member lets one table and one helper, AfterUpgrade, drive every int32_t switch.
    int32_t cEdSystem::*pMember;
    int32_t nValue;
};

// Members a step sets to a fixed value when the file predates it.
const SwitchStep c_Switches[] = {
    {113, &cEdSystem::m_bKeepTestPlayFlows, 0}, {157, &cEdSystem::m_bTitleMenuPicWidth, 0},
    {167, &cEdSystem::m_bMapShowHiScore, 1},    {167, &cEdSystem::m_bMapShowTotal, 1},
    {167, &cEdSystem::m_bChallengeShowBest, 1}, {167, &cEdSystem::m_bChallengeShowTotal, 1},
    {170, &cEdSystem::m_bFontNoKerning, 0},     {184, &cEdSystem::m_bReplay, 1},
    {185, &cEdSystem::m_bExtraLife, 1},         {187, &cEdSystem::m_bTrueColorPics, 0},
    {188, &cEdSystem::m_bStoryRetryVars, 1},    {188, &cEdSystem::m_bChallengeRetryVars, 1},
    {188, &cEdSystem::m_bFreeRetryVars, 1},     {191, &cEdSystem::m_bStoryContinue, 0},
    {191, &cEdSystem::m_bMapShowLives, 0},      {192, &cEdSystem::m_bStartStageRetryVars, 1},
    {205, &cEdSystem::m_nFontFace, 60},         {214, &cEdSystem::m_nRule214, 1},
    {224, &cEdSystem::m_bStoryRetry, 0},        {224, &cEdSystem::m_bChallengeRetry, 0},
    {261, &cEdSystem::m_nRule261, 1},           {272, &cEdSystem::m_nRule272, 0},
    {287, &cEdSystem::m_bColorCycle, 0},        {515, &cEdSystem::m_nColorCycleStep, 16},
    {525, &cEdSystem::m_nRule525, 1},           {555, &cEdSystem::m_nRule555, 1},
    {669, &cEdSystem::m_nRule669, 1},           {670, &cEdSystem::m_nDepthD3D, 0},
    {670, &cEdSystem::m_nDepthDD, 2},           {677, &cEdSystem::m_nRule677, 1},
    {695, &cEdSystem::m_nRule695, 1},           {696, &cEdSystem::m_nRule696, 1},
    {697, &cEdSystem::m_nRule697, 1},           {721, &cEdSystem::m_nRule721, 1},
    {728, &cEdSystem::m_nRule728, 1},           {733, &cEdSystem::m_nRule733, 1},
    {744, &cEdSystem::m_nRule744, 1},           {749, &cEdSystem::m_nRule749, 1},
    {752, &cEdSystem::m_nRule752, 1},           {757, &cEdSystem::m_bStoryToMap, 0},
    {763, &cEdSystem::m_nRule763a, 1},          {763, &cEdSystem::m_nRule763b, 1},
    {768, &cEdSystem::m_nRule768, 1},           {773, &cEdSystem::m_nRule773, 1},
    {781, &cEdSystem::m_nRule781, 1},           {782, &cEdSystem::m_nRule782, 1},
    {783, &cEdSystem::m_nRule783, 1},           {793, &cEdSystem::m_nRule793, 1},
    {805, &cEdSystem::m_nRule805, 1},           {808, &cEdSystem::m_nRule808, 1},
    {818, &cEdSystem::m_nRule818a, 1},          {818, &cEdSystem::m_nRule818b, 1},
    {819, &cEdSystem::m_nRule819, 1},           {821, &cEdSystem::m_bStorySlots, 0},
    {822, &cEdSystem::m_nRule822, 1},           {827, &cEdSystem::m_nRule827, 1},
    {831, &cEdSystem::m_nRule831, 1},           {837, &cEdSystem::m_nRule837, 1},
    {838, &cEdSystem::m_bPauseKey, 1},          {839, &cEdSystem::m_nRule839, 1},
    {841, &cEdSystem::m_nRule841, 1},
};

// Builds a default record, seeds one member, runs Upgrade as if the file were nVersion, and
// returns what the member then holds.
int32_t AfterUpgrade(uint32_t nVersion, int32_t cEdSystem::*pMember)
{
    cEdSystem sys;
    // Seeding matters when the constructor default equals the step's value. Without it, the
    // below-gate check would pass even if the step never ran.
    sys.*pMember = UNTOUCHED;
    sys.Upgrade(nVersion);
    return sys.*pMember;
}

// Each row is checked on both sides of its gate, which pins the gate to a strict less-than.
TEST(SystemUpgrade, SwitchesAtTheirGates)
{
    for (const SwitchStep& step : c_Switches) {
        // nBelow - 1 is the newest version the step still covers. For example, {184, m_bReplay, 1}
        // means Upgrade(183) must leave m_bReplay at 1.
        EXPECT_EQ(AfterUpgrade(step.nBelow - 1, step.pMember), step.nValue) << "below " << step.nBelow;
        // At the gate itself the seeded 7 must survive. For example, Upgrade(184) leaves m_bReplay
        // at 7.
        EXPECT_EQ(AfterUpgrade(step.nBelow, step.pMember), UNTOUCHED) << "at " << step.nBelow;
    }
}

// These members are set over a range of versions, or to a value read from another member, so one
// gate and one value cannot describe them.
TEST(SystemUpgrade, SwitchesThatDependOnTheVersionOrOtherMembers)
{
    struct RuleCase {
        uint32_t nVersion;
        int32_t n637;
        int32_t n833;
    };
    // m_nRule637 ends at 1 for 616, at 0 for 617 to 636, and is untouched from 637. m_nRule833 is
    // set to 1 only from 817 to 832, so both ends of that range are probed.
    const RuleCase cases[] = {{616, 1, UNTOUCHED}, {617, 0, UNTOUCHED}, {636, 0, UNTOUCHED}, {637, UNTOUCHED, UNTOUCHED},
                              {816, UNTOUCHED, UNTOUCHED}, {817, UNTOUCHED, 1}, {832, UNTOUCHED, 1},
                              {833, UNTOUCHED, UNTOUCHED}};
    for (const RuleCase& c : cases) {
        EXPECT_EQ(AfterUpgrade(c.nVersion, &cEdSystem::m_nRule637), c.n637) << c.nVersion;
        EXPECT_EQ(AfterUpgrade(c.nVersion, &cEdSystem::m_nRule833), c.n833) << c.nVersion;
    }

    // The palette switch is run once with the true-colour flag clear and once with it set. Version
    // 288 is past the 187 gate of m_bTrueColorPics, so the seeded flag is not reset before it is
    // read.
    for (int32_t bTrueColor : {0, 1}) {
        cEdSystem sys;
        sys.m_bTrueColorPics = bTrueColor;
        sys.m_bPaletteCycle = UNTOUCHED;
        sys.Upgrade(288);
        // Below 289 the step writes 0 when m_bTrueColorPics is set and 1 when it is clear.
        EXPECT_EQ(sys.m_bPaletteCycle, bTrueColor ? 0 : 1);
        // The member is re-seeded so that the check at 289 cannot pass on the value written by the
        // previous call.
        sys.m_bPaletteCycle = UNTOUCHED;
        sys.Upgrade(289);
        EXPECT_EQ(sys.m_bPaletteCycle, UNTOUCHED);
    }

    // Only version 186 is probed for the colour key, on an unseeded default record.
    cEdSystem keyed;
    keyed.Upgrade(186);
    EXPECT_EQ(keyed.m_byColorKeyR, 0);
    EXPECT_EQ(keyed.m_byColorKeyG, 177);
    EXPECT_EQ(keyed.m_byColorKeyB, 0);
}

// Returns n strings made of the prefix and an index, for example "t0", "t1", "t2" for n = 3. The
// result shows where each seeded text moved after an upgrade inserts entries.
std::vector<std::string> Numbered(const char* szPrefix, int n)
{
    std::vector<std::string> v;
    for (int i = 0; i < n; ++i) v.push_back(std::string(szPrefix) + std::to_string(i));
    return v;
}

// One list step: prepare seeds the record, and check receives bApplied true when Upgrade ran from
// nBelow - 1 and false when it ran from nBelow.
struct ListStep {
    const char* szWhat;
    uint32_t nBelow;
    std::function<void(cEdSystem&)> prepare;
    std::function<void(const cEdSystem&, bool bApplied)> check;
};

// Upgrading from an old version runs every later step too. The expected indexes therefore include
// the shifts that later inserts cause.
const ListStep c_ListSteps[] = {
    // Later steps insert at 14 and 9, so the flag put at 16 ends at 18.
    {"carry flag at 16", 168, [](cEdSystem& s) { s.m_vecCarryFlag.assign(20, 5); },
     [](const cEdSystem& s, bool b) {
         // The list comes out with 25 entries whether or not this step runs.
         ASSERT_EQ(s.m_vecCarryFlag.size(), 25u);
         // When unapplied, the seeded 5 still sits at 18, because the later inserts at 14 and 9
         // shift it by two.
         EXPECT_EQ(s.m_vecCarryFlag[18], b ? 1 : 5);
     }},
    {"carry flag at 14", 201, [](cEdSystem& s) { s.m_vecCarryFlag.assign(25, 5); },
     [](const cEdSystem& s, bool b) {
         // The step at 210 inserts a 0 at 9, and that step runs in both cases here.
         EXPECT_EQ(s.m_vecCarryFlag[9], 0);
         // A value written at 14 moves to 15 when the step at 210 inserts at 9.
         EXPECT_EQ(s.m_vecCarryFlag[15], b ? 0 : 5);
     }},
    {"carry flag at 9", 210, [](cEdSystem& s) { s.m_vecCarryFlag.assign(25, 5); },
     [](const cEdSystem& s, bool b) { EXPECT_EQ(s.m_vecCarryFlag[9], b ? 0 : 5); }},
    {"auto-save entry and texts", 169,
     [](cEdSystem& s) {
         // Two map commands and 12 texts. Applying the step adds two commands, with the auto-save
         // one at index 1, and places the auto-save text at 14.
         s.m_vecMapCmd.resize(2);
         s.m_vecText = Numbered("t", 12);
     },
     [](const cEdSystem& s, bool b) {
         // When the step is skipped, only the sizes are checked, because the texts and commands
         // were never placed.
         ASSERT_EQ(s.m_vecMapCmd.size(), b ? 4u : 2u);
         if (!b) return;
         EXPECT_EQ(s.m_vecMapCmd[1].m_strText, "オートセーブ");
         EXPECT_EQ(s.m_vecText[14], "オートセーブＯＮ");
     }},
    {"ranking HP and SP", 181,
     [](cEdSystem& s) {
         // Only setting 1 is seeded. Setting 0 keeps its default, and its fifth kind reads 1
         // unless this step clears it.
         s.m_vecRankingSetting[1].m_vecKind = {1, 1, 1};
         s.m_vecText = Numbered("t", 29);
     },
     [](const cEdSystem& s, bool b) {
         // The step appends two zero kinds to the three that were seeded.
         EXPECT_EQ(s.m_vecRankingSetting[1].m_vecKind,
                   b ? (std::vector<uint8_t>{1, 1, 1, 0, 0}) : (std::vector<uint8_t>{1, 1, 1}));
         EXPECT_EQ(s.m_vecRankingSetting[0].m_vecKind[4], b ? 0 : 1);
         // With the step applied, 8 and 9 hold the HP and SP labels; without it, they keep the
         // seeded t8 and t9.
         EXPECT_EQ(s.m_vecText[8], b ? "残りHP" : "t8");
         EXPECT_EQ(s.m_vecText[9], b ? "残りSP" : "t9");
     }},
    {"lives limit", 191, [](cEdSystem& s) { s.m_vecNoLivesLimit = {5}; },
     [](const cEdSystem& s, bool b) {
         // The step replaces the list as a whole: the seeded {5} does not survive it.
         EXPECT_EQ(s.m_vecNoLivesLimit, b ? (std::vector<int32_t>{0, 0, 0, 1}) : (std::vector<int32_t>{5}));
     }},
    // A later step inserts at 22 again.
    {"retry and map texts", 193, [](cEdSystem& s) { s.m_vecText = Numbered("t", 29); },
     [](const cEdSystem& s, bool b) {
         // The step at 756 later inserts at 22. Texts this step put at 22 and 23 therefore read
         // from 23 and 24, and without this step the seeded t22 reads from 23.
         EXPECT_EQ(s.m_vecText[23], b ? "リトライ" : "t22");
         EXPECT_EQ(s.m_vecText[24], b ? "マップへ戻る" : "t23");
     }},
    {"scene music loops", 202, [](cEdSystem& s) { s.m_vecSceneBgmLoop = {0, 0}; },
     [](const cEdSystem& s, bool b) {
         // The two seeded zeros are replaced by four 1s, not extended.
         EXPECT_EQ(s.m_vecSceneBgmLoop, b ? (std::vector<uint8_t>{1, 1, 1, 1}) : (std::vector<uint8_t>{0, 0}));
     }},
    {"Direct3D key", 286,
     [](cEdSystem& s) {
         // The Direct3D key goes in at index 0, shifting the seeded keys down by one.
         s.m_vecIniKey.resize(3);
         s.m_vecIniKey[0].SetInt("WindowMode", 0);
         // The VSync default is seeded as 3, so reading 2 afterwards shows that the step rewrote
         // it.
         s.m_vecIniKey[2].SetInt("VSync", 3);
     },
     [](const cEdSystem& s, bool b) {
         // Later key steps bring the list to 11 entries in both cases. When unapplied, index 3 is
         // one of their empty slots.
         ASSERT_EQ(s.m_vecIniKey.size(), 11u);
         EXPECT_EQ(s.m_vecIniKey[0].m_strKey, b ? "Direct3D" : "WindowMode");
         EXPECT_EQ(s.m_vecIniKey[0].m_nDefault, b ? 1 : 0);
         EXPECT_EQ(s.m_vecIniKey[3].m_strKey, b ? "VSync" : "");
         EXPECT_EQ(s.m_vecIniKey[3].m_nDefault, b ? 2 : 0);
     }},
    {"carry reset", 501, [](cEdSystem& s) { s.m_vecCarryReset = {1}; },
     [](const cEdSystem& s, bool b) {
         // The seeded single entry is replaced by 25 zeros.
         EXPECT_EQ(s.m_vecCarryReset, b ? std::vector<uint8_t>(25, 0) : std::vector<uint8_t>{1});
     }},
    // The font cache keys later go in before it.
    {"video stretch key", 567, [](cEdSystem& s) { s.m_vecIniKey.assign(11, cEdIniKey()); },
     [](const cEdSystem& s, bool b) { EXPECT_EQ(s.m_vecIniKey[6].m_strKey, b ? "DD_VideoStretch" : ""); }},
    {"font cache keys", 568, [](cEdSystem& s) { s.m_vecIniKey.assign(11, cEdIniKey()); },
     [](const cEdSystem& s, bool b) {
         // The two font cache keys land at 4 and 5 of the 11 seeded slots, and only the second
         // gets a default of 1.
         EXPECT_EQ(s.m_vecIniKey[4].m_strKey, b ? "D3D_FontCache" : "");
         EXPECT_EQ(s.m_vecIniKey[5].m_strKey, b ? "DD_FontCache" : "");
         EXPECT_EQ(s.m_vecIniKey[5].m_nDefault, b ? 1 : 0);
     }},
    {"gauge warning levels", 587, [](cEdSystem& s) { s.m_vecStatusItem.resize(3); },
     [](const cEdSystem& s, bool b) {
         // The step appends two status items and sets a low level of 33 on item 2. Item 3 exists
         // only when the step ran.
         ASSERT_EQ(s.m_vecStatusItem.size(), b ? 5u : 3u);
         EXPECT_EQ(s.m_vecStatusItem[2].m_nLowLevel, b ? 33 : 0);
         if (b) {
             EXPECT_EQ(s.m_vecStatusItem[3].m_bLowPercent, 1);
         }
     }},
    {"English key", 672,
     [](cEdSystem& s) {
         // Ten empty keys, with a default string put in the last one.
         s.m_vecIniKey.assign(10, cEdIniKey());
         s.m_vecIniKey[9].m_strDefault = "kept";
     },
     [](const cEdSystem& s, bool b) {
         // The step names slot 9 but keeps its default string, which the next check confirms in
         // both cases.
         EXPECT_EQ(s.m_vecIniKey[9].m_strKey, b ? "English" : "");
         EXPECT_EQ(s.m_vecIniKey[9].m_strDefault, "kept");
     }},
    {"back-to-map text", 756, [](cEdSystem& s) { s.m_vecText = Numbered("t", 29); },
     [](const cEdSystem& s, bool b) {
         // A text is inserted at 22, so the seeded t27 moves to 28.
         EXPECT_EQ(s.m_vecText[22], b ? "マップへ戻る" : "t22");
         EXPECT_EQ(s.m_vecText[28], b ? "t27" : "t28");
     }},
    {"music back end key", 842, [](cEdSystem& s) { s.m_vecIniKey.assign(4, cEdIniKey()); },
     [](const cEdSystem& s, bool b) {
         // The list grows from 4 to 11 only when the step runs, and the new key lands at 10.
         ASSERT_EQ(s.m_vecIniKey.size(), b ? 11u : 4u);
         if (b) {
             EXPECT_EQ(s.m_vecIniKey[10].m_strKey, "Midi_DirectMusic");
         }
     }},
};

// Each list step is run from just below its gate and from the gate itself.
TEST(SystemUpgrade, ListStepsAtTheirGates)
{
    for (const ListStep& step : c_ListSteps) {
        for (bool bApplied : {true, false}) {
            // The trace names the step and the side of the gate, so a failure inside the check
            // lambda can be traced to its row.
            SCOPED_TRACE(std::string(step.szWhat) + (bApplied ? " before " : " at ") + std::to_string(step.nBelow));
            cEdSystem sys;
            step.prepare(sys);
            // A fresh record is used for each run, so one run's inserts cannot leak into the
            // other's check.
            sys.Upgrade(bApplied ? step.nBelow - 1 : step.nBelow);
            step.check(sys, bApplied);
        }
    }
}

// From the current version, no step applies.
TEST(SystemUpgrade, CurrentVersionChangesNothing)
{
    cEdSystem sys;
    sys.m_vecText = Numbered("t", 3);
    // The 841 step would write 1, so the 0 shows that it was skipped.
    sys.m_nRule841 = 0;
    // The three seeded texts are too few for any text insert to skip, so their count staying at 3
    // shows that no text step ran.
    sys.Upgrade(844);
    EXPECT_EQ(sys.m_vecText.size(), 3u);
    EXPECT_EQ(sys.m_nRule841, 0);
}

}  // namespace

// Flows and key steps read from every stored layout, upgraded and written.
#include "core/data_version.h"
#include "data/command_kinds.h"
#include "data/flow.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Builds stored flow bodies in the layout of a chosen file version and checks what cEdFlow::Load
// makes of them: triggers and groups renumbered, partner fields that only newer layouts carry, key
// steps of any key count, command parameters trimmed, and the current layout written back by Save.
// FlowBody assembles a flow from cFlowValues, KeyStepBody and JumpBody. LoadBody sets the global
// file version first and counts a load as good only when no byte is left over. Truncation and copy
// tests follow.
struct cFlowValues {
    uint8_t nId = 0;
    uint8_t nGroup = 0;
    uint8_t nTrigger = 0;
    uint8_t bSetPartner = 0;
    uint8_t nPartnerTarget = 0;
    uint8_t nKeyWindow = 0;
    uint8_t bKeyHold = 0;
};

// A key step holding nKeys key states.
std::string KeyStepBody(int nKeys)
{
    testenv::cBytes b;
    // Five fixed fields, the hold maximum 30 among them, then a zero count, then the key count and
    // one byte per key.
    b.I32(5).U8(1).I16(3).I16(30).U8(0).U8(2).I32(0).I32(nKeys);
    // Key i stores 1 for even i and 2 for odd i, which the tests read back as KEY_PRESSED and
    // KEY_RELEASED.
    for (int i = 0; i < nKeys; ++i) b.U8(static_cast<uint8_t>(1 + i % 2));
    return b.Data();
}

// A jump command with seven stored parameters.
std::string JumpBody()
{
    testenv::cBytes b;
    // A command record with kind CMD_JUMP and zeroed fields, followed by four zero counts and a
    // list of seven parameters 1 to 7.
    b.I32(8).U8(0).U8(CMD_JUMP).I16(0).I16(0).U8(0).I16(0).U8(1).I16(0).I32(1).Str("");
    b.I32(0).I32(0).I32(0).I32(0).I32(7);
    for (int i = 1; i <= 7; ++i) b.I32(i);
    return b.Data();
}

// The body of a flow in the layout of nVersion, with no conditions, the key
// steps given and the commands given.
std::string FlowBody(const cFlowValues& f, uint32_t nVersion, const std::string& strName = "",
                     const std::vector<int>& vecKeySteps = {}, const std::vector<std::string>& vecCommands = {})
{
    testenv::cBytes fields;
    int nFields = 8;
    fields.U8(f.nId).U8(f.nGroup).U8(0).U8(0).U8(0).U8(f.nTrigger);
    // The partner switch is stored from 762 and the partner target from 767; nFields counts both
    // so the header matches the bytes that follow.
    if (nVersion >= 762) {
        fields.U8(f.bSetPartner);
        ++nFields;
    }
    if (nVersion >= 767) {
        fields.U8(f.nPartnerTarget);
        ++nFields;
    }
    fields.U8(f.nKeyWindow).U8(f.bKeyHold);
    testenv::cBytes b;
    b.I32(nFields).Raw(fields.Data().data(), fields.Data().size());
    // Names are stored from 676, and older bodies carry an empty string list in their place.
    if (nVersion >= 676)
        b.I32(1).Str(strName);
    else
        b.I32(0);
    // No conditions, then the key steps and the commands, each list after its count.
    b.I32(0).I32(static_cast<int32_t>(vecKeySteps.size()));
    for (int nKeys : vecKeySteps) b.Raw(KeyStepBody(nKeys).data(), KeyStepBody(nKeys).size());
    b.I32(static_cast<int32_t>(vecCommands.size()));
    for (const std::string& c : vecCommands) b.Raw(c.data(), c.size());
    return b.Data();
}

bool LoadBody(cEdFlow& flow, uint32_t nVersion, const std::string& strBody)
{
    g_nFileVersion = static_cast<int32_t>(nVersion);
    cRecordReader file(strBody);
    flow.Load(file);
    // Remaining() == 0 also rejects a body that reads without failure but is only partly consumed.
    return !file.Failed() && file.Remaining() == 0;
}

}  // namespace

TEST(FlowLoad, TriggerAndGroupUpgrades)
{
    struct cCase {
        const char* szWhat;
        uint32_t nVersion;
        uint8_t nTrigger, nGroup, nTriggerOut, nGroupOut;
    };
    // Triggers shift up where later versions inserted new ones: 11 becomes 14 up to 131 and 13 at
    // 132, 5 becomes 7 up to 163, and 18 becomes 21 up to 761. Before 163 any trigger other than 0
    // loses its group.
    const cCase aCases[] = {
        {"two insertions before 11", 130, 11, 0, 14, 0},
        {"131 still before the first", 131, 11, 0, 14, 0},
        {"only the second from 132", 132, 11, 0, 13, 0},
        {"groups only for 常時 before 163", 160, 3, 5, 3, 0},
        {"常時 keeps its group", 160, 0, 5, 0, 5},
        {"group kept from 163", 163, 3, 5, 3, 5},
        {"two inserted before 5 until 164", 163, 5, 0, 7, 0},
        {"three inserted before 18 until 762", 761, 18, 0, 21, 0},
        {"current triggers from 762", 762, 18, 0, 18, 0},
        {"current file", 844, 22, 4, 22, 4},
    };
    for (const cCase& c : aCases) {
        SCOPED_TRACE(c.szWhat);
        cEdFlow flow;
        ASSERT_TRUE(LoadBody(flow, c.nVersion, FlowBody({.nGroup = c.nGroup, .nTrigger = c.nTrigger}, c.nVersion)));
        EXPECT_EQ(flow.m_nTrigger, c.nTriggerOut);
        EXPECT_EQ(flow.m_nGroup, c.nGroupOut);
    }
}

TEST(FlowLoad, PartnerFieldsByVersion)
{
    const cFlowValues v{.nId = 4, .bSetPartner = 1, .nPartnerTarget = 3, .nKeyWindow = 20, .bKeyHold = 1};
    struct cCase {
        uint32_t nVersion;
        uint8_t bSetPartner, nPartnerTarget;
    };
    // Below 762 neither partner field is read; 762 brings only the switch and 767 the target as
    // well.
    for (const cCase& c : {cCase{675, 0, 0}, cCase{761, 0, 0}, cCase{762, 1, 0}, cCase{767, 1, 3}}) {
        SCOPED_TRACE(c.nVersion);
        cEdFlow flow;
        // A name is stored in every layout here, and the load keeps none of them.
        ASSERT_TRUE(LoadBody(flow, c.nVersion, FlowBody(v, c.nVersion, "名前")));
        EXPECT_EQ(flow.m_nId, 4);
        EXPECT_EQ(flow.m_bSetPartner, c.bSetPartner);
        EXPECT_EQ(flow.m_nPartnerTarget, c.nPartnerTarget);
        EXPECT_EQ(flow.m_nKeyWindow, 20);
        EXPECT_EQ(flow.m_bKeyHold, 1);
        EXPECT_TRUE(flow.m_strName.empty());
    }
}

TEST(FlowLoad, KeyStepsKeepTheirStoredKeyCount)
{
    cEdFlow flow;
    // The two steps store 12 and 19 keys and keep exactly those counts, while a fresh step holds
    // 19 set to KEY_ANY.
    ASSERT_TRUE(LoadBody(flow, 844, FlowBody({}, 844, "", {12, 19})));
    ASSERT_EQ(flow.m_vecKeyCond.size(), 2u);
    EXPECT_EQ(flow.m_vecKeyCond[0].m_vecKeyState.size(), 12u);
    EXPECT_EQ(flow.m_vecKeyCond[0].m_vecKeyState[1], KEY_RELEASED);
    EXPECT_EQ(flow.m_vecKeyCond[0].m_nHoldMax, 30);
    EXPECT_EQ(flow.m_vecKeyCond[0].m_nMode, KEYCOND_ONE);
    EXPECT_EQ(flow.m_vecKeyCond[1].m_vecKeyState.size(), 19u);

    cEdKeyCond fresh;
    EXPECT_EQ(fresh.m_vecKeyState, std::vector<uint8_t>(19, KEY_ANY));
}

// Resetting a step zeroes its stored fields and brings its key states to
// nineteen: the keys it holds stay, missing ones are added untested, surplus
// ones are cut.
TEST(FlowLoad, ResetKeepsTheFirstNineteenKeyStates)
{
    // 0, 12, 19 and 25 cover an empty step, a short one, an exact one and one to cut.
    for (int nKeys : {0, 12, 19, 25}) {
        SCOPED_TRACE(nKeys);
        cEdFlow flow;
        ASSERT_TRUE(LoadBody(flow, 844, FlowBody({}, 844, "", {nKeys})));
        cEdKeyCond& step = flow.m_vecKeyCond[0];
        step.Reset();
        std::vector<uint8_t> vecExpected(19, KEY_ANY);
        // With 25 stored keys the first 19 stay as they were; with 12, indices 12 to 18 become
        // KEY_ANY.
        for (int i = 0; i < std::min(nKeys, 19); ++i)
            vecExpected[static_cast<size_t>(i)] = i % 2 == 0 ? KEY_PRESSED : KEY_RELEASED;
        EXPECT_EQ(step.m_vecKeyState, vecExpected);
        EXPECT_EQ(step.m_bRelative, 0);
        EXPECT_EQ(step.m_nHoldMin, 0);
        EXPECT_EQ(step.m_nHoldMax, 0);
        EXPECT_EQ(step.m_bAnyHold, 0);
        EXPECT_EQ(step.m_nMode, KEYCOND_ALL);
    }
}

TEST(FlowLoad, CommandsValidatedOnLoadAndSave)
{
    cEdFlow flow;
    ASSERT_TRUE(LoadBody(flow, 844, FlowBody({}, 844, "", {}, {JumpBody()})));
    ASSERT_EQ(flow.m_vecCommand.size(), 1u);
    // The seven stored parameters of a jump load as the first five.
    EXPECT_EQ(flow.m_vecCommand[0].m_vecParam, (std::vector<int32_t>{1, 2, 3, 4, 5}));

    // A sixth parameter added in memory is removed by Save, which changes the flow it writes as
    // well as the bytes.
    flow.m_vecCommand[0].m_vecParam.push_back(6);
    cRecordWriter out;
    flow.Save(out);
    EXPECT_EQ(flow.m_vecCommand[0].m_vecParam.size(), 5u);
}

TEST(FlowLoad, SavesTheCurrentLayout)
{
    const cFlowValues v{.nId = 2, .nGroup = 3, .nTrigger = 21, .bSetPartner = 1, .nPartnerTarget = 2,
                        .nKeyWindow = 9, .bKeyHold = 1};
    cEdFlow flow;
    ASSERT_TRUE(LoadBody(flow, 844, FlowBody(v, 844, "捨てる名前", {12})));
    cRecordWriter out;
    flow.Save(out);
    // The stored name is not kept, so the written body equals one built with an empty name.
    EXPECT_EQ(out.Data(), FlowBody(v, 844, "", {12}));

    // A flow read from an older file is written in the current layout.
    cEdFlow old;
    ASSERT_TRUE(LoadBody(old, 761, FlowBody({.nId = 2, .nTrigger = 1}, 761)));
    cRecordWriter again;
    old.Save(again);
    // A 761 load is written with the partner fields and the name list of 844, both zero or empty.
    EXPECT_EQ(again.Data(), FlowBody({.nId = 2, .nTrigger = 1}, 844));
}

TEST(FlowLoad, EveryTruncationFails)
{
    const std::string strBody = FlowBody({.nId = 1}, 844, "x", {19}, {JumpBody()});
    // Each strict prefix of a valid body must set the failure flag; n stops short of the full
    // size.
    for (size_t n = 0; n < strBody.size(); ++n) {
        cEdFlow flow;
        g_nFileVersion = 844;
        cRecordReader file(strBody.substr(0, n));
        flow.Load(file);
        EXPECT_TRUE(file.Failed()) << "cut after " << n << " bytes";
    }
}

TEST(FlowCopy, CopiedFlowOwnsItsCommandsParts)
{
    cEdFlow source;
    source.m_nCondMode = 1;
    source.m_vecCond.resize(1);
    source.m_vecKeyCond.resize(1);
    source.m_vecCommand.resize(1);
    // Create fills the movement pointer, so the copy must hold its own part: present in both, at
    // different addresses.
    cEdMove::Create(source.m_vecCommand[0].m_pMove);
    cEdFlow copy = source;
    EXPECT_EQ(copy.m_nCondMode, 1);
    EXPECT_EQ(copy.m_vecCond.size(), 1u);
    EXPECT_EQ(copy.m_vecKeyCond.size(), 1u);
    ASSERT_TRUE(copy.m_vecCommand[0].m_pMove);
    EXPECT_NE(copy.m_vecCommand[0].m_pMove.get(), source.m_vecCommand[0].m_pMove.get());
}

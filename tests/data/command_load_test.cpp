// Commands read and written in their stored form, damaged data, nesting,
// copies and the test-play flows they carry.
#include "core/data_version.h"
#include "core/report_log.h"
#include "data/command.h"
#include "data/command_kinds.h"
#include "data/database.h"
#include "data/flow.h"
#include "data/system_record.h"
#include "data/test_play_flag.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// A body of numeric fields of the given widths (6 is three 16-bit elements)
// holding the given values, and no strings.
std::string FieldsBody(const std::vector<int>& widths, const std::vector<int64_t>& values = {})
{
    // Writes the field count, each value at its width, then a string count of 0. A width not in
    // the switch writes nothing.
    testenv::cBytes b;
    b.I32(static_cast<int32_t>(widths.size()));
    for (size_t i = 0; i < widths.size(); ++i) {
        const int64_t v = i < values.size() ? values[i] : 0;
        switch (widths[i]) {
        case 1: b.U8(static_cast<uint8_t>(v)); break;
        case 2: b.I16(static_cast<int16_t>(v)); break;
        case 4: b.I32(static_cast<int32_t>(v)); break;
        // Width 6 repeats the value in all three elements.
        case 6: b.I16(static_cast<int16_t>(v)).I16(static_cast<int16_t>(v)).I16(static_cast<int16_t>(v)); break;
        case 8: b.F64(static_cast<double>(v)); break;
        }
    }
    // The string count.
    b.I32(0);
    return b.Data();
}

// 33 widths summing to 53 bytes and 64 widths summing to 97, the current cEdMove and cEdShot
// layouts in command_fields_test.
const std::vector<int> MOVE_WIDTHS = {1, 1, 2, 2, 1, 1, 1, 2, 2, 2, 2, 1, 1, 1, 1, 1, 1,
                                      1, 1, 1, 1, 2, 2, 2, 2, 1, 2, 2, 1, 2, 8, 1, 1};
const std::vector<int> SHOT_WIDTHS = {1, 1, 6, 1, 1, 1, 1, 2, 2, 1, 2, 1, 1, 2, 2, 2, 2, 1, 1, 2, 1, 1,
                                      1, 1, 1, 1, 1, 1, 6, 1, 1, 2, 2, 1, 2, 2, 2, 1, 2, 1, 1, 2, 2, 1,
                                      1, 1, 1, 1, 4, 2, 1, 2, 1, 2, 1, 1, 1, 1, 2, 1, 1, 1, 1, 1};
// 17 widths summing to 28 bytes, the current cEdCond layout.
const std::vector<int> COND_WIDTHS = {1, 4, 4, 4, 1, 1, 1, 1, 2, 1, 1, 1, 1, 2, 1, 1, 1};

// A move at its defaults with an angle; a shot of scale 1 with a graphic.
std::string MoveBody(int16_t nAngle)
{
    // Index 2 is the angle that tests read back as m_nAngle. Index 30 is the only 8-byte field, so
    // its 1 is written as a double.
    std::vector<int64_t> v(MOVE_WIDTHS.size(), 0);
    v[2] = nAngle;
    v[21] = 10;
    v[30] = 1;
    return FieldsBody(MOVE_WIDTHS, v);
}

std::string ShotBody(int16_t nGraphic)
{
    // Index 19 is the graphic that tests read back as m_nGraphic.
    std::vector<int64_t> v(SHOT_WIDTHS.size(), 0);
    v[19] = nGraphic;
    v[25] = 1;
    return FieldsBody(SHOT_WIDTHS, v);
}

std::string CondListBody(int nConds)
{
    testenv::cBytes b;
    // cCondList's own two one-byte fields, no strings, then the condition count.
    b.I32(2).U8(1).U8(1).I32(0).I32(nConds);
    // Condition i holds 2 and 100 + i in its first two fields, so the second condition's value
    // reads 101. The size comes from a second call with the same widths, so it is the same length.
    for (int i = 0; i < nConds; ++i) b.Raw(FieldsBody(COND_WIDTHS, {2, 100 + i}).data(), FieldsBody(COND_WIDTHS).size());
    return b.Data();
}

// Everything CommandBody varies. The other command fields are written as fixed values.
struct cCmdSpec {
    uint8_t nFamily = 0;
    uint8_t nKindByte = 0;
    int16_t nTime = 0;
    std::string strText;
    std::string strMove, strShot, strCondList;  // empty: the part is absent
    std::vector<std::string> vecFlows;
    std::vector<int32_t> vecParams;
};

std::string CommandBody(const cCmdSpec& c, uint32_t nVersion = 844)
{
    testenv::cBytes b;
    // Eight numeric fields in 12 bytes, starting with family, kind byte and time.
    b.I32(8).U8(c.nFamily).U8(c.nKindByte).I16(c.nTime).I16(0).U8(0).I16(0).U8(1).I16(0);
    b.I32(1).Str(c.strText);
    // Each part is a presence word (1 or 0) followed by its body. Files before 764 stop after the
    // shot, with no condition-list word at all.
    for (const std::string* pPart : {&c.strMove, &c.strShot, &c.strCondList}) {
        if (pPart == &c.strCondList && nVersion < 764) break;
        b.I32(pPart->empty() ? 0 : 1).Raw(pPart->data(), pPart->size());
    }
    b.I32(static_cast<int32_t>(c.vecFlows.size()));
    for (const std::string& f : c.vecFlows) b.Raw(f.data(), f.size());
    b.I32(static_cast<int32_t>(c.vecParams.size()));
    for (int32_t p : c.vecParams) b.I32(p);
    return b.Data();
}

// A flow of the current layout with one condition, one key step of 19 keys
// and the given commands.
std::string FlowBody(const std::vector<std::string>& vecCommands, uint8_t bTestPlayOnly = 0)
{
    // Ten one-byte fields: the first (1) reads back as m_nId and the third is the test-play flag.
    // Then one empty string follows.
    testenv::cBytes b;
    b.I32(10).U8(1).U8(0).U8(bTestPlayOnly).U8(0).U8(0).U8(3).U8(0).U8(0).U8(5).U8(0);
    b.I32(1).Str("");
    const std::string strCond = FieldsBody(COND_WIDTHS, {1, 7});
    b.I32(1).Raw(strCond.data(), strCond.size());
    // One key step: five fields in 7 bytes whose second 16-bit value (9) reads as m_nHoldMax, no
    // strings, then 19 key bytes cycling 0, 1, 2.
    b.I32(1).I32(5).U8(1).I16(2).I16(9).U8(0).U8(1).I32(0).I32(19);
    for (int i = 0; i < 19; ++i) b.U8(static_cast<uint8_t>(i % 3));
    b.I32(static_cast<int32_t>(vecCommands.size()));
    for (const std::string& c : vecCommands) b.Raw(c.data(), c.size());
    return b.Data();
}

// A rich command: every part, a nested flow holding a jump.
std::string FullCommandBody()
{
    cCmdSpec jump;
    jump.nKindByte = CMD_JUMP;
    jump.vecParams = {1, 2, 3, 4, 5};
    cCmdSpec c;
    c.nFamily = 1;
    c.nKindByte = ICMD_CHANGE_FLOW;
    c.strText = "テキスト";
    c.strMove = MoveBody(45);
    c.strShot = ShotBody(7);
    c.strCondList = CondListBody(2);
    // The nested flow holds one jump carrying its 5 parameters.
    c.vecFlows = {FlowBody({CommandBody(jump)})};
    c.vecParams = {3, 4};
    return CommandBody(c);
}

// The chain of nLevels flows, each holding one command that holds the next.
std::string NestedBody(int nLevels)
{
    // A change-flow command with an empty text and all three parts absent; its flow count still
    // follows.
    const std::string strCommandHead = testenv::cBytes()
                                           .I32(8).U8(1).U8(ICMD_CHANGE_FLOW).I16(0).I16(0).U8(0).I16(0).U8(1).I16(0)
                                           .I32(1).Str("").I32(0).I32(0).I32(0)
                                           .Data();
    // A flow of ten zero fields and one empty string, with no conditions, no key steps and one
    // command to follow.
    const std::string strFlowHead =
        testenv::cBytes().I32(10).Raw("\0\0\0\0\0\0\0\0\0\0", 10).I32(1).Str("").I32(0).I32(0).I32(1).Data();
    std::string s;
    // The final length is roughly known, so the 200000-level case does not keep regrowing the
    // string.
    s.reserve(static_cast<size_t>(nLevels + 1) * (strCommandHead.size() + strFlowHead.size() + 12));
    // Each level opens a command with one flow, and that flow's one command is the next level.
    for (int i = 0; i < nLevels; ++i) s += strCommandHead + testenv::cBytes().I32(1).Data() + strFlowHead;
    // The innermost command has no flows and no parameters.
    s += strCommandHead + testenv::cBytes().I32(0).I32(0).Data();
    // Closes each level with its command's parameter count of 0. For example, NestedBody(1) is
    // head, 1, flow head, head, 0, 0, and then 0.
    for (int i = 0; i < nLevels; ++i) s += testenv::cBytes().I32(0).Data();
    return s;
}

// Reads with g_nFileVersion set to the layout written. True only with no failure and no bytes left
// over.
bool LoadBody(cEdCommand& cmd, const std::string& strBody, uint32_t nVersion = 844)
{
    g_nFileVersion = static_cast<int32_t>(nVersion);
    cRecordReader file(strBody);
    cmd.Load(file);
    return !file.Failed() && file.Remaining() == 0;
}

std::string Saved(cEdCommand& cmd)
{
    cRecordWriter out;
    cmd.Save(out);
    return out.Data();
}

// Follows the first command of the first flow downwards and counts the steps. A command without
// flows counts 0.
int FlowLevels(const cEdCommand& cmd)
{
    int n = 0;
    for (const cEdCommand* p = &cmd; !p->m_vecFlow.empty() && !p->m_vecFlow[0].m_vecCommand.empty();
         p = &p->m_vecFlow[0].m_vecCommand[0])
        ++n;
    return n;
}

// A database in which every reference of these fixtures is valid.
class cCommandLoad : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_Saved = g_Database;
        // Each list gets two entries. TearDown restores the saved copy afterwards.
        g_Database.m_vecAnime.resize(2);
        g_Database.m_vecSound.resize(2);
        g_Database.m_vecEffect.resize(2);
    }
    void TearDown() override { g_Database = m_Saved; }

    cEdDatabase m_Saved;
};

}  // namespace

TEST_F(cCommandLoad, ReadsAndWritesTheStoredForm)
{
    const std::string strBody = FullCommandBody();
    cEdCommand cmd;
    ASSERT_TRUE(LoadBody(cmd, strBody));
    EXPECT_EQ(cmd.m_nFamily, 1);
    EXPECT_EQ(cmd.m_nKind, ICMD_CHANGE_FLOW);
    EXPECT_EQ(cmd.m_strText, "テキスト");
    ASSERT_TRUE(cmd.m_pMove);
    EXPECT_EQ(cmd.m_pMove->m_nAngle, 45);
    ASSERT_TRUE(cmd.m_pShot);
    EXPECT_EQ(cmd.m_pShot->m_nGraphic, 7);
    ASSERT_TRUE(cmd.m_pCondList);
    ASSERT_EQ(cmd.m_pCondList->m_vecCond.size(), 2u);
    EXPECT_EQ(cmd.m_pCondList->m_vecCond[1].m_nValue, 101);
    ASSERT_EQ(cmd.m_vecFlow.size(), 1u);
    ASSERT_EQ(cmd.m_vecFlow[0].m_vecKeyCond.size(), 1u);
    EXPECT_EQ(cmd.m_vecFlow[0].m_vecKeyCond[0].m_nHoldMax, 9);
    ASSERT_EQ(cmd.m_vecFlow[0].m_vecCommand.size(), 1u);
    EXPECT_EQ(cmd.m_vecFlow[0].m_vecCommand[0].m_vecParam, (std::vector<int32_t>{1, 2, 3, 4, 5}));
    EXPECT_EQ(cmd.m_vecParam, (std::vector<int32_t>{3, 4}));
    // Saving reproduces the input byte for byte, so no field was dropped, reordered or rewritten
    // on the way through.
    EXPECT_EQ(Saved(cmd), strBody);
}

TEST_F(cCommandLoad, FilesBefore764HaveNoConditionListItem)
{
    cCmdSpec c;
    c.nKindByte = CMD_WAIT;
    cEdCommand cmd;
    // A 763 body has no condition-list word. Saving writes the current layout, which adds an
    // absent one.
    ASSERT_TRUE(LoadBody(cmd, CommandBody(c, 763), 763));
    EXPECT_FALSE(cmd.m_pCondList);
    EXPECT_EQ(Saved(cmd), CommandBody(c, 844));
}

TEST_F(cCommandLoad, ParameterCountFollowsTheKind)
{
    // CMD_JUMP takes 5 parameters: 7 stored are cut to the first 5, and 3 stored are padded with
    // zeros.
    for (size_t nStored : {7u, 3u}) {
        cCmdSpec c;
        c.nKindByte = CMD_JUMP;
        for (size_t i = 0; i < nStored; ++i) c.vecParams.push_back(static_cast<int32_t>(i + 1));
        cEdCommand cmd;
        ASSERT_TRUE(LoadBody(cmd, CommandBody(c)));
        EXPECT_EQ(cmd.m_vecParam, (nStored == 7 ? std::vector<int32_t>{1, 2, 3, 4, 5} : std::vector<int32_t>{1, 2, 3, 0, 0}));
    }
}

TEST_F(cCommandLoad, KindBytes7FAnd80LoadAsTheEmptyKind)
{
    // Both bytes become kind 0, whose parameters are dropped, and the command saves as kind 0 with
    // none.
    for (uint8_t nByte : {uint8_t{0x7F}, uint8_t{0x80}}) {
        cCmdSpec c;
        c.nKindByte = nByte;
        c.vecParams = {1, 2};
        cEdCommand cmd;
        ASSERT_TRUE(LoadBody(cmd, CommandBody(c)));
        EXPECT_EQ(cmd.m_nKind, 0);
        EXPECT_TRUE(cmd.m_vecParam.empty());
        c.nKindByte = 0;
        c.vecParams.clear();
        EXPECT_EQ(Saved(cmd), CommandBody(c));
    }
}

TEST_F(cCommandLoad, ShotAndSwordWithoutTheirShotPart)
{
    // Sword types get two entries for the sword kind.
    g_Database.m_vecSwordType.resize(2);
    cPaletteRefCounts palettes;
    // Three kinds read from a 219 file without a shot part: no shot is created and time 30
    // survives. After ValidateRefs, the part is still absent from the saved bytes.
    for (uint8_t nKind : {uint8_t{CMD_SHOT}, uint8_t{CMD_SWORD}, uint8_t{CMD_SUMMON_ITEM}}) {
        cCmdSpec c;
        c.nKindByte = nKind;
        c.nTime = 30;
        cEdCommand cmd;
        ASSERT_TRUE(LoadBody(cmd, CommandBody(c, 219), 219));
        EXPECT_FALSE(cmd.m_pShot);
        EXPECT_EQ(cmd.m_nTime, 30);
        cmd.ValidateRefs(palettes);
        EXPECT_EQ(Saved(cmd), CommandBody(c));
    }
}

TEST_F(cCommandLoad, EveryTruncationFails)
{
    const std::string strBody = FullCommandBody();
    // Every cut, from empty to one byte short, must set the failed state, so no trailing field is
    // treated as optional.
    for (size_t n = 0; n < strBody.size(); ++n) {
        cEdCommand cmd;
        g_nFileVersion = 844;
        cRecordReader file(strBody.substr(0, n));
        cmd.Load(file);
        EXPECT_TRUE(file.Failed()) << "cut after " << n << " bytes";
    }
}

TEST_F(cCommandLoad, ImpossibleCountsFailWithoutAllocating)
{
    // The largest positive count, a negative one, and one far beyond the bytes present. Each is
    // placed in turn as a parameter, flow, condition and key count.
    const int32_t aCounts[] = {0x7FFFFFFF, -1, 0x40000000};
    for (int32_t nCount : aCounts) {
        SCOPED_TRACE(nCount);
        const std::string strHead = testenv::cBytes()
                                        .I32(8).U8(0).U8(CMD_WAIT).I16(0).I16(0).U8(0).I16(0).U8(1).I16(0)
                                        .I32(1).Str("").I32(0).I32(0).I32(0)
                                        .Data();
        // Too many parameters.
        cEdCommand params;
        // A flow count of 0, then the impossible parameter count.
        EXPECT_FALSE(LoadBody(params, strHead + testenv::cBytes().I32(0).I32(nCount).I32(1).Data()));
        // Too many nested flows.
        cEdCommand flows;
        EXPECT_FALSE(LoadBody(flows, strHead + testenv::cBytes().I32(nCount).I32(0).Data()));
        // Too many conditions in the condition list.
        cEdCommand conds;
        // A flow-control command whose condition-list word is 1, followed by the list's two
        // fields, no strings and the impossible condition count.
        const std::string strCondHead =
            testenv::cBytes().I32(8).U8(0).U8(CMD_FLOW_CONTROL).I16(0).I16(0).U8(0).I16(0).U8(1).I16(0).I32(1).Str("")
                .I32(0).I32(0).I32(1).I32(2).U8(1).U8(0).I32(0).I32(nCount).Data();
        EXPECT_FALSE(LoadBody(conds, strCondHead));
        // Too many keys in a key step of a nested flow.
        testenv::cBytes flow;
        // One flow with no conditions and one key step whose key count is the impossible one.
        flow.I32(10).Raw("\0\0\0\0\0\0\0\0\0\0", 10).I32(1).Str("").I32(0);
        flow.I32(1).I32(5).U8(0).I16(0).I16(0).U8(0).U8(0).I32(0).I32(nCount);
        cEdCommand keys;
        EXPECT_FALSE(LoadBody(keys, strHead + testenv::cBytes().I32(1).Data() + flow.Data()));
    }
}

TEST_F(cCommandLoad, NestingIsBoundedAt32Levels)
{
    testenv::cTempDir dir;
    // Opens the report log in the temporary directory so the messages of the nesting limit can be
    // counted.
    ASSERT_EQ(CreateReportLog("log.txt"), 1);
    cEdCommand ok;
    ASSERT_TRUE(LoadBody(ok, NestedBody(32)));
    EXPECT_EQ(FlowLevels(ok), 32);
    // Thirty-two levels load fully and report nothing.
    EXPECT_EQ(dir.ReadFile("log.txt"), "");

    cEdCommand deeper;
    // One more level fails the load and writes a single log line.
    EXPECT_FALSE(LoadBody(deeper, NestedBody(33)));
    std::string strLog = dir.ReadFile("log.txt");
    EXPECT_EQ(std::count(strLog.begin(), strLog.end(), '\n'), 1);

    // Far deeper data stops at the same level instead of exhausting the stack.
    cEdCommand hostile;
    EXPECT_FALSE(LoadBody(hostile, NestedBody(200000)));
    // After the failure, at most 33 commands remain nested.
    EXPECT_LE(FlowLevels(hostile), 33);
}

TEST_F(cCommandLoad, CopiesOwnTheirParts)
{
    cEdCommand source;
    ASSERT_TRUE(LoadBody(source, FullCommandBody()));
    // A second nested command with only a move, placed after the jump, so the copy must reach
    // parts held inside flows.
    cEdCommand nested;
    cEdMove::Create(nested.m_pMove);
    source.m_vecFlow[0].m_vecCommand.push_back(nested);

    cEdCommand copy1(source);
    cEdCommand copy2;
    copy2 = copy1;
    const cEdCommand* apCommands[] = {&source, &copy1, &copy2};
    for (const cEdCommand* p : apCommands) {
        ASSERT_TRUE(p->m_pMove && p->m_pShot && p->m_pCondList);
        EXPECT_EQ(p->m_pMove->m_nAngle, 45);
        EXPECT_EQ(p->m_pCondList->m_vecCond.size(), 2u);
    }
    for (int i = 0; i < 3; ++i) {
        for (int j = i + 1; j < 3; ++j) {
            // No two of the three commands share any part, either at the top or inside a flow.
            EXPECT_NE(apCommands[i]->m_pMove.get(), apCommands[j]->m_pMove.get());
            EXPECT_NE(apCommands[i]->m_pShot.get(), apCommands[j]->m_pShot.get());
            EXPECT_NE(apCommands[i]->m_pCondList.get(), apCommands[j]->m_pCondList.get());
            EXPECT_NE(apCommands[i]->m_vecFlow[0].m_vecCommand[1].m_pMove.get(),
                      apCommands[j]->m_vecFlow[0].m_vecCommand[1].m_pMove.get());
        }
    }
    // Changing copy1 leaves source and copy2 as they were. The 10 is the speed the nested move got
    // from Create.
    copy1.m_pMove->m_nAngle = 1;
    copy1.m_pShot->m_nGraphic = 2;
    copy1.m_pCondList->m_vecCond.clear();
    copy1.m_vecFlow[0].m_vecCommand[1].m_pMove->m_nSpeed = 3;
    EXPECT_EQ(source.m_pMove->m_nAngle, 45);
    EXPECT_EQ(source.m_pShot->m_nGraphic, 7);
    EXPECT_EQ(source.m_pCondList->m_vecCond.size(), 2u);
    EXPECT_EQ(source.m_vecFlow[0].m_vecCommand[1].m_pMove->m_nSpeed, 10);
    EXPECT_EQ(copy2.m_pMove->m_nAngle, 45);

    // A command may take the place of its own nested command.
    copy1 = copy1.m_vecFlow[0].m_vecCommand[1];
    // The result is the nested command's content (a move, no shot, no flows), even though that
    // command lived inside copy1.
    EXPECT_TRUE(copy1.m_pMove);
    EXPECT_FALSE(copy1.m_pShot);
    EXPECT_TRUE(copy1.m_vecFlow.empty());
    cEdCommand outer;
    outer.m_vecFlow.resize(1);
    outer.m_vecFlow[0].m_vecCommand.push_back(source);
    // The other way round: the outer command takes the whole source, with its flow of two
    // commands.
    outer = outer.m_vecFlow[0].m_vecCommand[0];
    ASSERT_EQ(outer.m_vecFlow.size(), 1u);
    EXPECT_EQ(outer.m_vecFlow[0].m_vecCommand.size(), 2u);
    EXPECT_EQ(outer.m_pMove->m_nAngle, 45);

    // Copying an empty command empties the target's parts.
    copy2 = cEdCommand();
    EXPECT_FALSE(copy2.m_pMove || copy2.m_pShot || copy2.m_pCondList);
    EXPECT_TRUE(copy2.m_vecFlow.empty());
}

TEST_F(cCommandLoad, CopyingAndValidatingStopAtTheNestingLimit)
{
    testenv::cTempDir dir;
    ASSERT_EQ(CreateReportLog("log.txt"), 1);
    // Built in memory, deeper than any file may hold.
    cEdCommand top;
    top.m_nFamily = 1;
    top.m_nKind = ICMD_CHANGE_FLOW;
    cEdCommand* p = &top;
    for (int i = 0; i < 40; ++i) {
        p->m_vecFlow.resize(1);
        p->m_vecFlow[0].m_vecCommand.resize(1);
        p = &p->m_vecFlow[0].m_vecCommand[0];
        p->m_nFamily = 1;
        p->m_nKind = ICMD_CHANGE_FLOW;
    }
    // The copy stops at 32 of the 40 levels.
    cEdCommand copy(top);
    EXPECT_EQ(FlowLevels(copy), 32);
    // Validation gives the first nested change-flow command its 2 parameters but stops before the
    // deepest command, which keeps none.
    ValidateCmdParams(top);
    EXPECT_EQ(top.m_vecFlow[0].m_vecCommand[0].m_vecParam.size(), 2u);
    EXPECT_TRUE(p->m_vecParam.empty());
}

TEST_F(cCommandLoad, TestPlayFlowsKeptOnlyInTestPlayOrWhenTheSystemKeepsThem)
{
    // Saved and restored by hand, since other tests read these globals.
    const int32_t bSavedTestPlay = g_bTestPlay;
    const int32_t bSavedKeep = g_System.m_bKeepTestPlayFlows;
    cCmdSpec c;
    c.nFamily = 1;
    c.nKindByte = ICMD_CHANGE_FLOW;
    // Three flows, of which only the middle one is test-play only.
    c.vecFlows = {FlowBody({}, 0), FlowBody({}, 1), FlowBody({}, 0)};
    c.vecParams = {0, 0};
    struct cCase {
        int32_t bTestPlay, bKeep;
        size_t nFlows;
    };
    // The middle flow is dropped only when both globals are 0, and every kept flow keeps id 1.
    for (const cCase& k : {cCase{0, 0, 2}, cCase{1, 0, 3}, cCase{0, 1, 3}, cCase{1, 1, 3}}) {
        g_bTestPlay = k.bTestPlay;
        g_System.m_bKeepTestPlayFlows = k.bKeep;
        cEdCommand cmd;
        ASSERT_TRUE(LoadBody(cmd, CommandBody(c)));
        ASSERT_EQ(cmd.m_vecFlow.size(), k.nFlows);
        for (const cEdFlow& f : cmd.m_vecFlow) EXPECT_EQ(f.m_nId, 1);
        // With three flows, index 1 is the test-play flow. With two flows, index 1 is the former
        // third flow.
        EXPECT_EQ(cmd.m_vecFlow[1].m_bTestPlayOnly, k.nFlows == 3 ? 1 : 0);
    }
    g_bTestPlay = bSavedTestPlay;
    g_System.m_bKeepTestPlayFlows = bSavedKeep;
}

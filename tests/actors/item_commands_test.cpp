/*
 * Tests ExecItemCommands, which runs an item's command list for the player who takes it. The
 * fixture swaps the shared executor entries for stage clear, message and sound with recorders, and
 * restores the whole table on teardown. Each case builds commands with ItemCmd, runs them on a
 * hero with 50 of 100 HP, and checks the return code, the order of recorded calls and the state
 * left on the hero or the play record.
 */
#include "actors/item_commands.h"

#include "play_fixture.h"

#include "actors/cmd_exec.h"
#include "actors/status_ops.h"
#include "data/palette.h"
#include "data/play_record.h"

#include <string>
#include <vector>

namespace {

// The flow executors the item kinds share, replaced by recorders for a test.
std::vector<int> s_vecCalls;
// One entry per message call: the scene's m_bMsgContinue as that message saw it. This shows which
// messages of a list open fresh.
std::vector<int> s_vecMsgContinue;

// Returning 1 is what stops the list: the first test expects the commands after a clear not to
// run, and the list to return 1.
int StubStageClear(cChara*, cFlowCmdInst&)
{
    s_vecCalls.push_back(CMD_STAGE_CLEAR);
    return 1;
}

int StubMessage(cChara*, cFlowCmdInst&)
{
    s_vecCalls.push_back(CMD_MESSAGE);
    s_vecMsgContinue.push_back(g_pPlayScene->m_bMsgContinue);
    return 0;
}

int StubSound(cChara*, cFlowCmdInst&)
{
    s_vecCalls.push_back(CMD_PLAY_SOUND);
    return 0;
}

// Parameters are zero-filled or cut to the count the kind table gives, so a test passes only the
// leading ones. nKind indexes ItemCmdKindTable directly, so it must be a valid kind here. Tests
// that need a bad kind overwrite m_nKind afterwards.
cEdCommand ItemCmd(int nKind, std::vector<int32_t> params = {})
{
    cEdCommand cmd;
    cmd.m_nFamily = FAMILY_ITEM;
    cmd.m_nKind = static_cast<int8_t>(nKind);
    cmd.m_vecParam = std::move(params);
    cmd.m_vecParam.resize(static_cast<size_t>(ItemCmdKindTable[static_cast<size_t>(nKind)].m_nIntParams), 0);
    return cmd;
}

// "The taker's HP = n".
cEdCommand SetHp(int n)
{
    // Eighteen ints, the length given to every status command in this file. Slot 4 picks HP and
    // slot 7 holds the value.
    std::vector<int32_t> p(18, 0);
    p[4] = CSTATUS_HP;
    p[7] = n;
    return ItemCmd(ICMD_STATUS, p);
}

// "Common variable 0 + 1".
cEdCommand CountUp()
{
    // Each run adds 1 to g_PlayRecord.m_vecVar[0], which the depth test reads as a counter.
    std::vector<int32_t> p(18, 0);
    p[0] = 1;
    p[5] = CALC_ADD;
    p[7] = 1;
    return ItemCmd(ICMD_STATUS, p);
}

class ItemCommandsTest : public PlayFixture {
protected:
    void SetUp() override
    {
        PlayFixture::SetUp();
        // The table is copied before stubbing, so neither these stubs nor one a test installs
        // itself (CMD_ARRANGE) outlives the test.
        m_Saved = g_CmdExecTable;
        g_CmdExecTable[CMD_STAGE_CLEAR].pfnExec = StubStageClear;
        g_CmdExecTable[CMD_MESSAGE].pfnExec = StubMessage;
        g_CmdExecTable[CMD_PLAY_SOUND].pfnExec = StubSound;
        s_vecCalls.clear();
        s_vecMsgContinue.clear();
        g_PlayRecord = cPlayRecord();
        // Ten common variables, enough for CountUp's variable 0.
        g_PlayRecord.m_vecVar.assign(10, 0);
        // The hero is the front of g_Players, which Hero() returns. Its HP of 50 is above zero, so
        // lists end with 0 unless a case lowers it.
        cPlayerChara& hero = g_Players.emplace_back();
        hero.m_Def.m_nMaxHp = 100;
        hero.m_nHp = 50;
        hero.m_vecVar.assign(CHARA_VARS, 0);
        hero.m_vecTarget.assign(TARGET_SLOTS, nullptr);
    }
    void TearDown() override
    {
        g_CmdExecTable = m_Saved;
        // Drops the palette items the depth test adds.
        g_CommonPalette.m_vecItem.clear();
        PlayFixture::TearDown();
    }
    cPlayerChara& Hero() { return g_Players.front(); }

    std::array<cCmdExec, CMD_KIND_COUNT> m_Saved;
};

TEST_F(ItemCommandsTest, TheListStopsAtAClearOrWhenThePlayerHasNoHpLeft)
{
    // A clear in the middle: 1, and what follows does not run.
    std::vector<cEdCommand> clear = {ItemCmd(ICMD_PLAY_SOUND), ItemCmd(ICMD_STAGE_CLEAR), ItemCmd(ICMD_PLAY_SOUND)};
    // Sound, clear, sound returns 1, and the second sound is never recorded.
    EXPECT_EQ(ExecItemCommands(Hero(), clear), 1);
    EXPECT_EQ(s_vecCalls, (std::vector<int>{CMD_PLAY_SOUND, CMD_STAGE_CLEAR}));

    // HP brought to 0 first: 2 at once, even with a clear after it.
    s_vecCalls.clear();
    // HP is checked after each command: SetHp(0) ends the list with 2 before the clear is reached,
    // so nothing is recorded.
    std::vector<cEdCommand> dying = {SetHp(0), ItemCmd(ICMD_STAGE_CLEAR)};
    EXPECT_EQ(ExecItemCommands(Hero(), dying), 2);
    EXPECT_TRUE(s_vecCalls.empty());

    // A list that runs out: 0 with HP left, 2 without.
    Hero().m_nHp = 50;
    std::vector<cEdCommand> plain = {ItemCmd(ICMD_PLAY_SOUND)};
    EXPECT_EQ(ExecItemCommands(Hero(), plain), 0);
    // Running out of commands gives 2 when HP was already 0 before the list started.
    Hero().m_nHp = 0;
    EXPECT_EQ(ExecItemCommands(Hero(), plain), 2);
}

TEST_F(ItemCommandsTest, OnlyTheFirstMessageOfAListOpensWithItsSound)
{
    // The flag is set to 1 beforehand, yet the first message sees 0 and the second sees 1, even
    // with a sound between them. The second run sees 0 again, so the flag is reset on each call.
    m_pScene->m_bMsgContinue = 1;
    std::vector<cEdCommand> list = {ItemCmd(ICMD_MESSAGE), ItemCmd(ICMD_PLAY_SOUND), ItemCmd(ICMD_MESSAGE)};
    EXPECT_EQ(ExecItemCommands(Hero(), list), 0);
    EXPECT_EQ(s_vecMsgContinue, (std::vector<int>{0, 1}));
    ExecItemCommands(Hero(), list);
    EXPECT_EQ(s_vecMsgContinue, (std::vector<int>{0, 1, 0, 1}));
}

TEST_F(ItemCommandsTest, KindsOutsideTheTableAndLoopsDoNothing)
{
    std::vector<cEdCommand> list = {ItemCmd(ICMD_NONE), ItemCmd(ICMD_LOOP), ItemCmd(ICMD_PLAY_SOUND)};
    cEdCommand bad = ItemCmd(ICMD_NONE);
    // Kind 60 and kind -3 are outside the table. Together with ICMD_NONE and ICMD_LOOP they call
    // nothing and leave the result at 0.
    bad.m_nKind = 60;
    list.push_back(bad);
    bad.m_nKind = -3;
    list.push_back(bad);
    EXPECT_EQ(ExecItemCommands(Hero(), list), 0);
    EXPECT_EQ(s_vecCalls, (std::vector<int>{CMD_PLAY_SOUND}));
}

TEST_F(ItemCommandsTest, StoredArrangeEntriesGoWithTheNextOtherCommand)
{
    // The entry is still there after a list made only of ICMD_ARRANGE, stubbed so nothing real
    // runs. A list with any other command empties it.
    Hero().m_listPendingArrange.push_back(cArrangeEntry(5, 0));
    std::vector<cEdCommand> arrangeOnly = {ItemCmd(ICMD_ARRANGE)};
    g_CmdExecTable[CMD_ARRANGE].pfnExec = StubSound;
    ExecItemCommands(Hero(), arrangeOnly);
    EXPECT_EQ(Hero().m_listPendingArrange.size(), 1u);
    std::vector<cEdCommand> other = {ItemCmd(ICMD_PLAY_SOUND)};
    ExecItemCommands(Hero(), other);
    EXPECT_TRUE(Hero().m_listPendingArrange.empty());
}

TEST_F(ItemCommandsTest, AnItemThatTakesItselfStopsAtTheDepthLimit)
{
    // Palette item 1 counts up and then takes item 1 again through get-item {0, 1}. The counter
    // ends at MAX_ITEM_LIST_DEPTH - 1, so the nesting stops there and the list still returns 0.
    g_CommonPalette.m_vecItem.resize(2);
    g_CommonPalette.m_vecItem[1].m_vecCommand = {CountUp(), ItemCmd(ICMD_GET_ITEM, {0, 1})};
    std::vector<cEdCommand> list = {ItemCmd(ICMD_GET_ITEM, {0, 1})};
    EXPECT_EQ(ExecItemCommands(Hero(), list), 0);
    EXPECT_EQ(g_PlayRecord.m_vecVar[0], MAX_ITEM_LIST_DEPTH - 1);

    // Another palette value takes nothing.
    g_PlayRecord.m_vecVar[0] = 0;
    // A first parameter of 2 instead of 0 takes nothing, so the counter stays at 0.
    std::vector<cEdCommand> other = {ItemCmd(ICMD_GET_ITEM, {2, 1})};
    ExecItemCommands(Hero(), other);
    EXPECT_EQ(g_PlayRecord.m_vecVar[0], 0);
}

TEST_F(ItemCommandsTest, FlowChangesOfTheHerosOwnFlowsWaitForThem)
{
    cEdCommand add = ItemCmd(ICMD_CHANGE_FLOW, {0, 0});
    add.m_vecFlow.resize(1);
    add.m_vecFlow[0].m_nTrigger = 0;
    cPlayerChara& hero = Hero();
    // While the scene's current character is the hero, the change is queued in m_vecQueuedCmd
    // instead of touching m_Def.m_vecFlow. RunQueuedFlowChanges then applies it and builds the
    // runner.
    m_pScene->m_pCurChara = &hero;
    std::vector<cEdCommand> list = {add};
    ExecItemCommands(hero, list);
    EXPECT_TRUE(hero.m_Def.m_vecFlow.empty());
    ASSERT_EQ(hero.m_vecQueuedCmd.size(), 1u);
    m_pScene->m_pCurChara = nullptr;
    hero.RunQueuedFlowChanges();
    EXPECT_TRUE(hero.m_vecQueuedCmd.empty());
    EXPECT_EQ(hero.m_Def.m_vecFlow.size(), 1u);
    EXPECT_EQ(hero.m_vecRunner.size(), 1u);

    // Outside the hero's flows the change is made at once.
    ExecItemCommands(hero, list);
    EXPECT_EQ(hero.m_Def.m_vecFlow.size(), 2u);
}

// A flow change names a flow group: changing or deleting group A removes
// the flows of that group, whatever their flow IDs, and keeps a flow of no
// group even when its flow ID is 1.
TEST_F(ItemCommandsTest, FlowChangesRemoveTheFlowsOfTheirGroup)
{
    enum { GROUP_ALL = 0, GROUP_A = 1, GROUP_B = 2 };
    enum { OP_CHANGE = 1, OP_DELETE = 2 };
    struct Case {
        int nOp, nGroup;
        std::vector<std::string> vecWant;
    } cases[] = {
        {OP_CHANGE, GROUP_A, {"new", "id 1"}},
        {OP_DELETE, GROUP_A, {"id 1"}},
        {OP_CHANGE, GROUP_ALL, {"new"}},
        {OP_CHANGE, GROUP_B, {"a", "a'", "id 1", "new"}},
        {OP_DELETE, GROUP_B, {"a", "a'", "id 1"}},
    };
    for (const Case& c : cases) {
        cPlayerChara& hero = Hero();
        // Flows a and a' are in group A. Flow "id 1" has no group but has m_nId 1. LoadFlows
        // builds one runner per flow.
        hero.m_Def.m_vecFlow.assign(3, cEdFlow{});
        hero.m_Def.m_vecFlow[0].m_strName = "a";
        hero.m_Def.m_vecFlow[0].m_nGroup = GROUP_A;
        hero.m_Def.m_vecFlow[1].m_strName = "a'";
        hero.m_Def.m_vecFlow[1].m_nGroup = GROUP_A;
        hero.m_Def.m_vecFlow[2].m_strName = "id 1";
        hero.m_Def.m_vecFlow[2].m_nId = 1;
        hero.LoadFlows(hero.m_Def.m_vecFlow, 0, 0);
        cEdCommand change = ItemCmd(ICMD_CHANGE_FLOW, {c.nOp, c.nGroup});
        change.m_vecFlow.resize(1);
        change.m_vecFlow[0].m_strName = "new";
        std::vector<cEdCommand> list = {change};
        ExecItemCommands(hero, list);
        std::vector<std::string> vecNames, vecRun;
        for (const cEdFlow& f : hero.m_Def.m_vecFlow) vecNames.push_back(f.m_strName);
        // Runners must follow the flows name for name, and a runner with no flow shows as an empty
        // string.
        for (const cFlowRunner& r : hero.m_vecRunner) vecRun.push_back(r.pFlow ? r.pFlow->m_strName : "");
        EXPECT_EQ(vecNames, c.vecWant) << "op " << c.nOp << " group " << c.nGroup;
        EXPECT_EQ(vecRun, c.vecWant) << "op " << c.nOp << " group " << c.nGroup;
    }
}

}  // namespace

/*
 * Tests how a character's flows are prepared before they run. ExpandLoops unrolls loop commands in
 * a command list in place; when the result would pass MAX_EXPANDED_COMMANDS it cuts the list and
 * writes a line to the report log. LoadFlows turns each cEdFlow into a runner whose instances
 * carry step durations, speeds and animation lead-ins. SwitchFlowSet and later LoadFlows calls
 * remove and insert flows, and the runners are kept pointing at the flow with their own index.
 */
#include "actors/chara.h"

#include "core/report_log.h"
#include "data/anime_timeline.h"
#include "data/database.h"
#include "play_fixture.h"
#include "support/test_env.h"

#include <string>
#include <vector>

namespace {

// Commands are told apart only by their text, which Names joins into one string for comparison;
// the kind defaults to a wait.
cEdCommand Named(const std::string& strName, int8_t nKind = CMD_WAIT)
{
    cEdCommand cmd;
    cmd.m_nKind = nKind;
    cmd.m_strText = strName;
    return cmd;
}

// The first parameter is the repeat count and the second is the number of following commands
// covered; the text L makes any loop left in the list show up in Names.
cEdCommand Loop(int nRepeat, int nCovered, uint8_t nFamily = FAMILY_FLOW)
{
    cEdCommand cmd = Named("L", nFamily == FAMILY_FLOW ? static_cast<int8_t>(CMD_LOOP) : static_cast<int8_t>(ICMD_LOOP));
    cmd.m_nFamily = nFamily;
    cmd.m_vecParam = {nRepeat, nCovered};
    return cmd;
}

std::string Names(const std::vector<cEdCommand>& cmds)
{
    std::string s;
    for (const cEdCommand& c : cmds) s += c.m_strText;
    return s;
}

TEST(LoopExpansion, LoopsRepeatTheBlockTheyCover)
{
    struct Case {
        const char* name;
        std::vector<cEdCommand> cmds;
        std::string expected;
    };
    // Loop(3, 2) before A B C repeats A B three times, then C follows once. A cover past the end
    // takes only the commands that follow, so Loop(2, 9) before B gives B B. A count or cover of
    // zero or below, a loop in last place, or one with no parameters is dropped, and its block
    // runs once. When nested, the outer loop covers A, the inner loop and B.
    const std::vector<Case> cases = {
        {"three times two", {Loop(3, 2), Named("A"), Named("B"), Named("C")}, "ABABABC"},
        {"once", {Loop(1, 2), Named("A"), Named("B"), Named("C")}, "ABC"},
        {"more covered than follow", {Loop(5, 2), Named("A"), Named("B")}, "ABABABABAB"},
        {"covering beyond the end", {Named("A"), Loop(2, 9), Named("B")}, "ABB"},
        {"zero times", {Loop(0, 1), Named("A")}, "A"},
        {"negative count", {Loop(-4, 1), Named("A"), Named("B")}, "AB"},
        {"negative cover", {Loop(3, -1), Named("A")}, "A"},
        {"last command", {Named("A"), Loop(3, 1)}, "A"},
        {"nested, outside in", {Loop(2, 3), Named("A"), Loop(2, 1), Named("B"), Named("C")}, "ABBABBC"},
        {"item loops", {Loop(2, 1, FAMILY_ITEM), Named("A")}, "AA"},
        {"parameters missing", {[] {
                                   cEdCommand c = Loop(0, 0);
                                   c.m_vecParam.clear();
                                   return c;
                               }(),
                               Named("A")},
         "A"},
    };
    for (const Case& c : cases) {
        std::vector<cEdCommand> cmds = c.cmds;
        // ExpandLoops rewrites the list in place, and no loop command is left in any expected
        // result.
        ExpandLoops(cmds);
        EXPECT_EQ(Names(cmds), c.expected) << c.name;
    }
}

// Loops repeat their blocks in full however long the list grows; only a
// list beyond the memory guard is cut, which the report log tells.
TEST(LoopExpansion, LargeLoopsExpandWhole)
{
    const std::vector<cEdCommand> twenty(20, Named("A"));
    std::vector<cEdCommand> wide = {Loop(600, 20)};
    wide.insert(wide.end(), twenty.begin(), twenty.end());
    // 600 repeats of 20 commands make 12000. In the nested case the outer loop covers the inner
    // loop and its two commands; these expand to 99 * 2 = 198, and 99 repeats of that give 19602.
    const struct {
        const char* name;
        std::vector<cEdCommand> cmds;
        size_t nSize;
        std::string strFirst;
    } cases[] = {
        {"600 times 20", wide, 12000, "AAAA"},
        {"99 times (99 times 2)", {Loop(99, 3), Loop(99, 2), Named("A"), Named("B")}, 19602, "ABAB"},
    };
    for (const auto& c : cases) {
        // Each case gets a fresh temporary directory and report log, so the empty log read back
        // shows that this case was not cut.
        testenv::cTempDir dir;
        ASSERT_EQ(CreateReportLog("log.txt"), 1);
        std::vector<cEdCommand> cmds = c.cmds;
        ExpandLoops(cmds);
        EXPECT_EQ(cmds.size(), c.nSize) << c.name;
        EXPECT_EQ(Names(cmds).substr(0, 4), c.strFirst) << c.name;
        EXPECT_EQ(Names(cmds).find('L'), std::string::npos) << c.name;
        EXPECT_EQ(dir.ReadFile("log.txt"), "") << c.name;
    }
}

TEST(LoopExpansion, OnlyAListBeyondTheMemoryGuardIsCut)
{
    testenv::cTempDir dir;
    ASSERT_EQ(CreateReportLog("log.txt"), 1);
    // Two billion repeats of a two-command block cannot fit under the guard, so this expansion is
    // cut.
    std::vector<cEdCommand> cmds = {Loop(2000000000, 2), Named("A"), Named("B")};
    ExpandLoops(cmds);
    // The three commands with the loop leave room for this many blocks of 2.
    const int64_t nKept = (MAX_EXPANDED_COMMANDS - 3) / 2 + 1;
    EXPECT_GE(MAX_EXPANDED_COMMANDS, 1000000);
    // The list is an exact multiple of the block and ends with B, so the cut keeps whole blocks
    // only.
    EXPECT_EQ(static_cast<int64_t>(cmds.size()), 2 * nKept);
    EXPECT_EQ(cmds.back().m_strText, "B");
    // The log line names both the requested count and the kept count, and it ends in CR LF.
    EXPECT_EQ(dir.ReadFile("log.txt"), "loop of 2000000000 repeats cut to " + std::to_string(nKept) + "\r\n");
}

class FlowLoadTest : public PlayFixture {};

TEST_F(FlowLoadTest, InstancesTakeTheirStepsSpeedsAndPreparation)
{
    g_Stage.SetJudgeLevel(2);
    cEdFlow flow;
    flow.m_vecCommand = {Named("A"), Named("M", CMD_MOVE_LINE), Named("J", CMD_JUMP)};
    flow.m_vecCommand[0].m_nTime = 3;
    flow.m_vecCommand[0].m_nTimeFactor = 2;
    cEdCommand& move = flow.m_vecCommand[1];
    cEdMove::Create(move.m_pMove);
    move.m_pMove->m_nSpeed = 30;
    move.m_pMove->m_nSpeedStep = 10;
    move.m_pMove->m_nTimeMode = 2;
    move.m_pMove->m_nDistance = 4;
    move.m_pMove->m_nDirection = 5;
    // The jump's third parameter, 4, is the value that the expectations below pass to
    // JumpSpeedForHbl and JumpTimeTenths.
    flow.m_vecCommand[2].m_vecParam = {0, 0, 4};
    cChara ch;
    ch.m_sCloneNo = 1;
    ch.m_nControl = 1;
    ch.m_Def.m_vecFlow = {flow};
    ch.LoadFlows(ch.m_Def.m_vecFlow, 0, 0);
    const cFlowRunner& r = ch.m_vecRunner[0];
    EXPECT_EQ(r.vecInst[0].nDuration, (2 + 3) * 2 * 6);
    // Speed 4 tenths per frame over two steps: 2 pixels a step; 64 pixels take 32 steps.
    EXPECT_DOUBLE_EQ(r.vecInst[1].dSpeed, 2);
    EXPECT_EQ(r.vecInst[1].nDuration, 32);
    EXPECT_EQ(r.vecInst[1].cDir, 5);
    EXPECT_DOUBLE_EQ(r.vecInst[2].dSpeed, ch.JumpSpeedForHbl(4));
    // LoadFlows writes the jump's time back into the definition's command, so loading changes
    // m_Def itself.
    EXPECT_EQ(ch.m_Def.m_vecFlow[0].m_vecCommand[2].m_nTime, ch.JumpTimeTenths(4));
    EXPECT_EQ(r.vecInst[2].nDuration, ch.JumpTimeTenths(4) * 2 * 6);
}

TEST_F(FlowLoadTest, MoveTimingWithoutDurationOrSpeedKeepsItsValue)
{
    cEdCommand cmd;
    cEdMove::Create(cmd.m_pMove);
    cmd.m_pMove->m_nDistance = 2;
    // With distance 2, mode 1 turns a duration of 8 into speed 4 and keeps speed 3 when the
    // duration is 0. Mode 2 turns speed 4 into duration 8 and keeps duration 5 for speed 0. For
    // speed -4 it gives 8, or -8 when m_nRule695 is set. Mode 0 changes nothing.
    const struct {
        int nMode, nDuration;
        double dSpeed;
        int nDurationAfter;
        double dSpeedAfter;
        int bSigned;
    } cases[] = {
        {1, 8, 0, 8, 4, 0}, {1, 0, 3, 0, 3, 0}, {2, 5, 4, 8, 4, 0}, {2, 5, 0, 5, 0, 0},
        {2, 5, -4, 8, -4, 0}, {2, 5, -4, -8, -4, 1}, {0, 5, 3, 5, 3, 0},
    };
    for (const auto& c : cases) {
        cmd.m_pMove->m_nTimeMode = static_cast<uint8_t>(c.nMode);
        g_System.m_nRule695 = c.bSigned;
        cFlowCmdInst inst;
        inst.nDuration = c.nDuration;
        inst.dSpeed = c.dSpeed;
        CalcMoveTiming(inst, cmd, 0);
        EXPECT_EQ(inst.nDuration, c.nDurationAfter) << c.nMode << " " << c.nDuration << " " << c.dSpeed;
        EXPECT_DOUBLE_EQ(inst.dSpeed, c.dSpeedAfter) << c.nMode << " " << c.nDuration << " " << c.dSpeed;
    }
}

TEST_F(FlowLoadTest, AddedFlowsSwitchedSetsAndRelinking)
{
    cChara ch;
    // Group 2 holds the last two flows; the first, of no group, has flow ID 2.
    ch.m_Def.m_vecFlow.resize(3);
    ch.m_Def.m_vecFlow[0].m_nId = 2;
    ch.m_Def.m_vecFlow[1].m_nId = 3;
    ch.m_Def.m_vecFlow[1].m_nGroup = 2;
    ch.m_Def.m_vecFlow[2].m_nId = 4;
    ch.m_Def.m_vecFlow[2].m_nGroup = 2;
    ch.LoadFlows(ch.m_Def.m_vecFlow, 0, 0);
    std::vector<cEdFlow> added(2);
    added[0].m_nId = 7;
    added[1].m_nId = 8;
    added[1].m_bKeyHold = 1;

    // Switching to set 2 removes the two group-2 flows with their runners, leaving only the ID 2
    // flow. It returns 1, the position the next load inserts at.
    const int nAt = ch.SwitchFlowSet(2);
    EXPECT_EQ(nAt, 1);
    ASSERT_EQ(ch.m_vecRunner.size(), 1u);
    // Inserted at position 1, the two added flows land after the ID 2 flow and the call returns 2.
    // The second load, at -1 made unsigned, appends them at the end.
    EXPECT_EQ(ch.LoadFlows(added, 1, static_cast<unsigned>(nAt)), 2);
    ch.LoadFlows(added, 1, static_cast<unsigned>(-1));
    ASSERT_EQ(ch.m_vecRunner.size(), 5u);
    const int aIds[] = {2, 7, 8, 7, 8};
    for (size_t i = 0; i < 5; ++i) {
        // After both insertions, each runner points at the flow with its own index, so the runners
        // were relinked after the flow vector changed.
        EXPECT_EQ(ch.m_vecRunner[i].pFlow, &ch.m_Def.m_vecFlow[i]);
        EXPECT_EQ(ch.m_vecRunner[i].pFlow->m_nId, aIds[i]);
        EXPECT_EQ(ch.m_vecRunner[i].nIndex, static_cast<int>(i));
    }
    // Keys held while flows are added fire them only after a release (edge mode).
    EXPECT_EQ(ch.m_vecRunner[1].bKeyLatched, 1);
    EXPECT_EQ(ch.m_vecRunner[2].bKeyLatched, 0);
    // Group 9 matches no flow and gives -1; set 0 removes every flow and runner and returns 0.
    EXPECT_EQ(ch.SwitchFlowSet(9), -1);
    EXPECT_EQ(ch.SwitchFlowSet(0), 0);
    EXPECT_TRUE(ch.m_vecRunner.empty());
    EXPECT_TRUE(ch.m_Def.m_vecFlow.empty());
}

TEST_F(FlowLoadTest, AnimationLeadInsReachTheirHeldStepWhenTheCommandStarts)
{
    g_Database.m_vecAnime.assign(2, cEdAnime{});
    cEdAnime& anime = g_Database.m_vecAnime[1];
    anime.m_vecFrame.resize(3);
    anime.m_vecFrame[0].m_nDuration = 1;
    anime.m_vecFrame[1].m_nDuration = 2;
    anime.m_vecFrame[2].m_nDuration = 4;
    anime.m_vecFrame[2].m_bUninterruptible = 1;
    BuildAnimeTimelines(g_AnimeTimelines);

    cEdFlow flow;
    flow.m_vecCommand = {Named("A"), Named("B"), Named("C")};
    flow.m_vecCommand[0].m_nTime = 5;
    flow.m_vecCommand[1].m_nAnime = 1;
    flow.m_vecCommand[1].m_nTime = 2;
    flow.m_vecCommand[2].m_nAnime = 1;
    cChara ch;
    ch.m_Def.m_vecFlow = {flow};
    ch.LoadFlows(ch.m_Def.m_vecFlow, 0, 0);
    const cFlowRunner& r = ch.m_vecRunner[0];
    // A runs 5 tenths, which is 30 steps, and B runs 12. Each lead-in starts 18 steps before its
    // command: 30 - 18 = 12 for B and 42 - 18 = 24 for C.
    ASSERT_EQ(r.vecLeadIn.size(), 2u);
    // 18 frames lead in; B starts at step 30, C at step 42.
    EXPECT_EQ(r.vecLeadIn[0].nStart, 12);
    EXPECT_EQ(r.vecLeadIn[0].nSkip, 0);
    EXPECT_EQ(r.vecLeadIn[0].nLeadIn, 18);
    EXPECT_EQ(r.vecLeadIn[0].nHold, 12);
    EXPECT_EQ(r.vecLeadIn[1].nStart, 24);

    // A command too early for its lead-in skips the frames it cannot show.
    flow.m_vecCommand[0].m_nTime = 2;
    ch.m_Def.m_vecFlow = {flow};
    ch.LoadFlows(ch.m_Def.m_vecFlow, 0, 0);
    // With A at 2 tenths, B starts at step 12, which is 6 short of the 18-step lead-in. The start
    // is clamped to 0, 6 steps are skipped and 12 remain.
    EXPECT_EQ(ch.m_vecRunner[0].vecLeadIn[0].nStart, 0);
    EXPECT_EQ(ch.m_vecRunner[0].vecLeadIn[0].nSkip, 6);
    EXPECT_EQ(ch.m_vecRunner[0].vecLeadIn[0].nLeadIn, 12);

    // Started at its frame, the animation's held step is extended by the hold.
    ch.m_nHp = 1;
    m_pScene->m_pCurChara = &ch;
    ch.m_vecRunner[0].Start();
    ch.StartLeadIns();
    ASSERT_EQ(ch.m_listAttached.size(), 1u);
    const cAttachedEffect& e = ch.m_listAttached.front();
    EXPECT_EQ(e.bPriority, 1);
    EXPECT_EQ(e.nAge, 12);
    EXPECT_EQ(e.nReserve, 12);
    // The six frames it missed are the whole first step: it begins on the second.
    EXPECT_EQ(e.seq.m_nStepIndex, 1);
    EXPECT_EQ(e.seq.m_nCount, 0);
    // The held third frame's 4 tenths, 24 steps, come out lengthened by 11 once the lead-in has
    // started.
    EXPECT_EQ(e.seq.m_vecPattern[0][2].nFrames, 24 + 11);
    ch.RemoveFlowAnimes(ch.m_vecRunner[0].nKey);
    EXPECT_TRUE(ch.m_listAttached.empty());
    // The animation tables this test filled are cleared so later tests start without them.
    g_Database.m_vecAnime.clear();
    g_AnimeTimelines.clear();
}

}  // namespace

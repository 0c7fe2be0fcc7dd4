#include "actors/chara.h"
#include "actors/cmd_exec.h"
#include "actors/item_commands.h"
#include "data/palette.h"

#include "play_fixture.h"

#include <array>
#include <string>
#include <vector>

namespace {

// What the fake executor saw in the current logic step: the letters of the
// commands it ran, in order.
std::string g_strStep;
// The character a "T" command fires its touch trigger on, and the
// characters the executor was called for.
cChara* g_pOther = nullptr;
std::vector<cChara*> g_vecCalledFor;

int RecordExec(cChara* pChara, cFlowCmdInst& inst)
{
    const std::string& strName = inst.pCmd->m_strText;
    g_strStep += strName;
    g_vecCalledFor.push_back(pChara);
    if (strName == "T") g_pOther->FireTrigger(TRIG_TOUCH_CHARA);
    if (strName == "Q") {
        // A flow change as an item gives it: a flow of one command "N" added.
        cEdCommand change;
        change.m_nFamily = FAMILY_ITEM;
        change.m_nKind = ICMD_CHANGE_FLOW;
        change.m_vecParam = {0, 0};
        cEdFlow& flow = change.m_vecFlow.emplace_back();
        flow.m_vecCommand.emplace_back().m_strText = std::string(1, 'N');
        ExecChangeFlow(*pChara, change, 0);
    }
    cFlowRunner* pRunner = g_pPlayScene->m_pCurRunner;
    if (strName == "D") {
        pRunner->bDeleted = 1;
        pChara->m_bFlowDelete = 1;
        pRunner->bChanged = 1;
    }
    return 0;
}

// The real commands a letter stands for: R is フローの操作 "開始"
// "このフロー", P its "一時停止" "このフロー", 1 and 2 its "開始" of the
// flows of ID 1 and 2; s and z are its "開始" of the flows of ID 7 and 5 of
// target 1, x and y its "削除" of the flows of ID 7 and 5 of target 1; V is
// ステータスの操作2 "消滅" of the character itself; i is アイテムの取得 of
// item 1 of the common palette. Every other letter is a command of the fake
// kind.
struct RealCmd {
    const char* szName;
    int8_t nKind;
    std::vector<int32_t> vecParam;
};
const RealCmd c_aRealCmds[] = {
    {"R", CMD_FLOW_CONTROL, {0, 0, 0, 0}},
    {"P", CMD_FLOW_CONTROL, {2, 0, 0, 0}},
    {"1", CMD_FLOW_CONTROL, {0, 2, 1, 0}},
    {"2", CMD_FLOW_CONTROL, {0, 2, 2, 0}},
    {"V", CMD_STATUS2, {0, 0, 0}},
    {"s", CMD_FLOW_CONTROL, {0, 2, 7, 1}},
    {"z", CMD_FLOW_CONTROL, {0, 2, 5, 1}},
    {"x", CMD_FLOW_CONTROL, {4, 2, 7, 1}},
    {"y", CMD_FLOW_CONTROL, {4, 2, 5, 1}},
    {"i", CMD_GET_ITEM, {0, 1}},
};

std::array<cCmdExec, CMD_KIND_COUNT> g_aSavedExec;

// A real command records its letter, then runs as it would in a game.
int RecordRealExec(cChara* pChara, cFlowCmdInst& inst)
{
    g_strStep += inst.pCmd->m_strText;
    return g_aSavedExec[static_cast<size_t>(inst.pCmd->m_nKind)].pfnExec(pChara, inst);
}

// A command: its letter, its steps and whether the next command starts
// together with it.
struct Cmd {
    const char* szName;
    int nSteps;
    int bTogether;
};

class FlowTest : public PlayFixture {
protected:
    void SetUp() override
    {
        PlayFixture::SetUp();
        g_aSavedExec = g_CmdExecTable;
        g_CmdExecTable[CMD_WAIT].pfnExec = RecordExec;
        for (const RealCmd& r : c_aRealCmds) g_CmdExecTable[static_cast<size_t>(r.nKind)].pfnExec = RecordRealExec;
    }

    void TearDown() override
    {
        g_CmdExecTable = g_aSavedExec;
        PlayFixture::TearDown();
    }

    static cEdFlow MakeFlow(const std::vector<Cmd>& cmds, uint8_t nTrigger = TRIG_NONE)
    {
        cEdFlow flow;
        flow.m_nTrigger = nTrigger;
        for (const Cmd& c : cmds) {
            cEdCommand& cmd = flow.m_vecCommand.emplace_back();
            cmd.m_nKind = CMD_WAIT;
            for (const RealCmd& r : c_aRealCmds) {
                if (std::string(r.szName) != c.szName) continue;
                cmd.m_nKind = r.nKind;
                cmd.m_vecParam = r.vecParam;
            }
            cmd.m_strText = c.szName;
            cmd.m_bTogether = static_cast<uint8_t>(c.bTogether);
        }
        return flow;
    }

    // Loads the flows; each command lasts its given steps.
    void Load(cChara& c, const std::vector<std::vector<Cmd>>& flows)
    {
        c.m_Def.m_vecFlow.clear();
        for (const auto& cmds : flows) c.m_Def.m_vecFlow.push_back(MakeFlow(cmds));
        c.LoadFlows(c.m_Def.m_vecFlow, 0, 0);
        for (size_t f = 0; f < flows.size(); ++f) {
            for (size_t i = 0; i < flows[f].size(); ++i) c.m_vecRunner[f].vecInst[i].nDuration = flows[f][i].nSteps;
        }
    }

    // A case's character, alive: a new hero (element 0 of g_Players, alone
    // there) or the other character given, under computer control.
    static cChara& HeroOr(int bHero, cChara& other)
    {
        g_Players.clear();
        cChara& ch = bHero ? g_Players.emplace_back() : other;
        ch.m_nControl = bHero ? 0 : 1;
        ch.m_nHp = 1;
        return ch;
    }

    static void StartRunner(cChara& c, size_t i)
    {
        g_pPlayScene->m_pCurChara = &c;
        c.m_vecRunner[i].Start();
        g_pPlayScene->m_pCurChara = nullptr;
    }

    // The executor calls of each logic step until the flow stops, or until
    // a step ends the character (marked "!"). A flow that paused itself is
    // resumed after its step, as another flow's 再開 would. A running flow
    // never stands at a command that has finished.
    static std::vector<std::string> Trace(cChara& c, int nMaxSteps = 10)
    {
        std::vector<std::string> steps;
        for (int i = 0; i < nMaxSteps && !c.m_vecRunner.empty() && c.m_vecRunner[0].bRunning; ++i) {
            g_strStep.clear();
            const int bEnded = c.StepFlows(0);
            steps.push_back(g_strStep + (bEnded ? "!" : ""));
            if (bEnded || c.m_vecRunner.empty()) break;
            cFlowRunner& r = c.m_vecRunner[0];
            r.Resume();
            if (r.bRunning) {
                EXPECT_EQ(r.vecInst[static_cast<size_t>(r.nCmdIndex)].bDone, 0) << "after step " << i + 1;
            }
        }
        return steps;
    }
};

TEST_F(FlowTest, CommandsStepOnePerLogicStepUnlessTogether)
{
    struct Case {
        const char* name;
        std::vector<Cmd> cmds;
        std::vector<std::string> trace;
    };
    const std::vector<Case> cases = {
        {"all durations 0", {{"A", 0, 0}, {"B", 0, 0}, {"C", 0, 0}}, {"A", "B", "C"}},
        {"together starts the next in the same step", {{"A", 0, 1}, {"B", 0, 0}}, {"AB"}},
        {"the last command cuts a longer one run together", {{"A", 10, 1}, {"B", 2, 0}}, {"AB", "AB"}},
        {"durations", {{"A", 3, 0}, {"B", 1, 0}}, {"A", "A", "A", "B"}},
        {"a chain run together", {{"A", 2, 1}, {"B", 1, 1}, {"C", 3, 0}}, {"ABC", "AC", "C"}},
        {"a last command run together runs until it finishes", {{"A", 1, 0}, {"B", 3, 1}}, {"A", "B", "B", "B"}},
        {"a single command run together", {{"A", 2, 1}}, {"A", "A"}},
        {"a pause ends the step", {{"P", 2, 1}, {"B", 1, 0}}, {"P", "P", "B"}},
        {"a resumed flow goes on after its pause", {{"A", 0, 0}, {"P", 0, 0}, {"B", 0, 0}}, {"A", "P", "B"}},
    };
    for (const Case& c : cases) {
        cChara ch;
        ch.m_nHp = 1;
        Load(ch, {c.cmds});
        StartRunner(ch, 0);
        EXPECT_EQ(Trace(ch), c.trace) << c.name;
        EXPECT_EQ(ch.m_vecRunner[0].bRunning, 0) << c.name;
        EXPECT_LE(ch.m_vecRunner[0].nCmdIndex, static_cast<int>(c.cmds.size()) - 1) << c.name;
    }
}

TEST_F(FlowTest, AFlowDeletingItselfGoesAfterTheFlowStep)
{
    cChara ch;
    ch.m_nHp = 1;
    Load(ch, {{{"D", 0, 0}, {"E", 0, 0}}, {{"F", 1, 0}}});
    StartRunner(ch, 0);
    StartRunner(ch, 1);
    g_strStep.clear();
    ch.StepFlows(0);
    EXPECT_EQ(g_strStep, "DF") << "the deleted flow's step and the later flows still run";
    ASSERT_EQ(ch.m_vecRunner.size(), 1u);
    ASSERT_EQ(ch.m_Def.m_vecFlow.size(), 1u);
    EXPECT_EQ(ch.m_vecRunner[0].pFlow, &ch.m_Def.m_vecFlow[0]);
    EXPECT_EQ(ch.m_vecRunner[0].vecInst[0].pCmd->m_strText, "F");
    EXPECT_EQ(ch.m_vecRunner[0].nIndex, 0);
}

TEST_F(FlowTest, TriggersFiredByACommandLeaveTheStepItsOwnCharacter)
{
    cChara other;
    other.m_Def.m_vecFlow = {MakeFlow({{"O", 0, 0}}, TRIG_TOUCH_CHARA)};
    other.LoadFlows(other.m_Def.m_vecFlow, 0, 0);
    g_pOther = &other;
    cChara ch;
    ch.m_nHp = 1;
    Load(ch, {{{"T", 0, 1}, {"B", 0, 0}}});
    StartRunner(ch, 0);
    g_vecCalledFor.clear();
    EXPECT_EQ(Trace(ch), std::vector<std::string>{"TB"});
    EXPECT_EQ(g_vecCalledFor, (std::vector<cChara*>{&ch, &ch}));
    EXPECT_EQ(other.m_vecRunner[0].bRunning, 1);
}

TEST_F(FlowTest, EmptyFlowsStopAtTheirNextStep)
{
    cChara ch;
    Load(ch, {{}});
    StartRunner(ch, 0);
    EXPECT_EQ(ch.m_vecRunner[0].bRunning, 1);
    ch.StepFlows(0);
    EXPECT_EQ(ch.m_vecRunner[0].bRunning, 0);
}

TEST_F(FlowTest, DyingCharactersRunOnlyTheirDeathFlows)
{
    cChara ch;
    ch.m_nHp = 1;
    ch.m_Def.m_vecFlow = {MakeFlow({{"A", 0, 0}}), MakeFlow({{"B", 0, 0}}, TRIG_DIED), MakeFlow({{"C", 0, 0}})};
    ch.LoadFlows(ch.m_Def.m_vecFlow, 0, 0);
    for (size_t i = 0; i < 3; ++i) StartRunner(ch, i);
    g_strStep.clear();
    EXPECT_EQ(ch.StepFlows(1), 0);
    EXPECT_EQ(g_strStep, "B");
    // A character whose HP ran out stops its pass after the flow that did it.
    for (size_t i = 0; i < 3; ++i) StartRunner(ch, i);
    ch.m_nHp = 0;
    g_strStep.clear();
    EXPECT_EQ(ch.StepFlows(0), 1);
    EXPECT_EQ(g_strStep, "A");
}

TEST_F(FlowTest, StageStartFlowsRunTheirInstantCommandsAtOnce)
{
    cChara ch;
    cEdFlow flow = MakeFlow({{"A", 0, 1}, {"B", 0, 0}, {"C", 0, 1}}, TRIG_BEFORE_STAGE_START);
    for (cEdCommand& cmd : flow.m_vecCommand) cmd.m_nKind = CMD_STATUS;
    flow.m_vecCommand[1].m_nKind = CMD_WAIT;
    ch.m_Def.m_vecFlow = {flow};
    ch.LoadFlows(ch.m_Def.m_vecFlow, 0, 0);
    g_CmdExecTable[CMD_STATUS].pfnExec = RecordExec;
    g_strStep.clear();
    ch.FireTrigger(TRIG_BEFORE_STAGE_START);
    EXPECT_EQ(g_strStep, "AC");
    EXPECT_EQ(ch.m_vecRunner[0].bRunning, 0);
}

// A stage-start flow started again by one of its own instant commands, or
// by a flow that it started, ends its run of them there: it does not run
// them a second time inside the first run, which would never end.
TEST_F(FlowTest, StageStartFlowsStartedAgainInTheirRunRunTheirCommandsOnce)
{
    struct Case {
        const char* name;
        std::vector<std::vector<Cmd>> flows;
        const char* szRun;
    };
    const std::vector<Case> cases = {
        {"a flow starting itself", {{{"A", 0, 1}, {"R", 0, 1}, {"C", 0, 1}}}, "AR"},
        {"two flows starting each other by ID",
         {{{"A", 0, 1}, {"2", 0, 1}, {"C", 0, 1}}, {{"B", 0, 1}, {"1", 0, 1}, {"D", 0, 1}}},
         "A2B1D"},
    };
    g_CmdExecTable[CMD_STATUS].pfnExec = RecordExec;
    for (const Case& k : cases) {
        cChara ch;
        uint8_t nId = 1;
        for (const std::vector<Cmd>& cmds : k.flows) {
            cEdFlow& flow = ch.m_Def.m_vecFlow.emplace_back(MakeFlow(cmds, TRIG_BEFORE_STAGE_START));
            flow.m_nId = nId++;
            // The letters run as commands that a stage-start flow runs at once.
            for (cEdCommand& cmd : flow.m_vecCommand)
                if (cmd.m_nKind == CMD_WAIT) cmd.m_nKind = CMD_STATUS;
        }
        ch.LoadFlows(ch.m_Def.m_vecFlow, 0, 0);
        g_strStep.clear();
        ch.FireTrigger(TRIG_BEFORE_STAGE_START);
        EXPECT_EQ(g_strStep, k.szRun) << k.name;
        for (const cFlowRunner& r : ch.m_vecRunner) EXPECT_EQ(r.bRunning, 0) << k.name;
    }
}

// A flow that starts itself again ends its step there and begins at its
// first command in the next step, wherever the restart stands: the restart
// is not counted as done and nothing after it runs. A flow restarting itself
// at its end loops.
TEST_F(FlowTest, RestartingItsOwnFlowBeginsAgainAtItsFirstCommand)
{
    struct Case {
        const char* name;
        std::vector<Cmd> cmds;
        std::vector<std::string> trace;
    };
    const std::vector<Case> cases = {
        {"a restart in the middle", {{"a", 0, 0}, {"R", 0, 0}, {"b", 0, 0}}, {"a", "R", "a", "R", "a", "R", "a"}},
        {"a restart as the last command", {{"a", 0, 0}, {"b", 0, 0}, {"R", 0, 0}}, {"a", "b", "R", "a", "b", "R", "a"}},
        {"a restart as the only command", {{"R", 0, 0}}, {"R", "R", "R", "R", "R", "R", "R"}},
        {"a longer first command", {{"a", 2, 0}, {"R", 0, 0}, {"b", 0, 0}}, {"a", "a", "R", "a", "a", "R", "a"}},
        {"a restart run together starts no next command",
         {{"a", 0, 0}, {"R", 0, 1}, {"b", 0, 0}},
         {"a", "R", "a", "R", "a", "R", "a"}},
        {"a command run together with the flow begins again with it",
         {{"a", 3, 1}, {"R", 0, 0}, {"b", 0, 0}},
         {"aR", "aR", "aR", "aR", "aR", "aR", "aR"}},
    };
    for (const Case& c : cases) {
        cChara ch;
        ch.m_nHp = 1;
        Load(ch, {c.cmds});
        StartRunner(ch, 0);
        EXPECT_EQ(Trace(ch, 7), c.trace) << c.name;
        EXPECT_EQ(ch.m_vecRunner[0].bRunning, 1) << c.name;
    }
}

// A character that vanishes or runs out of HP in a flow ends its flow step
// there: later flows, the hero's queued flow changes, the deletion of flows
// and the release of groups are left for later.
TEST_F(FlowTest, AStepThatEndsTheCharacterLeavesTheRestOfTheFlowStep)
{
    struct Case {
        const char* name;
        int bHero;
        std::vector<std::vector<Cmd>> flows;
        std::vector<std::string> trace;
        size_t nFlowsAfter;
        size_t nQueuedAfter;
        int bGroupRunningAfter;
    };
    const std::vector<Case> cases = {
        {"a vanish ends the step before the next flow",
         0, {{{"a", 0, 0}, {"V", 0, 0}, {"b", 0, 0}}, {{"c", 3, 0}}}, {"ac", "V!"}, 2, 0, 0},
        {"a flow deleted in the step stays", 0, {{{"D", 0, 0}}, {{"V", 0, 0}}}, {"DV!"}, 2, 0, 0},
        {"a flow deleted in a step that goes on goes", 0, {{{"D", 0, 0}}, {{"c", 0, 0}}}, {"Dc"}, 1, 0, 0},
        {"a finished group stays running", 0, {{{"g", 0, 0}}, {{"V", 0, 0}}}, {"gV!"}, 2, 0, 1},
        {"a finished group is released when the step goes on", 0, {{{"g", 0, 0}}, {{"c", 0, 0}}}, {"gc"}, 2, 0, 0},
        {"the hero's queued flow change waits", 1, {{{"Q", 0, 1}, {"V", 0, 0}}}, {"QV!"}, 1, 1, 0},
        {"the hero's queued flow change runs when the step goes on", 1, {{{"Q", 0, 0}}}, {"Q"}, 2, 0, 0},
    };
    for (const Case& k : cases) {
        cChara other;
        cChara& ch = HeroOr(k.bHero, other);
        Load(ch, k.flows);
        // A flow "g" belongs to group 3 and runs always.
        for (cEdFlow& flow : ch.m_Def.m_vecFlow) {
            if (flow.m_vecCommand.front().m_strText != "g") continue;
            flow.m_nTrigger = TRIG_ALWAYS;
            flow.m_nGroup = 3;
        }
        for (size_t i = 0; i < k.flows.size(); ++i) StartRunner(ch, i);
        EXPECT_EQ(Trace(ch), k.trace) << k.name;
        EXPECT_EQ(ch.m_Def.m_vecFlow.size(), k.nFlowsAfter) << k.name;
        EXPECT_EQ(ch.m_vecRunner.size(), k.nFlowsAfter) << k.name;
        if (k.bHero) {
            EXPECT_EQ(g_Players.front().m_vecQueuedCmd.size(), k.nQueuedAfter) << k.name;
        }
        EXPECT_EQ(ch.m_vecGroupRunning[3], k.bGroupRunningAfter) << k.name;
        EXPECT_EQ(g_pPlayScene->m_pCurChara, nullptr) << k.name;
        EXPECT_EQ(g_pPlayScene->m_pCurRunner, nullptr) << k.name;
    }
}

// A stage-start flow that another character's flow starts through a target
// slot runs its instant commands as that character's. When they delete
// flows of the stage-start flow's own character (itself among them), or an
// item they give changes the hero's flows, the deleted flows never run
// again and are gone after their owner's next flow step; the run goes on
// unless its own flow was deleted, and the starting flow's step goes on.
TEST_F(FlowTest, FlowsChangedInsideAnotherCharactersStageStartRunGoAtTheirOwnersStep)
{
    struct Case {
        const char* name;
        int bHero;
        // The ID of the owner's first flow, a running always-flow; its
        // second flow, of ID 7, starts the stage.
        uint8_t nFirstId;
        std::vector<Cmd> startCmds;
        const char* szStarterStep;
        const char* szOwnerStep;
        std::vector<uint8_t> vecIdsLeft;
    };
    const std::vector<Case> cases = {
        {"a flow deleting itself", 0, 5, {{"x", 0, 1}, {"k", 0, 1}}, "sxa", "e", {5}},
        {"a flow deleting the one before it", 0, 5, {{"y", 0, 1}, {"k", 0, 1}}, "syka", "", {7}},
        {"a deleted flow is not started again", 0, 5, {{"y", 0, 1}, {"z", 0, 1}}, "syza", "", {7}},
        {"a flow deleting itself and the one before it by their ID", 0, 7, {{"x", 0, 1}, {"k", 0, 1}}, "sxa", "",
         {}},
        {"an item deleting the hero's flows", 1, 5, {{"i", 0, 1}, {"k", 0, 1}}, "sika", "e", {}},
    };
    const std::vector<cEdItem> vecSavedItems = g_CommonPalette.m_vecItem;
    // Item 1 deletes every flow of the hero.
    g_CommonPalette.m_vecItem.resize(2);
    cEdCommand& change = g_CommonPalette.m_vecItem[1].m_vecCommand.emplace_back();
    change.m_nFamily = FAMILY_ITEM;
    change.m_nKind = ICMD_CHANGE_FLOW;
    change.m_vecParam = {2, 0};
    g_CmdExecTable[CMD_STATUS].pfnExec = RecordExec;
    for (const Case& k : cases) {
        cChara other;
        cChara& owner = HeroOr(k.bHero, other);
        Load(owner, {{{"e", 1, 0}}, k.startCmds});
        cEdFlow& always = owner.m_Def.m_vecFlow[0];
        always.m_nTrigger = TRIG_ALWAYS;
        always.m_nId = k.nFirstId;
        cEdFlow& start = owner.m_Def.m_vecFlow[1];
        start.m_nTrigger = TRIG_BEFORE_STAGE_START;
        start.m_nId = 7;
        // The letters run as commands that a stage-start flow runs at once.
        for (cEdCommand& cmd : start.m_vecCommand)
            if (cmd.m_nKind == CMD_WAIT) cmd.m_nKind = CMD_STATUS;
        StartRunner(owner, 0);

        cChara starter;
        starter.m_nHp = 1;
        Load(starter, {{{"s", 0, 1}, {"a", 0, 0}}});
        starter.SetTargetSlot(0, &owner, 1);
        StartRunner(starter, 0);
        g_strStep.clear();
        EXPECT_EQ(starter.StepFlows(0), 0) << k.name;
        EXPECT_EQ(g_strStep, k.szStarterStep) << k.name;

        // The owner's next logic step, in a new frame.
        g_strStep.clear();
        owner.ResetFlowFrameFlags();
        owner.FireTrigger(TRIG_ALWAYS);
        EXPECT_EQ(owner.StepFlows(0), 0) << k.name;
        EXPECT_EQ(g_strStep, k.szOwnerStep) << k.name;
        std::vector<uint8_t> vecIds;
        for (const cEdFlow& flow : owner.m_Def.m_vecFlow) vecIds.push_back(flow.m_nId);
        EXPECT_EQ(vecIds, k.vecIdsLeft) << k.name;
        ASSERT_EQ(owner.m_vecRunner.size(), vecIds.size()) << k.name;
        for (size_t i = 0; i < owner.m_vecRunner.size(); ++i) {
            const cFlowRunner& r = owner.m_vecRunner[i];
            EXPECT_EQ(r.pFlow, &owner.m_Def.m_vecFlow[i]) << k.name;
            EXPECT_EQ(r.nIndex, static_cast<int>(i)) << k.name;
            EXPECT_EQ(r.bDeleted, 0) << k.name;
        }
        EXPECT_EQ(owner.m_bFlowDelete, 0) << k.name;
        if (k.bHero) {
            EXPECT_TRUE(g_Players.front().m_vecQueuedCmd.empty()) << k.name;
        }
    }
    g_CommonPalette.m_vecItem = vecSavedItems;
}

}  // namespace

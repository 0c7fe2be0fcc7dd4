#include "actors/chara.h"
#include "actors/cmd_exec.h"

#include "play_fixture.h"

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
    cFlowRunner* pRunner = g_pPlayScene->m_pCurRunner;
    if (strName == "X") pRunner->bChanged = 1;
    if (strName == "D") {
        pRunner->bDeleted = 1;
        pChara->m_bFlowDelete = 1;
        pRunner->bChanged = 1;
    }
    return 0;
}

// A command of the fake kind: its letter, its steps and whether the next
// command starts together with it.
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
        m_Saved = g_CmdExecTable[CMD_WAIT];
        g_CmdExecTable[CMD_WAIT].pfnExec = RecordExec;
    }

    void TearDown() override
    {
        g_CmdExecTable[CMD_WAIT] = m_Saved;
        PlayFixture::TearDown();
    }

    static cEdFlow MakeFlow(const std::vector<Cmd>& cmds, uint8_t nTrigger = TRIG_NONE)
    {
        cEdFlow flow;
        flow.m_nTrigger = nTrigger;
        for (const Cmd& c : cmds) {
            cEdCommand& cmd = flow.m_vecCommand.emplace_back();
            cmd.m_nKind = CMD_WAIT;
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

    static void StartRunner(cChara& c, size_t i)
    {
        g_pPlayScene->m_pCurChara = &c;
        c.m_vecRunner[i].Start();
        g_pPlayScene->m_pCurChara = nullptr;
    }

    // The executor calls of each logic step until the flow stops.
    static std::vector<std::string> Trace(cChara& c, int nMaxSteps = 10)
    {
        std::vector<std::string> steps;
        for (int i = 0; i < nMaxSteps && !c.m_vecRunner.empty() && c.m_vecRunner[0].bRunning; ++i) {
            g_strStep.clear();
            c.StepFlows(0);
            steps.push_back(g_strStep);
        }
        return steps;
    }

    cCmdExec m_Saved{};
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
        {"a change ends the step", {{"X", 2, 1}, {"B", 1, 0}}, {"X", "X", "B"}},
    };
    for (const Case& c : cases) {
        cChara ch;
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
    const cCmdExec saved = g_CmdExecTable[CMD_STATUS];
    g_CmdExecTable[CMD_STATUS].pfnExec = RecordExec;
    g_strStep.clear();
    ch.FireTrigger(TRIG_BEFORE_STAGE_START);
    g_CmdExecTable[CMD_STATUS] = saved;
    EXPECT_EQ(g_strStep, "AC");
    EXPECT_EQ(ch.m_vecRunner[0].bRunning, 0);
}

}  // namespace

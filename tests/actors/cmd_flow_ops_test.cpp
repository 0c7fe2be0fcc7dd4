/*
 * Exercises the flow-control command run by ExecFlowOp. It starts, stops, pauses, resumes, deletes
 * or stops for good the flow runners of the running character or of a target. The runners are
 * chosen as this flow, every other flow, or all flows with an ID. The wait executor is replaced by
 * one that records the command's text, so the commands each step ran can be read back as a string.
 * Load prepares characters whose runners are all mid-flow, Run executes a command as runner 0, and
 * States prints every runner's state for comparison.
 */
#include "actors/chara.h"
#include "actors/cmd_exec.h"
#include "actors/cmd_executors.h"
#include "data/cond.h"

#include "play_fixture.h"

#include <string>
#include <vector>

namespace {

// Values for FlowOp's first two parameters, the operation and the scope. In these tests the last
// parameter is 0 for the running character, 1 for the target placed in slot 0, and 2 for an empty
// slot.
enum { OP_START, OP_STOP, OP_PAUSE, OP_RESUME, OP_DELETE, OP_FOR_GOOD };
enum { SCOPE_THIS, SCOPE_OTHERS, SCOPE_ID };

cEdCommand FlowOp(int nOp, int nScope, int nId, int nSubject)
{
    cEdCommand cmd;
    cmd.m_nKind = CMD_FLOW_CONTROL;
    cmd.m_vecParam = {nOp, nScope, nId, nSubject};
    return cmd;
}

cEdCommand Wait(std::string strName)
{
    cEdCommand cmd;
    cmd.m_nKind = CMD_WAIT;
    cmd.m_strText = std::move(strName);
    return cmd;
}

// The letters of the wait commands run in the current logic step.
std::string g_strStep;

// Replaces the wait executor during these tests: it appends the command's text to g_strStep and
// returns 0. The traces below show one wait letter per step.
int RecordWait(cChara*, cFlowCmdInst& inst)
{
    g_strStep += inst.pCmd->m_strText;
    return 0;
}

class FlowOpTest : public PlayFixture {
protected:
    // The wait entry of the global executor table is saved before it is replaced and restored in
    // TearDown, so tests elsewhere see the real executor.
    void SetUp() override
    {
        PlayFixture::SetUp();
        m_Saved = g_CmdExecTable[CMD_WAIT];
        g_CmdExecTable[CMD_WAIT].pfnExec = RecordWait;
    }

    void TearDown() override
    {
        g_CmdExecTable[CMD_WAIT] = m_Saved;
        PlayFixture::TearDown();
    }

    // Flows of two wait commands with the given IDs, all running and past
    // their first command.
    static void Load(cChara& c, const std::vector<uint8_t>& vecId)
    {
        c.m_Def.m_vecFlow.clear();
        for (uint8_t nId : vecId) {
            cEdFlow& flow = c.m_Def.m_vecFlow.emplace_back();
            flow.m_nTrigger = TRIG_NONE;
            flow.m_nId = nId;
            flow.m_vecCommand = {Wait("a"), Wait("b")};
        }
        c.LoadFlows(c.m_Def.m_vecFlow, 0, 0);
        g_pPlayScene->m_pCurChara = &c;
        // Start runs with the character as the scene's current one, which is cleared again
        // afterwards. nCmdIndex 1 makes a running runner print as r, so a restart to the first
        // command shows as 0.
        for (cFlowRunner& r : c.m_vecRunner) {
            r.Start();
            r.nCmdIndex = 1;
        }
        g_pPlayScene->m_pCurChara = nullptr;
    }

    // Each runner as "<id>:<state>": i idle, r running, 0 restarted at its
    // first command, p paused, f stopped for good, x deleted after the step.
    static std::string States(const cChara& c)
    {
        std::string s;
        for (const cFlowRunner& r : c.m_vecRunner) {
            if (!s.empty()) s += ' ';
            s += std::to_string(r.pFlow->m_nId) + ':';
            if (r.bDeleted) s += 'x';
            else if (r.bStoppedForGood) s += 'f';
            else if (r.bPaused) s += 'p';
            else if (!r.bRunning) s += 'i';
            else s += r.nCmdIndex == 0 ? '0' : 'r';
        }
        return s;
    }

    // The command run by runner 0 of the character.
    static void Run(cChara& c, cEdCommand& cmd)
    {
        // "This flow" and "every other flow" are judged against runner 0, which is set here as the
        // scene's current runner.
        cPlayScene& scene = *g_pPlayScene;
        scene.m_pCurChara = &c;
        scene.m_pCurRunner = &c.m_vecRunner[0];
        cFlowCmdInst inst;
        inst.pCmd = &cmd;
        ExecFlowOp(&c, inst);
    }

    cCmdExec m_Saved{};
};

// Every case starts from self with flows 1, 2, 2 and target with flows 2, 2, 3, with target in
// self's slot 0. Self's own deletions are only marked and m_bFlowDelete is raised, while a
// target's flows of the ID are removed at once, leaving "3:r". SCOPE_THIS and SCOPE_OTHERS with
// subject 1 still act on self. ID 0, operation 6 and scope 3 change nothing.
TEST_F(FlowOpTest, OperationsOnRunnerStates)
{
    struct Case {
        const char* name;
        std::vector<cEdCommand> ops;
        const char* szSelf;
        const char* szTarget;
    };
    const std::vector<Case> cases = {
        {"start this flow", {FlowOp(OP_START, SCOPE_THIS, 0, 0)}, "1:0 2:r 2:r", "2:r 2:r 3:r"},
        {"stop every other flow", {FlowOp(OP_STOP, SCOPE_OTHERS, 0, 0)}, "1:r 2:i 2:i", "2:r 2:r 3:r"},
        {"pause by ID", {FlowOp(OP_PAUSE, SCOPE_ID, 2, 0)}, "1:r 2:p 2:p", "2:r 2:r 3:r"},
        {"resume after a pause", {FlowOp(OP_PAUSE, SCOPE_ID, 2, 0), FlowOp(OP_RESUME, SCOPE_ID, 2, 0)},
         "1:r 2:r 2:r", "2:r 2:r 3:r"},
        {"own flows are deleted after the step", {FlowOp(OP_DELETE, SCOPE_ID, 2, 0)}, "1:r 2:x 2:x", "2:r 2:r 3:r"},
        {"a target's consecutive flows of one ID both go", {FlowOp(OP_DELETE, SCOPE_ID, 2, 1)}, "1:r 2:r 2:r", "3:r"},
        {"stop a target's flow for good", {FlowOp(OP_FOR_GOOD, SCOPE_ID, 3, 1)}, "1:r 2:r 2:r", "2:r 2:r 3:f"},
        {"start a target's flows", {FlowOp(OP_START, SCOPE_ID, 2, 1)}, "1:r 2:r 2:r", "2:0 2:0 3:r"},
        {"scopes without an ID stay with the character", {FlowOp(OP_STOP, SCOPE_OTHERS, 0, 1)}, "1:r 2:i 2:i",
         "2:r 2:r 3:r"},
        {"an empty target slot does nothing", {FlowOp(OP_STOP, SCOPE_OTHERS, 0, 2)}, "1:r 2:r 2:r", "2:r 2:r 3:r"},
        {"ID 0 names no flow", {FlowOp(OP_STOP, SCOPE_ID, 0, 0)}, "1:r 2:r 2:r", "2:r 2:r 3:r"},
        {"an operation outside the table", {FlowOp(6, SCOPE_OTHERS, 0, 0)}, "1:r 2:r 2:r", "2:r 2:r 3:r"},
        {"a scope outside the table", {FlowOp(OP_STOP, 3, 2, 0)}, "1:r 2:r 2:r", "2:r 2:r 3:r"},
    };
    for (const Case& k : cases) {
        cChara self, target;
        Load(self, {1, 2, 2});
        Load(target, {2, 2, 3});
        self.SetTargetSlot(0, &target, 1);
        for (cEdCommand cmd : k.ops) Run(self, cmd);
        EXPECT_EQ(States(self), k.szSelf) << k.name;
        EXPECT_EQ(States(target), k.szTarget) << k.name;
        // m_bFlowDelete is expected set exactly when some runner of self is marked deleted.
        EXPECT_EQ(self.m_bFlowDelete, std::string(k.szSelf).find('x') != std::string::npos ? 1 : 0) << k.name;
    }
}

// A disabled condition list lets the stop run. An enabled list with no conditions lets it run in
// ALL mode and blocks it in ANY mode.
TEST_F(FlowOpTest, ConditionListDecides)
{
    struct Case {
        int bEnabled, nMode;
        const char* szSelf;
    } cases[] = {
        {0, CONDLIST_ANY, "1:r 2:i 2:i"},
        {1, CONDLIST_ALL, "1:r 2:i 2:i"},
        // No condition holds in an empty list.
        {1, CONDLIST_ANY, "1:r 2:r 2:r"},
    };
    for (const Case& k : cases) {
        cChara self;
        Load(self, {1, 2, 2});
        cEdCommand cmd = FlowOp(OP_STOP, SCOPE_OTHERS, 0, 0);
        cmd.m_pCondList.reset(new cCondList);
        cmd.m_pCondList->m_bEnabled = static_cast<uint8_t>(k.bEnabled);
        cmd.m_pCondList->m_nMode = static_cast<uint8_t>(k.nMode);
        Run(self, cmd);
        EXPECT_EQ(States(self), k.szSelf) << k.bEnabled << " " << k.nMode;
    }
}

// A flow that restarts itself begins again with its first command in the
// next step: in its middle it never reaches what follows, at its end it
// loops.
TEST_F(FlowOpTest, RestartingItsOwnFlowBeginsAgainNextStep)
{
    struct Case {
        const char* name;
        int nOpAt;
        std::vector<std::string> trace;
        int bRunningAfter;
    };
    const std::vector<Case> cases = {
        {"restart in the middle", 1, {"a", "", "a", "", "a"}, 1},
        {"restart as the last command", 2, {"a", "b", "", "a", "b", ""}, 1},
    };
    for (const Case& k : cases) {
        cChara c;
        cEdFlow& flow = c.m_Def.m_vecFlow.emplace_back();
        flow.m_nTrigger = TRIG_NONE;
        flow.m_vecCommand = {Wait("a"), Wait("b")};
        // The start operation is inserted before the command at nOpAt, so case 1 gives a, start, b
        // and case 2 gives a, b, start. The step that runs the restart records nothing.
        flow.m_vecCommand.insert(flow.m_vecCommand.begin() + k.nOpAt, FlowOp(OP_START, SCOPE_THIS, 0, 0));
        c.LoadFlows(c.m_Def.m_vecFlow, 0, 0);
        g_pPlayScene->m_pCurChara = &c;
        c.m_vecRunner[0].Start();
        std::vector<std::string> trace;
        for (size_t i = 0; i < k.trace.size(); ++i) {
            g_strStep.clear();
            c.StepFlows(0);
            trace.push_back(g_strStep);
        }
        EXPECT_EQ(trace, k.trace) << k.name;
        EXPECT_EQ(c.m_vecRunner[0].bRunning, k.bRunningAfter) << k.name;
    }
}

// Of the three entries keyed to flow 2's runner, only the one aged 3 survives the pause, and it is
// hidden. The other flow's entry stays visible. Resuming shows the survivor again and both runners
// print r.
TEST_F(FlowOpTest, PausingHidesTheFlowsAnimationsAndResumingShowsThem)
{
    cChara c;
    Load(c, {1, 2});
    // nKey ties attached animations to the runner that created them.
    const int nKey = c.m_vecRunner[1].nKey;
    // An anime command's entry, one still leading in, one past its hold,
    // and one of another flow.
    c.m_listAttached.resize(4);
    auto it = c.m_listAttached.begin();
    it->nKey = nKey;
    (++it)->nKey = nKey;
    it->nAge = 3;
    (++it)->nKey = nKey;
    it->nAge = -2;
    it->nReserve = 2;
    (++it)->nKey = c.m_vecRunner[0].nKey;
    cEdCommand pause = FlowOp(OP_PAUSE, SCOPE_ID, 2, 0);
    Run(c, pause);
    ASSERT_EQ(c.m_listAttached.size(), 2u);
    EXPECT_EQ(c.m_listAttached.front().nAge, 3);
    EXPECT_EQ(c.m_listAttached.front().bHidden, 1);
    EXPECT_EQ(c.m_listAttached.back().bHidden, 0);
    cEdCommand resume = FlowOp(OP_RESUME, SCOPE_ID, 2, 0);
    Run(c, resume);
    EXPECT_EQ(c.m_listAttached.front().bHidden, 0);
    EXPECT_EQ(States(c), "1:r 2:r");
}

// Restarting a grouped 常時 flow stops it for its own character, but the
// start marks the group as running and started on the character whose
// command it is, also when the flow is a target's. The restarted flow then
// runs from its first command at its character's next step.
TEST_F(FlowOpTest, RestartingATargetsGroupedFlowMarksTheGroupOnTheCommandsCharacter)
{
    constexpr size_t GROUP = 3;
    struct Case {
        const char* name;
        int bTargetRunning;
        int bTargetFinished;
    } cases[] = {
        {"a running flow", 1, 1},
        {"an idle flow", 0, 0},
    };
    for (const Case& k : cases) {
        cChara self, target;
        target.m_nHp = 1;
        Load(self, {1});
        Load(target, {2});
        cEdFlow& flow = target.m_Def.m_vecFlow[0];
        flow.m_nTrigger = TRIG_ALWAYS;
        flow.m_nGroup = GROUP;
        if (!k.bTargetRunning) target.m_vecRunner[0].Stop(&target);
        // The finished flag and the release are cleared first, so their values afterwards come
        // only from the restart: set for a running target flow, still 0 for an idle one.
        target.m_vecGroupFinished[GROUP] = 0;
        target.m_bGroupRelease = 0;
        self.SetTargetSlot(0, &target, 1);
        cEdCommand cmd = FlowOp(OP_START, SCOPE_ID, 2, 1);
        Run(self, cmd);
        EXPECT_EQ(self.m_vecGroupRunning[GROUP], 1) << k.name;
        EXPECT_EQ(self.m_vecGroupStarted[GROUP], 1) << k.name;
        EXPECT_EQ(target.m_vecGroupRunning[GROUP], 0) << k.name;
        EXPECT_EQ(target.m_vecGroupStarted[GROUP], 0) << k.name;
        EXPECT_EQ(target.m_vecGroupFinished[GROUP], k.bTargetFinished) << k.name;
        EXPECT_EQ(target.m_bGroupRelease, k.bTargetFinished) << k.name;
        EXPECT_EQ(States(target), "2:0") << k.name;
        // Steps of the target alone run the restarted flow from its first command: a, then b, then
        // an empty step past its end.
        std::vector<std::string> trace;
        for (int i = 0; i < 3; ++i) {
            g_strStep.clear();
            target.StepFlows(0);
            trace.push_back(g_strStep);
        }
        EXPECT_EQ(trace, (std::vector<std::string>{"a", "b", ""})) << k.name;
    }
}

}  // namespace

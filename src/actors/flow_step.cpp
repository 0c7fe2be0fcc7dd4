// Running flows: starting and stopping a runner, stepping its commands one
// logic step at a time, and the flow part of a character's step.
#include "actors/chara.h"

#include "actors/arrange.h"
#include "actors/cmd_exec.h"
#include "core/message_box.h"
#include "stage/play_scene.h"

#include <algorithm>
#include <vector>

namespace {

bool HasGroup(const cEdFlow& flow)
{
    return flow.m_nGroup > 0 && flow.m_nGroup < FLOW_GROUPS;
}

void ReleaseGroup(cChara* pOwner, const cEdFlow& flow)
{
    if (!pOwner || !HasGroup(flow)) return;
    pOwner->m_vecGroupFinished[flow.m_nGroup] = 1;
    pOwner->m_bGroupRelease = 1;
}

// A flow's own command started it again: it is running from its first
// command, with nothing done. Stopping, pausing, deleting and stopping for
// good leave marks of their own.
bool RestartedItself(const cFlowRunner& r)
{
    return r.bChanged && r.bRunning && !r.bPaused && !r.bStoppedForGood && !r.bDeleted;
}

// The stage-start flows whose instant commands are being run, innermost
// last. A flow started again from inside its own run (by itself, or by a
// flow it started) is left to that run, which ends at the change: running
// the commands again inside it would never end.
std::vector<const cFlowRunner*> s_vecInStartRun;

class cStartRun {
public:
    explicit cStartRun(const cFlowRunner& r) { s_vecInStartRun.push_back(&r); }
    ~cStartRun() { s_vecInStartRun.pop_back(); }
    cStartRun(const cStartRun&) = delete;
    cStartRun& operator=(const cStartRun&) = delete;
    static bool Running(const cFlowRunner& r)
    {
        return std::find(s_vecInStartRun.begin(), s_vecInStartRun.end(), &r) != s_vecInStartRun.end();
    }
};

// A group stays held while one of its always-flows runs (a paused one
// included): a flow that started itself again, or another flow of the group
// that an operation started, keeps it after a flow of the group stopped.
bool RunsAlwaysFlowOfGroup(const cChara& chara, int nGroup)
{
    for (const cFlowRunner& r : chara.m_vecRunner) {
        if (!r.bRunning || r.bStoppedForGood || !r.pFlow) continue;
        if (r.pFlow->m_nTrigger == TRIG_ALWAYS && r.pFlow->m_nGroup == nGroup) return true;
    }
    return false;
}

// A message that waits for its advance key keeps its window open after it.
bool IsKeyWaitMessage(const cEdCommand& cmd)
{
    if (cmd.IsItemCommand() || cmd.m_nKind != CMD_MESSAGE) return false;
    const auto param = [&](size_t i) { return i < cmd.m_vecParam.size() ? cmd.m_vecParam[i] : 0; };
    return param(15) == 0 && param(6) == 0;
}

}  // namespace

void cFlowCmdInst::Reset()
{
    nRemain = nDuration;
    dPhaseX = dPhaseY = 0;
    bDone = 0;
    nStepCount = 0;
    bStarted = 0;
    // Pending arrange entries are taken by the command that starts next
    // (an アレンジ command leaves them for the one after it).
    cFlowRunner* pRunner = g_pPlayScene->m_pCurRunner;
    if (pRunner && pCmd && !(pCmd->m_nFamily == FAMILY_FLOW && pCmd->m_nKind == CMD_ARRANGE)) {
        ApplyFlowArrange(*pCmd, g_pPlayScene->m_pCurChara, pRunner);
        pRunner->lstArrange.clear();
    }
}

int cFlowCmdInst::Step()
{
    cPlayScene& scene = *g_pPlayScene;
    cChara* pChara = scene.m_pCurChara;
    cFlowRunner* pRunner = scene.m_pCurRunner;
    scene.m_pCurCmd = this;
    ExecCommand(pChara, *this);
    // An executor that ran another character's flows (a trigger it fired)
    // leaves the scene's current objects cleared; the rest of this step
    // goes on with its own.
    scene.m_pCurChara = pChara;
    scene.m_pCurRunner = pRunner;
    scene.m_pCurCmd = this;
    nRemain -= 1;
    if (nRemain <= 0) {
        nRemain = 0;
        return 1;
    }
    return 0;
}

void cFlowRunner::Start()
{
    cChara* pOwner = g_pPlayScene->m_pCurChara;
    bRunning = 1;
    nCmdIndex = 0;
    nFrames = 0;
    bLeadInsDue = 1;
    bMsgOpen = 0;
    for (cFlowCmdInst& inst : vecInst) inst.bDone = 0;
    bStarted = 1;
    if (!pFlow) return;
    if (pOwner && pFlow->m_nTrigger == TRIG_ALWAYS && HasGroup(*pFlow)) {
        pOwner->m_vecGroupRunning[pFlow->m_nGroup] = 1;
        pOwner->m_vecGroupStarted[pFlow->m_nGroup] = 1;
    }
    if (vecInst.empty() || pFlow->m_nTrigger != TRIG_BEFORE_STAGE_START || cStartRun::Running(*this)) return;
    // The stage-start flows run their instant commands at once.
    g_pPlayScene->m_pCurRunner = this;
    bChanged = 0;
    {
        const cStartRun run(*this);
        for (cFlowCmdInst& inst : vecInst) {
            if (!inst.pCmd || inst.pCmd->m_nKind < CMD_FLOW_CONTROL || !inst.pCmd->m_bTogether) continue;
            inst.Reset();
            if (!inst.Step()) ShowDebugBoxF("使用時間0なので、ここにくることはあり得ないはず！");
            if (bChanged) break;
            inst.bDone = 1;
        }
    }
    Stop(pOwner);
}

void cFlowRunner::Stop(cChara* pOwner)
{
    if (!bRunning) return;
    bRunning = 0;
    lstArrange.clear();
    for (cFlowCmdInst& inst : vecInst) inst.nRemain = 0;
    if (pFlow) ReleaseGroup(pOwner, *pFlow);
}

void cFlowRunner::StopForGood(cChara* pOwner)
{
    bStoppedForGood = 1;
    if (!bRunning) return;
    for (cFlowCmdInst& inst : vecInst) inst.nRemain = 0;
    if (pFlow) ReleaseGroup(pOwner, *pFlow);
}

int cFlowRunner::Step()
{
    g_pPlayScene->m_pCurRunner = this;
    bChanged = 0;
    if (vecInst.empty()) return 1;
    const int nLast = static_cast<int>(vecInst.size()) - 1;
    for (int i = 0; i <= nCmdIndex && i <= nLast; ++i) {
        cFlowCmdInst& inst = vecInst[static_cast<size_t>(i)];
        if (inst.bDone) continue;
        const cEdCommand& cmd = *inst.pCmd;
        if (inst.nRemain == 0) {
            inst.Reset();
            if (!IsKeyWaitMessage(cmd) && !cmd.m_bTogether) bMsgOpen = 0;
        }
        const int bFinished = inst.Step();
        // Nothing of this run is left to account for: the restarted flow
        // begins at its first command in the next step.
        if (RestartedItself(*this)) return 0;
        if (cmd.m_bTogether) {
            if (bFinished) {
                inst.bDone = 1;
                if (i == nLast) return 1;
            }
            // The next command starts in the same step; a last command run
            // together has no next one and keeps running until it finishes.
            if (i == nCmdIndex && nCmdIndex < nLast) ++nCmdIndex;
            if (bChanged) return 0;
            continue;
        }
        if (!bFinished) {
            if (bChanged) return 0;
            continue;
        }
        inst.bDone = 1;
        if (IsKeyWaitMessage(cmd)) bMsgOpen = 1;
        if (i == nLast) return 1;
        ++nCmdIndex;
        break;
    }
    if (vecInst[static_cast<size_t>(nLast)].bDone) return 1;
    ++nFrames;
    return 0;
}

int cChara::StepFlows(int bDying)
{
    cPlayScene& scene = *g_pPlayScene;
    scene.m_pCurChara = this;
    StartLeadIns();
    for (cFlowRunner& runner : m_vecRunner) {
        if (!runner.bRunning) continue;
        if (runner.vecInst.empty()) {
            runner.Stop(this);
            continue;
        }
        const int nTrigger = runner.pFlow ? runner.pFlow->m_nTrigger : static_cast<int>(TRIG_ALWAYS);
        if (runner.bPaused || runner.bStoppedForGood || (bDying && nTrigger != TRIG_DIED)) continue;
        // The lead-ins were made before the walk. A flow started or started
        // again since (by a flow before it, or by a trigger one fired) steps
        // here first: it gets its lead-ins now, once, so that a held step
        // comes when its command starts wherever the flow stands in the list.
        if (runner.bLeadInsDue) StartLeadIns(runner);
        if (runner.Step()) runner.Stop(this);
        if (m_bVanish || (!bDying && nTrigger != TRIG_DIED && m_nHp <= 0)) {
            // A character that vanishes or dies ends its step here: its
            // queued flow changes, flow deletions and group releases wait.
            // The scene lets go of it, since it may be removed before any
            // other character runs.
            scene.m_pCurChara = nullptr;
            scene.m_pCurRunner = nullptr;
            scene.m_pCurCmd = nullptr;
            return 1;
        }
    }
    scene.m_pCurChara = nullptr;
    scene.m_pCurRunner = nullptr;
    scene.m_pCurCmd = nullptr;
    RunQueuedFlowChanges();
    if (m_bFlowDelete) {
        for (int i = static_cast<int>(m_vecRunner.size()) - 1; i >= 0; --i) {
            if (m_vecRunner[static_cast<size_t>(i)].bDeleted) DeleteFlow(i);
        }
        m_bFlowDelete = 0;
    }
    if (m_bGroupRelease) {
        for (int g = 0; g < FLOW_GROUPS; ++g) {
            if (!m_vecGroupFinished[static_cast<size_t>(g)]) continue;
            m_vecGroupFinished[static_cast<size_t>(g)] = 0;
            if (!RunsAlwaysFlowOfGroup(*this, g)) m_vecGroupRunning[static_cast<size_t>(g)] = 0;
        }
        m_bGroupRelease = 0;
    }
    return 0;
}

int cChara::FlowsInStartRun() const
{
    for (const cFlowRunner& runner : m_vecRunner)
        if (cStartRun::Running(runner)) return 1;
    return 0;
}

void cChara::ResetFlowFrameFlags()
{
    for (cFlowRunner& runner : m_vecRunner) runner.bFired = runner.bStarted = 0;
    m_vecGroupStarted.assign(FLOW_GROUPS, 0);
}

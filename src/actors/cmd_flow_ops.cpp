// Flow operations: a command starts, stops, pauses, resumes, deletes or
// stops for good the flows of its character or of one of its targets.
#include "actors/chara.h"
#include "actors/cmd_executors.h"
#include "actors/cmd_params.h"
#include "data/cond.h"
#include "stage/play_scene.h"

#include <array>

namespace {

// Parameters of フローの操作.
enum : int { FLOWOP_P_OPERATION = 0, FLOWOP_P_SCOPE = 1, FLOWOP_P_ID = 2, FLOWOP_P_SUBJECT = 3 };

enum FlowOpScope : int { SCOPE_THIS_FLOW = 0, SCOPE_OTHER_FLOWS = 1, SCOPE_FLOW_ID = 2 };

enum FlowOperation : int {
    FLOWOP_START = 0,
    FLOWOP_STOP,
    FLOWOP_PAUSE,
    FLOWOP_RESUME,
    FLOWOP_DELETE,
    FLOWOP_STOP_FOR_GOOD,
    FLOWOP_COUNT
};

// The flow starts again from its first command. Starting gives its group
// flags to the character whose command this is, also for a target's flow.
void OpStart(cChara& owner, cFlowRunner& r)
{
    r.Stop(&owner);
    owner.RemoveFlowAnimes(r.nKey);
    r.Start();
    r.bChanged = 1;
}

void OpStop(cChara& owner, cFlowRunner& r)
{
    r.Stop(&owner);
    owner.RemoveFlowAnimes(r.nKey);
    r.bChanged = 1;
}

void OpPause(cChara& owner, cFlowRunner& r)
{
    r.Pause();
    owner.PauseFlowAnimes(r.nKey);
    r.bChanged = 1;
}

void OpResume(cChara& owner, cFlowRunner& r)
{
    r.Resume();
    owner.ResumeFlowAnimes(r.nKey);
}

void OpStopForGood(cChara& owner, cFlowRunner& r)
{
    r.StopForGood(&owner);
    owner.RemoveFlowAnimes(r.nKey);
    r.bChanged = 1;
}

using FlowOpFunc = void (*)(cChara& owner, cFlowRunner& r);

// Deleting changes the runner list and is handled by the walk itself.
const std::array<FlowOpFunc, FLOWOP_COUNT> c_aFlowOps = {OpStart, OpStop, OpPause, OpResume, nullptr, OpStopForGood};

// The flow leaves its owner's list at the owner's flow step.
void MarkDeleted(cChara& owner, cFlowRunner& r)
{
    r.bDeleted = 1;
    r.bChanged = 1;
    owner.m_bFlowDelete = 1;
}

// Whether the walk over the owner's runners takes runner i. A deleted flow
// that waits to leave the list is no longer there for any operation.
bool Affected(const cChara& owner, size_t i, int nScope, int nId, const cFlowRunner* pCurRunner)
{
    const cFlowRunner& r = owner.m_vecRunner[i];
    if (r.bDeleted) return false;
    switch (nScope) {
    case SCOPE_THIS_FLOW: return &r == pCurRunner;
    case SCOPE_OTHER_FLOWS: return &r != pCurRunner;
    case SCOPE_FLOW_ID: return r.pFlow && r.pFlow->m_nId != 0 && r.pFlow->m_nId == nId;
    default: return false;
    }
}

}  // namespace

int ExecFlowOp(cChara* pChara, cFlowCmdInst& inst)
{
    if (!pChara || !inst.pCmd) return 0;
    const cEdCommand& cmd = *inst.pCmd;
    cPlayScene& scene = *g_pPlayScene;
    cCondList* pConds = cmd.m_pCondList.get();
    if (pConds && pConds->m_bEnabled && !scene.JudgeCondList(pConds->m_vecCond, pConds->m_nMode, pChara)) return 0;
    const int nOp = CmdParam(cmd, FLOWOP_P_OPERATION);
    const int nScope = CmdParam(cmd, FLOWOP_P_SCOPE);
    if (nOp < 0 || nOp >= FLOWOP_COUNT) return 0;
    // Targets 1 to 4 name a slot; any other subject is the character itself.
    const int nSubject = CmdParam(cmd, FLOWOP_P_SUBJECT);
    cChara* pSubject = nSubject >= 1 && nSubject <= TARGET_SLOTS ? CmdSubject(*pChara, nSubject) : pChara;
    if (!pSubject) return 0;
    // Only a flow by its ID can belong to a target.
    cChara& owner = nScope == SCOPE_FLOW_ID ? *pSubject : *pChara;
    const cFlowRunner* pCurRunner = scene.m_pCurRunner;
    const int nId = CmdParam(cmd, FLOWOP_P_ID);
    for (size_t i = 0; i < owner.m_vecRunner.size();) {
        if (!Affected(owner, i, nScope, nId, pCurRunner)) {
            ++i;
            continue;
        }
        cFlowRunner& r = owner.m_vecRunner[i];
        if (nOp != FLOWOP_DELETE) {
            c_aFlowOps[static_cast<size_t>(nOp)](owner, r);
            ++i;
        } else if (&owner == pChara) {
            // The executing character's flows go after its flow step.
            MarkDeleted(owner, r);
            ++i;
        } else if (owner.FlowsInStartRun()) {
            // A stage-start flow of the owner is running its commands over
            // the owner's list, this one among them: the flow is stopped
            // now and leaves the list at the owner's next flow step.
            OpStop(owner, r);
            MarkDeleted(owner, r);
            ++i;
        } else {
            // The flow that takes the deleted one's place is looked at next.
            owner.DeleteFlow(static_cast<int>(i));
        }
    }
    return 0;
}

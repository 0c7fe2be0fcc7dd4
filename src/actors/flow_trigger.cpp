// Starting flows by their triggers: once per frame, flow groups, flow IDs,
// the partner given by the event, the start conditions and the keys.
#include "actors/chara.h"

#include "actors/key_match.h"
#include "data/system_record.h"
#include "input/input_state.h"
#include "stage/play_scene.h"

namespace {

enum FireOnce { FIRE_EARLY, FIRE_LATE, FIRE_UNLIMITED };

FireOnce FireOnceRule()
{
    if (g_System.m_nRule525) return FIRE_UNLIMITED;
    return g_System.m_nRule744 ? FIRE_EARLY : FIRE_LATE;
}

// Once per frame: a flow fired in this frame does not fire again.
bool TakeFire(cFlowRunner& runner)
{
    if (runner.bFired) return false;
    runner.bFired = 1;
    return true;
}

}  // namespace

const cInputState& cChara::FlowInputState() const
{
    static const cInputState s_Idle;
    size_t nIndex = 0;
    if (m_nControl == CONTROL_PLAYER && m_nPlayerNo > 0) nIndex = static_cast<size_t>(m_nPlayerNo);
    return nIndex < g_InputStates.size() ? g_InputStates[nIndex] : s_Idle;
}

void cChara::RunTriggeredFlows(int nTrigger, cChara* pPartner, int nFlowId)
{
    cPlayScene& scene = *g_pPlayScene;
    scene.m_pCurChara = this;
    const FireOnce rule = FireOnceRule();
    const int8_t nId = static_cast<int8_t>(nFlowId);
    for (size_t i = 0; i < m_vecRunner.size(); ++i) {
        cFlowRunner& runner = m_vecRunner[i];
        const cEdFlow* pFlow = runner.pFlow;
        if (!pFlow || pFlow->m_nTrigger != nTrigger) continue;
        if (rule == FIRE_EARLY && !TakeFire(runner)) continue;
        // A deleted flow that waits to leave the list never starts again.
        if (runner.bRunning || runner.bPaused || runner.bStoppedForGood || runner.bStarted || runner.bDeleted) continue;
        const int nGroup = pFlow->m_nGroup;
        if (nTrigger == TRIG_ALWAYS && nGroup > 0 && nGroup < FLOW_GROUPS &&
            (m_vecGroupRunning[static_cast<size_t>(nGroup)] || m_vecGroupStarted[static_cast<size_t>(nGroup)])) {
            continue;
        }
        if (nId >= 1 && pFlow->m_nId != nId) continue;
        if (rule == FIRE_LATE && !TakeFire(runner)) continue;
        const int nSlot = pFlow->m_nPartnerTarget;
        if (pFlow->m_bSetPartner && pPartner && nSlot < TARGET_SLOTS) {
            cChara* pOld = m_vecTarget[static_cast<size_t>(nSlot)];
            SetTargetSlot(nSlot, pPartner, 1);
            if (!scene.CheckFlowCond(runner, *this) || !CheckKeyConds(runner, *this)) {
                SetTargetSlot(nSlot, pOld, 1);
                continue;
            }
        } else if (!scene.CheckFlowCond(runner, *this) || !CheckKeyConds(runner, *this)) {
            continue;
        }
        runner.nInputDir = InputDirIndex(FlowInputState());
        runner.Start();
    }
    scene.m_pCurChara = nullptr;
    scene.m_pCurRunner = nullptr;
    scene.m_pCurCmd = nullptr;
}

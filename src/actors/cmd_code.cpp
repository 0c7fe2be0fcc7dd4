// Screen effects, screen colour, code and arrange: the commands that start a
// whole-screen effect or colour of the play scene, run a statement of code,
// and store an arrange entry for the next command.
#include "actors/cmd_executors.h"

#include "actors/chara.h"
#include "actors/code_interp.h"
#include "actors/player_chara.h"
#include "data/command.h"
#include "graphics/dd_display.h"
#include "stage/play_scene.h"

namespace {

int Param(const cEdCommand& cmd, size_t i) { return i < cmd.m_vecParam.size() ? cmd.m_vecParam[i] : 0; }

}  // namespace

int ExecScreenEffect(cChara*, cFlowCmdInst& inst)
{
    if (!inst.pCmd || !g_pPlayScene) return 0;
    const cEdCommand& cmd = *inst.pCmd;
    cScreenEffectRun& e = g_pPlayScene->m_ScreenEffect;
    e.Start(Param(cmd, 0), Param(cmd, 1), Param(cmd, 2));
    if (e.nId == 0 && g_bDirect3D && g_lpDTCon && g_lpDTCon->bVirBack) DDSetVirBackBuffer(0);
    return 0;
}

int ExecScreenColor(cChara*, cFlowCmdInst& inst)
{
    if (inst.pCmd && g_pPlayScene) g_pPlayScene->m_ScreenColor.Set(*inst.pCmd);
    return 0;
}

int ExecCode(cChara* pChara, cFlowCmdInst& inst)
{
    if (inst.pCmd) RunCode(inst.pCmd->m_strText, pChara);
    return 0;
}

int ExecArrange(cChara*, cFlowCmdInst& inst)
{
    if (!inst.pCmd || !g_pPlayScene) return 0;
    const cEdCommand& cmd = *inst.pCmd;
    if (!cmd.IsItemCommand()) {
        if (g_pPlayScene->m_pCurRunner) g_pPlayScene->m_pCurRunner->lstArrange.push_back(cmd.m_vecParam);
    } else if (!g_Players.empty()) {
        g_Players.front().m_listPendingArrange.push_back(cmd.m_vecParam);
    }
    return 0;
}

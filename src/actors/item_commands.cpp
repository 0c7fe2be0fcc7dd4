#include "actors/item_commands.h"

#include "actors/arrange.h"
#include "actors/cmd_exec.h"
#include "actors/flow_runner.h"
#include "actors/player_chara.h"
#include "core/report_log.h"
#include "stage/play_scene.h"

#include <climits>

namespace {

enum FlowChangeOp : int { FLOWCHANGE_ADD = 0, FLOWCHANGE_REPLACE = 1, FLOWCHANGE_DELETE = 2 };

int Param(const cEdCommand& cmd, int i)
{
    return static_cast<size_t>(i) < cmd.m_vecParam.size() ? cmd.m_vecParam[static_cast<size_t>(i)] : 0;
}

int NoAction(cPlayerChara&, cEdCommand&) { return 0; }

int ChangeFlow(cPlayerChara& player, cEdCommand& cmd)
{
    ExecChangeFlow(player, cmd, 0);
    return 0;
}

// The flow command's executor on the command, without an instance of a flow.
int RunFlowExecutor(cPlayerChara& player, cEdCommand& cmd)
{
    cFlowCmdInst inst;
    inst.pCmd = &cmd;
    return ExecCommand(&player, inst);
}

int Shared(cPlayerChara& player, cEdCommand& cmd)
{
    RunFlowExecutor(player, cmd);
    return 0;
}

int StageClear(cPlayerChara& player, cEdCommand& cmd) { return RunFlowExecutor(player, cmd); }

// Only the first message of a list opens with the message sound.
int Message(cPlayerChara& player, cEdCommand& cmd)
{
    RunFlowExecutor(player, cmd);
    if (g_pPlayScene) g_pPlayScene->m_bMsgContinue = 1;
    return 0;
}

int s_nListDepth = 0;

}  // namespace

std::array<cItemCmdExec, ICMD_KIND_COUNT> g_ItemCmdExecTable = {{
    {"NoAction", NoAction},
    {"ExecChangeFlow", ChangeFlow},
    {"ExecStageClear", StageClear},
    {"ExecGameWait", Shared},
    {"ExecMessage", Message},
    {"ExecWarp", Shared},
    {"ExecSetTarget", Shared},
    {"ExecStatusOp", Shared},
    {"ExecStatusOp2", Shared},
    {"ExecVanish", Shared},
    {"ExecGetItem", Shared},
    {"ExecChangeGraphic", Shared},
    {"ExecChangeAnimeSet", Shared},
    {"ExecAnime", Shared},
    {"ExecEffect", Shared},
    {"ExecCharaEffect", Shared},
    {"ExecScreenEffect", Shared},
    {"ExecPicture", Shared},
    {"ExecScreenColor", Shared},
    {"ExecBackground", Shared},
    {"ExecSound", Shared},
    {"ExecBgm", Shared},
    {"ExecCode", Shared},
    {"ExecArrange", Shared},
    {"NoAction", NoAction},
}};

int ExecItemCommands(cPlayerChara& player, std::vector<cEdCommand>& vecCmd)
{
    if (s_nListDepth >= MAX_ITEM_LIST_DEPTH) {
        WriteReportLog("Item commands nested deeper than %d lists: the inner list is not run", MAX_ITEM_LIST_DEPTH);
        return player.m_nHp > 0 ? 0 : 2;
    }
    struct cDepth {
        cDepth() { ++s_nListDepth; }
        ~cDepth() { --s_nListDepth; }
    } depth;
    if (g_pPlayScene) g_pPlayScene->m_bMsgContinue = 0;
    // The list is read afresh before each command: a command may change it.
    for (size_t i = 0; i < vecCmd.size(); ++i) {
        cEdCommand& cmd = vecCmd[i];
        const int nKind = cmd.m_nKind;
        // Stored アレンジ entries change the next other command of the list.
        if (nKind != ICMD_ARRANGE) {
            ApplyCharaArrange(cmd, player);
            player.m_listPendingArrange.clear();
        }
        const int r = nKind >= 0 && nKind < ICMD_KIND_COUNT
                          ? g_ItemCmdExecTable[static_cast<size_t>(nKind)].pfnExec(player, cmd)
                          : 0;
        if (player.m_nHp <= 0) return 2;
        if (r != 0) return r;
    }
    return player.m_nHp > 0 ? 0 : 2;
}

void ExecChangeFlow(cChara& chara, const cEdCommand& cmd, int bDirect)
{
    // The change waits for the end of the hero's flow update while the
    // hero's flows are running, and while one of them runs its stage-start
    // commands over the list the change would rebuild.
    if (!bDirect && g_pPlayScene && !g_Players.empty()) {
        cPlayerChara& hero = g_Players.front();
        if (g_pPlayScene->m_pCurChara == &hero || (&chara == &hero && hero.FlowsInStartRun())) {
            hero.m_vecQueuedCmd.push_back(cmd);
            return;
        }
    }
    std::vector<cEdFlow> vecFlow = cmd.m_vecFlow;
    const uint8_t nGroup = static_cast<uint8_t>(Param(cmd, 1));
    switch (Param(cmd, 0)) {
    case FLOWCHANGE_ADD: chara.LoadFlows(vecFlow, 1, UINT_MAX); break;
    case FLOWCHANGE_REPLACE: {
        const int nPos = chara.SwitchFlowSet(nGroup);
        chara.LoadFlows(vecFlow, 1, nPos < 0 ? UINT_MAX : static_cast<unsigned>(nPos));
        break;
    }
    case FLOWCHANGE_DELETE: chara.SwitchFlowSet(nGroup); break;
    default: break;
    }
}

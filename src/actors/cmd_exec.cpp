#include "actors/cmd_exec.h"

#include "actors/cmd_move.h"
#include "actors/flow_runner.h"

namespace {

int NoAction(cChara*, cFlowCmdInst&)
{
    return 0;
}

}  // namespace

std::array<cCmdExec, CMD_KIND_COUNT> g_CmdExecTable = {{
    {"NoAction", NoAction},
    {"NoAction", NoAction},
    {"ExecMoveStraight", ExecMoveStraight},
    {"ExecMoveGroundTurn", ExecMoveGroundTurn},
    {"ExecMoveCircle", ExecMoveCircle},
    {"ExecMoveCharge", ExecMoveCharge},
    {"ExecMoveHoming", ExecMoveHoming},
    {"ExecMoveAvoidOffscreen", ExecMoveAvoidOffscreen},
    {"ExecMoveStop", ExecMoveStop},
    {"ExecTurn", ExecTurn},
    {"ExecJump", ExecJump},
    {"ExecShot", nullptr},
    {"ExecSword", nullptr},
    {"ExecSummonBlock", nullptr},
    {"ExecSummonChara", nullptr},
    {"ExecSummonItem", nullptr},
    {"ExecFlowOp", nullptr},
    {"ExecStageClear", nullptr},
    {"ExecGameWait", nullptr},
    {"ExecMessage", nullptr},
    {"ExecWarp", nullptr},
    {"ExecSetTarget", nullptr},
    {"ExecStatusOp", nullptr},
    {"ExecStatusOp2", nullptr},
    {"ExecVanish", nullptr},
    {"ExecGetItem", nullptr},
    {"ExecChangeGraphic", nullptr},
    {"ExecChangeAnimeSet", nullptr},
    {"ExecAnime", nullptr},
    {"ExecEffect", nullptr},
    {"ExecCharaEffect", nullptr},
    {"ExecScreenEffect", nullptr},
    {"ExecPicture", nullptr},
    {"ExecScreenColor", nullptr},
    {"ExecBackground", nullptr},
    {"ExecSound", nullptr},
    {"ExecBgm", nullptr},
    {"ExecCode", nullptr},
    {"ExecArrange", nullptr},
    {"NoAction", NoAction},
}};

int ExecCommand(cChara* pChara, cFlowCmdInst& inst)
{
    if (!inst.pCmd) return 0;
    int nKind = inst.pCmd->m_nKind;
    // Item commands from ICMD_STAGE_CLEAR on share the flow executors.
    if (inst.pCmd->IsItemCommand()) nKind = nKind >= ICMD_STAGE_CLEAR ? nKind + ITEM_KIND_OFFSET : CMD_NONE;
    if (nKind < 0 || nKind >= CMD_KIND_COUNT) return 0;
    const CmdExecFunc pfn = g_CmdExecTable[static_cast<size_t>(nKind)].pfnExec;
    return pfn ? pfn(pChara, inst) : 0;
}

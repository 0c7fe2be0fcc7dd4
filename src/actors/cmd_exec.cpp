/*
 * Dispatches a flow command to its executor through a table indexed by command kind. Each entry
 * pairs the name printed for the kind with the function run for one logic step. Item commands from
 * ICMD_STAGE_CLEAR on are shifted by ITEM_KIND_OFFSET into the flow kinds, and earlier item kinds
 * become CMD_NONE. A kind outside the table, or an entry without a function, returns 0.
 */
#include "actors/cmd_exec.h"

#include "actors/cmd_executors.h"
#include "actors/cmd_move.h"
#include "actors/flow_runner.h"

namespace {

// The executor for kinds that do nothing in a step.
int NoAction(cChara*, cFlowCmdInst&)
{
    return 0;
}

}  // namespace

// The position of each entry is its kind number, so the entries must follow the kind numbering
// exactly.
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
    {"ExecShot", ExecShot},
    {"ExecSword", ExecSword},
    {"ExecSummonBlock", ExecSummonBlock},
    {"ExecSummonChara", ExecSummonChara},
    {"ExecSummonItem", ExecSummonItem},
    {"ExecFlowOp", ExecFlowOp},
    {"ExecStageClear", ExecStageClear},
    {"ExecGameWait", ExecGameWait},
    {"ExecMessage", ExecMessage},
    {"ExecWarp", ExecWarp},
    {"ExecSetTarget", ExecSetTarget},
    {"ExecStatusOp", ExecStatusOp},
    {"ExecStatusOp2", ExecStatusOp2},
    {"ExecVanish", ExecVanish},
    {"ExecGetItem", ExecGetItem},
    {"ExecChangeGraphic", ExecChangeGraphic},
    {"ExecChangeAnimeSet", ExecChangeAnimeSet},
    {"ExecAnime", ExecAnime},
    {"ExecEffect", ExecEffect},
    {"ExecCharaEffect", ExecCharaEffect},
    {"ExecScreenEffect", ExecScreenEffect},
    {"ExecPicture", ExecPicture},
    {"ExecScreenColor", ExecScreenColor},
    {"ExecBackground", ExecBackground},
    {"ExecSound", ExecSound},
    {"ExecBgm", ExecBgm},
    {"ExecCode", ExecCode},
    {"ExecArrange", ExecArrange},
    {"NoAction", NoAction},
}};

int ExecCommand(cChara* pChara, cFlowCmdInst& inst)
{
    if (!inst.pCmd) return 0;
    int nKind = inst.pCmd->m_nKind;
    // Item commands from ICMD_STAGE_CLEAR on share the flow executors.
    if (inst.pCmd->IsItemCommand()) nKind = nKind >= ICMD_STAGE_CLEAR ? nKind + ITEM_KIND_OFFSET : CMD_NONE;
    // The range is checked after the remapping, because the offset can carry an item kind past the
    // table.
    if (nKind < 0 || nKind >= CMD_KIND_COUNT) return 0;
    const CmdExecFunc pfn = g_CmdExecTable[static_cast<size_t>(nKind)].pfnExec;
    return pfn ? pfn(pChara, inst) : 0;
}

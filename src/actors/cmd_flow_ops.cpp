// Flow operations, stage clear, game waits, warps, targets, statuses 2 and vanishing: not acting yet.
#include "actors/cmd_executors.h"

int ExecFlowOp(cChara*, cFlowCmdInst&) { return 0; }

int ExecStageClear(cChara*, cFlowCmdInst&) { return 0; }

int ExecGameWait(cChara*, cFlowCmdInst&) { return 0; }

int ExecWarp(cChara*, cFlowCmdInst&) { return 0; }

int ExecSetTarget(cChara*, cFlowCmdInst&) { return 0; }

int ExecStatusOp2(cChara*, cFlowCmdInst&) { return 0; }

int ExecVanish(cChara*, cFlowCmdInst&) { return 0; }

// Shots, swords and summons: not acting yet.
#include "actors/cmd_executors.h"

int ExecShot(cChara*, cFlowCmdInst&) { return 0; }

int ExecSword(cChara*, cFlowCmdInst&) { return 0; }

int ExecSummonBlock(cChara*, cFlowCmdInst&) { return 0; }

int ExecSummonChara(cChara*, cFlowCmdInst&) { return 0; }

int ExecSummonItem(cChara*, cFlowCmdInst&) { return 0; }

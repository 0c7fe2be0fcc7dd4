// Status operations and item taking: not acting yet.
#include "actors/cmd_executors.h"

int ExecStatusOp(cChara*, cFlowCmdInst&) { return 0; }

int ExecGetItem(cChara*, cFlowCmdInst&) { return 0; }

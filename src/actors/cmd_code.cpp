// Screen effects, screen colour, code and arrange: not acting yet.
#include "actors/cmd_executors.h"

int ExecScreenEffect(cChara*, cFlowCmdInst&) { return 0; }

int ExecScreenColor(cChara*, cFlowCmdInst&) { return 0; }

int ExecCode(cChara*, cFlowCmdInst&) { return 0; }

int ExecArrange(cChara*, cFlowCmdInst&) { return 0; }

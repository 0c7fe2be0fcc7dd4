// Character effects: not acting yet.
#include "actors/cmd_executors.h"

int ExecCharaEffect(cChara*, cFlowCmdInst&) { return 0; }

// Messages, effects and pictures: not acting yet.
#include "actors/cmd_executors.h"

int ExecMessage(cChara*, cFlowCmdInst&) { return 0; }

int ExecEffect(cChara*, cFlowCmdInst&) { return 0; }

int ExecPicture(cChara*, cFlowCmdInst&) { return 0; }

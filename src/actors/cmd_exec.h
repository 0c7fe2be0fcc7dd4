#pragma once
// The executors of the flow-command kinds: per kind its name (what the debug
// log and traces print) and the function that runs one logic step of a
// command (the number of parameters is the kind table's). A kind whose executor is not there
// takes its steps and does nothing.
#include "data/command_kinds.h"

#include <array>

class cChara;
class cFlowCmdInst;

using CmdExecFunc = int (*)(cChara* pChara, cFlowCmdInst& inst);

struct cCmdExec {
    const char* szName;
    CmdExecFunc pfnExec;
};

extern std::array<cCmdExec, CMD_KIND_COUNT> g_CmdExecTable;

// Runs the executor of the instance's command for the character.
int ExecCommand(cChara* pChara, cFlowCmdInst& inst);

#pragma once
// Parameter access of the message, effect and picture commands.
#include "core/checked_access.h"
#include "data/command.h"

// Parameter i of the command (checked access; a command without
// parameters reads 0).
inline int ShowParam(const cEdCommand& cmd, int i)
{
    return cmd.m_vecParam.empty() ? 0 : CheckedAt(cmd.m_vecParam, i);
}

/*
 * Reads a command's integer parameters through checked access, and turns a subject number into the
 * character itself or the character held in one of its target slots.
 */
#include "actors/cmd_params.h"

#include "actors/chara.h"
#include "core/checked_access.h"
#include "data/command.h"

int CmdParam(const cEdCommand& cmd, int i)
{
    if (cmd.m_vecParam.empty()) {
        ReportBadIndex('V', i, 0, static_cast<int>(sizeof(int32_t)));
        return 0;
    }
    return CheckedAt(cmd.m_vecParam, i);
}

cChara* CmdSubject(cChara& chara, int nSubject)
{
    if (nSubject == 0) return &chara;
    // A slot number past the length of the character's target list names nobody, the same as any
    // number outside 1 to TARGET_SLOTS.
    if (nSubject < 1 || nSubject > TARGET_SLOTS || static_cast<size_t>(nSubject) > chara.m_vecTarget.size()) {
        return nullptr;
    }
    return chara.m_vecTarget[static_cast<size_t>(nSubject - 1)];
}

// Character effects: the command starts an effect of CharaEffect.dat on the
// character, with its run mode and loop setting.
#include "actors/chara.h"
#include "actors/cmd_executors.h"

int ExecCharaEffect(cChara* pChara, cFlowCmdInst& inst)
{
    if (!pChara || !inst.pCmd) return 0;
    const std::vector<int32_t>& param = inst.pCmd->m_vecParam;
    const auto at = [&param](size_t i) { return i < param.size() ? param[i] : 0; };
    pChara->m_EffectRun.Start(at(0), at(1), at(2));
    return 0;
}

// Shots, swords and summons: a volley at the first step of the command and
// then every tenth of a second while it lasts; a sword once per run.
#include "actors/chara.h"
#include "actors/cmd_executors.h"
#include "actors/flow_runner.h"
#include "actors/volley.h"
#include "core/checked_access.h"
#include "core/requests.h"
#include "data/database.h"
#include "data/database_sword.h"
#include "data/stage_data.h"
#include "stage/play_scene.h"

namespace {

// The command's sound, unless it sounds only on the screen and the
// character is off it.
void PlaySound(const cChara& c, const cEdCommand& cmd)
{
    if (cmd.m_bSoundIfActive && !c.m_bOnScreen) return;
    RequestDataSound(cmd.m_nSound);
}

// Runs fire() at the first step of every tenth of a second of the command.
template <class Fire>
int EveryTenth(cChara* pChara, cFlowCmdInst& inst, Fire fire)
{
    const cEdCommand& cmd = *inst.pCmd;
    if (inst.nStepCount == 0) {
        PlaySound(*pChara, cmd);
        if (cmd.m_pShot) fire(*pChara, *cmd.m_pShot);
    }
    if (++inst.nStepCount >= g_Stage.m_nLogicSteps * 6) inst.nStepCount = 0;
    return 0;
}

}  // namespace

int ExecShot(cChara* pChara, cFlowCmdInst& inst)
{
    return EveryTenth(pChara, inst,
                      [](cChara& c, cEdShot& shot) { ShotVolley(g_pPlayScene->m_lstShot, c, shot); });
}

int ExecSword(cChara* pChara, cFlowCmdInst& inst)
{
    if (inst.nStepCount++ != 0) return 0;
    const cEdCommand& cmd = *inst.pCmd;
    PlaySound(*pChara, cmd);
    if (!cmd.m_pShot) return 0;
    cEdShot& part = *cmd.m_pShot;
    // A sword type without steps has no first step to take its size from:
    // reported as a bad index into its steps, and no sword is made.
    if (CheckedAt(g_Database.m_vecSwordType, part.m_nTrajectory).m_vecPart.empty()) {
        ReportBadIndex('V', 0, 0, static_cast<int>(sizeof(cEdSwordPart)));
        return 0;
    }
    cPlayScene& scene = *g_pPlayScene;
    cShot& stored = [&]() -> cShot& {
        // A sword is one unit: the part's count, range and life time, the
        // rest zero.
        cUnitParams unit;
        unit.nIndex = part.m_nCount;
        unit.nRange = part.m_nRange;
        unit.nLife = part.m_nLifeTime;
        cShot setup;
        setup.Init(scene.m_nNextShotNo, pChara, SHOTKIND_SWORD, &part, unit);
        return AppendShot(scene.m_lstShot, setup);
    }();
    ++scene.m_nNextShotNo;
    stored.m_bFinished = 0;
    stored.m_pTarget = nullptr;
    if (stored.m_pOwner) AddShotRef(*stored.m_pOwner, &stored, REF_CHILD);
    return 0;
}

int ExecSummonBlock(cChara* pChara, cFlowCmdInst& inst)
{
    return EveryTenth(pChara, inst, [](cChara& c, cEdShot& shot) { BlockVolley(c, shot); });
}

int ExecSummonChara(cChara* pChara, cFlowCmdInst& inst)
{
    return EveryTenth(pChara, inst, [](cChara& c, cEdShot& shot) { CharaVolley(c, shot); });
}

int ExecSummonItem(cChara* pChara, cFlowCmdInst& inst)
{
    return EveryTenth(pChara, inst, [](cChara& c, cEdShot& shot) { ItemVolley(c, shot); });
}

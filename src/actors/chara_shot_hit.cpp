// A character hit by a shot or a sword: damage less the defence, the
// knock-back in the shot's direction, and the triggers of the hit for the
// character and for the shot's owner when the shot reports to it.
#include "actors/chara.h"
#include "actors/effect.h"
#include "actors/shot.h"
#include "stage/play_scene.h"

#include <algorithm>

namespace {

constexpr int MAX_DAMAGE = 999999;

}  // namespace

int cChara::ReceiveShot(const cShot& shot)
{
    const int nPower = shot.m_Def.m_nPower;
    const int nDamage = nPower > 0 ? std::clamp(nPower - m_Def.m_nDef, 0, MAX_DAMAGE) : nPower;
    const int r = ChangeHp(-nDamage, 0, 1);
    if (shot.m_Def.m_nEffect != 0) {
        cEffect effect;
        effect.InitHit(shot.m_Def.m_nEffect, m_AttackBox.rc, shot.m_rcHit, shot.m_Def.m_nScale);
        g_pPlayScene->m_lstEffect.push_back(effect);
    }
    ImpulseFromShot(&shot);
    return r;
}

void cChara::ImpulseFromShot(const cShot* pShot)
{
    // A shot standing still knocks back the way it faces.
    const bool bMoving = pShot->m_dSpeedX != 0 || pShot->m_dSpeedY != 0;
    ApplyImpulse(pShot->m_Def.m_nImpact, bMoving ? pShot->m_dSpeedX : pShot->FacingSign(),
                 bMoving ? pShot->m_dSpeedY : 0);
}

void cChara::FireShotTriggers(const cShot& shot)
{
    // The owner is asked for again after each trigger: a flow may have
    // removed it.
    const auto Fire = [&](int nOwn, int nAttack) {
        RunTriggeredFlows(nOwn, shot.m_pOwner, 0);
        if (shot.m_pOwner && shot.m_bAttack) shot.m_pOwner->RunTriggeredFlows(nAttack, this, shot.m_nFlowId);
    };
    if (shot.m_Def.m_nPower != 0) Fire(TRIG_DAMAGED, TRIG_ATTACK_DAMAGED);
    if (shot.m_Def.m_nImpact != 0) Fire(TRIG_IMPACTED, TRIG_ATTACK_IMPACTED);
}

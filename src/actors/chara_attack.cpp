// Attacks between characters and their aftermath: invincibility after a
// hit, in general and against the same attacker; damage and knock-back of a
// body attack with its triggers; the death of a character.
#include "actors/chara.h"

#include "actors/item.h"
#include "actors/player_chara.h"
#include "data/play_record.h"
#include "data/stage_data.h"
#include "stage/play_scene.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace {

constexpr int MAX_DAMAGE = 999999;
constexpr int MAX_SCORE = 999999;

// The stage's times are frames of any stored size: counted in logic steps,
// a time too long for the counter stops at its end.
int InSteps(int32_t nFrames)
{
    return static_cast<int>(std::clamp<int64_t>(int64_t{nFrames} * g_Stage.m_nLogicSteps, INT_MIN, INT_MAX));
}

int GeneralTime(const cChara& c)
{
    return InSteps(c.m_nControl == 0 ? g_Stage.m_nHeroInvincibleTime : g_Stage.m_nComInvincibleTime);
}

int GuardTime(const cChara& c)
{
    return InSteps(c.m_nControl == 0 ? g_Stage.m_nHeroGuardTime : g_Stage.m_nComGuardTime);
}

}  // namespace

void cChara::StartInvincible() { m_nInvincible = GeneralTime(*this); }

void cChara::StartInvincibleAgainst(int nKey)
{
    StartInvincible();
    m_listGuard.push_back(cGuardEntry{nKey, GuardTime(*this)});
}

void cChara::TickInvincible()
{
    if (m_nInvincible > 0) --m_nInvincible;
    std::erase_if(m_listGuard, [](cGuardEntry& e) { return --e.nFrames < 1; });
}

int cChara::IsInvincibleAgainst(int nKey) const
{
    if (IsInvincible()) return 1;
    return std::any_of(m_listGuard.begin(), m_listGuard.end(), [&](const cGuardEntry& e) { return e.nKey == nKey; });
}

int cChara::ReceiveBodyAttack(const cChara& attacker)
{
    const int nPower = attacker.m_Def.m_nPower;
    const int nDamage = nPower > 0 ? std::clamp(nPower - m_Def.m_nDef, 0, MAX_DAMAGE) : nPower;
    const int r = ChangeHp(-nDamage, 0, 1);
    if (attacker.m_Def.m_nHitEffect != 0) {
        cEffect effect;
        effect.InitHit(attacker.m_Def.m_nHitEffect, m_BodyBox.rc, attacker.m_BodyBox.rc,
                       static_cast<int8_t>(attacker.m_Def.m_nScale));
        g_pPlayScene->m_lstEffect.push_back(effect);
    }
    ImpulseFromChara(&attacker);
    return r;
}

void cChara::FireBodyAttackTriggers(cChara& attacker)
{
    // A character that reports to its parent hits on the parent's behalf.
    cChara* pParent = attacker.m_bReportToParent ? attacker.m_pParent : nullptr;
    const auto Fire = [&](int nOwn, int nParent) {
        if (!pParent) {
            RunTriggeredFlows(nOwn, &attacker, 0);
            return;
        }
        RunTriggeredFlows(nOwn, pParent, 0);
        pParent->RunTriggeredFlows(nParent, this, attacker.m_nReportFlowId);
    };
    if (attacker.m_Def.m_nPower != 0) Fire(TRIG_DAMAGED, TRIG_ATTACK_DAMAGED);
    if (attacker.m_Def.m_nImp != 0) Fire(TRIG_IMPACTED, TRIG_ATTACK_IMPACTED);
}

int cChara::Die()
{
    FireTrigger(TRIG_DIED);
    UpdateFlows(1);
    g_PlayRecord.m_nStageScore = static_cast<int32_t>(std::clamp<int64_t>(int64_t{g_PlayRecord.m_nStageScore} + m_Def.m_nGetScore, 0, MAX_SCORE));
    // The item the character carried goes to the hero.
    int nItemResult = STEP_GOON;
    if (cItem* pItem = GetHeldItem(); pItem && !g_Players.empty()) nItemResult = ApplyItemEffect(pItem, g_Players.front());
    if ((g_pPlayScene && g_pPlayScene->m_nGoal == STEP_CLEAR) || nItemResult == STEP_CLEAR) return 1;
    UnlinkAll();
    m_bDying = 1;
    m_EffectRun.Start(m_Def.m_nDeathEffect, m_Def.m_nDeathEffectOpt, 0);
    return 0;
}

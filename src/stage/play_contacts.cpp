// Contacts of one logic step, faction against faction in index order and
// each faction's list in its order: shots and swords hitting characters,
// characters touching characters, and cancelling shots meeting shots. While
// the judge runs, shots that other rules remove are only marked finished;
// the judge removes them itself.
#include "actors/chara.h"
#include "actors/item.h"
#include "actors/player_chara.h"
#include "actors/shot.h"
#include "core/requests.h"
#include "data/stage_data.h"
#include "data/system_record.h"
#include "stage/play_scene.h"

namespace {

enum : int { SOUND_HIT = 7, SOUND_DEFEATED = 9 };

// Clears the judge's flag on every way out.
class cContactJudgeFlag {
public:
    // Sets m_nFlag to 1 for the judge's lifetime; the destructor resets it to 0 on every return,
    // the early ones included.
    explicit cContactJudgeFlag(int32_t& nFlag) : m_nFlag(nFlag) { m_nFlag = 1; }
    ~cContactJudgeFlag() { m_nFlag = 0; }
    cContactJudgeFlag(const cContactJudgeFlag&) = delete;
    cContactJudgeFlag& operator=(const cContactJudgeFlag&) = delete;

private:
    int32_t& m_nFlag;
};

// With the stage's contact switch on, only objects flagged on screen take part in contacts.
bool OnScreenOnly() { return g_Stage.m_bContactSwitch != 0; }

// Moves the position past every pointer to the shot, so taking the shot out
// leaves the position valid.
void SkipShot(std::list<cShot*>::iterator& it, const std::list<cShot*>& list, const cShot* pShot)
{
    while (it != list.end() && *it == pShot) ++it;
}

bool ShotsJudgedThisStep(const cPlayScene& scene)
{
    // With no contact judges set, shots are judged every step; otherwise m_nStepNo 3 reads element
    // 2, and step 0 or a step past the vector's end judges no shots.
    if (g_Stage.m_nContactJudges == 0) return true;
    const int k = scene.m_nStepNo - 1;
    return k >= 0 && static_cast<size_t>(k) < scene.m_vecShotJudgeStep.size() &&
           scene.m_vecShotJudgeStep[static_cast<size_t>(k)] != 0;
}

// A character that a shot can hit now.
bool Hittable(const cChara& r, const cShot& q)
{
    if (OnScreenOnly() && !r.m_bOnScreen) return false;
    // Invincible value 2 shuts out every shot; other invincibility is tested in HitCharaByShot,
    // and only against attacks.
    if (!r.m_bExists || r.m_bDying || r.m_Def.m_nInvincible == 2) return false;
    if (!r.m_AttackBox.rc.Overlaps(q.m_rcHit)) return false;
    // A shot hits each object number at most once, per its recorded hits.
    return !q.HasHit(r.m_nObjNo);
}

// A shot that carries an item gives it to the hero at each hit, whoever
// fired it: the result of the item's commands.
int GiveShotItem(const cShot& q)
{
    // The palette definition is copied into a local item that lives only for ApplyItemEffect; its
    // result becomes the judge's result.
    if (q.m_Def.m_nItemSource == 0 || g_Players.empty()) return STEP_GOON;
    const cEdItem* pDef = GetPaletteItem(q.m_Def.m_nItemSource, q.m_Def.m_nItemIndex);
    if (!pDef) return STEP_GOON;
    cEdItem def = *pDef;
    cItem item;
    item.Init(0, &def, 0);
    item.m_bExists = 1;
    return ApplyItemEffect(&item, g_Players.front());
}

// One shot against one character: STEP_GOON, or the result that ends the
// judge. *pEnd is set when a shot that does not pierce ends by this hit.
int HitCharaByShot(cPlayScene& scene, cShot& q, cChara& r, bool* pEnd)
{
    // Power, impact or a carried item make an attack; a shot that is none of these still runs the
    // hit triggers on an invincible target.
    const bool bAttack = q.m_Def.m_nPower != 0 || q.m_Def.m_nImpact != 0 || q.m_Def.m_nItemSource != 0;
    if (bAttack && r.IsInvincible()) return STEP_GOON;
    // With rule 763b off every shot hurts; with it on, a shot with power 0, impact 0 and no item
    // only runs triggers.
    const bool bHurt = bAttack || !g_System.m_nRule763b;
    r.RunTriggeredFlows(TRIG_HIT_BY_SHOT, q.m_pOwner, 0);
    if (q.m_pOwner && q.m_bAttack) q.m_pOwner->RunTriggeredFlows(TRIG_ATTACK_HIT, &r, q.m_nFlowId);
    if (bHurt) {
        const int bDefeated = r.ReceiveShot(q);
        r.FireShotTriggers(q);
        if (bDefeated) {
            if (r.m_nControl == 1) RequestSound(SOUND_DEFEATED);
            const int nResult = scene.JudgeDefeat(r);
            // Only a clear or a death stops the judge; any other defeat result goes on to the
            // pierce check.
            if (nResult == STEP_CLEAR || nResult == STEP_DEATH) return nResult;
        } else {
            RequestSound(SOUND_HIT);
            // Given bHurt, this starts invincibility exactly when the shot is an attack, under
            // either setting of the rule.
            if (g_System.m_nRule763b || bAttack) r.StartInvincible();
        }
    }
    const bool bPierce = r.IsBlockChara() ? q.m_Def.m_bPierceBlockChara == 1 : q.m_Def.m_bPierceChara == 1;
    // A non-shot object or a piercing shot records the hit and goes on; a non-piercing shot ends
    // here.
    if (!q.m_bShot || bPierce) q.m_listHit.push_back(r.m_nObjNo);
    else *pEnd = true;
    // Reached after every hit not ended by a clear or death, so the item is given even for a
    // harmless hit.
    return GiveShotItem(q);
}

int JudgeShotHits(cPlayScene& scene)
{
    for (int g = 0; g < PLAY_FACTIONS; ++g) {
        std::list<cShot*>& shots = scene.m_vecFactionShot[static_cast<size_t>(g)];
        for (int h = 0; h < PLAY_FACTIONS; ++h) {
            const std::list<cChara*>& charas = scene.m_vecFactionChara[static_cast<size_t>(h)];
            // A faction's shots never test against its own characters.
            if (h == g || shots.empty() || charas.empty()) continue;
            for (auto qi = shots.begin(); qi != shots.end();) {
                cShot* q = *qi;
                bool bEnd = false;
                // Shots marked finished by other rules hit nothing but stay in the list for
                // JudgeContacts' removal pass.
                if (!q->m_bFinished && (!OnScreenOnly() || q->m_bOnScreen)) {
                    for (cChara* r : charas) {
                        if (!Hittable(*r, *q)) continue;
                        if (const int nResult = HitCharaByShot(scene, *q, *r, &bEnd)) return nResult;
                        // A shot that does not pierce hits only the first.
                        if (bEnd) break;
                    }
                }
                // The position moves past q before q can be taken out, so the loop's iterator
                // stays valid.
                SkipShot(qi, shots, q);
                if (bEnd && !q->m_bFinished) TakeOutShot(scene.m_lstShot, q);
            }
        }
    }
    return STEP_GOON;
}

// The touch triggers for a character touched by another.
void TouchTriggers(cChara& u, cChara& w)
{
    // When w reports to its parent, u sees the parent as toucher, and the parent gets an
    // attack-hit trigger with the report flow id.
    if (w.m_pParent && w.m_bReportToParent) {
        u.RunTriggeredFlows(TRIG_TOUCH_CHARA, w.m_pParent, 0);
        // The parent is checked again after u's flows have run.
        if (w.m_pParent) w.m_pParent->RunTriggeredFlows(TRIG_ATTACK_HIT, &u, w.m_nReportFlowId);
        return;
    }
    u.RunTriggeredFlows(TRIG_TOUCH_CHARA, &w, 0);
}

bool Touchable(const cChara& c)
{
    if (OnScreenOnly() && !c.m_bOnScreen) return false;
    // Block characters never take part in body contact.
    return !c.IsBlockChara() && c.m_bExists && !c.m_bDying;
}

// After a body hit: defeat or invincibility against the attacker.
int AfterBodyHit(cPlayScene& scene, cChara& victim, int bDefeated, const cChara& attacker)
{
    if (!bDefeated) {
        victim.StartInvincibleAgainst(attacker.m_nObjNo);
        return STEP_GOON;
    }
    if (victim.m_nControl == 1) RequestSound(SOUND_DEFEATED);
    const int nResult = scene.JudgeDefeat(victim);
    return nResult == STEP_CLEAR || nResult == STEP_DEATH ? nResult : STEP_GOON;
}

int BodyContact(cPlayScene& scene, cChara& u, cChara& w)
{
    // Each side's invincibility against the other suppresses both its touch trigger and the damage
    // it takes.
    const int a = u.IsInvincibleAgainst(w.m_nObjNo);
    const int b = w.IsInvincibleAgainst(u.m_nObjNo);
    if (!a) TouchTriggers(u, w);
    if (!b) TouchTriggers(w, u);
    // With rule 763a on, each side's body-attack triggers fire right after its own damage; off,
    // both take damage before either side's triggers fire.
    const bool bOrder = g_System.m_nRule763a != 0;
    const bool bHitU = !a && (w.m_Def.m_nPower != 0 || w.m_Def.m_nImp != 0);
    const bool bHitW = !b && (u.m_Def.m_nPower != 0 || u.m_Def.m_nImp != 0);
    int bDefU = 0, bDefW = 0;
    if (bHitU) {
        bDefU = u.ReceiveBodyAttack(w);
        if (bOrder) u.FireBodyAttackTriggers(w);
    }
    if (bHitW) {
        bDefW = w.ReceiveBodyAttack(u);
        if (bOrder) w.FireBodyAttackTriggers(u);
    }
    if (!bOrder) {
        if (bHitU) u.FireBodyAttackTriggers(w);
        if (bHitW) w.FireBodyAttackTriggers(u);
    }
    if (bHitU || bHitW) RequestSound(SOUND_HIT);
    // u's defeat is judged first; a clear or death there leaves w's defeat unjudged.
    if (bHitU)
        if (const int r = AfterBodyHit(scene, u, bDefU, w)) return r;
    if (bHitW) return AfterBodyHit(scene, w, bDefW, u);
    return STEP_GOON;
}

int JudgeBodyContacts(cPlayScene& scene)
{
    for (int i = 0; i < PLAY_FACTIONS; ++i) {
        // Each pair of factions is judged once, lower index first.
        for (int j = i + 1; j < PLAY_FACTIONS; ++j) {
            std::list<cChara*>& li = scene.m_vecFactionChara[static_cast<size_t>(i)];
            std::list<cChara*>& lj = scene.m_vecFactionChara[static_cast<size_t>(j)];
            if (li.empty() || lj.empty()) continue;
            for (cChara* u : li) {
                for (cChara* w : lj) {
                    if (!Touchable(*u) || !Touchable(*w) || !u->m_BodyBox.rc.Overlaps(w->m_BodyBox.rc)) continue;
                    if (const int r = BodyContact(scene, *u, *w)) return r;
                }
            }
        }
    }
    return STEP_GOON;
}

bool Cancels(const cShot& s) { return s.m_Def.m_bCancel != 0; }
// The vanish value compares as a signed 8-bit number, so stored values above 127 count as
// negative.
int Strength(const cShot& s) { return static_cast<int8_t>(s.m_Def.m_nVanishValue); }

bool PositionsOverlap(const cShot& a, const cShot& b)
{
    // Edges are inclusive, so shots that only touch still overlap.
    return a.m_dX <= b.m_dRight && b.m_dX <= a.m_dRight && a.m_dY <= b.m_dBottom && b.m_dY <= a.m_dBottom;
}

void CancelShots(cPlayScene& scene)
{
    for (int j = 0; j < PLAY_FACTIONS; ++j) {
        for (int k = j + 1; k < PLAY_FACTIONS; ++k) {
            std::list<cShot*>& lj = scene.m_vecFactionShot[static_cast<size_t>(j)];
            std::list<cShot*>& lk = scene.m_vecFactionShot[static_cast<size_t>(k)];
            // The walk over lj stops once lk has emptied.
            for (auto wi = lj.begin(); wi != lj.end() && !lk.empty();) {
                cShot* w = *wi;
                bool bVanish = false;
                for (auto xi = lk.begin(); xi != lk.end();) {
                    cShot* x = *xi;
                    // The position moves past x first, so taking x out keeps xi valid.
                    SkipShot(xi, lk, x);
                    if (!(Cancels(*w) || Cancels(*x)) || !PositionsOverlap(*w, *x)) continue;
                    bool bTakeX = false;
                    if (Cancels(*w) && Cancels(*x)) {
                        // Both cancel: w 3 against x 5 removes only w, and equal strengths remove
                        // both.
                        bVanish = bVanish || Strength(*x) >= Strength(*w);
                        bTakeX = Strength(*x) <= Strength(*w);
                    } else if (Cancels(*w)) {
                        // Only w cancels, so w is used up and x survives; in the else branch only
                        // x cancels and is taken out.
                        bVanish = true;
                    } else {
                        bTakeX = true;
                    }
                    if (bTakeX) TakeOutShot(scene.m_lstShot, x);
                }
                SkipShot(wi, lj, w);
                // w can vanish by several x but is taken out once, after its inner loop.
                if (bVanish) TakeOutShot(scene.m_lstShot, w);
            }
        }
    }
}

}  // namespace

int cPlayScene::JudgeContacts()
{
    const cContactJudgeFlag flag(m_bInContactJudge);
    // Shot hits are judged only on judge steps; body contacts and cancelling run every step.
    if (ShotsJudgedThisStep(*this))
        if (const int r = JudgeShotHits(*this)) return r;
    for (auto it = m_lstShot.begin(); it != m_lstShot.end();)
        it = it->m_bFinished ? RemoveShot(m_lstShot, it) : std::next(it);
    if (const int r = JudgeBodyContacts(*this)) return r;
    // Cancelling runs last and cannot end the step.
    CancelShots(*this);
    return STEP_GOON;
}

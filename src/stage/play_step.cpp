// The walks of a logic step over the characters and items, in list order,
// removing objects in place as they go.
#include "actors/com_chara.h"
#include "actors/item.h"
#include "actors/player_chara.h"
#include "core/checked_access.h"
#include "core/report_log.h"
#include "core/requests.h"
#include "data/stage_data.h"
#include "data/system_record.h"
#include "stage/chara_walk.h"
#include "stage/play_scene.h"

#include <climits>

namespace {

// The sound requested for a named hero death and the one for a defeated computer character.
enum : int { SOUND_HERO_DEATH = 8, SOUND_DEFEATED = 9 };

// A character caught between two sides.
bool Squeezed(const cChara& c) { return (c.m_bHitLeft && c.m_bHitRight) || (c.m_bHitUp && c.m_bHitDown); }

// A computer character that takes part in this step.
bool Acts(const cComChara& c) { return !c.m_bDying && c.m_bExists && c.m_bActing; }

// Counts a lifetime down; true when it has run out.
bool LifetimeOver(cActor& a)
{
    // INT_MAX is never counted down. Any other lifetime runs out when it drops below 0: a lifetime
    // of 2 runs out on the third count.
    if (a.m_nLifetime == INT_MAX) return false;
    return --a.m_nLifetime < 0;
}

}  // namespace

// A walk standing on the erased character is moved to the next one and flagged, so its loop does
// not step past that character. The character is also taken out of its faction list before its
// node is freed.
std::list<cComChara>::iterator cPlayScene::EraseComChara(std::list<cComChara>::iterator it)
{
    const auto next = std::next(it);
    for (cCharaWalk* pWalk : m_vecCharaWalks) {
        if (pWalk->it != it) continue;
        pWalk->it = next;
        pWalk->bMoved = true;
    }
    it->UnlinkAll();
    CheckedAt(m_vecFactionChara, it->m_nFaction).remove(&*it);
    g_ComCharas.erase(it);
    return next;
}

int cPlayScene::IsHeroDying() { return !g_Players.empty() && g_Players.front().m_bDying ? 1 : 0; }

// Dying characters keep their lifetime and are not removed here; items are counted down in any
// state.
int cPlayScene::StepLifetimes()
{
    for (auto it = g_ComCharas.begin(); it != g_ComCharas.end();)
        it = !it->m_bDying && LifetimeOver(*it) ? EraseComChara(it) : std::next(it);
    for (auto it = g_Items.begin(); it != g_Items.end();)
        it = LifetimeOver(*it) ? g_Items.erase(it) : std::next(it);
    return 0;
}

void cPlayScene::StepPrepareCharas()
{
    // Every computer character, acting or not, ticks its invincibility and saves its rectangle;
    // the hero also saves its facing and floor.
    for (cComChara& c : g_ComCharas) {
        c.TickInvincible();
        c.ClearContactFlags();
        c.SavePrevRect();
    }
    if (g_Players.empty()) return;
    cPlayerChara& hero = g_Players.front();
    hero.TickInvincible();
    hero.ClearContactFlags();
    hero.SavePrevRect();
    hero.SavePrevFacing();
    hero.SavePrevFloor();
}

// When m_nRule272 is off, the character is erased at once. Any result but STEP_GOON ends the
// frame, on either path.
int cPlayScene::DefeatByFlows(std::list<cComChara>::iterator& it)
{
    const int r = DefeatChara(*it);
    if (g_System.m_nRule272) {
        // With the death effect the character stays, dying, and is not
        // moved again.
        if (r == STEP_CLEAR) {
            it = EraseComChara(it);
            return 1;
        }
        RequestSound(SOUND_DEFEATED);
        ++it;
        return r != STEP_GOON ? 1 : 0;
    }
    it = EraseComChara(it);
    return r != STEP_GOON ? 1 : 0;
}

// The defeat sound plays before the defeat is judged. Only a defeat that cleared the stage erases
// the character.
int cPlayScene::DefeatKilled(std::list<cComChara>::iterator& it)
{
    RequestSound(SOUND_DEFEATED);
    const int r = DefeatChara(*it);
    if (r == STEP_CLEAR) {
        it = EraseComChara(it);
        return 1;
    }
    ++it;
    return r != STEP_GOON ? 1 : 0;
}

void cPlayScene::MoveComChara(cComChara& c, bool& bVanish, bool& bKilled)
{
    // A MoveX result of 4 or a MoveY result of 8 makes the character vanish. A MoveY result of 7
    // kills it, and so does STEP_DEATH from either map judgement. Both map judgements run even
    // when the character is already killed.
    bVanish = c.MoveX() == 4;
    bKilled = JudgeMapX(c) == STEP_DEATH;
    c.ApplyGravity();
    const int nMoveY = c.MoveY();
    bKilled = bKilled || nMoveY == 7;
    bVanish = bVanish || nMoveY == 8;
    bKilled = JudgeMapY(c) == STEP_DEATH || bKilled;
}

int cPlayScene::FinishComChara(std::list<cComChara>::iterator& it, bool bVanish, bool bKilled)
{
    // A kill wins over a vanish: a character that is both is defeated, not just erased.
    if (bKilled) return DefeatKilled(it);
    if (bVanish) {
        it = EraseComChara(it);
        return 0;
    }
    it->DecayImpulseX();
    it->DecayImpulseY();
    ++it;
    return 0;
}

int cPlayScene::StepSolidObjects()
{
    // EraseComChara moves this walk's position when it erases the character the walk stands on.
    // Only acting block characters are stepped here.
    for (cCharaWalk walk(*this); walk.it != g_ComCharas.end();) {
        auto& it = walk.it;
        cComChara& c = *it;
        if (!c.IsBlockChara() || !Acts(c)) {
            ++it;
            continue;
        }
        c.FireTrigger(0);
        if (c.UpdateFlows(0)) {
            if (DefeatByFlows(it)) return 1;
            continue;
        }
        if (m_bCheckDeaths) {
            // bMoved is cleared first, so that only an erase during JudgeDeaths sets it.
            walk.bMoved = false;
            if (JudgeDeaths()) return 1;
            // The judgement removed this character: go on with the next.
            if (walk.bMoved) continue;
        }
        bool bVanish = false, bKilled = false;
        MoveComChara(c, bVanish, bKilled);
        if (FinishComChara(it, bVanish, bKilled)) return 1;
    }
    return 0;
}

int cPlayScene::StepHero()
{
    if (g_Players.empty()) return 0;
    cPlayerChara& hero = g_Players.front();
    hero.FireTrigger(0);
    if (hero.UpdateFlows(0)) return HeroDeath(nullptr);
    // A goal of clear or death ends the step right after the hero's flows, before any move.
    if (m_nGoal == STEP_CLEAR || m_nGoal == STEP_DEATH) return EndOfStep(m_nGoal);
    if (m_bCheckDeaths && JudgeDeaths()) return 1;
    if (const int r = EndOfStep(ApplyBlockEffect(hero))) return r;
    if (hero.m_bOnObj) RideObject(hero);
    hero.MoveX();
    JudgeScreenX(hero);
    // Each named death is logged and plays sound 8. On each axis the screen judgements run both
    // before and after the map judgement.
    if (JudgeMapX(hero) == STEP_DEATH) return HeroDeath("Dead 1");
    JudgeScreenX(hero);
    hero.ApplyGravity();
    if (hero.MoveY() == 7) return HeroDeath("Dead 2");
    if (JudgeScreenY(hero) == STEP_DEATH) return HeroDeath("Dead 3");
    if (JudgeMapY(hero) == STEP_DEATH) return HeroDeath("Dead 4");
    if (JudgeScreenY(hero) == STEP_DEATH) return HeroDeath("Dead 5");
    // A hero hit from both sides of an axis first goes back to its saved position. Only when it
    // has none is its rectangle restored and it dies.
    if (Squeezed(hero) && !TakeSavedPos(hero)) {
        hero.RestorePrevRect();
        return HeroDeath("Dead SP");
    }
    if (JudgeSolidObjects(hero) == STEP_DEATH && !hero.m_bDying && !TakeSavedPos(hero)) return HeroDeath("Dead 6");
    if ((hero.m_bHitLeft || hero.m_bHitRight) && RecheckMapX(hero) == STEP_DEATH && !hero.m_bDying) {
        // Put back where it stood, the hero survives, but the frame ends.
        if (TakeSavedPos(hero)) return 1;
        return HeroDeath("Dead 7");
    }
    if ((hero.m_bHitUp || hero.m_bHitDown) && RecheckMapY(hero) == STEP_DEATH && !hero.m_bDying &&
        !TakeSavedPos(hero))
        return HeroDeath("Dead 8");
    if (Squeezed(hero) && !TakeSavedPos(hero)) {
        hero.RestorePrevRect();
        return HeroDeath("Dead 9");
    }
    hero.DecayImpulseX();
    hero.DecayImpulseY();
    return 0;
}

int cPlayScene::HeroDeath(const char* szName)
{
    if (szName) {
        WriteDebugLogF("%s", szName);
        RequestSound(SOUND_HERO_DEATH);
    }
    // An unnamed death plays no sound here; the flag tells TakeDeathPath whether sound 8 was
    // already requested.
    TakeDeathPath(szName != nullptr);
    return 1;
}

int cPlayScene::EndOfStep(int nResult)
{
    if (nResult == STEP_CLEAR) {
        TakeClearPath();
        return 1;
    }
    // Any value other than clear or death counts as going on.
    if (nResult == STEP_DEATH) return HeroDeath(nullptr);
    return 0;
}

int cPlayScene::StepComCharas()
{
    for (cCharaWalk walk(*this); walk.it != g_ComCharas.end();) {
        auto& it = walk.it;
        cComChara& c = *it;
        if (c.IsBlockChara() || !Acts(c)) {
            ++it;
            continue;
        }
        c.FireTrigger(0);
        if (c.UpdateFlows(0)) {
            // A character whose flows made it vanish is erased with no defeat and no sound, and
            // the walk goes on.
            if (c.m_bVanish) {
                it = EraseComChara(it);
                continue;
            }
            if (DefeatByFlows(it)) return 1;
            continue;
        }
        if (m_bCheckDeaths) {
            walk.bMoved = false;
            if (JudgeDeaths()) return 1;
            // The judgement removed this character: go on with the next.
            if (walk.bMoved) continue;
        }
        if (c.m_bOnObj) RideObject(c);
        bool bVanish = false, bKilled = false;
        MoveComChara(c, bVanish, bKilled);
        // Solid objects can also kill the character, and so can being squeezed on either axis. The
        // results of the map rechecks are not used.
        bKilled = JudgeSolidObjects(c) == STEP_DEATH || bKilled;
        RecheckMapX(c);
        RecheckMapY(c);
        if (FinishComChara(it, bVanish, bKilled || Squeezed(c))) return 1;
    }
    return 0;
}

void cPlayScene::StepRemoveOutside()
{
    for (auto it = g_ComCharas.begin(); it != g_ComCharas.end();) {
        // Block characters use the second character region and its switch, the others the first.
        // Dying or non-existing characters are never removed here.
        const cEdStageSub& region = g_Stage.m_aOutRule[it->IsBlockChara() ? OUTRULE_CHARA_ALT : OUTRULE_CHARA];
        const int bOn = it->IsBlockChara() ? m_bRegionSolid : m_bRegionChara;
        if (bOn && !it->m_bDying && it->m_bExists && it->IsOutOfArea(region))
            it = EraseComChara(it);
        else
            ++it;
    }
    if (!m_bRegionItem) return;
    for (auto it = g_Items.begin(); it != g_Items.end();)
        it = it->IsOutOfArea(g_Stage.m_aOutRule[OUTRULE_ITEM]) ? g_Items.erase(it) : std::next(it);
}

int cPlayScene::StepBlockItemsAndContacts()
{
    if (g_Players.empty()) return 0;
    // The block item is judged before contacts. A clear or death from it ends the step before
    // contacts are judged.
    if (const int r = EndOfStep(ApplyBlockItem(g_Players.front()))) return r;
    return EndOfStep(JudgeContacts());
}

int cPlayScene::StepItems()
{
    if (g_Players.empty()) return 0;
    return EndOfStep(JudgeItems(g_Players.front()));
}

void cPlayScene::ResetFrameFlags()
{
    if (!g_Players.empty()) g_Players.front().ResetFlowFrameFlags();
    for (cComChara& c : g_ComCharas)
        if (!c.m_bDying) c.ResetFlowFrameFlags();
}

void cPlayScene::StartHeroPattern()
{
    if (g_Players.empty()) return;
    cPlayerChara& hero = g_Players.front();
    // Pattern 2 for a flying hero, 0 otherwise.
    hero.m_AnimSeq.SetPattern(hero.m_bFly ? 2 : 0, 1);
}

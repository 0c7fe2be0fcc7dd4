/*
 * Tests how cChara takes attacks and dies, running each case on characters built in a PlayFixture
 * scene. They cover guard and invincibility timers, damage, knockback, hit effects and triggers of
 * a body attack, and the score and link changes on death. The helpers give a character flows for
 * chosen triggers, then read which flow runners started. Tests that link characters with InitLinks
 * or SetTargetSlot call UnlinkAll on the ones still linked before they leave scope.
 */
#include "actors/chara.h"
#include "actors/effect.h"
#include "data/database.h"

#include "data/play_record.h"
#include "play_fixture.h"

#include <vector>

namespace {

class CharaAttack : public PlayFixture {
protected:
    // Returns one bRunning value per flow runner, in flow order, so {1, 0} means only the first
    // flow started.
    static std::vector<int> Running(const cChara& c)
    {
        std::vector<int> v;
        for (const cFlowRunner& r : c.m_vecRunner) v.push_back(r.bRunning);
        return v;
    }
    // Flows of the triggers given, each taking its partner into the slot of
    // its position, with flow ID nId.
    static void AddPartnerFlows(cChara& c, std::vector<uint8_t> vecTrigger, uint8_t nId)
    {
        for (size_t i = 0; i < vecTrigger.size(); ++i) {
            cEdFlow& flow = c.m_Def.m_vecFlow.emplace_back();
            flow.m_nTrigger = vecTrigger[i];
            flow.m_nId = nId;
            flow.m_bSetPartner = 1;
            // Slot i + 1 means the first trigger's partner goes to target slot 1 and the second's
            // to slot 2, which is what the trigger tests read back from m_vecTarget.
            flow.m_nPartnerTarget = static_cast<uint8_t>(i + 1);
            flow.m_vecCommand.resize(1);
            flow.m_vecCommand[0].m_nTime = 1;
        }
        // Runners exist only after LoadFlows, so this must follow adding every flow.
        c.LoadFlows(c.m_Def.m_vecFlow, 0, 0);
        c.m_nHp = 1;
    }
};

TEST_F(CharaAttack, InvincibilityCountsLogicStepsPerControlKind)
{
    struct Case {
        int nControl;
        int nSteps;  // judge level
        int nWantGuard;
        int nWantGeneral;
    };
    g_Stage.m_nHeroGuardTime = 30;
    g_Stage.m_nComGuardTime = 5;
    g_Stage.m_nHeroInvincibleTime = 0;
    g_Stage.m_nComInvincibleTime = 2;
    // Control 0 takes the hero times and 1 the computer times, each multiplied by the judge level.
    // For example {1, 2, 10, 4} guards against attacker 7 for 5 x 2 = 10 ticks and is generally
    // invincible for 2 x 2 = 4 of them.
    const Case aCase[] = {{0, 1, 30, 0}, {0, 2, 60, 0}, {1, 1, 5, 2}, {1, 2, 10, 4}};
    for (const Case& c : aCase) {
        SCOPED_TRACE(testing::Message() << c.nControl << " " << c.nSteps);
        g_Stage.SetJudgeLevel(c.nSteps);
        cChara v;
        v.m_nControl = c.nControl;
        v.StartInvincibleAgainst(7);
        int nGuard = 0, nGeneral = 0;
        // The bound of 1000 ends the loop if the guard never runs out.
        while (v.IsInvincibleAgainst(7) && nGuard < 1000) {
            nGeneral += v.IsInvincible();
            v.TickInvincible();
            ++nGuard;
        }
        EXPECT_EQ(nGuard, c.nWantGuard);
        EXPECT_EQ(nGeneral, c.nWantGeneral);
        // An expired guard is removed from the list, not just left at zero.
        EXPECT_TRUE(v.m_listGuard.empty());
    }
}

TEST_F(CharaAttack, StageTimesOfAnyStoredLengthStayLongAtEveryLogicStepCount)
{
    // At judge level 9 these lengths times nine exceed INT32_MAX, yet after 1000 ticks both kinds
    // of invincibility must still hold.
    for (int32_t nTime : {INT32_MAX, INT32_MAX / 2, 300000000}) {
        SCOPED_TRACE(nTime);
        g_Stage.m_nHeroGuardTime = g_Stage.m_nHeroInvincibleTime = nTime;
        g_Stage.SetJudgeLevel(9);
        cChara v;
        v.m_nControl = 0;
        v.StartInvincibleAgainst(7);
        for (int i = 0; i < 1000; ++i) v.TickInvincible();
        EXPECT_EQ(v.IsInvincible(), 1);
        EXPECT_EQ(v.IsInvincibleAgainst(7), 1);
    }
}

TEST_F(CharaAttack, GuardsAreKeptPerAttackerAndAddedEvenWhenOneExists)
{
    cChara v;
    v.StartInvincibleAgainst(7);
    EXPECT_EQ(v.IsInvincibleAgainst(7), 1);
    EXPECT_EQ(v.IsInvincibleAgainst(8), 0);  // another attacker hits at once
    v.m_listGuard.push_back(cGuardEntry{8, 1});
    v.StartInvincibleAgainst(7);
    // Starting a guard against 7 again adds an entry rather than renewing the old one, so the list
    // holds 7, 8 and 7.
    EXPECT_EQ(v.m_listGuard.size(), 3u);
    v.TickInvincible();
    EXPECT_EQ(v.IsInvincibleAgainst(8), 0);  // a guard of 1 goes on the next tick
    EXPECT_EQ(v.m_listGuard.size(), 2u);
}

TEST_F(CharaAttack, BodyAttackDamageAfterDefence)
{
    struct Case {
        int nPower;
        int nDef;
        int nInvincibleState;
        int nWantHp;
        int nWantResult;
    };
    // Damage is power less defence when that is positive. A negative power heals in full and is
    // capped at the maximum HP. The 25 damage from 20 HP stops at 0 and returns 1. A nonzero
    // invincible state blocks it all.
    const Case aCase[] = {
        {10, 3, 0, 13, 0},  // 7 damage
        {2, 5, 0, 20, 0},   // below the defence: nothing
        {0, 0, 0, 20, 0},
        {-4, 5, 0, 24, 0},  // a negative power heals, the defence aside
        {-40, 0, 0, 30, 0}, // up to the maximum
        {25, 0, 0, 0, 1},   // HP reaches 0
        {25, 0, 1, 20, 0},  // the 無敵 state takes no damage
    };
    for (const Case& c : aCase) {
        SCOPED_TRACE(testing::Message() << c.nPower << " " << c.nDef);
        cChara a;
        a.m_Def.m_nPower = c.nPower;
        cChara v;
        v.m_Def.m_nMaxHp = 30;
        v.m_nHp = 20;
        v.m_Def.m_nDef = c.nDef;
        v.m_Def.m_nInvincible = static_cast<decltype(v.m_Def.m_nInvincible)>(c.nInvincibleState);
        EXPECT_EQ(v.ReceiveBodyAttack(a), c.nWantResult);
        EXPECT_EQ(v.m_nHp, c.nWantHp);
    }
}

TEST_F(CharaAttack, BodyAttackKnocksBackEvenWithoutDamage)
{
    cChara a;
    a.m_Def.m_nPower = 1;
    a.m_Def.m_nImp = 4;
    // The victim's impulse follows the sign of the attacker's speed, so a positive speed gives a
    // positive impulse.
    a.m_dSpeedX = 2;  // pushes along its own move
    cChara v;
    v.m_Def.m_nMaxHp = v.m_nHp = 10;
    v.m_Def.m_nDef = 5;
    v.ReceiveBodyAttack(a);
    EXPECT_EQ(v.m_nHp, 10);
    EXPECT_GT(v.m_dImpulseX, 0);
}

// An attacker with a hit effect leaves one at the middle of the overlap of
// the two bodies, shifted by at most 4 pixels; one without leaves none.
TEST_F(CharaAttack, BodyAttackShowsTheAttackersHitEffect)
{
    // Two entries make effect index 1 valid.
    g_Database.m_vecEffect.assign(2, cEdEffect());
    cChara a;
    a.m_Def.m_nPower = 1;
    a.m_BodyBox.rc = {100, 100, 131, 131};
    cChara v;
    v.m_Def.m_nMaxHp = v.m_nHp = 10;
    v.m_BodyBox.rc = {120, 110, 151, 141};
    v.ReceiveBodyAttack(a);
    EXPECT_TRUE(m_pScene->m_lstEffect.empty());
    a.m_Def.m_nHitEffect = 1;
    v.ReceiveBodyAttack(a);
    ASSERT_EQ(m_pScene->m_lstEffect.size(), 1u);
    const cEffect& e = m_pScene->m_lstEffect.back();
    // Overlap 120..131 x 110..131: its middle less half the 32-pixel cell.
    EXPECT_NEAR(e.m_dX, 120 + 6 - 16, 4);
    // The overlap is 22 pixels high, so its middle is 11 below 110.
    EXPECT_NEAR(e.m_dY, 110 + 11 - 16, 4);
    g_Database.m_vecEffect.clear();
}

TEST_F(CharaAttack, TriggersOfABodyAttack)
{
    struct Case {
        const char* szName;
        int nPower;
        int nImp;
        int bReport;
        uint8_t nReportId;
        bool bVictimSeesParent;
        std::vector<int> vecVictim;
        std::vector<int> vecParent;
    };
    // Power of either sign fires the victim's damaged flow and impact its impacted flow. Reporting
    // makes the parent the partner the victim sees. The parent's own flows run only when the
    // report ID matches their ID of 5.
    const Case aCase[] = {
        {"power: damage", 3, 0, 0, 0, false, {1, 0}, {0, 0}},
        {"power below zero still counts", -3, 0, 0, 0, false, {1, 0}, {0, 0}},
        {"impact only", 0, 4, 0, 0, false, {0, 1}, {0, 0}},
        {"reporting to the parent", 3, 4, 1, 5, true, {1, 1}, {1, 1}},
        {"reporting with another flow ID", 3, 0, 1, 6, true, {1, 0}, {0, 0}},
    };
    for (const Case& c : aCase) {
        SCOPED_TRACE(c.szName);
        cChara parent, a, v;
        AddPartnerFlows(v, {TRIG_DAMAGED, TRIG_IMPACTED}, 0);
        AddPartnerFlows(parent, {TRIG_ATTACK_DAMAGED, TRIG_ATTACK_IMPACTED}, 5);
        a.m_Def.m_nPower = c.nPower;
        a.m_Def.m_nImp = static_cast<uint8_t>(c.nImp);
        a.m_bReportToParent = c.bReport;
        a.m_nReportFlowId = c.nReportId;
        a.InitLinks(&parent);
        v.FireBodyAttackTriggers(a);
        EXPECT_EQ(Running(v), c.vecVictim);
        EXPECT_EQ(Running(parent), c.vecParent);
        cChara* pSeen = c.bVictimSeesParent ? &parent : &a;
        // Only slots whose trigger fired hold a partner; the others stay null.
        for (size_t i = 0; i < 2; ++i) EXPECT_EQ(v.m_vecTarget[i + 1], c.vecVictim[i] ? pSeen : nullptr);
        if (c.vecParent[0]) {
            // The parent's first flow took the victim as its partner.
            EXPECT_EQ(parent.m_vecTarget[1], &v);
        }
        a.UnlinkAll();
        v.UnlinkAll();
        parent.UnlinkAll();
    }
}

TEST_F(CharaAttack, AReportingCharacterWithoutItsParentIsSeenItself)
{
    cChara parent, a, v;
    AddPartnerFlows(v, {TRIG_DAMAGED}, 0);
    AddPartnerFlows(parent, {TRIG_ATTACK_DAMAGED}, 5);
    a.m_Def.m_nPower = 3;
    a.m_bReportToParent = 1;
    a.m_nReportFlowId = 5;
    a.InitLinks(&parent);
    // Cutting the parent first leaves the reporter without one, so the victim sees the attacker
    // itself.
    parent.UnlinkAll();
    v.FireBodyAttackTriggers(a);
    EXPECT_EQ(v.m_vecTarget[1], &a);
    EXPECT_EQ(Running(parent), std::vector<int>{0});
    v.UnlinkAll();
}

TEST_F(CharaAttack, DeathAddsTheScoreWithinItsRange)
{
    struct Case {
        int nScore;
        int nDefeat;
        int nWant;
    };
    // The stage score stays within 0..999999: 999989 + 50 stops at 999999 and 10 - 50 stops at 0.
    const Case aCase[] = {{999989, 50, 999999}, {10, -50, 0}, {100, 50, 150}};
    for (const Case& c : aCase) {
        g_PlayRecord.m_nStageScore = c.nScore;
        cChara v;
        v.m_Def.m_nGetScore = c.nDefeat;
        EXPECT_EQ(v.Die(), 0);
        EXPECT_EQ(g_PlayRecord.m_nStageScore, c.nWant) << c.nScore << " " << c.nDefeat;
        EXPECT_EQ(v.m_bDying, 1);
    }
}

TEST_F(CharaAttack, DeathCutsEveryLink)
{
    cChara parent, dead, child, watcher;
    dead.InitLinks(&parent);
    dead.SetTargetSlot(1, &watcher, 1);
    child.InitLinks(&dead);
    watcher.SetTargetSlot(2, &dead, 1);
    parent.SetTargetSlot(3, &dead, 1);
    AddPartnerFlows(dead, {TRIG_DIED}, 0);
    EXPECT_EQ(dead.Die(), 0);
    // The died flow still starts although every link is cut.
    EXPECT_EQ(Running(dead), std::vector<int>{1});
    for (const cChara* p : {&parent, &child, &watcher}) {
        for (const cChara* t : p->m_vecTarget) EXPECT_NE(t, &dead);
        EXPECT_NE(p->m_pParent, &dead);
        // Links are cleared on both sides: no parent, target slot or reference anywhere still
        // names the dead character.
        for (const cCharaRef& r : p->m_vecRef) EXPECT_NE(r.pWho, &dead);
    }
    EXPECT_TRUE(dead.m_vecRef.empty());
    EXPECT_EQ(dead.m_pParent, nullptr);
    for (const cChara* t : dead.m_vecTarget) EXPECT_EQ(t, nullptr);
}

TEST_F(CharaAttack, DeathDuringAPendingClearLeavesTheCharacterAsItIs)
{
    cChara parent, dead;
    dead.InitLinks(&parent);
    // A pending goal makes Die return 1. The score is still added, but the character is not marked
    // dying and keeps its links.
    m_pScene->m_nGoal = 1;
    g_PlayRecord.m_nStageScore = 0;
    dead.m_Def.m_nGetScore = 20;
    EXPECT_EQ(dead.Die(), 1);
    EXPECT_EQ(g_PlayRecord.m_nStageScore, 20);
    EXPECT_EQ(dead.m_bDying, 0);
    EXPECT_EQ(dead.m_pParent, &parent);
    // The parent link survived Die, so it is cut here.
    dead.UnlinkAll();
}

}  // namespace

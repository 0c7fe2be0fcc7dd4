/*
 * Drives cPlayScene::JudgeContacts over hand-built characters and shots, then checks hit points,
 * which shots remain, the faction shot lists, the recorded sounds and the step result. Before each
 * test the fixture resets the stage, the system and the global character lists, points
 * g_pPlayScene at its own scene and puts that scene in the play state. AddChara and AddShot place
 * boxes along the top row, so a shot at x 8 touches every character placed at x 0. Sounds counts
 * how often a system sound number reached the recording window. Several tests check that the judge
 * leaves m_bInContactJudge at 0, whether it returns STEP_GOON, STEP_DEATH or STEP_CLEAR.
 */
#include "actors/com_chara.h"
#include "actors/player_chara.h"
#include "actors/shot.h"
#include "data/command_kinds.h"
#include "data/palette.h"
#include "data/stage_data.h"
#include "data/system_record.h"
#include "recording_scene.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// System sound numbers that the recording window logs for a hit and for a defeated enemy; Sounds
// counts them.
constexpr int SOUND_HIT = 7;
constexpr int SOUND_DEFEATED = 9;

cRectD Box(double l, double t, double r, double b)
{
    cRectD rc;
    rc.dLeft = l;
    rc.dTop = t;
    rc.dRight = r;
    rc.dBottom = b;
    return rc;
}

class Contacts : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Every global the judge reads is reset here so one test's state cannot reach the next;
        // judge level 1 and the contact switch at 0 are the settings each test assumes.
        g_Stage = cEdStage();
        g_Stage.SetJudgeLevel(1);
        g_Stage.m_bContactSwitch = 0;
        g_System = cEdSystem();
        g_pPlayScene = &m_Scene;
        m_Scene.m_vecFactionChara.assign(PLAY_FACTIONS, {});
        m_Scene.m_nState = PLAYSTATE_PLAY;
        m_Scene.m_nStepNo = 1;
        g_Players.clear();
        g_ComCharas.clear();
    }
    void TearDown() override
    {
        // g_pPlayScene is nulled so the global does not keep pointing at this fixture's scene
        // after it is destroyed.
        m_Scene.m_lstShot.clear();
        g_ComCharas.clear();
        g_Players.clear();
        g_pPlayScene = nullptr;
    }

    // An enemy of the faction whose boxes cover (x, 0) to (x + 31, 31).
    cComChara& AddChara(int nNo, int nFaction, double x)
    {
        cComChara& c = g_ComCharas.emplace_back();
        c.m_nObjNo = nNo;
        c.m_nControl = 1;
        c.m_nFaction = nFaction;
        c.m_Def.m_nMaxHp = 10;
        c.m_nHp = 10;
        c.m_bExists = 1;
        // The attack box copies the body box, so one 32 x 32 square serves both; x only moves it
        // along the row.
        c.m_BodyBox.rc = Box(x, 0, x + 31, 31);
        c.m_AttackBox.rc = c.m_BodyBox.rc;
        m_Scene.m_vecFactionChara[static_cast<size_t>(nFaction)].push_back(&c);
        return c;
    }

    // A shot of the faction whose boxes cover (x, 0) to (x + 15, 15).
    cShot& AddShot(int nFaction, double x, int nPower)
    {
        cShot s;
        s.m_nFaction = nFaction;
        s.m_Def.m_nPower = nPower;
        s.m_rcHit = Box(x, 0, x + 15, 15);
        s.m_dX = x;
        s.m_dRight = x + 15;
        s.m_dY = 0;
        s.m_dBottom = 15;
        // AppendShot adds the shot to the scene's list, and the tests change it afterwards through
        // the reference it returns.
        return AppendShot(m_Scene.m_lstShot, s);
    }

    int Sounds(int nSound) const
    {
        return static_cast<int>(std::count(m_Window.m_vecSounds.begin(), m_Window.m_vecSounds.end(), nSound));
    }

    size_t Shots() const { return m_Scene.m_lstShot.size(); }

    testenv::cFakeWindow m_Fake;
    stagetest::cSoundWindow m_Window;
    cPlayScene m_Scene;
};

TEST_F(Contacts, AShotHurtsTheFirstCharacterOfAnotherFactionAndEnds)
{
    cComChara& a = AddChara(1, 1, 0);
    cComChara& b = AddChara(2, 1, 0);
    AddChara(3, 0, 0);
    a.m_Def.m_nDef = 1;
    // The shot of faction 0 overlaps all three characters, but the faction 0 character is on its
    // own side. a has defence 1, so power 4 takes 3: 10 - 3 = 7. The shot ends on a, so b keeps 10
    // and only one hit sound plays.
    AddShot(0, 8, 4);
    EXPECT_EQ(m_Scene.JudgeContacts(), STEP_GOON);
    EXPECT_EQ(a.m_nHp, 7);
    EXPECT_EQ(b.m_nHp, 10);
    EXPECT_EQ(Shots(), 0u);
    EXPECT_TRUE(m_Scene.m_vecFactionShot[0].empty());
    EXPECT_EQ(Sounds(SOUND_HIT), 1);
    EXPECT_EQ(m_Scene.m_bInContactJudge, 0);
}

TEST_F(Contacts, APiercingShotOrASwordHitsEachCharacterOnce)
{
    cComChara& a = AddChara(1, 1, 0);
    cComChara& b = AddChara(2, 1, 0);
    cShot& s = AddShot(0, 8, 1);
    // The piercing shot hits a and b on the first judge and records their numbers in m_listHit.
    // The second judge finds both listed, so each ends at 9.
    s.m_Def.m_bPierceChara = 1;
    m_Scene.JudgeContacts();
    m_Scene.JudgeContacts();
    EXPECT_EQ(a.m_nHp, 9);
    EXPECT_EQ(b.m_nHp, 9);
    EXPECT_EQ(s.m_listHit, (std::list<int>{1, 2}));

    cShot& sword = AddShot(0, 8, 1);
    // A shot with m_bShot 0 is the sword; it keeps its own hit list, so a is hit once more (9 to
    // 8), and neither shot ends.
    sword.m_bShot = 0;
    m_Scene.JudgeContacts();
    EXPECT_EQ(a.m_nHp, 8);
    EXPECT_EQ(Shots(), 2u);

    // Piercing characters is not piercing block characters; the sword
    // goes on.
    cComChara& block = AddChara(4, 2, 0);
    // The block character of faction 2 is struck once by each shot, 10 - 1 - 1 = 8. The piercing
    // shot ends on it and only the sword remains.
    block.m_Def.m_bNoHitBox = 1;
    m_Scene.JudgeContacts();
    EXPECT_EQ(block.m_nHp, 8);
    EXPECT_EQ(Shots(), 1u);
    EXPECT_EQ(m_Scene.m_lstShot.front().m_bShot, 0);
}

TEST_F(Contacts, InvincibleCharactersAndThoseShotsPassAreSkipped)
{
    cComChara& a = AddChara(1, 1, 0);
    // Either the character's running invincibility or its definition's invincibility keeps the
    // shot from hurting; the shot then stays and records no hit. Only with both at 0 does power 3
    // take 10 to 7 and end the shot.
    a.m_nInvincible = 2;
    cShot& s = AddShot(0, 8, 3);
    m_Scene.JudgeContacts();
    EXPECT_EQ(a.m_nHp, 10);
    EXPECT_TRUE(s.m_listHit.empty());
    EXPECT_EQ(Shots(), 1u);
    a.m_nInvincible = 0;
    a.m_Def.m_nInvincible = 2;
    m_Scene.JudgeContacts();
    EXPECT_EQ(Shots(), 1u);
    a.m_Def.m_nInvincible = 0;
    m_Scene.JudgeContacts();
    EXPECT_EQ(a.m_nHp, 7);
    EXPECT_EQ(Shots(), 0u);
}

TEST_F(Contacts, AShotWithoutPowerTouchesButHurtsOnlyWithoutTheOldRule)
{
    cComChara& a = AddChara(1, 1, 0);
    a.m_nInvincible = 2;
    AddShot(0, 8, 0);
    m_Scene.JudgeContacts();
    // Not an attack: invincibility does not hold it off, and it ends.
    EXPECT_EQ(Shots(), 0u);
    EXPECT_EQ(Sounds(SOUND_HIT), 1);
    // With m_nRule763b set, a second shot of power 0 plays no further hit sound.
    g_System.m_nRule763b = 1;
    AddShot(0, 8, 0);
    m_Scene.JudgeContacts();
    EXPECT_EQ(Sounds(SOUND_HIT), 1);
}

TEST_F(Contacts, ADefeatedHeroEndsTheJudgeWithTheFlagCleared)
{
    cPlayerChara& hero = g_Players.emplace_back();
    hero.m_nHp = 1;
    hero.m_Def.m_nMaxHp = 1;
    hero.m_bExists = 1;
    hero.m_AttackBox.rc = Box(0, 0, 31, 31);
    m_Scene.m_vecFactionChara[0].push_back(&hero);
    AddShot(1, 8, 5);
    // Power 5 takes the hero's single HP. The judge returns STEP_DEATH at once but still clears
    // the in-judge flag.
    EXPECT_EQ(m_Scene.JudgeContacts(), STEP_DEATH);
    EXPECT_EQ(m_Scene.m_bInContactJudge, 0);
}

TEST_F(Contacts, FinishedShotsAreRemovedAndOnlyJudgedStepsHit)
{
    cComChara& a = AddChara(1, 1, 0);
    cShot& s = AddShot(0, 8, 3);
    // With one contact judge per cycle and shots judged only at step 0, the step 1 set in SetUp is
    // skipped, so a keeps its 10 HP.
    g_Stage.m_nContactJudges = 1;
    m_Scene.m_vecShotJudgeStep = {0};
    m_Scene.JudgeContacts();
    EXPECT_EQ(a.m_nHp, 10);
    // A finished shot is removed by the next judge.
    s.m_bFinished = 1;
    m_Scene.JudgeContacts();
    EXPECT_EQ(Shots(), 0u);
}

TEST_F(Contacts, BodyContactsHurtBothWaysAndGuardOnlyAgainstTheAttacker)
{
    cComChara& u = AddChara(1, 0, 0);
    cComChara& w = AddChara(2, 1, 10);
    cComChara& x = AddChara(3, 2, 20);
    w.m_Def.m_nPower = 2;
    x.m_Def.m_nPower = 3;
    // The boxes 0-31, 10-41 and 20-51 all overlap and belong to three factions, so there are three
    // contacts and three hit sounds. Each character takes the other's power: u 10 - 2 - 3 = 5, x
    // 10 - 2 = 8, and w 10 - 3 = 7, so u's default power deals w nothing.
    m_Scene.JudgeContacts();
    // u meets w and x; w meets x.
    EXPECT_EQ(u.m_nHp, 5);
    EXPECT_EQ(w.m_nHp, 7);
    EXPECT_EQ(x.m_nHp, 8);
    EXPECT_EQ(Sounds(SOUND_HIT), 3);
    // The pairs are now in the guard lists, so a second judge changes nothing.
    m_Scene.JudgeContacts();
    EXPECT_EQ(u.m_nHp, 5);
    // A block character or an absent one touches nobody.
    x.m_bExists = 0;
    // Ticking u's invincibility and clearing the guard lists of u and w lets w's power 2 hurt u
    // again: 5 - 2 = 3.
    u.TickInvincible();
    u.m_listGuard.clear();
    w.m_listGuard.clear();
    m_Scene.JudgeContacts();
    EXPECT_EQ(u.m_nHp, 3);
    EXPECT_EQ(x.m_nHp, 8);
    // A defeated enemy is judged, plays its sound and dies.
    w.m_nHp = 2;
    w.m_listGuard.clear();
    u.m_listGuard.clear();
    // With the guards of both sides cleared the pair meets again, and power 5 exceeds w's
    // remaining 2 HP.
    u.m_Def.m_nPower = 5;
    m_Scene.JudgeContacts();
    EXPECT_EQ(w.m_bDying, 1);
    EXPECT_EQ(Sounds(SOUND_DEFEATED), 1);
}

TEST_F(Contacts, CancellingShotsVanishByTheirStrengths)
{
    struct {
        int bCancelW, nStrengthW, bCancelX, nStrengthX;
        bool bWGoes, bXGoes;
    } const aCase[] = {
        {1, 3, 1, 3, true, true},   {1, 3, 1, 5, true, false}, {1, 5, 1, 3, false, true},
        {1, 3, 0, 0, true, false}, {0, 0, 1, 3, false, true}, {0, 0, 0, 0, false, false},
    };
    // Shot w (0 to 15, faction 1) overlaps shot x (4 to 19, faction 3). When both cancel, equal
    // strengths make both vanish and the stronger one survives. A cancelling shot vanishes against
    // one that does not cancel, and the other stays. Two shots that do not cancel both stay.
    for (const auto& c : aCase) {
        m_Scene.m_lstShot.clear();
        // The faction shot lists are rebuilt in each case, so they hold only the two pointers
        // pushed below.
        m_Scene.m_vecFactionShot.assign(PLAY_FACTIONS, {});
        cShot& w = AddShot(1, 0, 0);
        cShot& x = AddShot(3, 4, 0);
        w.m_Def.m_bCancel = static_cast<uint8_t>(c.bCancelW);
        w.m_Def.m_nVanishValue = static_cast<uint8_t>(c.nStrengthW);
        x.m_Def.m_bCancel = static_cast<uint8_t>(c.bCancelX);
        x.m_Def.m_nVanishValue = static_cast<uint8_t>(c.nStrengthX);
        // Each listed twice: every pointer goes with its shot.
        m_Scene.m_vecFactionShot[1].push_back(&w);
        m_Scene.m_vecFactionShot[3].push_back(&x);
        m_Scene.JudgeContacts();
        EXPECT_EQ(m_Scene.m_vecFactionShot[1].empty(), c.bWGoes) << c.nStrengthW << " " << c.nStrengthX;
        EXPECT_EQ(m_Scene.m_vecFactionShot[3].empty(), c.bXGoes) << c.nStrengthW << " " << c.nStrengthX;
        EXPECT_EQ(Shots(), 2u - (c.bWGoes ? 1u : 0u) - (c.bXGoes ? 1u : 0u));
    }
}

}  // namespace

namespace {

TEST_F(Contacts, AShotCarryingAnItemGivesItToTheHeroAtItsHit)
{
    cPlayerChara& hero = g_Players.emplace_back();
    hero.m_nHp = 1;
    hero.m_Def.m_nMaxHp = 1;
    cEdCommand clear;
    clear.m_nFamily = FAMILY_ITEM;
    clear.m_nKind = ICMD_STAGE_CLEAR;
    // The parameter list is zero-filled to the integer parameter count that the item family's kind
    // table gives for a stage clear.
    clear.m_vecParam.assign(static_cast<size_t>(KindTableOf(FAMILY_ITEM)[ICMD_STAGE_CLEAR].m_nIntParams), 0);
    cEdItem goal;
    goal.m_nGraphic = 1;
    goal.m_vecCommand = {clear};
    g_CommonPalette.m_vecItem = {cEdItem(), goal};
    AddChara(1, 1, 0);
    cShot& s = AddShot(0, 8, 0);
    // Item source 1 with index 1 names the goal item, which sits second in the common palette.
    s.m_Def.m_nItemSource = 1;
    s.m_Def.m_nItemIndex = 1;
    // The shot of power 0 hits the faction 1 character. Its carried item's stage-clear command
    // makes the judge return STEP_CLEAR.
    EXPECT_EQ(m_Scene.JudgeContacts(), STEP_CLEAR);
    EXPECT_EQ(m_Scene.m_bInContactJudge, 0);
    // The common palette is global, so it is reset for later tests.
    g_CommonPalette = cEdPalette();
}

}  // namespace

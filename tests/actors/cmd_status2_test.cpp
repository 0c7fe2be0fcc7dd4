/*
 * Tests ExecStatusOp2, which sets a state of the character, of one of its targets, or a scroll
 * state of the system. Run builds a five-parameter CMD_STATUS2 command (subject, state, value and
 * two more) and runs it on a character. Make places a computer character at 500,500 within the
 * map. The tests read back definition fields, size and wait, the scene's death check and its
 * scroll. They also check that a status condition and a later CMD_STATUS speed change agree with
 * the stored system state.
 */
#include "actors/cmd_executors.h"
#include "actors/status_ops.h"
#include "data/command.h"
#include "data/cond.h"

#include "play_fixture.h"

#include <algorithm>
#include <climits>
#include <string>

namespace {

// Subject numbers as the command's first parameter takes them.
enum { SUBJECT_SELF = 0, SUBJECT_TARGET1 = 1, SUBJECT_TARGET2 = 2, SUBJECT_SYSTEM = 5 };
// State numbers 0 to 6 in command order; a state of 7 is past them.
enum { ST_VANISH, ST_TRANSPARENT, ST_FIXED, ST_FLYING, ST_INVINCIBLE, ST_SCALE, ST_SYNC };

class Status2Test : public PlayFixture {
protected:
    int Run(cChara& c, int nSubject, int nState, int v, int p3 = 0, int p4 = 0)
    {
        cEdCommand cmd;
        cmd.m_nKind = CMD_STATUS2;
        cmd.m_vecParam = {nSubject, nState, v, p3, p4};
        cFlowCmdInst inst;
        inst.pCmd = &cmd;
        return ExecStatusOp2(&c, inst);
    }

    static void Make(cComChara& c)
    {
        cEdChara def;
        c.Init(1, def, 500, 500, 0);
        c.m_dX = 500;
        c.m_dY = 500;
        // Clamped after placing, so the character starts inside the map.
        c.ClampXToMap();
        c.ClampYToMap();
    }
};

// Each state stored in the field it lives in; the transparent, fixed-facing
// and invincible bytes keep the low byte of the value.
TEST_F(Status2Test, CharacterStatesTakeTheValue)
{
    struct Case {
        const char* name;
        int nState, v;
        int (*read)(const cChara& c);
        int nWant;
    };
    // Byte states keep the low byte: 300 gives 44, -5 gives 251, 256 and 512 give 0, 258 gives 2,
    // and INT_MAX gives 255. Vanish sets m_bVanish whatever the value, flying stays 0 on a
    // computer character, and state 7 changes nothing.
    const Case cases[] = {
        {"transparent", ST_TRANSPARENT, 1, [](const cChara& c) { return int{c.m_Def.m_bTransparent}; }, 1},
        {"transparent beyond a byte", ST_TRANSPARENT, 300, [](const cChara& c) { return int{c.m_Def.m_bTransparent}; }, 44},
        {"transparent below 0", ST_TRANSPARENT, -5, [](const cChara& c) { return int{c.m_Def.m_bTransparent}; }, 251},
        {"transparent at 256 is off", ST_TRANSPARENT, 256, [](const cChara& c) { return int{c.m_Def.m_bTransparent}; }, 0},
        {"fixed facing off", ST_FIXED, 0, [](const cChara& c) { return int{c.m_Def.m_bFixedFacing}; }, 0},
        {"fixed facing beyond a byte", ST_FIXED, 300, [](const cChara& c) { return int{c.m_Def.m_bFixedFacing}; }, 44},
        {"fixed facing at 512 is off", ST_FIXED, 512, [](const cChara& c) { return int{c.m_Def.m_bFixedFacing}; }, 0},
        {"invincible with shots passing", ST_INVINCIBLE, 2, [](const cChara& c) { return int{c.m_Def.m_nInvincible}; }, 2},
        {"invincible below 0", ST_INVINCIBLE, -5, [](const cChara& c) { return int{c.m_Def.m_nInvincible}; }, 251},
        {"invincible beyond a byte", ST_INVINCIBLE, 258, [](const cChara& c) { return int{c.m_Def.m_nInvincible}; }, 2},
        {"scroll sync in the definition", ST_SYNC, 1, [](const cChara& c) { return int{c.m_Def.m_bScrollSync}; }, 1},
        {"scroll sync of the actor", ST_SYNC, 1, [](const cChara& c) { return c.m_bScrollSync; }, 1},
        {"flying is for player characters", ST_FLYING, 1, [](const cChara& c) { return int{c.m_Def.m_nFlying}; }, 0},
        {"vanish", ST_VANISH, 0, [](const cChara& c) { return c.m_bVanish; }, 1},
        {"a state outside the table", 7, 1, [](const cChara& c) { return int{c.m_Def.m_bTransparent}; }, 0},
        {"the largest value", ST_INVINCIBLE, INT_MAX, [](const cChara& c) { return int{c.m_Def.m_nInvincible}; }, 255},
    };
    for (const Case& k : cases) {
        cComChara c;
        Make(c);
        // Starts at 1 so that setting it to 0 shows.
        c.m_Def.m_bFixedFacing = 1;
        Run(c, SUBJECT_SELF, k.nState, k.v);
        EXPECT_EQ(k.read(c), k.nWant) << k.name;
    }
}

TEST_F(Status2Test, SizeScalesTheCharacterAndWaits)
{
    struct Case {
        int v, bNoDelay, nScale, nWait;
    } cases[] = {{2, 0, 2, 2}, {2, 1, 2, 0}, {0, 0, 1, 0}, {-3, 0, 1, 0}, {1000, 0, 255, 2}};
    for (const Case& k : cases) {
        g_System.m_nRule831 = k.bNoDelay;
        cComChara c;
        Make(c);
        const int w = c.m_nWidth, h = c.m_nDrawH;
        Run(c, SUBJECT_SELF, ST_SCALE, k.v);
        EXPECT_EQ(c.m_Def.m_nScale, k.nScale) << k.v;
        EXPECT_EQ(c.m_nWidth, w * k.nScale) << k.v;
        EXPECT_EQ(c.m_nDrawH, h * k.nScale) << k.v;
        EXPECT_EQ(c.m_nScaleWait, k.nWait) << k.v;
    }
}

TEST_F(Status2Test, SubjectsAndTheSystem)
{
    cComChara self, target;
    Make(self);
    Make(target);
    // The target fills slot 0, so SUBJECT_TARGET1 reaches it and SUBJECT_TARGET2 meets an empty
    // slot and changes nothing.
    self.SetTargetSlot(0, &target, 1);
    // A state of the character's target, and of an empty slot.
    Run(self, SUBJECT_TARGET1, ST_TRANSPARENT, 1);
    Run(self, SUBJECT_TARGET2, ST_TRANSPARENT, 1);
    EXPECT_EQ(target.m_Def.m_bTransparent, 1);
    EXPECT_EQ(self.m_Def.m_bTransparent, 0);
    // Vanishing oneself leaves the death judge to the flow step; vanishing
    // another asks for it.
    Run(self, SUBJECT_SELF, ST_VANISH, 0);
    EXPECT_EQ(m_pScene->m_bCheckDeaths, 0);
    Run(self, SUBJECT_TARGET1, ST_VANISH, 0);
    EXPECT_EQ(target.m_bVanish, 1);
    EXPECT_EQ(m_pScene->m_bCheckDeaths, 1);

    // An auto scroll of 30 becomes a scroll speed of 3.0, a tenth of it.
    g_Stage.m_nAutoScrollX = 30;
    Run(self, SUBJECT_SYSTEM, 0, 1);
    EXPECT_EQ(g_Stage.m_nScrollModeX, SCROLL_AUTO);
    EXPECT_EQ(m_pScene->m_ScrollX.bAutoScroll, 1);
    EXPECT_DOUBLE_EQ(m_pScene->m_ScrollX.dSpeed, 3.0);
    // Value 0 stops the scroll and zeroes its speed.
    Run(self, SUBJECT_SYSTEM, 0, 0);
    EXPECT_EQ(m_pScene->m_ScrollX.bAutoScroll, 0);
    EXPECT_EQ(m_pScene->m_ScrollX.dSpeed, 0);
    Run(self, SUBJECT_SYSTEM, 1, 1);
    EXPECT_EQ(g_Stage.m_nScrollModeY, SCROLL_AUTO);
    EXPECT_EQ(m_pScene->m_ScrollY.bAutoScroll, 1);

    // The system state keeps the value it is given: a condition on it
    // compares that value, and any value but 0 scrolls, also when the
    // scroll speed is changed later.
    Run(self, SUBJECT_SYSTEM, 0, 2);
    EXPECT_EQ(g_Stage.m_nScrollModeX, 2);
    EXPECT_EQ(m_pScene->m_ScrollX.bAutoScroll, 1);
    // A COND_STATUS2 condition with op 0 on the system subject compares the stored value: 2
    // matches and 1 does not.
    cEdCond cond;
    cond.m_nKind = COND_STATUS2;
    cond.m_nSubject = SUBJECT_SYSTEM;
    cond.m_nItem = 0;
    cond.m_nOp = 0;  // ==
    cond.m_nIndex = 2;
    EXPECT_EQ(self.EvalStatusCondition2(cond), 1);
    cond.m_nIndex = 1;
    EXPECT_EQ(self.EvalStatusCondition2(cond), 0);
    cEdCommand speed;
    speed.m_nKind = CMD_STATUS;
    speed.m_vecParam.assign(18, 0);
    speed.m_vecParam[3] = SUBJECT_SYSTEM;
    speed.m_vecParam[4] = SYSSTAT_SCROLL_X;
    speed.m_vecParam[5] = CALC_ADD;
    speed.m_vecParam[7] = 10;
    // Adding 10 to the x scroll gives 30 + 10 = 40, shown as a speed of 4.0; scrolling stays on
    // because the stored mode is still not 0.
    ExecStatusOp(self, speed);
    EXPECT_EQ(g_Stage.m_nAutoScrollX, 40);
    EXPECT_EQ(m_pScene->m_ScrollX.bAutoScroll, 1);
    EXPECT_DOUBLE_EQ(m_pScene->m_ScrollX.dSpeed, 4.0);
}

TEST_F(Status2Test, TheHeroFliesAndLosesItsHpWhenItVanishes)
{
    cEdChara def;
    def.m_nControl = CONTROL_PLAYER;
    cPlayerChara& hero = g_Players.emplace_back();
    hero.Init(0, def, 500, 500);
    hero.m_nHp = 3;
    // Flying is taken by a player character; the extra parameters 1 and 1 go with setting fly,
    // saved-position and resize flags.
    Run(hero, SUBJECT_SELF, ST_FLYING, 2, 1, 1);
    EXPECT_EQ(hero.m_Def.m_nFlying, 2);
    EXPECT_EQ(hero.m_bFly, 1);
    EXPECT_EQ(hero.m_bSavedPos, 1);
    EXPECT_EQ(hero.m_bResizePending, 1);
    // Size 2 grows the hero, and the view list's kind-0 box must carry the scaled width.
    Run(hero, SUBJECT_SELF, ST_SCALE, 2);
    // The visual box shown is the scaled one.
    const auto it = std::find_if(hero.m_vecHitBoxView.begin(), hero.m_vecHitBoxView.end(),
                                 [](const cHitRect& r) { return r.nKind == 0; });
    ASSERT_NE(it, hero.m_vecHitBoxView.end());
    EXPECT_EQ(it->w, hero.m_nWidth);
    // Vanishing a player sets its hp to 0 and leaves m_bVanish at 0.
    Run(hero, SUBJECT_SELF, ST_VANISH, 0);
    EXPECT_EQ(hero.m_nHp, 0);
    EXPECT_EQ(hero.m_bVanish, 0);
}

}  // namespace

/*
 * Checks how characters draw on a small 32-bit target: sprites under each character effect and
 * after graphic changes, hit-box overlays, the hero's sight mask, sight changes made by a flow's
 * status operation, and screen rectangles under a moving camera. The fixture opens the display,
 * creates the first character sheet with one marked pixel, and fills the effect database with each
 * kind's default parameters before building the effect states. It then places characters so that
 * their drawing starts at screen (24, 14). Each test clears the target to palette colour 1 and
 * reads pixels with alpha masked off, comparing them to palette colours or to the marked green.
 */
#include "actors/cmd_executors.h"
#include "actors/sprite_lookup.h"
#include "actors/status_ops.h"
#include "data/command.h"
#include "data/command_kinds.h"
#include "data/cond.h"
#include "data/palette_scope.h"
#include "data/database.h"
#include "data/effect_state.h"
#include "graphics/dd_pictures.h"
#include "graphics/display_fixture.h"

#include "drawing_teardown.h"
#include "play_fixture.h"

namespace {

// The marker written at (5, 6) of cell 0; finding it at the target's (29, 20) shows the sprite was
// drawn without any change.
constexpr DWORD GREEN = 0xFF00FF00u;
// These slots are listed in TearDown, so the pictures MakeSightMask fills are released together
// with the sheet and the target.
constexpr int PICTURE_SIGHT_MASK = 65;
constexpr int PICTURE_SIGHT_CIRCLE = 66;

// A 64 x 48 target on the 32-bit blitter, the first character sheet with one
// marked pixel at (5, 6) of cell 0, and characters whose drawing rectangle
// starts at screen (24, 14).
class CharaDrawing : public PlayFixture {
protected:
    void SetUp() override
    {
        PlayFixture::SetUp();
        ASSERT_TRUE(m_Display.Open());
        ASSERT_TRUE(DDCreateSurface(&g_Picture[PICTURE_CHARA_FIRST], 64, 64, 1, 0, 0, 0, 0));
        ASSERT_TRUE(DDCreateSurface(&m_Target, 64, 48, 1, 0, 0, 0, 0));
        SetPixelOf(&g_Picture[PICTURE_CHARA_FIRST], 5, 6, GREEN);
        m_pScene->m_ScrollX.dPos = 320;
        m_pScene->m_ScrollY.dPos = 320;
        cEdChara def;
        def.m_nControl = CONTROL_PLAYER;
        g_Players.emplace_back().Init(1, def, 0, 0);
        Place(g_Players.front());
        // Copying the list into the work list before BuildCharaEffectStates mirrors start-up; a
        // test that edits an entry repeats both steps.
        g_Database.m_vecCharaEffect.assign(CHARAEFFECT_KINDS, cEdCharaEffect());
        for (int k = 0; k < CHARAEFFECT_KINDS; ++k) {
            cEdCharaEffect& e = g_Database.m_vecCharaEffect[static_cast<size_t>(k)];
            e.m_nKind = k;
            for (int i = 0; i < EFFECT_PARAMS; ++i) e.m_anParam[i] = g_CharaEffectParams[k * EFFECT_PARAMS + i].m_nDefault;
        }
        g_Database.m_vecCharaEffectWork = g_Database.m_vecCharaEffect;
        BuildCharaEffectStates(g_CharaEffects, g_CharaEffects2);
    }
    void TearDown() override
    {
        ReleaseCharaDrawing({int{PICTURE_CHARA_FIRST}, PICTURE_SIGHT_MASK, PICTURE_SIGHT_CIRCLE}, &m_Target);
        PlayFixture::TearDown();
    }

    static void Place(cChara& c)
    {
        c.m_nDrawOfsX = c.m_nDrawOfsY = 0;
        // 344 - 320 and 334 - 320 put the drawing rectangle at screen (24, 14) while the camera
        // stays at (320, 320).
        c.m_dX = 344;
        c.m_dY = 334;
        // Right and bottom are inclusive, so a 32-wide character spans 344 .. 375.
        c.m_dRight = c.m_dX + c.m_nWidth - 1;
        c.m_dBottom = c.m_dY + c.m_nHeight - 1;
    }

    // Fills with palette number 1, so Color(1) is the reading of an untouched pixel.
    void Clear() { DDFillRect(&m_Target, 0, 0, 64, 48, 1); }
    DWORD At(int x, int y) { return PixelOf(&m_Target, x, y) & 0xFFFFFF; }
    static DWORD Color(int n) { return PalNumToRGB(static_cast<DWORD>(n)) & 0xFFFFFF; }

    cDisplay m_Display{TestMode{0, 32, 1}, 64, 48};
    DDSURFACEDATA m_Target;
};

TEST_F(CharaDrawing, EveryEffectKindDrawsInsideTheTarget)
{
    cComChara c;
    cEdChara def;
    c.Init(2, def, 0, 0, 0);
    // Scale 2 doubles the drawn size to 64, as wide as the target, so effects are drawn up to its
    // edges.
    for (int nScale : {1, 2}) {
        for (int k = 0; k < CHARAEFFECT_KINDS; ++k) {
            c.m_Def.m_nScale = static_cast<uint8_t>(nScale);
            c.m_nBaseDrawW = c.m_nBaseDrawH = 32;
            c.m_nDrawW = c.m_nDrawH = 32 * nScale;
            Place(c);
            c.m_EffectRun.Start(k, EFFECTRUN_NORMAL, 1);
            Clear();
            // Forty frames move each effect through several values; a run started with loop 1 must
            // still hold kind k afterwards.
            for (int f = 0; f < 40; ++f) c.Draw(&m_Target, 0);
            EXPECT_EQ(c.m_EffectRun.nId, k) << "a looping effect keeps running";
        }
    }
    // Without an effect (and with a kind outside the table) the sprite is
    // drawn as it is.
    c.m_Def.m_nScale = 1;
    c.m_nDrawW = c.m_nDrawH = 32;
    for (int k : {0, 99}) {
        // Entry 1 is set to kind 0 and then to 99, which is outside the table; both must leave the
        // marked pixel in place.
        g_Database.m_vecCharaEffect[1].m_nKind = k;
        g_Database.m_vecCharaEffectWork = g_Database.m_vecCharaEffect;
        BuildCharaEffectStates(g_CharaEffects, g_CharaEffects2);
        c.m_EffectRun.Start(1, EFFECTRUN_NORMAL, 0);
        Clear();
        c.Draw(&m_Target, 0);
        EXPECT_EQ(At(24 + 5, 14 + 6), GREEN & 0xFFFFFF) << k;
    }
    // A hidden character draws nothing but its effect still runs.
    c.m_EffectRun.Start(CHARAEFFECT_BLINK, EFFECTRUN_NORMAL, 0);
    // While hidden, the marked pixel keeps the clear colour, yet the blink's phase still moves
    // from 0 to 1.
    c.m_bHidden = 1;
    Clear();
    c.Draw(&m_Target, 0);
    EXPECT_EQ(At(24 + 5, 14 + 6), Color(1));
    EXPECT_EQ(c.m_EffectRun.nPhase, 1);
}

TEST_F(CharaDrawing, ASheetKindOutsideTheFiveDrawsNothing)
{
    cComChara c;
    cEdChara def;
    c.Init(2, def, 0, 0, 0);
    Place(c);
    cEdCommand cmd;
    cFlowCmdInst inst;
    inst.pCmd = &cmd;
    struct Case {
        int nSheet;
        DWORD dwAt;
    } cases[] = {{GRAPHIC_CHARA, GREEN & 0xFFFFFF}, {5, Color(1)}, {255, Color(1)}, {GRAPHIC_CHARA, GREEN & 0xFFFFFF}};
    for (const Case& k : cases) {
        cmd.m_vecParam = {k.nSheet, 0, 0};
        ExecChangeGraphic(&c, inst);
        Clear();
        c.Draw(&m_Target, 0);
        EXPECT_EQ(At(24 + 5, 14 + 6), k.dwAt) << k.nSheet;
        // For a sheet that draws nothing, every pixel of the target must keep the clear colour,
        // not only the marked one.
        if (k.dwAt == Color(1)) {
            for (int y = 0; y < 48; ++y)
                for (int x = 0; x < 64; ++x) ASSERT_EQ(At(x, y), Color(1)) << k.nSheet << " at " << x << "," << y;
        }
    }
}

TEST_F(CharaDrawing, HitBoxesFilledOrOutlinedInTheirGroupColours)
{
    cPlayerChara& hero = g_Players.front();
    // The second field is the mode: 1 fills box 0 in 208 over the whole cell, 2 outlines box 1 (10
    // x 8) in 212, and 0 leaves box 2 out.
    hero.m_vecHitBoxView = {cHitRect{0, 1, 208, 0, 0, 32, 32, 0}, cHitRect{1, 2, 212, 0, 0, 10, 8, 0},
                            cHitRect{2, 0, 216, 0, 0, 4, 4, 0}};
    hero.m_BodyBox.nOfsX = 3;
    hero.m_BodyBox.nOfsY = 4;
    Clear();
    hero.DrawWithHitBoxes(&m_Target, 0);
    EXPECT_EQ(At(24 + 20, 14 + 20), Color(208));
    // The box against characters as an outline at its offset.
    EXPECT_EQ(At(24 + 3, 14 + 4), Color(212));
    // The far corner of the outline is the offset plus the size minus 1: (27 + 9, 18 + 7).
    EXPECT_EQ(At(24 + 3 + 9, 14 + 4 + 7), Color(212));
    // The marked pixel lies inside the outline, where box 0's fill shows, so an outline leaves its
    // inside undrawn.
    EXPECT_EQ(At(24 + 5, 14 + 6), Color(208));
    EXPECT_EQ(hero.m_vecHitBoxView[1].x, 24 + 3);
    // A box of mode 0 is neither drawn nor counted.
    EXPECT_EQ(hero.m_vecHitBoxView[2].nCounter, 0);
    // Every 8 frames the colour steps through the group.
    for (int i = 0; i < 7; ++i) hero.DrawWithHitBoxes(&m_Target, 0);
    // This is the ninth call in all, and it is the one that shows the colour stepped to 209.
    hero.DrawWithHitBoxes(&m_Target, 0);
    EXPECT_EQ(At(24 + 20, 14 + 20), Color(209));
    // After 1 + 7 + 1 + 23 = 32 calls, box 0's counter is back at 0.
    for (int i = 0; i < 23; ++i) hero.DrawWithHitBoxes(&m_Target, 0);
    EXPECT_EQ(hero.m_vecHitBoxView[0].nCounter, 0);
}

TEST_F(CharaDrawing, SightMaskFollowsTheHeroAndItsFacing)
{
    cPlayerChara& hero = g_Players.front();
    hero.m_nSight = 24;
    // Screen left 24, width 32: the centre is 40; a square sight reaches
    // 16 .. 63, ahead of a hero facing right 24 .. 71, facing left 8 .. 55.
    struct Case {
        int nMode, nDir;
        int bDarkAt12, bDarkAt60;
    } cases[] = {{3, 1, 1, 0}, {4, 1, 1, 0}, {4, 0, 0, 1}, {0, 1, 0, 0}};
    for (const Case& c : cases) {
        hero.m_Def.m_nViewMask = static_cast<uint8_t>(c.nMode);
        hero.m_nDir = c.nDir;
        // The mask is rebuilt for each mode, and UpdateHitRect sets m_rcScreen, which DrawViewMask
        // reads to place the mask.
        m_pScene->MakeSightMask(&g_Picture[PICTURE_SIGHT_MASK], &g_Picture[PICTURE_SIGHT_CIRCLE]);
        hero.UpdateHitRect();
        Clear();
        hero.DrawViewMask(&m_Target);
        // Colour 16 marks a darkened pixel; x = 12 and x = 60 lie on either side of the sight
        // ranges above, while x = 40 stays lit in every mode.
        EXPECT_EQ(At(12, 30) == Color(16), c.bDarkAt12 != 0) << c.nMode << " " << c.nDir;
        EXPECT_EQ(At(60, 30) == Color(16), c.bDarkAt60 != 0) << c.nMode << " " << c.nDir;
        EXPECT_EQ(At(40, 30), Color(1));
    }
    // A circle around the hero; far from it, everything is dark.
    hero.m_Def.m_nViewMask = 1;
    m_pScene->MakeSightMask(&g_Picture[PICTURE_SIGHT_MASK], &g_Picture[PICTURE_SIGHT_CIRCLE]);
    Clear();
    hero.DrawViewMask(&m_Target);
    EXPECT_EQ(At(40, 30), Color(1));
    EXPECT_EQ(At(2, 2), Color(16));
    // m_rcScreen is moved without calling UpdateHitRect, so the mask follows the stored screen
    // rectangle rather than the position.
    hero.m_rcScreen.left = 5000;
    hero.DrawViewMask(&m_Target);
    EXPECT_EQ(At(40, 30), Color(16));
}

// A flow's status operation "視界範囲(hbl) = n" on the executing character.
cEdCommand SightCmd(int nHalfBlocks)
{
    cEdCommand cmd;
    cmd.m_nFamily = FAMILY_FLOW;
    cmd.m_nKind = CMD_STATUS;
    // Parameters 4, 5 and 7 carry the status kind, the calculation and the value; the other 15
    // stay 0.
    cmd.m_vecParam.assign(18, 0);
    cmd.m_vecParam[4] = CSTATUS_SIGHT;
    cmd.m_vecParam[5] = CALC_SET;
    cmd.m_vecParam[7] = nHalfBlocks;
    return cmd;
}

// Every character keeps a new sight for the conditions that read it; only
// the hero's new sight widens what the sight mask lets through.
TEST_F(CharaDrawing, ANewSightIsEveryCharactersButOnlyTheHerosMaskFollows)
{
    cPlayerChara& hero = g_Players.front();
    hero.m_Def.m_nViewMask = 3;  // a square around the hero
    // m_nSight holds 16 pixels per half-block of m_Def.m_nSight, which matches the 4 * 16 and 2 *
    // 16 checked below.
    hero.m_Def.m_nSight = 1;
    hero.m_nSight = 16;
    m_pScene->MakeSightMask(&g_Picture[PICTURE_SIGHT_MASK], &g_Picture[PICTURE_SIGHT_CIRCLE]);
    hero.UpdateHitRect();
    // The hero's centre is at 40: a sight of 1 half-block reaches 24 .. 55,
    // one of 2 half-blocks 8 .. 71.
    const auto lit = [&](int x) {
        Clear();
        hero.DrawViewMask(&m_Target);
        return At(x, 30) == Color(1);
    };
    EXPECT_FALSE(lit(12));

    cComChara enemy;
    cEdChara def;
    def.m_nSight = 4;
    enemy.Init(2, def, 0, 0, 0);
    // The definition changes from 4 to 7 and the status condition reads that 7, but the enemy's
    // m_nSight stays at 64.
    ExecStatusOp(enemy, SightCmd(7));
    EXPECT_EQ(enemy.m_Def.m_nSight, 7);
    cEdCond cond;
    cond.m_nKind = COND_STATUS;
    cond.m_nItem = CSTATUS_SIGHT;
    cond.m_nOp = 0;  // と等しい
    cond.m_nValue = 7;
    EXPECT_EQ(m_pScene->JudgeCond(cond, &enemy), 1);
    EXPECT_EQ(enemy.m_nSight, 4 * 16) << "a computer character sees through no mask";
    EXPECT_FALSE(lit(12)) << "the hero's mask stays as it was";

    // For the hero, the operation also sets m_nSight to 32, which widens the lit range to 8 .. 71
    // without another MakeSightMask call.
    ExecStatusOp(hero, SightCmd(2));
    EXPECT_EQ(hero.m_Def.m_nSight, 2);
    EXPECT_EQ(hero.m_nSight, 2 * 16);
    EXPECT_TRUE(lit(12));
    EXPECT_FALSE(lit(4));
}

TEST_F(CharaDrawing, HitRectTruncatesAsTheCameraFollows)
{
    cPlayerChara& hero = g_Players.front();
    hero.m_nDrawOfsX = 2;
    hero.m_dX = 344.7;
    m_pScene->m_ScrollX.dPos = 320.5;
    hero.UpdateHitRect();
    // 344.7 - 2 - 320.5 = 22.2 truncates to 22; the right edge then adds m_nDrawW - 1.
    EXPECT_EQ(hero.m_rcScreen.left, 22);
    EXPECT_EQ(hero.m_rcScreen.right, 22 + hero.m_nDrawW - 1);
    m_pScene->m_ScrollX.bAutoScroll = 1;
    hero.UpdateHitRect();
    EXPECT_EQ(hero.m_rcScreen.left, 22);
    hero.m_dX = 344.2;
    m_pScene->m_ScrollX.dPos = 320.7;
    hero.UpdateHitRect();
    // With auto-scroll, the expected 22 fits the whole parts being subtracted first (344 - 320 -
    // 2); without it, 344.2 - 2 - 320.7 = 21.5 truncates to 21.
    EXPECT_EQ(hero.m_rcScreen.left, 22);
    m_pScene->m_ScrollX.bAutoScroll = 0;
    hero.UpdateHitRect();
    EXPECT_EQ(hero.m_rcScreen.left, 21);
}

}  // namespace

#include "actors/cmd_executors.h"
#include "actors/sprite_lookup.h"
#include "data/database.h"
#include "data/effect_state.h"
#include "shell/game.h"

#include "play_fixture.h"

#include <vector>

namespace {

// CharaEffect.dat with entry k of kind k (1 to 16) at the editor's
// defaults, and further entries the tests add.
class CharaEffects : public PlayFixture {
protected:
    void SetUp() override
    {
        PlayFixture::SetUp();
        std::vector<cEdCharaEffect>& list = g_Database.m_vecCharaEffect;
        list.assign(CHARAEFFECT_KINDS, cEdCharaEffect());
        for (int k = 0; k < CHARAEFFECT_KINDS; ++k) {
            list[static_cast<size_t>(k)].m_nKind = k;
            for (int i = 0; i < EFFECT_PARAMS; ++i)
                list[static_cast<size_t>(k)].m_anParam[i] = g_CharaEffectParams[k * EFFECT_PARAMS + i].m_nDefault;
        }
    }
    void TearDown() override
    {
        g_Database.m_vecCharaEffect.clear();
        g_Database.m_vecCharaEffectWork.clear();
        g_CharaEffects.clear();
        g_CharaEffects2.clear();
        PlayFixture::TearDown();
    }

    // An entry of kind k with its run time and parameters; its number.
    int Add(int nKind, int nDuration, int p1, int p2, int p3 = 0)
    {
        cEdCharaEffect e;
        e.m_nKind = nKind;
        e.m_anParam[0] = nDuration;
        e.m_anParam[1] = p1;
        e.m_anParam[2] = p2;
        e.m_anParam[3] = p3;
        g_Database.m_vecCharaEffect.push_back(e);
        return static_cast<int>(g_Database.m_vecCharaEffect.size()) - 1;
    }

    // The tables as start-up builds them.
    static void Build()
    {
        g_Database.m_vecCharaEffectWork = g_Database.m_vecCharaEffect;
        BuildCharaEffectStates(g_CharaEffects, g_CharaEffects2);
    }

    // Steps of a run until it reports its end; -1 when it has not ended
    // within nLimit steps.
    static int StepsToFinish(cCharaEffect& run, int nLimit)
    {
        for (int n = 1; n <= nLimit; ++n) {
            if (run.Step()) return n;
        }
        return -1;
    }
};

TEST_F(CharaEffects, EveryKindRunsForItsDurationInEachMode)
{
    Build();
    for (int k = 1; k < CHARAEFFECT_KINDS; ++k) {
        const int nFrames = g_CharaEffectParams[k * EFFECT_PARAMS].m_nDefault * 6;
        struct Mode {
            int nMode, nLoop, nPlays;
        } modes[] = {{EFFECTRUN_NORMAL, 0, 1}, {EFFECTRUN_REVERSE, 0, 1}, {EFFECTRUN_BACK_AND_FORTH, 0, 2}};
        for (const Mode& m : modes) {
            cCharaEffect run;
            run.Start(k, m.nMode, m.nLoop);
            EXPECT_EQ(run.Kind(), k);
            const int n = StepsToFinish(run, 10000);
            // The last frame may fall either side of the end value.
            EXPECT_GE(n, m.nPlays * nFrames) << k << " mode " << m.nMode;
            EXPECT_LE(n, m.nPlays * (nFrames + 1)) << k << " mode " << m.nMode;
        }
        cCharaEffect looped;
        looped.Start(k, EFFECTRUN_NORMAL, 1);
        EXPECT_EQ(StepsToFinish(looped, 5 * nFrames), -1) << k;
    }
}

TEST_F(CharaEffects, PreparedValuesAndDirections)
{
    const int nTurn = Add(CHARAEFFECT_ROTATE_B, 10, 0, 1440);
    const int nTint = Add(CHARAEFFECT_COLOR, 10, 1, 1, 40);
    // Outside what the editor offers: no run time, a start beyond its range.
    const int nWild = Add(CHARAEFFECT_MOSAIC, 0, 500, 8);
    const int nUnknown = Add(99, 10, 0, 32);
    Build();
    cCharaEffect run;
    run.Start(nTurn, EFFECTRUN_NORMAL, 0);
    EXPECT_EQ(run.nStart, 0);
    EXPECT_EQ(run.nEnd, 1440);
    EXPECT_EQ(run.dStep, 24.0);
    run.Start(nTurn, EFFECTRUN_REVERSE, 0);
    EXPECT_EQ(run.nStart, 1440);
    EXPECT_EQ(run.dValue, 1440.0);
    EXPECT_EQ(run.nEnd, 0);
    EXPECT_EQ(run.bReversed, 1);
    // Back and forth turns forward, then back, and ends at the start.
    run.Start(nTurn, EFFECTRUN_BACK_AND_FORTH, 0);
    EXPECT_EQ(StepsToFinish(run, 61), -1);
    EXPECT_EQ(run.bReversed, 1);
    EXPECT_EQ(run.dValue, 1440.0);
    EXPECT_EQ(StepsToFinish(run, 61), 61);
    // Equal start and end count frames instead.
    run.Start(nTint, EFFECTRUN_NORMAL, 0);
    EXPECT_EQ(StepsToFinish(run, 1000), 61);
    // A run time of 0 lasts a tenth of a second; the start is held to 16.
    run.Start(nWild, EFFECTRUN_NORMAL, 0);
    EXPECT_EQ(run.nStart, 16);
    EXPECT_EQ(run.nDuration, 1);
    EXPECT_LE(StepsToFinish(run, 1000), 7);
    // A kind outside the table is no effect.
    run.Start(nUnknown, EFFECTRUN_NORMAL, 0);
    EXPECT_EQ(run.Kind(), CHARAEFFECT_NONE);
}

TEST_F(CharaEffects, BlinkHidesThenShowsByItsInterval)
{
    const int nBlink = Add(CHARAEFFECT_BLINK, 10, 2, 0);
    Build();
    cComChara c;
    cEdChara def;
    c.Init(1, def, 0, 0, 0);
    c.m_EffectRun.Start(nBlink, EFFECTRUN_NORMAL, 0);
    std::vector<int> shown;
    for (int i = 0; i < 9; ++i) {
        shown.push_back(c.m_EffectRun.bBlink);
        c.StepCharaEffect(0);
    }
    EXPECT_EQ(shown, (std::vector<int>{0, 0, 0, 1, 1, 0, 0, 1, 1}));
    // Frozen frames hold the phase.
    const int nPhase = c.m_EffectRun.nPhase;
    c.StepCharaEffect(1);
    EXPECT_EQ(c.m_EffectRun.nPhase, nPhase);
}

TEST_F(CharaEffects, StartCommandDeathAndTheEndOfADeath)
{
    const int nBurst = Add(CHARAEFFECT_BURST, 1, 0, 32);
    Build();
    g_Game.m_nFrameRate = 60;
    cComChara c;
    cEdChara def;
    def.m_nCharaEffect = static_cast<int16_t>(nBurst);
    def.m_nCharaEffectOpt = EFFECTRUN_REVERSE;
    def.m_nDeathEffect = static_cast<int16_t>(nBurst);
    c.Init(1, def, 0, 0, 0);
    EXPECT_EQ(c.m_EffectRun.nId, nBurst);
    EXPECT_EQ(c.m_EffectRun.bReversed, 1);

    cEdCommand cmd;
    cmd.m_vecParam = {CHARAEFFECT_MOSAIC, EFFECTRUN_BACK_AND_FORTH, 1};
    cFlowCmdInst inst;
    inst.pCmd = &cmd;
    ExecCharaEffect(&c, inst);
    EXPECT_EQ(c.m_EffectRun.Kind(), CHARAEFFECT_MOSAIC);
    EXPECT_EQ(c.m_EffectRun.nMode, EFFECTRUN_BACK_AND_FORTH);
    EXPECT_EQ(c.m_EffectRun.nLoop, 1);

    // The death effect plays (6 or 7 frames), then the character stays a
    // second before it may be removed.
    EXPECT_EQ(c.Die(), 0);
    EXPECT_EQ(c.m_EffectRun.nId, nBurst);
    int nCalls = 0;
    while (!c.DrawDeath(nullptr, 0) && nCalls < 1000) ++nCalls;
    EXPECT_GE(nCalls, 6 + 60);
    EXPECT_LE(nCalls, 7 + 60);
    // Frozen frames do not bring the removal nearer.
    cEdChara plainDef;
    cComChara plain;
    plain.Init(2, plainDef, 0, 0, 0);
    plain.UnlinkAll();
    plain.m_bDying = 1;
    for (int i = 0; i < 100; ++i) EXPECT_EQ(plain.DrawDeath(nullptr, 1), 0);
    for (int i = 0; i < 60; ++i) EXPECT_EQ(plain.DrawDeath(nullptr, 0), 0);
    EXPECT_EQ(plain.DrawDeath(nullptr, 0), 1);
    // A player character without a death effect is over at once.
    cEdChara heroDef;
    heroDef.m_nControl = CONTROL_PLAYER;
    cPlayerChara& hero = g_Players.emplace_back();
    hero.Init(3, heroDef, 0, 0);
    EXPECT_EQ(hero.DrawDeath(nullptr, 0), 1);
}

}  // namespace

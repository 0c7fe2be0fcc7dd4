/*
 * Checks a character's vertical physics on a stage with step gravity 0.4 and an 8-pixel step box:
 * gravity, landing, ceilings, impulses with resistance, impulse step and decay, jump arithmetic
 * and ground contact. Each case builds a fresh cChara, sets only the fields the method reads and
 * compares the fields it leaves. The block-trigger cases read the started flows back through
 * Fired.
 */
#include "actors/chara.h"

#include "play_fixture.h"

#include <cmath>

namespace {

class PhysicsTest : public PlayFixture {
protected:
    void SetUp() override
    {
        PlayFixture::SetUp();
        // The expected numbers below are worked out from these two values.
        ASSERT_DOUBLE_EQ(g_Stage.m_dStepGravity, 0.4);
        ASSERT_EQ(g_Stage.m_nStepBox, 8);
    }

    // The triggers that started a flow of the character, as a bit set.
    static unsigned Fired(const cChara& c)
    {
        unsigned n = 0;
        for (const cFlowRunner& r : c.m_vecRunner) {
            // Trigger numbers must stay under 32 for the shift to fit the unsigned.
            if (r.bRunning) n |= 1u << r.pFlow->m_nTrigger;
        }
        return n;
    }

    // A character with one flow per block trigger.
    void AddBlockFlows(cChara& c)
    {
        for (int t : {TRIG_TOUCH_BLOCK, TRIG_BLOCK_UPDOWN, TRIG_BLOCK_UP, TRIG_BLOCK_DOWN}) {
            // Each flow gets one default command before LoadFlows builds the runners that Fired
            // reads.
            c.m_Def.m_vecFlow.emplace_back().m_nTrigger = static_cast<uint8_t>(t);
            c.m_Def.m_vecFlow.back().m_vecCommand.resize(1);
        }
        c.LoadFlows(c.m_Def.m_vecFlow, 0, 0);
    }
};

TEST_F(PhysicsTest, GravityFallsOnlyOnAFreeBody)
{
    const struct {
        int bFly, bOnObj, bNoGravity;
        double dImpulseY, dSpeedAfter;
    } cases[] = {
        {0, 0, 0, 0, 1.4}, {0, 0, 0, 0.5, 1.4}, {1, 0, 0, 0, 1}, {0, 1, 0, 0, 1}, {0, 0, 1, 0, 1}, {0, 0, 0, -0.1, 1},
    };
    // Only a free body gains 0.4, so 1 becomes 1.4. Flying, riding an object, the no-gravity flag
    // or an upward (negative) impulse each leave 1, while a downward impulse does not stop the
    // fall.
    for (const auto& c : cases) {
        cChara ch;
        ch.m_dSpeedY = 1;
        ch.m_bFly = c.bFly;
        ch.m_bOnObj = c.bOnObj;
        ch.m_bNoGravity = c.bNoGravity;
        ch.m_dImpulseY = c.dImpulseY;
        ch.ApplyGravity();
        EXPECT_DOUBLE_EQ(ch.m_dSpeedY, c.dSpeedAfter) << c.bFly << c.bOnObj << c.bNoGravity << " " << c.dImpulseY;
    }
}

TEST_F(PhysicsTest, LandingPutsTheBottomAboveTheCellAndFiresTheBlockTriggers)
{
    const struct {
        double dBottom, dMovedUp;
    } cases[] = {{96.5, 1}, {95.5, 32}, {127.0, 32}, {128.0, 1}};
    // Bottoms of 96.5 and 128.0 rise by 1, and 95.5 and 127.0 rise by a whole 32.
    for (const auto& c : cases) {
        cChara ch;
        AddBlockFlows(ch);
        ch.m_nControl = 1;
        ch.m_dY = 500;
        ch.m_dBottom = c.dBottom;
        ch.m_dSpeedY = 3;
        // All the air flags start set, so the check below shows that landing clears each one.
        ch.m_bAirborne = ch.m_bFalling = ch.m_bHitCeiling = ch.m_bImpulse = ch.m_bJumpLock = 1;
        ch.m_nAirCount = 9;
        ch.LandOnBlock();
        EXPECT_DOUBLE_EQ(ch.m_dY, 500 - c.dMovedUp) << c.dBottom;
        EXPECT_EQ(ch.m_dSpeedY, 0);
        EXPECT_EQ(ch.m_bHitDown, 1);
        EXPECT_EQ(ch.m_bAirborne + ch.m_bFalling + ch.m_bHitCeiling + ch.m_bImpulse + ch.m_bJumpLock + ch.m_nAirCount, 0);
        // The ceiling case expects bit 14 where this one has bit 15.
        EXPECT_EQ(Fired(ch), (1u << 9) | (1u << 13) | (1u << 15));
    }
    cChara hero;
    hero.m_nControl = 0;
    hero.m_bJumpLock = 1;
    hero.LandOnBlock();
    EXPECT_EQ(hero.m_bJumpLock, 1) << "only computer characters are unlocked";
}

TEST_F(PhysicsTest, CeilingsPutTheTopOnTheNextCellBoundary)
{
    for (int bKeep : {0, 1}) {
        // The rule flag decides only whether the upward impulse survives the hit.
        g_System.m_nRule781 = bKeep;
        cChara ch;
        AddBlockFlows(ch);
        ch.m_dY = 100.3;
        ch.m_dSpeedY = -4;
        ch.m_dImpulseY = -2;
        ch.HitCeiling();
        // 100.3 moves down 28 to the 128 boundary and keeps its fraction.
        EXPECT_DOUBLE_EQ(ch.m_dY, 128.3);
        EXPECT_EQ(ch.m_dSpeedY, 0);
        EXPECT_EQ(ch.m_dImpulseY, bKeep ? -2 : 0);
        EXPECT_EQ(ch.m_bHitCeiling + ch.m_bFalling + ch.m_bHitUp + ch.m_bJumpLock, 4);
        EXPECT_EQ(Fired(ch), (1u << 9) | (1u << 13) | (1u << 14));
    }
}

TEST_F(PhysicsTest, ImpulsesAfterResistance)
{
    // A strength s gives (sqrt(1 + 128 s) - 1) / 2, and 20 is the cap.
    const double dFull = (std::sqrt(1 + 128 * 20.0) - 1) / 2;
    struct Case {
        const char* name;
        int nStrength, nResist;
        double dx, dy;
        double ix, iy;
    };
    // m_nImpd takes away from the strength's size: 3 against 5, or -5 against 10, leaves the old
    // 7, while -5 against 2 pushes left with 3. The direction (3, -1) splits 8 into 6 and 2.
    const Case cases[] = {
        {"cut to 20", 25, 0, 1, 0, dFull, 0},
        {"straight up", 20, 0, 0, -1, 0, -dFull},
        {"resisted entirely", 3, 5, 1, 0, 7, 7},
        {"negative resisted", -5, 10, 1, 0, 7, 7},
        {"negative reduced", -5, 2, 1, 0, -(std::sqrt(1 + 128 * 3.0) - 1) / 2, 0},
        {"shared by the direction", 8, 0, 3, -1, (std::sqrt(1 + 128 * 6.0) - 1) / 2, -(std::sqrt(1 + 128 * 2.0) - 1) / 2},
        {"no direction", 8, 0, 0, 0, 0, 0},
        {"strength wraps on 8 bits", 100, 156, 1, 0, 7, 7},
    };
    for (const Case& c : cases) {
        cChara ch;
        ch.m_Def.m_nImpd = static_cast<uint8_t>(c.nResist);
        ch.m_dImpulseX = ch.m_dImpulseY = 7;
        ch.m_dAccelX = -1;
        ch.ApplyImpulse(static_cast<int8_t>(c.nStrength), c.dx, c.dy);
        EXPECT_DOUBLE_EQ(ch.m_dImpulseX, c.ix) << c.name;
        EXPECT_DOUBLE_EQ(ch.m_dImpulseY, c.iy) << c.name;
        EXPECT_EQ(ch.m_bImpulse, 1) << c.name;
        EXPECT_EQ(ch.m_dAccelX, c.ix > 0 ? 0 : -1) << c.name;
    }
    // A strength of 0 leaves the impulse flag clear, unlike a fully resisted push.
    cChara still;
    still.ApplyImpulse(0, 1, 0);
    EXPECT_EQ(still.m_bImpulse, 0);
}

TEST_F(PhysicsTest, BodyAttackPushesVerticallyOnlyWhenFallingFastEnough)
{
    cChara attacker;
    attacker.m_Def.m_nImp = 4;
    // A speed of 3 pushes only sideways and 3.3 also pushes down; a flying attacker pushes down
    // even at 1.
    attacker.m_dSpeedX = 2;
    attacker.m_dSpeedY = 3;
    cChara victim;
    victim.ImpulseFromChara(&attacker);
    EXPECT_GT(victim.m_dImpulseX, 0);
    EXPECT_EQ(victim.m_dImpulseY, 0);
    attacker.m_dSpeedY = 3.3;
    victim.m_dImpulseX = victim.m_dImpulseY = 0;
    victim.ImpulseFromChara(&attacker);
    EXPECT_GT(victim.m_dImpulseY, 0);
    attacker.m_Def.m_nFlying = 1;
    attacker.m_dSpeedY = 1;
    victim.m_dImpulseX = victim.m_dImpulseY = 0;
    victim.ImpulseFromChara(&attacker);
    EXPECT_GT(victim.m_dImpulseY, 0);
}

TEST_F(PhysicsTest, VerticalImpulseStepAndDecay)
{
    cBlockKind floor;
    floor.m_nCollision = BLOCK_SOLID;
    struct Case {
        const char* name;
        int bFly, bOnFloor, bRule;
        double iy, dPrev, dSpeed;
        double dSpeedAfter, dImpulseAfter;
    };
    // Replacing: -2 - (-2.5) + (-3) = -2.5. A speed already past the impulse stays, unless the
    // rule flag forces -4 + 2.5 - 3 = -4.5.
    const Case cases[] = {
        {"none", 0, 0, 0, 0, 0.5, 1, 1, 0},
        {"flying adds it", 1, 0, 0, 2, 1, 1, 3, 2},
        {"downward on the floor ends", 0, 1, 0, 2, 1, 1, 1, 0},
        {"replaces last step's impulse", 0, 0, 0, -3, -2.5, -2, -2.5, -3},
        {"falling faster than the impulse keeps the speed", 0, 0, 0, -3, -2.5, -4, -4, -3},
        {"older data always replaces it", 0, 0, 1, -3, -2.5, -4, -4.5, -3},
    };
    for (const Case& c : cases) {
        g_System.m_nRule841 = c.bRule;
        cChara ch;
        ch.m_bFly = c.bFly;
        ch.m_pFloor = c.bOnFloor ? &floor : nullptr;
        ch.m_dImpulseY = c.iy;
        ch.m_dPrevImpulseY = c.dPrev;
        ch.m_dSpeedY = c.dSpeed;
        ch.ApplyImpulseY();
        EXPECT_DOUBLE_EQ(ch.m_dSpeedY, c.dSpeedAfter) << c.name;
        EXPECT_DOUBLE_EQ(ch.m_dImpulseY, c.dImpulseAfter) << c.name;
        EXPECT_DOUBLE_EQ(ch.m_dPrevImpulseY, c.dImpulseAfter) << c.name;
    }
    cChara ch;
    // Each axis moves one unit toward zero, and a value under one unit goes to 0.
    for (const auto& [v, after] : {std::pair{0.5, 0.0}, {-2.5, -1.5}, {0.0, 0.0}, {3.0, 2.0}}) {
        ch.m_dImpulseX = ch.m_dImpulseY = v;
        ch.DecayImpulseX();
        ch.DecayImpulseY();
        EXPECT_EQ(ch.m_dImpulseX, after) << v;
        EXPECT_EQ(ch.m_dImpulseY, after) << v;
    }
}

TEST_F(PhysicsTest, JumpArithmetic)
{
    cChara com;
    com.m_nControl = 1;
    cChara hero;
    hero.m_nControl = 0;
    EXPECT_DOUBLE_EQ(com.JumpSpeedForHeight(0), -0.4);
    // (-g - sqrt(g (8 h + g))) / 2 for h = 64 is about -7.36. Since 7.36 / 0.4 = 18.4, 19 frames
    // to the apex are expected.
    const double v64 = (-0.4 - std::sqrt(0.4 * (8 * 64 + 0.4))) * 0.5;
    EXPECT_DOUBLE_EQ(com.JumpSpeedForHbl(4), v64);
    // The hero's speed is scaled by 0.99 - 0.4 * 0.025 = 0.98.
    EXPECT_DOUBLE_EQ(hero.JumpSpeedForHbl(4), v64 * (0.99 - 0.4 * 0.025));
    EXPECT_EQ(FramesToApex(v64), 19);
    EXPECT_EQ(com.JumpTimeTenths(4), 4);
    EXPECT_EQ(com.JumpTimeTenths(0), 1);
    // No jump below the ground or without gravity, never NaN.
    EXPECT_EQ(com.JumpSpeedForHeight(-16), 0);
    g_Stage.m_dStepGravity = 0;
    EXPECT_EQ(com.JumpSpeedForHeight(64), 0);
    // Without gravity, the time falls back to the one tenth that a zero-height jump takes.
    EXPECT_EQ(com.JumpTimeTenths(4), 1);
    g_Stage.m_dStepGravity = -0.4;
    EXPECT_EQ(com.JumpSpeedForHeight(64), 0);
}

TEST_F(PhysicsTest, GroundAndContacts)
{
    cBlockKind floor;
    floor.m_nCollision = BLOCK_SOLID;
    // A pass side of 2 stops holding a faction-2 character; standing on an object counts
    // regardless.
    floor.m_nPassSide = 2;
    cChara ch;
    EXPECT_EQ(ch.StandsOnGround(), 0);
    ch.m_pFloor = &floor;
    EXPECT_EQ(ch.StandsOnGround(), 1);
    ch.m_nFaction = 2;
    EXPECT_EQ(ch.StandsOnGround(), 0);
    ch.m_bOnObj = 1;
    EXPECT_EQ(ch.StandsOnGround(), 1);
    ch.m_dSpeedY = 2;
    // StandOnObject clears the riding flag, stops the fall and records the landing.
    ch.StandOnObject(1);
    EXPECT_EQ(ch.m_bOnObj, 0);
    EXPECT_EQ(ch.m_dSpeedY, 0);
    EXPECT_EQ(ch.m_bLandedOnObj, 1);
    ch.m_bHitLeft = ch.m_bHitRight = ch.m_bHitUp = ch.m_bHitDown = 1;
    ch.ClearContactFlags();
    EXPECT_EQ(ch.m_bHitLeft + ch.m_bHitRight + ch.m_bHitUp + ch.m_bHitDown, 0);
}

}  // namespace

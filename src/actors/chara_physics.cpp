// The arithmetic that moves a character's body apart from its commands:
// gravity, landing and ceilings, standing on objects, contact flags,
// impulses with their decay, and jump speeds and times.
#include "actors/chara.h"

#include "actors/block_kind.h"
#include "data/stage_data.h"
#include "data/system_record.h"
#include "graphics/dd_trunc.h"

#include <algorithm>
#include <cmath>

namespace {

// Opposite signs, each beyond rounding noise.
bool Opposed(double a, double b)
{
    constexpr double EPS = 1e-8;
    return (a > EPS && b < -EPS) || (a < -EPS && b > EPS);
}

// The starting speed whose decay by 1 / S per step covers 16 x d pixels.
double ImpulsePart(double d, double S)
{
    // The result is the positive root of S·v² + v = 32·d, with the sign mirrored for negative d: d
    // = 1 and S = 1 give (√129 − 1)/2 ≈ 5.18.
    if (d > 0) return (std::sqrt(1 + 128 * d * S) - 1) / (2 * S);
    if (d < 0) return -((std::sqrt(1 - 128 * d * S) - 1) / (2 * S));
    return 0;
}

double DecayToward0(double v, double dStep)
{
    // The value moves toward 0 by dStep but never crosses it.
    if (v > 0) return std::max(0.0, v - dStep);
    if (v < 0) return std::min(0.0, v + dStep);
    return v;
}

}  // namespace

void ImpulseSpeeds(double* pIX, double* pIY, int s, double dx, double dy)
{
    // The strength is split by each axis's share of |dx| + |dy|, so the direction's length does
    // not matter: s = 10 with dx = 3 and dy = -1 gives parts 7.5 and -2.5. A zero direction clears
    // both impulses.
    const double dSum = std::fabs(dx) + std::fabs(dy);
    if (dSum == 0) {
        *pIX = *pIY = 0;
        return;
    }
    const double S = g_Stage.m_dSpeedScale;
    *pIX = ImpulsePart(s * dx / dSum, S);
    *pIY = ImpulsePart(s * dy / dSum, S);
}

void cChara::ApplyGravity()
{
    // Gravity applies only to a walker that is not on an object, has m_bNoGravity clear and has no
    // upward (negative) y impulse.
    if (!m_bFly && !m_bOnObj && !m_bNoGravity && m_dImpulseY >= 0) m_dSpeedY += g_Stage.m_dStepGravity;
}

int cChara::StandsOnGround() const
{
    return (m_pFloor && m_pFloor->GetBlockHit(m_nFaction) != 0) || m_bOnObj;
}

void cChara::LandOnBlock()
{
    m_dSpeedY = 0;
    m_dAccelY = 0;
    m_bHitDown = 1;
    m_nAirCount = 0;
    m_bAirborne = 0;
    m_bFalling = 0;
    m_bHitCeiling = 0;
    m_bImpulse = 0;
    if (m_nControl == 1) m_bJumpLock = 0;
    // The character moves up by the bottom's offset within its 32-pixel cell plus one. A bottom at
    // 100 has offset 4, so y drops by 5 and the bottom ends at 95, the last pixel of the cell
    // above.
    m_dY -= (DDTruncToInt(m_dBottom) & 31) + 1;
    ClampYToMap();
    FireTrigger(TRIG_TOUCH_BLOCK);
    FireTrigger(TRIG_BLOCK_UPDOWN);
    FireTrigger(TRIG_BLOCK_DOWN);
}

void cChara::HitCeiling()
{
    m_bHitCeiling = m_bFalling = m_bHitUp = m_bJumpLock = 1;
    m_dSpeedY = 0;
    m_dAccelY = 0;
    // With Rule781 set, the upward impulse survives the ceiling.
    if (!g_System.m_nRule781) m_dImpulseY = 0;
    // y moves down to the start of the next 32-pixel cell: y = 70 has offset 6 and becomes 96.
    m_dY += 32 - (DDTruncToInt(m_dY) & 31);
    ClampYToMap();
    FireTrigger(TRIG_TOUCH_BLOCK);
    FireTrigger(TRIG_BLOCK_UPDOWN);
    FireTrigger(TRIG_BLOCK_UP);
}

void cChara::StandOnObject(int bLanded)
{
    m_bOnObj = 0;
    // The vertical speed is kept only while a y impulse is active.
    if (m_dImpulseY == 0) m_dSpeedY = 0;
    if (bLanded) m_bLandedOnObj = 1;
}

void cChara::ClearContactFlags()
{
    m_bHitLeft = m_bHitRight = m_bHitUp = m_bHitDown = 0;
}

void cChara::ApplyImpulse(int8_t nStrength, double dDirX, double dDirY)
{
    if (nStrength == 0) return;
    // The resistance takes its share on 8 bits, as the statuses are stored.
    const int8_t r = static_cast<int8_t>(m_Def.m_nImpd);
    int s;
    if (nStrength < 0) {
        // The resistance pulls the strength toward 0, and the result is clamped to 0..±20 on its
        // own side. Strength 15 against resistance 20 gives 0 and sets no new impulse.
        s = std::clamp<int>(static_cast<int8_t>(nStrength + r), -20, 0);
    } else {
        s = std::clamp<int>(static_cast<int8_t>(nStrength - r), 0, 20);
    }
    if (s != 0) ImpulseSpeeds(&m_dImpulseX, &m_dImpulseY, s, dDirX, dDirY);
    // Acceleration that opposes the new impulse is dropped, as is vertical speed that opposes it.
    if (m_dAccelX != 0 && Opposed(m_dAccelX, m_dImpulseX)) m_dAccelX = 0;
    if (m_dAccelY != 0 && Opposed(m_dAccelY, m_dImpulseY)) m_dAccelY = 0;
    if (Opposed(m_dImpulseY, m_dSpeedY)) m_dSpeedY = 0;
    // The impulse flag is set even when the resistance cancelled the strength.
    m_bImpulse = 1;
}

void cChara::ImpulseFromChara(const cChara* pAttacker)
{
    double dDirY = pAttacker->m_dSpeedY;
    // A walking attacker pushes vertically only while falling at least the
    // air delay's worth of gravity.
    if (pAttacker->m_Def.m_nFlying == 0 && g_Stage.m_nStepBox * g_Stage.m_dStepGravity > pAttacker->m_dSpeedY) {
        dDirY = 0;
    }
    ApplyImpulse(static_cast<int8_t>(pAttacker->m_Def.m_nImp), pAttacker->m_dSpeedX, dDirY);
}

void cChara::ApplyImpulseY()
{
    const double iy = m_dImpulseY;
    // A flier adds the impulse to its speed. A standing character loses a downward impulse.
    // Otherwise the previous step's impulse is swapped out of the speed for the current one,
    // unless Rule841 is off and the speed is more than 1/S below the previous impulse.
    if (iy != 0) {
        if (m_bFly) {
            m_dSpeedY += iy;
        } else if (iy > 0 && ((m_pFloor && m_pFloor->GetBlockHit(m_nFaction) != 0) || m_bOnObj)) {
            m_dImpulseY = 0;
        } else if (g_System.m_nRule841 || 1 / g_Stage.m_dSpeedScale >= m_dPrevImpulseY - m_dSpeedY) {
            m_dSpeedY = m_dSpeedY - m_dPrevImpulseY + iy;
        }
    }
    // The impulse is remembered every step, so the next step swaps out exactly what was added.
    m_dPrevImpulseY = m_dImpulseY;
}

void cChara::DecayImpulseX()
{
    m_dImpulseX = DecayToward0(m_dImpulseX, 1 / g_Stage.m_dSpeedScale);
}

void cChara::DecayImpulseY()
{
    m_dImpulseY = DecayToward0(m_dImpulseY, 1 / g_Stage.m_dSpeedScale);
}

double cChara::JumpSpeedForHeight(double h) const
{
    const double g = g_Stage.m_dStepGravity;
    // Without gravity, or for a height below the ground, there is no jump.
    if (!(g > 0) || h < 0) return 0;
    // This is the upward (negative) root of v² + g·v − 2·g·h = 0: g = 1 and h = 4 give (−1 −
    // √33)/2 ≈ −3.37.
    double v = (-g - std::sqrt(g * (8 * h + g))) * 0.5;
    // For m_nControl 0 the speed is scaled by 0.99 minus 0.025 times the stage gravity.
    if (m_nControl == 0) v *= 0.99 - g_Stage.m_dGravity * 0.025;
    return v;
}

int FramesToApex(double v)
{
    const double g = g_Stage.m_dStepGravity;
    if (!(g > 0)) return 0;
    // For a negative v, −v/g is the steps until the speed reaches 0; the speed scale is added and
    // the sum truncated.
    return DDTruncToInt(g_Stage.m_dSpeedScale - v / g);
}

int cChara::JumpTimeTenths(int8_t n) const
{
    const int nSteps = g_Stage.m_nLogicSteps > 0 ? g_Stage.m_nLogicSteps : 1;
    // Frames become tenths of a second: divided by the logic steps per frame (at least 1) and by 6
    // frames per tenth, plus one.
    return FramesToApex(JumpSpeedForHbl(n)) / nSteps / 6 + 1;
}

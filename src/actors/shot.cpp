// A shot's set-up, its step (carrier speeds, trajectory, velocity, life and
// range), its moves against the map edges and its hit box.
#include "actors/shot.h"

#include "actors/actor_motion.h"
#include "actors/box_size.h"
#include "actors/chara.h"
#include "core/checked_access.h"
#include "data/database.h"
#include "data/stage_data.h"
#include "data/system_record.h"
#include "graphics/dd_trunc.h"
#include "stage/play_scene.h"

#include <algorithm>
#include <cmath>

namespace {

// The animation patterns of shots: 0 runs once, 1 loops (the flying shot).
constexpr int s_aShotPattern0[] = {0, 7, 0, 1, 7, 0, 2, 7, 0, -4, 0, 0};
constexpr int s_aShotPattern1[] = {0, 8, 0, 1, 8, 0, -2, 0, 0};
// A null-terminated list of the two patterns, handed to cActor::Init.
const int* const s_apShotPatterns[] = {s_aShotPattern0, s_aShotPattern1, nullptr};

constexpr int SHOT_BODY = 16;
// Shots this wide or wider are not held inside the map by ClampXToMap.
constexpr int MAP_MARGIN = 320;

// The carrier speed of an axis for a shot that moves with the scroll.
double CarrierSpeed(const cScrollAxis& axis)
{
    // At the scroll limit the camera stands still, so it carries nothing.
    return axis.bAtLimit ? 0 : axis.dSpeed;
}

}  // namespace

cShot::cShot() = default;

// Copies the base and each member one by one; m_Def is assigned in the body afterwards.
cShot::cShot(const cShot& other)
    : cActor(other),
      m_nOwnerNo(other.m_nOwnerNo),
      m_bShot(other.m_bShot),
      m_nRangeCount(other.m_nRangeCount),
      m_nLifeCount(other.m_nLifeCount),
      m_nTrajFrame(other.m_nTrajFrame),
      m_nSwordPart(other.m_nSwordPart),
      m_dAccel(other.m_dAccel),
      m_dTrajSpeed(other.m_dTrajSpeed),
      m_dVX(other.m_dVX),
      m_dVY(other.m_dVY),
      m_bAccel(other.m_bAccel),
      m_nStartFrame(other.m_nStartFrame),
      m_nEndFrame(other.m_nEndFrame),
      m_bTrajDone(other.m_bTrajDone),
      m_dWavePhase(other.m_dWavePhase),
      m_dWaveSin(other.m_dWaveSin),
      m_dWaveCos(other.m_dWaveCos),
      m_rcHit(other.m_rcHit),
      m_nHitOfsX(other.m_nHitOfsX),
      m_nHitOfsY(other.m_nHitOfsY),
      m_nHitW(other.m_nHitW),
      m_nHitH(other.m_nHitH),
      m_nBaseHitOfsX(other.m_nBaseHitOfsX),
      m_nBaseHitOfsY(other.m_nBaseHitOfsY),
      m_nBaseHitW(other.m_nBaseHitW),
      m_nBaseHitH(other.m_nBaseHitH),
      m_listHit(other.m_listHit),
      m_pTarget(other.m_pTarget),
      m_pOwner(other.m_pOwner),
      m_bFinished(other.m_bFinished),
      m_bAttack(other.m_bAttack),
      m_nFlowId(other.m_nFlowId)
{
    m_Def = other.m_Def;
}

// Removes this shot's entries from its target and owner before it goes.
cShot::~cShot() { ReleaseRefs(); }

void cShot::ReleaseRefs()
{
    // Erases every entry in the character's m_vecRef2 that points at this shot with the given
    // kind: kind 0 for the target and REF_CHILD for the owner.
    const auto Drop = [this](cChara* pChara, int nKind) {
        if (!pChara) return;
        std::erase_if(pChara->m_vecRef2, [&](const cShotRef& r) { return r.pShot == this && r.nKind == nKind; });
    };
    Drop(m_pTarget, 0);
    Drop(m_pOwner, REF_CHILD);
    m_pTarget = nullptr;
    m_pOwner = nullptr;
}

int cShot::HasHit(int nObjNo) const
{
    return std::find(m_listHit.begin(), m_listHit.end(), nObjNo) != m_listHit.end() ? 1 : 0;
}

void cShot::Init(int nObjNo, cChara* pOwner, int nKind, cEdShot* pDef, const cUnitParams& unit)
{
    // A zero scale is written back into the caller's definition as 1 before it is copied into
    // m_Def.
    if (pDef->m_nScale == 0) pDef->m_nScale = 1;
    m_Def = *pDef;
    const double S = g_Stage.m_dSpeedScale;
    int nDir = 0;
    // The direction comes from the x velocity: 1 when positive, the owner's facing when zero, and
    // 0 when negative.
    if (unit.dVX > 0) nDir = 1;
    else if (unit.dVX == 0) nDir = pOwner->m_nDir;

    int nBodyW = SHOT_BODY, nBodyH = SHOT_BODY, nStart = 1;
    m_bShot = 1;
    // A sword does not fly and starts its pattern at 0. It takes its body size from the first part
    // of its sword type, and an empty part list keeps 16x16.
    if (nKind == SHOTKIND_SWORD) {
        m_bShot = 0;
        nStart = 0;
        const cEdSwordType& type = CheckedAt(g_Database.m_vecSwordType, m_Def.m_nTrajectory);
        if (!type.m_vecPart.empty()) {
            nBodyW = BoxSide(type.m_vecPart.front().m_nWidth);
            nBodyH = BoxSide(type.m_vecPart.front().m_nHeight);
        }
    }
    m_nOwnerNo = pOwner->m_nObjNo;
    cActor::Init(nObjNo, pOwner->m_nControl, pOwner->m_nPlayerNo, m_Def.m_nFaction, m_Def.m_nGraphic,
                 s_apShotPatterns, nStart, 0, 0, nBodyW, nBodyH, SHOT_BODY, SHOT_BODY, nDir, 1, unit.nIndex);
    if (m_Def.m_bShooterFaction) {
        m_Def.m_nFaction = pOwner->m_Def.m_nSide;
        m_nFaction = pOwner->m_Def.m_nSide;
    }
    // A flying shot centres its hit box on the 16-pixel body; for example, width 10 gives an
    // offset of 8 - 5 = 3.
    if (m_bShot) {
        const bool bPlayer = pOwner->m_nControl == 0;
        const int w = BoxSize(bPlayer ? BOX_SHOT_A_W : BOX_SHOT_B_W);
        const int h = BoxSize(bPlayer ? BOX_SHOT_A_H : BOX_SHOT_B_H);
        m_nHitOfsX = m_nBaseHitOfsX = 8 - (w >> 1);
        m_nHitOfsY = m_nBaseHitOfsY = 8 - (h >> 1);
        m_nHitW = m_nBaseHitW = w;
        m_nHitH = m_nBaseHitH = h;
    } else {
        m_nHitOfsX = m_nBaseHitOfsX = 0;
        m_nHitOfsY = m_nBaseHitOfsY = 0;
        m_nHitW = m_nBaseHitW = nBodyW;
        m_nHitH = m_nBaseHitH = nBodyH;
    }
    SetScale(m_Def.m_nScale, 1, 1);
    m_dX = unit.nX;
    ClampXToMap();
    m_dY = unit.nY;
    ClampY(CLAMPMODE_MAP);
    m_dVX = unit.dVX / S;
    m_dVY = unit.dVY / S;
    if (m_Def.m_bAccel) {
        m_bAccel = 1;
        // Each clone number adds m_nAccelStep. For example, step 2, clone 3, acceleration 5 and S
        // 1 give (6 + 5) * 0.1 = 1.1.
        m_dAccel = (m_Def.m_nAccelStep * m_sCloneNo + m_Def.m_nAccel) * 0.1 / S;
        SetAccelAlong(&m_dAccelX, &m_dAccelY, unit.dVX, unit.dVY);
    } else {
        m_bAccel = 0;
        m_dAccel = 0;
        m_dAccelX = m_dAccelY = 0;
    }
    m_dSpeedX = m_dSpeedY = 0;
    m_bScrollSync = m_Def.m_bScrollSync;
    // Life is counted in logic steps times 6; for example, life 10 with 2 logic steps gives 120.
    if (m_Def.m_bLifeLimit) m_nLifeCount = unit.nLife * g_Stage.m_nLogicSteps * 6;
    if (m_Def.m_bRangeLimit) {
        // The range is in 16-pixel units less the shot's width, and the count is distance divided
        // by speed. For example, range 10, width 16, speed 4 and S 1 give (160 - 16) / 4 = 36.
        const double r = std::max(0, unit.nRange * 16 - m_nWidth);
        const double v = std::fabs(unit.dSpeed / S);
        if (r > 0 && v > 0) {
            m_nRangeCount = DDTruncToInt(r / v);
        } else {
            m_nRangeCount = DDTruncToInt(S);
            if (DDTruncToInt(S * v) > m_nWidth) m_nRangeCount = DDTruncToInt(m_nWidth / v);
        }
        if (m_nRangeCount < S) {
            // The range is covered within one frame: the velocity is cut to
            // it. A unit without a velocity has no direction to cut along.
            const double dSum = std::fabs(unit.dVX) + std::fabs(unit.dVY);
            // The cut speed is split over the axes by their share of |dVX| + |dVY|. For example,
            // dVX 3, dVY 1 and r/S 8 give 6 and 2.
            m_dVX = dSum == 0 ? 0 : (r / S) * unit.dVX / dSum;
            m_dVY = dSum == 0 ? 0 : (r / S) * unit.dVY / dSum;
            m_nRangeCount = DDTruncToInt(S);
        }
    }
    m_nTrajFrame = m_nSwordPart = m_nStartFrame = m_nEndFrame = m_bTrajDone = 0;
    // The target is the owner's target at index m_nTargetB.
    m_pTarget = CheckedAt(pOwner->m_vecTarget, m_Def.m_nTargetB);
    m_pOwner = pOwner;
    m_bFinished = 0;
    m_bAttack = m_Def.m_bReportToSummoner;
    m_nFlowId = m_Def.m_nReportFlow;
}

// An axis-aligned direction gets the whole acceleration on that axis. A diagonal splits it along
// the unit direction, so (3, 4) gives 0.6m and 0.8m before InertiaStep.
void cShot::SetAccelAlong(double* pAx, double* pAy, double dx, double dy) const
{
    const double m = m_dAccel;
    if (dx == 0 && dy == 0) {
        *pAx = *pAy = 0;
    } else if (dy == 0) {
        *pAx = dx >= 0 ? InertiaStep(m) : -InertiaStep(m);
        *pAy = 0;
    } else if (dx == 0) {
        *pAx = 0;
        *pAy = dy < 0 ? -InertiaStep(m) : InertiaStep(m);
    } else {
        const double d = std::sqrt(dx * dx + dy * dy);
        *pAx = InertiaStep(dx / d * m);
        *pAy = InertiaStep(dy / d * m);
    }
}

// Returns 1 when the life runs out, or when the range runs out for a shot that does not stay at
// range. Swords return FollowOwner's result instead.
int cShot::Update()
{
    if (!m_bShot) return FollowOwner();
    const cScrollAxis& ax = g_pPlayScene->m_ScrollX;
    const cScrollAxis& ay = g_pPlayScene->m_ScrollY;
    if (g_System.m_nRule214 || !m_bScrollSync) {
        m_dSpeedX = 0;
        if (m_bFly) m_dSpeedY = 0;
    } else {
        m_dSpeedX = CarrierSpeed(ax);
        if (m_bFly) m_dSpeedY = CarrierSpeed(ay);
    }
    RunTrajectory(*this, m_Def.m_nTrajectory);
    // A ground shot's y acceleration goes into m_dSpeedY, the same field that ApplyGravity adds
    // to.
    if (m_bAccel) {
        m_dVX += m_dAccelX;
        if (!m_bFly) m_dSpeedY += m_dAccelY;
        else m_dVY += m_dAccelY;
    }
    // The shot's own velocity goes on top of the carried speed set above.
    m_dSpeedX += m_dVX;
    if (m_bFly) m_dSpeedY += m_dVY;
    if (m_Def.m_bLifeLimit) {
        // A spent life ends the shot before it counts down again.
        if (m_nLifeCount < 1) return 1;
        --m_nLifeCount;
    }
    // Facing changes only while the shot moves horizontally.
    if (m_dSpeedX != 0) m_nDir = m_dSpeedX >= 0 ? 1 : 0;
    // The counter holds the steps still to fly: only a step that finds it
    // spent ends or stops the shot, so a counter of N flies N steps and a
    // shot of one step still makes its move.
    if (m_Def.m_bRangeLimit) {
        if (m_nRangeCount >= 1) {
            --m_nRangeCount;
        } else {
            // A shot that stays at range loses its velocity and trajectory, then rides the scroll
            // or stops.
            if (!m_Def.m_bStayAtRange) return 1;
            m_dVX = m_dVY = 0;
            m_Def.m_nTrajectory = 0;
            if (!m_bScrollSync) {
                m_dSpeedX = m_dSpeedY = 0;
            } else {
                if (!ax.bAtLimit) m_dSpeedX = ax.dSpeed;
                if (m_bFly && !ay.bAtLimit) m_dSpeedY = ay.dSpeed;
            }
        }
    }
    return 0;
}

void cShot::ApplyGravity()
{
    if (!m_bFly) m_dSpeedY += g_Stage.m_dStepGravity;
}

int cShot::AccelerateY()
{
    if (m_dAccelY != 0) m_dSpeedY += m_dAccelY;
    if (m_dSpeedY != 0) MoveY(CLAMPMODE_MAP);
    return 0;
}

int cShot::AccelerateX()
{
    if (m_dAccelX != 0) m_dSpeedX += m_dAccelX;
    if (m_dSpeedX != 0) {
        const double dMax = g_Stage.m_dStepSpeedLimit;
        // Caps the speed at the stage's per-step limit in both directions.
        m_dSpeedX = std::clamp(m_dSpeedX, -dMax, dMax);
        m_dX += m_dSpeedX;
        ClampXToMap();
    }
    return 0;
}

int cShot::ClampXToMap()
{
    const int nMapW = g_pPlayScene->m_ScrollX.nExtent;
    int nResult = CLAMP_INSIDE;
    // A shot as wide as the margin or wider is never held on the map.
    if (m_nWidth < MAP_MARGIN) {
        if (m_dX < 0) {
            m_dX = 0;
            nResult = CLAMP_MAP_EDGE;
        } else if (m_dX + m_nWidth - 1 >= nMapW) {
            m_dX = nMapW - m_nWidth;
            nResult = CLAMP_MAP_EDGE;
        }
    }
    m_dRight = m_dX + m_nWidth - 1;
    UpdateHitBoxX();
    // Cell columns are 32 pixels wide; for example, x 70 and right edge 85 both fall in cell 2.
    m_nCellL = DDTruncToInt(m_dX) >> 5;
    m_nCellR = DDTruncToInt(m_dRight) >> 5;
    return nResult;
}

void cShot::ScaleHitBoxes(int nScale)
{
    // Scales from the base values, so repeated calls do not compound.
    m_nHitOfsX = m_nBaseHitOfsX * nScale;
    m_nHitOfsY = m_nBaseHitOfsY * nScale;
    m_nHitW = m_nBaseHitW * nScale;
    m_nHitH = m_nBaseHitH * nScale;
    ClampXToMap();
    ClampY(CLAMPMODE_MAP);
}

void cShot::AlignYOnScale(int nNew, int nOld, int)
{
    if (nNew == nOld) return;
    // Moves up by half the base height for each step of scale, which keeps the centre in place;
    // base 16 going from 1 to 2 moves up by 8.
    m_dY -= (m_nBaseHeight >> 1) * (nNew - nOld);
    ClampY(CLAMPMODE_MAP);
}

void cShot::UpdateHitBoxX()
{
    // The hit box is in whole pixels: the left edge is the truncated x plus the offset, and the
    // edges are inclusive.
    m_rcHit.dLeft = DDTruncToInt(m_dX) + m_nHitOfsX;
    m_rcHit.dRight = m_rcHit.dLeft + m_nHitW - 1;
}

void cShot::UpdateHitBoxY()
{
    m_rcHit.dTop = DDTruncToInt(m_dY) + m_nHitOfsY;
    m_rcHit.dBottom = m_rcHit.dTop + m_nHitH - 1;
}

/*
 * Moves and bounds a map actor. MoveX and MoveY add the speed, capped by the stage's step limit,
 * to the position; ClampX and ClampY then hold it inside the scroll window, the area or the whole
 * map, as the mode asks. After clamping they recompute the right or bottom edge and the 32-pixel
 * cells the box covers, which TouchesSolidBlock reads. SetScale multiplies the base sizes kept by
 * Init. The hit-box and centre hooks do nothing in this class.
 */
#include "actors/actor.h"

#include "actors/block_kind.h"
#include "data/stage_data.h"
#include "graphics/dd_trunc.h"
#include "stage/play_scene.h"

#include <climits>
#include <cmath>

const double g_dSqrt2 = std::sqrt(2.0);
const double g_dInvSqrt2 = 1.0 / std::sqrt(2.0);

namespace {

struct cFlyMode {
    int bFly;
    uint8_t cBlockHit;
};

// Values of the state 飛行: "OFF", "ON (ブロックをすり抜ける)",
// "ON (ブロックに当たる)", "ON (ブロックに当たると即死)".
constexpr cFlyMode s_aFlyModes[] = {{0, 1}, {1, 0}, {1, 1}, {1, 2}};

}  // namespace

// 1 only while the axis has a speed and has not reached its limit.
int AxisScrolls(const cScrollAxis& axis)
{
    return axis.dSpeed != 0 && !axis.bAtLimit;
}

cActor::cActor() = default;

cActor::~cActor() = default;

// The qualified assignment copies only cActor's own members, even when both objects are of a
// derived type.
void cActor::CopyState(const cActor& other)
{
    cActor::operator=(other);
}

void cActor::ScaleHitBoxes(int) {}
void cActor::AlignYOnScale(int, int, int) {}
void cActor::UpdateHitBoxX() {}
void cActor::UpdateHitBoxY() {}
void cActor::SetCenter(int, int) {}
void cActor::SetCenter(int, int, cFlowCmdInst*) {}
void cActor::SetCenterX(int) {}
void cActor::SetCenterX(int, cFlowCmdInst*) {}
void cActor::SetCenterY(int) {}
void cActor::SetCenterY(int, cFlowCmdInst*) {}

// The base sizes are kept beside the working ones so SetScale can rebuild from them. The actor
// starts absent and off screen with the longest lifetime an int holds; animation is set up only
// when patterns are given.
void cActor::Init(int nObjNo, int nControl, int nPlayerNo, int nFaction, int nGraphic,
                  const int* const* pAnimPatterns, int nStartPattern, int nDrawOfsX, int nDrawOfsY, int nWidth,
                  int nHeight, int nDrawW, int nDrawH, int nDir, int nFlyMode, int nCloneNo)
{
    m_nObjNo = nObjNo;
    m_nControl = nControl;
    m_nPlayerNo = nPlayerNo;
    m_nFaction = nFaction;
    m_nGraphic = nGraphic;
    m_nLifetime = INT_MAX;
    if (pAnimPatterns) {
        m_AnimSeq.Build(pAnimPatterns);
        m_AnimSeq.SetPattern(nStartPattern, 1);
    }
    m_nDrawOfsX = m_nBaseDrawOfsX = nDrawOfsX;
    m_nDrawOfsY = m_nBaseDrawOfsY = nDrawOfsY;
    m_nWidth = m_nBaseWidth = nWidth;
    m_nHeight = m_nBaseHeight = nHeight;
    m_nDrawW = m_nBaseDrawW = nDrawW;
    m_nDrawH = m_nBaseDrawH = nDrawH;
    m_dSpeedX = m_dSpeedY = 0;
    m_dAccelX = m_dAccelY = 0;
    m_bExists = 0;
    m_bOnScreen = 0;
    m_cCondLatch = 0;
    m_nDir = nDir;
    m_sCloneNo = static_cast<int16_t>(nCloneNo);
    SetFlyMode(nFlyMode);
}

void cActor::SetFlyMode(int nMode)
{
    // An out-of-range mode is ignored and the previous fly settings stay.
    if (nMode < 0 || nMode >= static_cast<int>(std::size(s_aFlyModes))) return;
    m_bFly = s_aFlyModes[nMode].bFly;
    m_cBlockHit = s_aFlyModes[nMode].cBlockHit;
}

// Holds the box inside the scroll window [nMin, nMax), the area [nBase, nEnd) or the map [0,
// nExtent) and reports where it was. With w = 32, nMax = 640 and m_dX = 620 in scroll mode, the
// right edge 651 passes 640, so m_dX becomes 608 and both cells are 19. Scroll mode always returns
// CLAMP_INSIDE.
int cActor::ClampX(int nMode)
{
    const cScrollAxis& axis = g_pPlayScene->m_ScrollX;
    const int w = m_nWidth;
    const double e = m_dX + w - 1;
    int nResult = CLAMP_INSIDE;
    // Taken before any move, so area mode reports out-of-scroll only when it did not push the box
    // back.
    const bool bOutScroll = m_dX < axis.nMin || e >= axis.nMax;
    switch (nMode) {
    case CLAMPMODE_SCROLL:
        if (axis.nMin > m_dX) m_dX = axis.nMin;
        else if (e >= axis.nMax) m_dX = axis.nMax - w;
        break;
    case CLAMPMODE_AREA:
        if (axis.nBase > m_dX) m_dX = axis.nBase;
        else if (e >= axis.nEnd) m_dX = axis.nEnd - w;
        else if (bOutScroll) nResult = CLAMP_OUT_SCROLL;
        break;
    case CLAMPMODE_MAP:
        if (m_dX < 0) {
            m_dX = 0;
            nResult = CLAMP_MAP_EDGE;
        } else if (e >= axis.nExtent) {
            m_dX = axis.nExtent - w;
            nResult = CLAMP_MAP_EDGE;
        } else if (m_dX < axis.nBase || e >= axis.nEnd) {
            nResult = CLAMP_OUT_AREA;
        } else if (bOutScroll) {
            nResult = CLAMP_OUT_SCROLL;
        }
        break;
    default:
        break;
    }
    m_dRight = w + m_dX - 1;
    UpdateHitBoxX();
    // >> 5 divides by the 32-pixel block size.
    m_nCellL = DDTruncToInt(m_dX) >> 5;
    m_nCellR = DDTruncToInt(m_dRight) >> 5;
    return nResult;
}

int cActor::ClampY(int nMode)
{
    const cScrollAxis& axis = g_pPlayScene->m_ScrollY;
    const int h = m_nHeight;
    const double e = m_dY + h - 1;
    int nResult = CLAMP_INSIDE;
    // Taken before any move: above the window reports CLAMP_OUT_SCROLL, below it
    // CLAMP_BELOW_SCROLL.
    const int nOutScroll = m_dY < axis.nMin ? CLAMP_OUT_SCROLL : e >= axis.nMax ? CLAMP_BELOW_SCROLL : CLAMP_INSIDE;
    switch (nMode) {
    case CLAMPMODE_SCROLL:
        if (axis.nMin > m_dY) m_dY = axis.nMin;
        else if (e >= axis.nMax) m_dY = axis.nMax - h;
        break;
    case CLAMPMODE_AREA:
        if (axis.nBase > m_dY) m_dY = axis.nBase;
        else if (e >= axis.nEnd) m_dY = axis.nEnd - h;
        else nResult = nOutScroll;
        break;
    case CLAMPMODE_MAP: {
        // An object taller than the margin is never held at the map's top
        // or bottom.
        const bool bShort = h < axis.nMarginCells * 32;
        if (m_dY < 0) {
            if (bShort) {
                m_dY = 0;
                nResult = CLAMP_MAP_EDGE;
            }
        } else if (e >= axis.nExtent) {
            if (bShort) {
                m_dY = axis.nExtent - h;
                nResult = CLAMP_MAP_BOTTOM;
            }
        } else if (m_dY < axis.nBase) {
            nResult = CLAMP_OUT_AREA;
        } else if (e >= axis.nEnd) {
            nResult = CLAMP_BELOW_AREA;
        } else {
            nResult = nOutScroll;
        }
        break;
    }
    default:
        break;
    }
    m_dBottom = h + m_dY - 1;
    UpdateHitBoxY();
    m_nCellT = DDTruncToInt(m_dY) >> 5;
    m_nCellB = DDTruncToInt(m_dBottom) >> 5;
    return nResult;
}

namespace {

double LimitSpeed(double dSpeed)
{
    // Caps the size of the speed: with a limit of 8, -12 becomes -8.
    const double dMax = g_Stage.m_dStepSpeedLimit;
    if (dSpeed > dMax) return dMax;
    if (dSpeed < -dMax) return -dMax;
    return dSpeed;
}

}  // namespace

int cActor::MoveX(int nMode)
{
    // The capped speed is stored back, so the next step starts from it.
    m_dSpeedX = LimitSpeed(m_dSpeedX);
    m_dX += m_dSpeedX;
    return ClampX(nMode);
}

int cActor::MoveY(int nMode)
{
    m_dSpeedY = LimitSpeed(m_dSpeedY);
    m_dY += m_dSpeedY;
    return ClampY(nMode);
}

void cActor::ApplyFriction(double* pSpeed, int bOn) const
{
    if (!bOn) return;
    if (*pSpeed > 0) {
        *pSpeed -= m_dFriction;
        if (*pSpeed < 0) *pSpeed = 0;
    } else if (*pSpeed < 0) {
        *pSpeed += m_dFriction;
        if (*pSpeed > 0) *pSpeed = 0;
    }
}

void cActor::SetScale(int nNew, int nOld, int bKeepDrawBottom)
{
    // Every size is rebuilt from the base values, so repeated scaling does not compound; an
    // unchanged scale does nothing.
    if (nNew == nOld) return;
    m_nWidth = nNew * m_nBaseWidth;
    m_nHeight = nNew * m_nBaseHeight;
    m_nDrawOfsX = nNew * m_nBaseDrawOfsX;
    m_nDrawOfsY = nNew * m_nBaseDrawOfsY;
    m_nDrawW = nNew * m_nBaseDrawW;
    m_nDrawH = nNew * m_nBaseDrawH;
    ScaleX(nNew, nOld, bKeepDrawBottom);
    ScaleHitBoxes(nNew);
}

void cActor::ScaleX(int nNew, int nOld, int bKeepDrawBottom)
{
    if (nNew != nOld) KeepCenterX(nNew, nOld);
    AlignYOnScale(nNew, nOld, bKeepDrawBottom);
}

void cActor::KeepCenterX(int nNew, int nOld)
{
    // Moves left by half the base width for each step of scale: base width 32 going from 1 to 2
    // moves x by 16, and the centre stays at the old x + 16.
    m_dX -= (nNew - nOld) * (m_nBaseWidth >> 1);
    // Clamping to the map keeps a box that grew at the left edge from going below 0.
    ClampX(CLAMPMODE_MAP);
}

int cActor::OverlapsBox(double l, double t, double r, double b) const
{
    // Edges are inclusive, so boxes that share only an edge pixel overlap.
    return m_dX <= r && m_dRight >= l && m_dY <= b && m_dBottom >= t;
}

int cActor::TouchesSolidBlock() const
{
    // Only the four corner cells are checked; a null block kind counts as no hit.
    const int aCells[4][2] = {{m_nCellL, m_nCellT}, {m_nCellL, m_nCellB}, {m_nCellR, m_nCellT}, {m_nCellR, m_nCellB}};
    for (const auto& cell : aCells) {
        cBlockKind* pKind = BlockAtCell(cell[0], cell[1]);
        if (pKind && pKind->GetBlockHit(m_nFaction) != 0) return 1;
    }
    return 0;
}

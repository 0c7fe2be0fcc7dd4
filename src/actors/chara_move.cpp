// The movement operations of the move commands: the angle and target offset
// of an instance, the step speeds in a direction, at an angle, towards a
// point, along the ground and back onto the screen, and the application of
// a step's speeds to the character.
#include "actors/chara.h"

#include "actors/actor_motion.h"
#include "actors/block_kind.h"
#include "actors/com_chara.h"
#include "data/move.h"
#include "data/stage_data.h"
#include "data/system_record.h"
#include "graphics/dd_trunc.h"
#include "shell/game.h"
#include "stage/play_scene.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Direction labels of a move.
enum MoveDir : int {
    // FRONT, BACK, FRONT_Y, BACK_Y and INPUT depend on the facing or the keys; ResolveDirection
    // turns them into one of the absolute labels LEFT to DOWN_RIGHT (2 to 11) before the table is
    // read.
    MDIR_FRONT = 0,
    MDIR_BACK,
    MDIR_LEFT,
    MDIR_RIGHT,
    MDIR_FRONT_Y,
    MDIR_BACK_Y,
    MDIR_UP,
    MDIR_DOWN,
    MDIR_UP_LEFT,
    MDIR_DOWN_LEFT,
    MDIR_UP_RIGHT,
    MDIR_DOWN_RIGHT,
    MDIR_INPUT,
};

// Per resolved label (2 to 11): unit steps on both axes (the diagonals at
// sqrt(0.5)), the facing it asks for, and its base angle.
struct cDirEntry {
    double dX;
    double dY;
    int nFaceReq;
    int nBaseAngle;
};

// The table is indexed by the label itself, so rows 0, 1, 4 and 5 are placeholders that DirEntry
// never returns. The base angle lines angle 0 up with the label because AngleSpeed takes the x
// step as -v cos: RIGHT has base 180 and -cos 180° = 1, a step to the right.
const cDirEntry g_aDirTable[] = {
    {0, 0, FACEREQ_NONE, 0},  // 前
    {0, 0, FACEREQ_NONE, 0},  // 後
    {-1, 0, FACEREQ_LEFT, 0},
    {1, 0, FACEREQ_RIGHT, 180},
    {0, 0, FACEREQ_NONE, 0},  // 前Y
    {0, 0, FACEREQ_NONE, 0},  // 後Y
    {0, -1, FACEREQ_NONE, 90},
    {0, 1, FACEREQ_NONE, 270},
    {-g_dSqrtHalf, -g_dSqrtHalf, FACEREQ_LEFT, 45},
    {-g_dSqrtHalf, g_dSqrtHalf, FACEREQ_LEFT, 315},
    {g_dSqrtHalf, -g_dSqrtHalf, FACEREQ_RIGHT, 135},
    {g_dSqrtHalf, g_dSqrtHalf, FACEREQ_RIGHT, 225},
};

// Only labels 2 to 11 have a row; relative labels and INPUT give nullptr, so callers resolve them
// first or treat the move as having no entry.
const cDirEntry* DirEntry(int nDir)
{
    if (nDir < MDIR_LEFT || nDir > MDIR_DOWN_RIGHT) return nullptr;
    return &g_aDirTable[nDir];
}

// The direction-list index of the input (1 left to 8 down-right) as a label.
constexpr int g_aInputLabel[] = {MDIR_FRONT,     MDIR_LEFT,     MDIR_RIGHT,     MDIR_UP,        MDIR_DOWN,
                                 MDIR_UP_LEFT,   MDIR_DOWN_LEFT, MDIR_UP_RIGHT, MDIR_DOWN_RIGHT};

// Axis 0 is x and any other axis is y; with no play scene the position is 0.
double ScrollPos(int nAxis)
{
    if (!g_pPlayScene) return 0;
    return nAxis == 0 ? g_pPlayScene->m_ScrollX.dPos : g_pPlayScene->m_ScrollY.dPos;
}

// The pixel where the map starts on the axis, from the scroll's base; with no scene it is the
// margin of MAP_MARGIN_CELLS cells.
int MapBase(int nAxis)
{
    if (!g_pPlayScene) return MAP_MARGIN_CELLS * MAP_CELL;
    return nAxis == 0 ? g_pPlayScene->m_ScrollX.nBase : g_pPlayScene->m_ScrollY.nBase;
}

// Whether the block of the map cell under (x, y) stops the character; a
// point below the map is judged on the map's last row.
int GroundAt(const cChara& c, double x, double y)
{
    // floor keeps a negative coordinate in the cell before 0 instead of rounding it into cell 0.
    int nRow = static_cast<int>(std::floor(y / MAP_CELL));
    if (g_pPlayScene) nRow = std::min(nRow, g_pPlayScene->m_ScrollY.nCells - 1);
    cBlockKind* pKind = BlockAtCell(static_cast<int>(std::floor(x / MAP_CELL)), nRow);
    // A cell with no block kind never stops the character.
    return pKind && pKind->GetBlockHit(c.m_nFaction) != 0;
}

// One axis of an inertial step: the step speed s turned into an
// acceleration, braked against the current motion, clamped.
void InertialAxis(double& dAccel, int& nCount, double s, double dBrake, double dMax)
{
    // The step speed becomes this step's change of acceleration, divided by the speed scale and by
    // 60: s = 3 at scale 1 adds 0.05.
    double a = s / g_Stage.m_dSpeedScale / 60;
    // A push against the current acceleration is scaled by the brake factor; a push with it, or
    // from rest, restarts the axis's acceleration count at 0.
    if ((dAccel < 0 && s > 0) || (dAccel > 0 && s < 0)) {
        a *= dBrake;
    } else {
        nCount = 0;
    }
    // The result stays within ±dMax: an acceleration of 1.98 plus 0.05 with dMax 2 gives 2.
    dAccel = std::clamp(dAccel + a, -dMax, dMax);
}

}  // namespace

// Each clone turns m_nAngleStep degrees further than the move's angle, and a mirrored placement
// reflects the angle when the move asks. Only values of 360 and above are wrapped: clone 2, step
// 30, angle 320 gives 380, stored as 20.
void cChara::InitMoveAngle(cFlowCmdInst& inst) const
{
    const cEdMove& move = *inst.pCmd->m_pMove;
    int a = m_sCloneNo * move.m_nAngleStep + move.m_nAngle;
    if (move.m_bMirrorAngle && IsPlacedMirrored()) a = 360 - a;
    while (a >= 360) a -= 360;
    inst.nAngle = a;
}

// The offset in pixels is the dots plus 32 per block, so 2 blocks and 5 dots give 69. A mirrored
// placement negates an axis only when the move mirrors that axis.
void cChara::InitMoveTarget(cFlowCmdInst& inst) const
{
    const cEdMove& move = *inst.pCmd->m_pMove;
    inst.nOfsX = move.m_nTargetXDot + 32 * move.m_nTargetXBl;
    inst.nOfsY = move.m_nTargetYDot + 32 * move.m_nTargetYBl;
    if (IsPlacedMirrored()) {
        if (move.m_bMirrorX) inst.nOfsX = -inst.nOfsX;
        if (move.m_bMirrorY) inst.nOfsY = -inst.nOfsY;
    }
}

// Relative labels are resolved by the facing, with m_nDir 1 meaning right, so FRONT_Y becomes DOWN
// when facing right and UP otherwise. Absolute labels pass through unchanged.
int cChara::ResolveDirection(int nDir, int bFromKeys, int nInputDir, int bFly) const
{
    const int bRight = m_nDir == 1;
    switch (nDir) {
    case MDIR_FRONT:
        return bRight ? MDIR_RIGHT : MDIR_LEFT;
    case MDIR_BACK:
        return bRight ? MDIR_LEFT : MDIR_RIGHT;
    case MDIR_FRONT_Y:
        return bRight ? MDIR_DOWN : MDIR_UP;
    case MDIR_BACK_Y:
        return bRight ? MDIR_UP : MDIR_DOWN;
    case MDIR_INPUT: {
        // Without key input, or with an input index outside 1 to 8, INPUT falls back to the front.
        if (!bFromKeys || nInputDir < 1 || nInputDir > 8) return bRight ? MDIR_RIGHT : MDIR_LEFT;
        const int n = g_aInputLabel[nInputDir];
        // A flier keeps the diagonals; a walker keeps only their horizontal part, so up-left
        // becomes LEFT.
        if (bFly) return n;
        if (n == MDIR_UP_LEFT || n == MDIR_DOWN_LEFT) return MDIR_LEFT;
        if (n == MDIR_UP_RIGHT || n == MDIR_DOWN_RIGHT) return MDIR_RIGHT;
        return n;
    }
    default:
        return nDir;
    }
}

// An unresolved label gives zero speeds and leaves the facing request untouched. A walker gets
// only the x part: DOWN_RIGHT at v 4 gives x ≈ 2.83 and y 0 unless flying.
void cChara::DirectionSpeed(double* pX, double* pY, int* pFaceReq, double v, int nDir) const
{
    *pX = 0;
    *pY = 0;
    const cDirEntry* e = DirEntry(nDir);
    if (!e) return;
    *pX = e->dX * v;
    if (m_bFly) *pY = e->dY * v;
    if (!HasFixedFacing()) *pFaceReq = e->nFaceReq;
}

void cChara::AngleSpeed(double* pX, double* pY, int* pFaceReq, double v, int nDir, int nAngle) const
{
    const cDirEntry* e = DirEntry(nDir);
    const int b = e ? e->nBaseAngle : 0;
    // The angle is read as a signed 16-bit value before the base is added. UP (base 90) with angle
    // 30 gives t = 120°, so x = 0.5v and, for a flier, y ≈ -0.87v. With no entry the base is 0 and
    // no facing is requested.
    const double t = (static_cast<int16_t>(nAngle) + b) * std::numbers::pi / 180;
    *pX = -v * std::cos(t);
    *pY = m_bFly ? -v * std::sin(t) : 0;
    if (!HasFixedFacing()) *pFaceReq = e ? e->nFaceReq : FACEREQ_NONE;
}

// The vector from the drawn centre to the target, in the coordinate base the move chooses, is
// normalised and scaled by v, so the step has length v at any distance.
void cChara::TargetPointSpeed(double* pX, double* pY, int* pFaceReq, double v, int nOfsX, int nOfsY,
                              const cEdMove& move, int* pRemain) const
{
    const double cx = DrawCenterX();
    const double cy = DrawCenterY();
    double dx = 0;
    double dy = 0;
    switch (move.m_nCoordBase) {
    // Base 0 is the home position: the drawn centre plus the scroll position gives the character's
    // place on the map.
    case 0:
        dx = nOfsX + m_dHomeX - (cx + ScrollPos(0));
        dy = nOfsY + m_dHomeY - (cy + ScrollPos(1));
        break;
    // Base 1 uses the offset itself as the vector.
    case 1:
        dx = nOfsX;
        dy = nOfsY;
        break;
    // Base 2 counts from the map's start, and the added 16 aims at the middle of a 32-pixel cell.
    case 2:
        dx = MapBase(0) + 16 + nOfsX - (cx + ScrollPos(0));
        dy = MapBase(1) + 16 + nOfsY - (cy + ScrollPos(1));
        break;
    // Base 3 compares against the drawn centre without the scroll.
    case 3:
        dx = nOfsX + 16 - cx;
        dy = nOfsY + 16 - cy;
        break;
    default:
        break;
    }
    // An axis that is not targeted is left out of the distance as well as the step.
    if (!move.m_bTargetX) dx = 0;
    if (!move.m_bTargetY) dy = 0;
    const double d = std::sqrt(dx * dx + dy * dy);
    *pX = 0;
    *pY = 0;
    // At the target (d = 0) both speeds stay 0, which avoids dividing by zero.
    if (d != 0) {
        if (!move.m_bNoMoveX) *pX = dx / d * v;
        if (!move.m_bNoMoveY) *pY = dy / d * v;
    }
    // The facing follows the sign of the x step; anything within 1e-8 of zero requests no facing.
    if (!HasFixedFacing()) *pFaceReq = *pX < -1e-8 ? FACEREQ_LEFT : *pX > 1e-8 ? FACEREQ_RIGHT : FACEREQ_NONE;
    if (!move.m_bEndOnArrival || v == 0) return;
    *pRemain = DDTruncToInt(d / std::fabs(v));
    // Only when less than one whole step remains, and the move stops at the target, are the
    // targeted movable axes zeroed; a zeroed x also drops the facing request.
    if (!move.m_bStopAtTarget || *pRemain >= 1) return;
    if (move.m_bTargetX && !move.m_bNoMoveX) {
        *pX = 0;
        *pFaceReq = FACEREQ_NONE;
    }
    if (move.m_bTargetY && !move.m_bNoMoveY) *pY = 0;
}

void cChara::GroundTurnSpeed(cFlowCmdInst& inst, const cEdMove& move)
{
    (void)move;
    inst.dStepY = 0;
    inst.nFaceReq = FACEREQ_NONE;
    inst.dStepX = FacingSign() * inst.dSpeed;
    // After landing on an object the character turns back: the facing request is the opposite of
    // m_nDir and the step is negated. The gap e from the object's x to the work rectangle's left
    // is then added, and the flag is cleared so this happens once per landing.
    if (m_bLandedOnObj) {
        inst.nFaceReq = m_nDir == 0 ? FACEREQ_RIGHT : FACEREQ_LEFT;
        inst.dStepX = -inst.dStepX;
        for (const cComChara& c : g_ComCharas) {
            if (c.m_nObjNo != m_nOnObjNo) continue;
            const double e = c.m_dX - m_rcWork.dLeft;
            // A gap lying behind the old facing is added twice. Facing right at speed 2, the step
            // becomes -2, and e = -3 gives 2·(-3) - 2 = -8.
            if ((m_nDir == 1 && e < 0) || (m_nDir == 0 && e > 0)) {
                inst.dStepX = 2 * e + inst.dStepX;
            } else {
                inst.dStepX += e;
            }
            break;
        }
        m_bLandedOnObj = 0;
        return;
    }
    // Otherwise the cells 1.1 pixels below the bottom are probed under the left (m_dX) and right
    // edges; a turn is requested only when exactly one of them is ground.
    const double y = m_dBottom + 1.1;
    const int bLeft = GroundAt(*this, m_dX, y);
    const int bRight = GroundAt(*this, m_dRight, y);
    if (bLeft == bRight) return;
    // With the rule on, the request depends only on which edge has ground; without it, a negative
    // speed flips the request.
    const int bBySide = g_System.m_nRule805 != 0;
    if (bLeft) {
        inst.nFaceReq = bBySide || inst.dSpeed >= 0 ? FACEREQ_LEFT : FACEREQ_RIGHT;
    } else {
        inst.nFaceReq = !bBySide && inst.dSpeed < 0 ? FACEREQ_LEFT : FACEREQ_RIGHT;
    }
}

// The move's locked axes choose the steering routine, and a locked axis's step is zeroed first.
// Scroll sync and stop-at-target are passed on.
void cChara::SteerToPoint(cFlowCmdInst& inst, const cEdMove& move, cChara* pTarget, double x, double y)
{
    const int bSync = m_bScrollSync;
    if (move.m_bNoMoveX && move.m_bNoMoveY) {
        // Both axes locked: the point has no free axis to steer on.
        inst.dStepX = 0;
        inst.dStepY = 0;
        inst.nFaceReq = FACEREQ_NONE;
    } else if (move.m_bNoMoveX) {
        inst.dStepX = 0;
        SteerY(inst, pTarget, y, bSync, move.m_bStopAtTarget);
    } else if (move.m_bNoMoveY) {
        inst.dStepY = 0;
        SteerX(inst, pTarget, x, bSync, move.m_bStopAtTarget);
    } else {
        SteerXY(inst, pTarget, x, y, bSync, move.m_bStopAtTarget);
    }
}

void cChara::AvoidOffscreenSpeed(cFlowCmdInst& inst, const cEdMove& move) const
{
    const double v = inst.dSpeed;
    inst.dStepX = 0;
    inst.dStepY = 0;
    // The input's direction gives no way back onto the screen.
    if (move.m_nDirection == MDIR_INPUT) return;
    // The direction is resolved as for a flier, so a diagonal keeps both axes.
    const int nDir = ResolveDirection(move.m_nDirection, 0, 0, 1);
    const cDirEntry* e = DirEntry(nDir);
    if (!e || !g_pPlayScene) return;
    const cScrollAxis& ax = g_pPlayScene->m_ScrollX;
    const cScrollAxis& ay = g_pPlayScene->m_ScrollY;
    // The thresholds are 32 pixels inside a 640 x 480 screen: a leftward move acts only when the
    // rectangle's left is past 608, a downward one only when its bottom is above 32.
    const RECTI& rc = m_rcScreen;
    // With the scroll still or at its limit, the step is just ±v.
    if (ax.dSpeed == 0 || ax.bAtLimit) {
        if (e->dX < 0 && rc.left > 608) inst.dStepX = -v;
        if (e->dX > 0 && rc.right < 32) inst.dStepX = v;
        if (e->dY < 0 && rc.top > 448) inst.dStepY = -v;
        if (e->dY > 0 && rc.bottom < 32) inst.dStepY = v;
        return;
    }
    // While scrolling, the step adds the scroll's speed and the margin widens by |speed + 1|. Each
    // axis acts only while the scroll position lies between 0 and its end minus one screen. Scroll
    // speed 2 with v 3 gives a leftward step of -1.
    const double sx = ax.dSpeed, px = ax.dPos, ex = ax.nEnd;
    const double sy = ay.dSpeed, py = ay.dPos, ey = ay.nEnd;
    if (e->dX < 0 && rc.left > 608 - std::fabs(sx + 1) && px > 0 && sx + px <= ex - 640) inst.dStepX = sx - v;
    if (e->dX > 0 && rc.right < std::fabs(sx + 1) + 32 && sx + px > 0 && px < ex - 640) inst.dStepX = sx + v;
    if (e->dY < 0 && rc.top > 448 - std::fabs(sy + 1) && py > 0 && sy + py <= ey - 480) inst.dStepY = sy - v;
    if (e->dY > 0 && rc.bottom < std::fabs(sy + 1) + 32 && sy + py > 0 && py < ey - 480) inst.dStepY = sy + v;
}

// The facing changes only when it is not fixed or bForce is 1, and never when the move keeps the
// facing.
int cChara::ApplyMove(double x, double y, int nFaceReq, const cFlowCmdInst& inst, const cEdMove& move, int bForce)
{
    if ((!HasFixedFacing() || bForce == 1) && !move.m_bKeepFacing) {
        if (nFaceReq == FACEREQ_LEFT) m_nDir = 0;
        if (nFaceReq == FACEREQ_RIGHT) m_nDir = 1;
    }
    // Without inertia the step's speeds are added to the speeds directly; with it they feed each
    // axis's acceleration, limited by the instance's maximum speed.
    if (!move.m_bInertia) {
        m_dSpeedX += x;
        m_dSpeedY += y;
    } else {
        InertialAxis(m_dAccelX, m_nAccelCountX, x, move.m_dBrake, inst.dMaxSpeed);
        InertialAxis(m_dAccelY, m_nAccelCountY, y, move.m_dBrake, inst.dMaxSpeed);
    }
    // Anime 0 requests pattern 3 for a flier or 1 for a walker at priority 2, replacing any
    // request below 3. Anime 1 requests 2 or 0 at priority 1, only over requests below 2. The
    // returned priority shows which request holds.
    if (move.m_nAnime == 0) {
        m_bAnimReq = 1;
        if (m_nAnimPriority < 3) {
            m_nAnimPriority = 2;
            m_nAnimReq = m_bFly ? 3 : 1;
        }
    } else if (move.m_nAnime == 1) {
        m_bAnimReq = 1;
        if (m_nAnimPriority < 2) {
            m_nAnimPriority = 1;
            m_nAnimReq = m_bFly ? 2 : 0;
        }
    }
    return m_nAnimPriority;
}

// Aiming and steering of actors at points and targets in screen terms, with
// the automatic scroll taken into account, and the per-step increments of
// circular and inertial motion.
#include "actors/actor_motion.h"
#include "actors/chara.h"

#include "data/stage_data.h"
#include "data/system_record.h"
#include "graphics/dd_trunc.h"
#include "stage/play_scene.h"

#include <cmath>

namespace {

constexpr double DEG_TO_RAD = 0.017453292519943295;

// The axis' speed when it scrolls by itself this step, else 0.
double ScrollSpeed(const cScrollAxis& axis)
{
    return AxisScrolls(axis) ? axis.dSpeed : 0;
}

// A zero horizontal speed gives no request, so a purely vertical aim leaves the facing alone.
int FaceRequestOf(double vx)
{
    if (vx > 0) return FACEREQ_RIGHT;
    if (vx < 0) return FACEREQ_LEFT;
    return FACEREQ_NONE;
}

// Older data chases with the scroll added whoever moves with it.
bool ChaseAddsScroll()
{
    return g_System.m_nRule214 != 0;
}

// The lead on the axis of the longer distance ("main"): the speed along it
// that, with the speed on the other axis following, keeps the size w and
// meets a target moving by (sOther, sMain). False on a zero divisor or
// when no such speed exists.
bool SolveLead(double dOther, double dMain, double sOther, double sMain, double p0Main, double p1Main, double w,
               double& vOther, double& vMain)
{
    // Main is the longer distance, so a zero dMain means both distances are zero and there is
    // nothing to lead.
    if (dMain == 0) return false;
    const double dMain2 = dMain * dMain;
    const double dOther2 = dOther * dOther;
    // These are the terms of a v^2 + b v + c = 0 for the main-axis speed v whose combined speed
    // with the follower on the other axis is w.
    const double a = dOther2 / dMain2 + 1;
    const double b = (2 * dOther2 * sMain - 2 * sOther * dMain * dOther) / dMain2;
    const double c =
        (sOther * sOther * dMain2 + sMain * sMain * dOther2 - 2 * sMain * sOther * dMain * dOther) / dMain2 - w * w;
    const double disc = b * b - 4 * a * c;
    if (disc < 0) return false;
    // Takes the root (b + sqrt(disc)) / (2a) and points it by the sign of dMain. Example: dOther
    // 0, dMain 10, no scroll, w 2 give a 1, b 0, c -4, disc 16, v 2.
    double v = -((-b - std::sqrt(disc)) / (2 * a));
    if (dMain < 0) v = -v;
    if (sMain - v == 0) return false;
    // t is the number of steps until the main coordinates meet at closing speed sMain - v; the
    // other speed covers dOther plus the target's drift in those steps. In the example, p0Main -
    // p1Main = -10 gives t 5 and vOther 0.
    const double t = (p0Main - p1Main) / (sMain - v);
    if (t == 0) return false;
    vMain = v;
    vOther = (t * sOther + dOther) / t;
    return true;
}

// The lead of a mover that does not move with the scroll on a target that
// does.
bool LeadTarget(double& vx, double& vy, double dx, double dy, double x0, double y0, double x1, double y1,
                double sx, double sy)
{
    // The lead keeps the straight aim's speed w; ties between the distances make y the main axis.
    const double w = std::sqrt(vx * vx + vy * vy);
    if (std::fabs(dx) <= std::fabs(dy)) return SolveLead(dx, dy, sx, sy, y0, y1, w, vx, vy);
    return SolveLead(dy, dx, sy, sx, x0, x1, w, vy, vx);
}

}  // namespace

// The slope of A sin(k (p / S + ofs)) at phase p. Example: A 10, n 1, S 1, phase 0, ofs 0 give 10
// x 0.01745 = 0.1745. The wrap subtracts 360 S once, so a step above 360 S leaves the phase past
// the bound.
double CircleDelta(int A, int n, double* pPhase, double dStep, double dOfs)
{
    const double S = g_Stage.m_dSpeedScale;
    const double k = n * DEG_TO_RAD;
    const double dValue = A * std::cos(k * (*pPhase / S + dOfs)) * k / S;
    *pPhase += dStep;
    if (*pPhase >= 360 * S) *pPhase -= 360 * S;
    return dValue;
}

// The second derivative of the same wave, so it stands for the change of a speed rather than of a
// position.
double CircleDeltaY(int A, int n, double* pPhase, double dStep, double dOfs)
{
    const double S = g_Stage.m_dSpeedScale;
    const double k = n * DEG_TO_RAD;
    const double dValue = -A * k * k * std::sin(k * (*pPhase / S + dOfs)) / (S * S);
    *pPhase += dStep;
    if (*pPhase >= 360 * S) *pPhase -= 360 * S;
    return dValue;
}

// Example: v 60 at speed scale 1 gives 1 per step.
double InertiaStep(double v)
{
    return v / g_Stage.m_dSpeedScale * (1.0 / 60);
}

// A locked axis leaves the caller's value untouched, so the caller must preset both; the centre
// comes from m_rcScreen, which UpdateScreenRect must have refreshed.
void cActor::OffsetPoint(double* pX, double* pY, const cFlowCmdInst& inst) const
{
    const cEdMove* pMove = inst.pCmd ? inst.pCmd->m_pMove.get() : nullptr;
    // m_bNoMoveX and m_bNoMoveY lock an axis of the move.
    const bool bLockX = pMove && pMove->m_bNoMoveX;
    const bool bLockY = pMove && pMove->m_bNoMoveY;
    if (!bLockX) *pX = DrawCenterX() + inst.nOfsX;
    if (!bLockY) *pY = DrawCenterY() + inst.nOfsY;
}

// Returns 1 only when bSnap is set and both distances are within |v|, so the mover can land on the
// point this step; fleeing always returns 0.
int cActor::AimVector(double* pVX, double* pVY, int* pFaceReq, const cChara* pTarget, double x0, double y0,
                      double x1, double y1, double v, int bSelfSync, int bNoFlee, int bSnap) const
{
    const cScrollAxis& ax = g_pPlayScene->m_ScrollX;
    const cScrollAxis& ay = g_pPlayScene->m_ScrollY;
    const double dScrollX = ScrollSpeed(ax);
    const double dScrollY = ScrollSpeed(ay);
    const double dx = x1 - x0;
    const double dy = y1 - y0;
    double vx = 0;
    double vy = 0;
    // A negative speed flees on a fixed diagonal, |v| / sqrt(2) per axis. Equal x flees right and
    // equal y flees down.
    if (!bNoFlee && v < 0) {
        const double s = std::fabs(v) * g_dInvSqrt2;
        vx = x1 <= x0 ? s : -s;
        vy = y0 < y1 ? -s : s;
        *pFaceReq = FaceRequestOf(vx);
        // Otherwise the scroll is subtracted only when exactly one of mover and target moves with
        // the scroll.
        if (ChaseAddsScroll()) {
            vx += dScrollX;
            vy += dScrollY;
        } else if (pTarget && (bSelfSync != 0) != (pTarget->m_bScrollSync != 0)) {
            vx -= dScrollX;
            vy -= dScrollY;
        }
        *pVX = vx;
        *pVY = vy;
        return 0;
    }
    double d = std::sqrt(dx * dx + dy * dy);
    // Coincident points give zero speeds instead of a division by zero.
    if (d == 0) d = 1;
    // Example: dx 3, dy 4, v 2 give d 5, vx 1.2, vy 1.6.
    vx = v * dx / d;
    vy = v * dy / d;
    if (ChaseAddsScroll()) {
        vx += dScrollX;
        vy += dScrollY;
    } else if (pTarget) {
        // A free mover chasing a scroll-synced target while the screen scrolls aims ahead of it;
        // an axis held at its limit adds no drift.
        if (!bSelfSync && pTarget->m_bScrollSync && (AxisScrolls(ax) || AxisScrolls(ay))) {
            const double sx = ax.bAtLimit ? 0 : ax.dSpeed;
            const double sy = ay.bAtLimit ? 0 : ay.dSpeed;
            if (!LeadTarget(vx, vy, dx, dy, x0, y0, x1, y1, sx, sy)) {
                // No lead: the straight aim's speeds stand, without a facing request.
                *pVX = vx;
                *pVY = vy;
                return 0;
            }
        }
        // A lead replaces the speeds only for a synced target, so this subtraction never follows a
        // lead.
        if (!pTarget->m_bScrollSync) {
            vx -= dScrollX;
            vy -= dScrollY;
        }
    }
    *pVX = vx;
    *pVY = vy;
    *pFaceReq = FaceRequestOf(vx);
    // Example: dx 1.5, dy -2, v 2 and bSnap give 1.
    return bSnap && std::fabs(dx) <= std::fabs(v) && std::fabs(dy) <= std::fabs(v);
}

int cActor::AimVectorX(double* pVX, double* pVY, int* pFaceReq, const cChara* pTarget, double x0, double x1,
                       double v, int bSelfSync, int bSnap) const
{
    // Equal coordinates go left. The scroll is added only in the older rule, and only for a free
    // mover chasing a synced target.
    double vx = x0 < x1 ? v : -v;
    *pFaceReq = x0 < x1 ? FACEREQ_RIGHT : FACEREQ_LEFT;
    if (!bSelfSync && pTarget && pTarget->m_bScrollSync && ChaseAddsScroll()) {
        vx += ScrollSpeed(g_pPlayScene->m_ScrollX);
    }
    *pVX = vx;
    *pVY = 0;
    // The test is strict, so a distance equal to the speed does not snap, unlike AimVector's <=.
    return bSnap && std::fabs(v) > std::fabs(x0 - x1);
}

int cActor::AimVectorY(double* pVX, double* pVY, int* pFaceReq, const cChara* pTarget, double y0, double y1,
                       double v, int bSelfSync, int bSnap) const
{
    double vy = y0 < y1 ? v : -v;
    *pFaceReq = y0 < y1 ? FACEREQ_RIGHT : FACEREQ_LEFT;
    if (!bSelfSync && pTarget && pTarget->m_bScrollSync && ChaseAddsScroll()) {
        vy += ScrollSpeed(g_pPlayScene->m_ScrollY);
    }
    *pVX = 0;
    *pVY = vy;
    return bSnap && std::fabs(v) > std::fabs(y0 - y1);
}

namespace {

// The move stops on the point it reached (its m_bStopAtTarget switch).
bool StopsAtTarget(const cFlowCmdInst& inst)
{
    return inst.pCmd && inst.pCmd->m_pMove && inst.pCmd->m_pMove->m_bStopAtTarget;
}

bool Inertial(const cFlowCmdInst& inst)
{
    return inst.pCmd && inst.pCmd->m_pMove && inst.pCmd->m_pMove->m_bInertia;
}

}  // namespace

// Writes the step speeds and facing request into the instance; a negative speed flees, since
// bNoFlee is 0. On arrival with the stop switch set, the mover is placed on the truncated point.
void cActor::SteerXY(cFlowCmdInst& inst, cChara* pTarget, double x, double y, int bSelfSync, int bSnap)
{
    const int bArrived = AimVector(&inst.dStepX, &inst.dStepY, &inst.nFaceReq, pTarget, DrawCenterX(),
                                   DrawCenterY(), x, y, inst.dSpeed, bSelfSync, 0, bSnap);
    if (!bArrived || !StopsAtTarget(inst)) return;
    // Without inertia, both screen rectangles are refreshed before the centre is set.
    if (!Inertial(inst)) {
        UpdateScreenRect();
        if (pTarget) pTarget->UpdateScreenRect();
    }
    SetCenter(DDTruncToInt(x), DDTruncToInt(y), &inst);
}

// The same as SteerXY on the horizontal axis only; the vertical step is set to 0.
void cActor::SteerX(cFlowCmdInst& inst, cChara* pTarget, double x, int bSelfSync, int bSnap)
{
    const int bArrived = AimVectorX(&inst.dStepX, &inst.dStepY, &inst.nFaceReq, pTarget, DrawCenterX(), x,
                                    inst.dSpeed, bSelfSync, bSnap);
    if (!bArrived || !StopsAtTarget(inst)) return;
    if (!Inertial(inst)) {
        UpdateScreenRect();
        if (pTarget) pTarget->UpdateScreenRect();
    }
    SetCenterX(DDTruncToInt(x), &inst);
}

// The same on the vertical axis only; the horizontal step is set to 0.
void cActor::SteerY(cFlowCmdInst& inst, cChara* pTarget, double y, int bSelfSync, int bSnap)
{
    const int bArrived = AimVectorY(&inst.dStepX, &inst.dStepY, &inst.nFaceReq, pTarget, DrawCenterY(), y,
                                    inst.dSpeed, bSelfSync, bSnap);
    if (!bArrived || !StopsAtTarget(inst)) return;
    if (!Inertial(inst)) {
        UpdateScreenRect();
        if (pTarget) pTarget->UpdateScreenRect();
    }
    SetCenterY(DDTruncToInt(y), &inst);
}

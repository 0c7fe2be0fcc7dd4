// The executors of the move, turn and jump kinds. Each works on the
// character and the command instance; the speeds of a steering stay in the
// instance for the following steps.
#include "actors/cmd_move.h"

#include "actors/actor_motion.h"
#include "actors/chara.h"
#include "core/checked_access.h"
#include "core/requests.h"
#include "data/move.h"
#include "data/stage_data.h"
#include "data/system_record.h"
#include "graphics/dd_trunc.h"
#include "shell/game.h"
#include "stage/play_scene.h"

#include <cmath>
#include <numbers>

namespace {

// The move, stop and jump executors clear both pins before they set this step's speeds; the turn
// leaves the pins as they are.
void ClearPins(cChara& c)
{
    c.m_bPinX = 0;
    c.m_bPinY = 0;
}

// The running flow's input direction, or 0 when there is no scene or no flow is running.
int InputDir()
{
    return g_pPlayScene && g_pPlayScene->m_pCurRunner ? g_pPlayScene->m_pCurRunner->nInputDir : 0;
}

// The live target of the move's slot, or null.
cChara* SlotTarget(const cChara& c, int nSlot)
{
    // A negative slot, or one past the end of the target list, gives null; otherwise the stored
    // pointer, which can itself be null.
    if (nSlot < 0 || static_cast<size_t>(nSlot) >= c.m_vecTarget.size()) return nullptr;
    return c.m_vecTarget[static_cast<size_t>(nSlot)];
}

// The drawn centre is the point that charge and homing aim at, before the instance's offsets are
// added.
double CenterX(const cActor& a)
{
    return a.DrawCenterX();
}

double CenterY(const cActor& a)
{
    return a.DrawCenterY();
}

// Every caller has already checked inst.pCmd->m_pMove. bForce is 1 only for the ground turn.
void Apply(cChara& c, cFlowCmdInst& inst, int bForce)
{
    c.ApplyMove(inst.dStepX, inst.dStepY, inst.nFaceReq, inst, *inst.pCmd->m_pMove, bForce);
}

// The turn of the charge course by the instance's angle.
void TurnCourse(const cChara& c, cFlowCmdInst& inst)
{
    // The first branch keeps the course's length at dSpeed and rotates it by nAngle whole degrees.
    // For example, with dStepX 2, dStepY 0 and nAngle 30: phi is 180 and t is 210, so dStepX
    // becomes 0.866v and dStepY becomes 0.5v. Only a flyer gets a new dStepY.
    const double v = inst.dSpeed;
    const double k = std::numbers::pi / 180;
    if (!g_System.m_nRule728) {
        const int phi = DDTruncToInt(std::atan2(inst.dStepY, inst.dStepX) / k + 180);
        const int16_t t = static_cast<int16_t>(phi + inst.nAngle);
        inst.dStepX = -v * std::cos(t * k);
        if (c.m_bFly) inst.dStepY = -v * std::sin(t * k);
    } else {
        // When m_nRule728 is set, the angle is measured with the axes swapped and 90 added, so the
        // same speeds give a different course.
        const int phi = DDTruncToInt(std::atan2(inst.dStepX, inst.dStepY) / k + 90);
        const int16_t t = static_cast<int16_t>(phi + inst.nAngle);
        inst.dStepX = v * std::cos(t * k);
        if (c.m_bFly) inst.dStepY = -v * std::sin(t * k);
    }
}

// Step speeds towards the target's centre plus the instance's offset.
void SteerAt(cChara& c, cFlowCmdInst& inst, const cEdMove& move, cChara* pTarget, double x, double y)
{
    // A ground character is steered on x only, with its vertical step zeroed; a flyer is steered
    // to the point on both axes.
    if (!c.m_bFly) {
        inst.dStepY = 0;
        c.SteerX(inst, pTarget, x, c.m_bScrollSync, move.m_bStopAtTarget);
    } else {
        c.SteerToPoint(inst, move, pTarget, x, y);
    }
}

}  // namespace

// pChara must not be null. The speeds are worked out on the first step and kept in the instance
// for the later steps.
int ExecMoveStraight(cChara* pChara, cFlowCmdInst& inst)
{
    if (!inst.pCmd->m_pMove) return 0;
    cChara& c = *pChara;
    const cEdMove& move = *inst.pCmd->m_pMove;
    ClearPins(c);
    if (!inst.bStarted) {
        inst.bStarted = 1;
        c.InitMoveAngle(inst);
        // Target mode 0 moves by the direction resolved from inst.cDir and the flow's input,
        // turned by nAngle when that is nonzero; any other mode aims at the target point.
        if (move.m_nTargetMode == 0) {
            const int nDir = c.ResolveDirection(inst.cDir, 1, InputDir(), c.m_bFly);
            if (inst.nAngle == 0) {
                c.DirectionSpeed(&inst.dStepX, &inst.dStepY, &inst.nFaceReq, inst.dSpeed, nDir);
            } else {
                c.AngleSpeed(&inst.dStepX, &inst.dStepY, &inst.nFaceReq, inst.dSpeed, nDir, inst.nAngle);
            }
        } else {
            c.InitMoveTarget(inst);
            c.TargetPointSpeed(&inst.dStepX, &inst.dStepY, &inst.nFaceReq, inst.dSpeed, inst.nOfsX, inst.nOfsY, move,
                               &inst.nRemain);
        }
        if (!c.m_bFly) inst.dStepY = 0;
    } else {
        if (!c.m_bFly) inst.dStepY = 0;
        // When a fixed-facing character's facing changed since the last step, both speeds flip.
        // For a target move this happens only while m_nRule783 is set.
        if (move.m_bReverseOnTurn && c.HasFixedFacing() && c.m_nDir != inst.nPrevDir &&
            (move.m_nTargetMode == 0 || g_System.m_nRule783)) {
            inst.dStepX = -inst.dStepX;
            inst.dStepY = -inst.dStepY;
        }
    }
    // The no-move flags zero their axis only while m_nRule773 is clear.
    if (!g_System.m_nRule773) {
        if (move.m_bNoMoveX) inst.dStepX = 0;
        if (move.m_bNoMoveY) inst.dStepY = 0;
    }
    Apply(c, inst, 0);
    // The facing is recorded after Apply, so the next step's reversal test also sees a turn that
    // ApplyMove made.
    inst.nPrevDir = c.m_nDir;
    return 0;
}

int ExecMoveGroundTurn(cChara* pChara, cFlowCmdInst& inst)
{
    if (!inst.pCmd->m_pMove) return 0;
    cChara& c = *pChara;
    if (c.m_bFly) return 0;
    ClearPins(c);
    // With no impulse, GroundTurnSpeed sets the speeds. While an impulse is present, the character
    // walks at dSpeed in its facing direction, with no face request.
    if (c.m_dImpulseX == 0 && c.m_dImpulseY == 0) {
        c.GroundTurnSpeed(inst, *inst.pCmd->m_pMove);
    } else {
        inst.dStepX = c.FacingSign() * inst.dSpeed;
        inst.dStepY = 0;
        inst.nFaceReq = FACEREQ_NONE;
    }
    Apply(c, inst, 1);
    return 0;
}

int ExecMoveCircle(cChara* pChara, cFlowCmdInst& inst)
{
    if (!inst.pCmd->m_pMove) return 0;
    cChara& c = *pChara;
    const cEdMove& move = *inst.pCmd->m_pMove;
    // A zero radius does nothing at all, not even clearing the pins.
    if (inst.nRadius == 0) return 0;
    ClearPins(c);
    if (!inst.bStarted) {
        inst.bStarted = 1;
        inst.dPhaseX = inst.nAngleStart;
        inst.dPhaseY = inst.nAngleStart;
    }
    // Directions 2 and 3 follow the facing. For example, cDir 3 with m_nDir 0 gives sense 1. The
    // sense chooses the vertical phase offset, 90 or 270.
    int nSense = inst.cDir;
    if (nSense == 2) nSense = c.m_nDir == 1 ? 1 : 0;
    if (nSense == 3) nSense = c.m_nDir == 0 ? 1 : 0;
    inst.dStepX = 0;
    inst.dStepY = 0;
    const double s = g_Stage.m_dSpeedScale * inst.dSpeed;
    if (!move.m_bNoMoveX) inst.dStepX -= CircleDelta(inst.nRadius, 1, &inst.dPhaseX, s, 0) * inst.dSpeed;
    if (c.m_bFly && !move.m_bNoMoveY) {
        const double o = nSense == 0 ? 270 : 90;
        inst.dStepY -= CircleDelta(inst.nRadius, 1, &inst.dPhaseY, s, o) * inst.dSpeed;
    }
    inst.nFaceReq = FACEREQ_NONE;
    Apply(c, inst, 0);
    return 0;
}

int ExecMoveCharge(cChara* pChara, cFlowCmdInst& inst)
{
    if (!inst.pCmd->m_pMove) return 0;
    cChara& c = *pChara;
    const cEdMove& move = *inst.pCmd->m_pMove;
    ClearPins(c);
    if (!inst.bStarted) {
        inst.bStarted = 1;
        c.InitMoveAngle(inst);
        c.InitMoveTarget(inst);
        cChara* pTarget = SlotTarget(c, move.m_nTargetSlot);
        // With no target the speeds are zeroed and the step ends without Apply.
        if (!pTarget) {
            inst.dStepX = 0;
            inst.dStepY = 0;
            return 0;
        }
        // Returns before Apply with bStarted already set, so the following steps move with
        // whatever speeds the instance holds.
        if (pTarget->m_bDying) return 0;
        const double x = CenterX(*pTarget) + inst.nOfsX;
        const double y = CenterY(*pTarget) + inst.nOfsY;
        if (!c.m_bFly) {
            if (!move.m_bNoMoveX) {
                c.SteerX(inst, pTarget, x, c.m_bScrollSync, move.m_bStopAtTarget);
            } else {
                inst.dStepX = 0;
            }
            inst.dStepY = 0;
        } else {
            c.SteerToPoint(inst, move, pTarget, x, y);
        }
        if (inst.nAngle != 0) TurnCourse(c, inst);
    } else if (!c.m_bFly) {
        inst.dStepY = 0;
    }
    Apply(c, inst, 0);
    return 0;
}

int ExecMoveHoming(cChara* pChara, cFlowCmdInst& inst)
{
    if (!inst.pCmd->m_pMove) return 0;
    cChara& c = *pChara;
    const cEdMove& move = *inst.pCmd->m_pMove;
    cChara* pTarget = SlotTarget(c, move.m_nTargetSlot);
    // With no live target nothing is done, and the pins are not cleared either.
    if (!pTarget || pTarget->m_bDying) return 0;
    if (!inst.bStarted) {
        inst.bStarted = 1;
        c.InitMoveTarget(inst);
    }
    ClearPins(c);
    if (!c.m_bFly && move.m_bNoMoveX) return 0;
    const cDelayPoint p{CenterX(*pTarget) + inst.nOfsX, CenterY(*pTarget) + inst.nOfsY};
    // L is a re-aim period in steps, and the aim point lags one period. For example, with L 5:
    // step 0 aims at P0 and stores it; step 5 aims at P0, stores P5 and drops P0; step 10 aims at
    // P5. The steps in between keep their speeds.
    const int L = inst.nRadius;
    if (L == 0) {
        SteerAt(c, inst, move, pTarget, p.dX, p.dY);
    } else if (inst.nStepCount == 0) {
        inst.lstDelay.clear();
        inst.lstDelay.push_back(p);
        SteerAt(c, inst, move, pTarget, p.dX, p.dY);
    } else if (inst.nStepCount % L == 0) {
        const cDelayPoint q = inst.lstDelay.empty() ? p : inst.lstDelay.front();
        SteerAt(c, inst, move, pTarget, q.dX, q.dY);
        inst.lstDelay.push_back(p);
        if (!inst.lstDelay.empty()) inst.lstDelay.pop_front();
    }
    Apply(c, inst, 0);
    ++inst.nStepCount;
    return 0;
}

int ExecMoveAvoidOffscreen(cChara* pChara, cFlowCmdInst& inst)
{
    if (!inst.pCmd->m_pMove) return 0;
    cChara& c = *pChara;
    ClearPins(c);
    c.AvoidOffscreenSpeed(inst, *inst.pCmd->m_pMove);
    if (!c.m_bFly) inst.dStepY = 0;
    inst.nFaceReq = FACEREQ_NONE;
    Apply(c, inst, 0);
    ++inst.nStepCount;
    return 0;
}

int ExecMoveStop(cChara* pChara, cFlowCmdInst&)
{
    cChara& c = *pChara;
    // Clears speed, acceleration and impulse on both axes and switches gravity off. The instance
    // is left untouched.
    c.m_dSpeedX = c.m_dSpeedY = 0;
    c.m_dAccelX = c.m_dAccelY = 0;
    c.m_dImpulseX = c.m_dImpulseY = 0;
    ClearPins(c);
    c.m_bNoGravity = 1;
    return 0;
}

int ExecTurn(cChara* pChara, cFlowCmdInst& inst)
{
    cChara& c = *pChara;
    if (!c.HasFixedFacing()) return 0;
    const cEdCommand& cmd = *inst.pCmd;
    // Acts on step 0 of a cycle that wraps at m_nLogicSteps * 6 steps. For example, with 2 logic
    // steps it acts every 12 steps.
    if (inst.nStepCount == 0) {
        // A command without parameters reads -1, which matches no case, so only the sound plays.
        const int n = cmd.m_vecParam.empty() ? -1 : CheckedAt(cmd.m_vecParam, 0);
        RequestDataSound(cmd.m_nSound);
        // Values 2 to 9 choose slot (n - 2) / 2. Even values face 0 when the target's centre is at
        // or left of the own centre; odd values face the other way. An empty slot returns before
        // the counter moves, so the next step tries again.
        if (n >= 2 && n <= 9) {
            const cChara* pTarget = SlotTarget(c, (n - 2) / 2);
            if (!pTarget) return 0;
            const double t = pTarget->m_dX + pTarget->m_nWidth / 2;
            const double s = c.m_dX + c.m_nWidth / 2;
            c.m_nDir = n % 2 == 0 ? (t <= s ? 0 : 1) : (s < t ? 0 : 1);
        }
        if (n == 0 || n == 1) c.m_nDir = n;
        // Values 10 and 11 take the last hit side, or its opposite, only while that side is 0 or
        // 1.
        if (n == 10 && (c.m_nLastHitSide == 0 || c.m_nLastHitSide == 1)) c.m_nDir = c.m_nLastHitSide;
        if (n == 11 && (c.m_nLastHitSide == 0 || c.m_nLastHitSide == 1)) c.m_nDir = 1 - c.m_nLastHitSide;
    }
    if (++inst.nStepCount >= g_Stage.m_nLogicSteps * 6) inst.nStepCount = 0;
    return 0;
}

int ExecJump(cChara* pChara, cFlowCmdInst& inst)
{
    ClearPins(*pChara);
    pChara->Jump(&inst);
    ++inst.nStepCount;
    return 0;
}

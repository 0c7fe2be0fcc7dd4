// The warp: a character jumps a distance in a direction, next to one of its
// targets, or to a point of the stage or the screen. A warp that would leave
// it outside the stage or inside a block that stops it does not happen.
#include "actors/chara.h"
#include "actors/cmd_executors.h"
#include "actors/cmd_params.h"
#include "actors/key_match.h"
#include "actors/player_chara.h"
#include "data/command.h"
#include "data/move.h"
#include "data/system_record.h"
#include "stage/play_scene.h"

#include <cmath>

namespace {

// m_nTargetMode of a warp: 0 direction and distance, 1 to 4 direction and
// distance from target 1 to 4, 5 a point.
enum : int { WARP_BY_DIRECTION = 0, WARP_FROM_TARGET_LAST = 4, WARP_TO_POINT = 5 };
// m_nCoordBase of a warp to a point.
enum : int { WARP_RELATIVE = 0, WARP_ABSOLUTE = 1, WARP_SCREEN = 2 };

// The unit step of each resolved direction label (2 left to 11 down-right);
// the diagonals take sqrt(0.5) on both axes.
struct cWarpDir {
    int nLabel;
    int nX;
    int nY;
};
constexpr cWarpDir c_aWarpDir[] = {
    {2, -1, 0}, {3, 1, 0}, {6, 0, -1}, {7, 0, 1}, {8, -1, -1}, {9, -1, 1}, {10, 1, -1}, {11, 1, 1},
};

void MoveXBy(cChara& c, double dx)
{
    c.m_dX += dx;
    c.ClampXToMap();
}

void MoveYBy(cChara& c, double dy)
{
    c.m_dY += dy;
    c.ClampYToMap();
}

// Moves the character by d in the direction of the label.
void Shift(cChara& c, int nLabel, double d)
{
    for (const cWarpDir& dir : c_aWarpDir) {
        if (dir.nLabel != nLabel) continue;
        const double k = dir.nX && dir.nY ? d * std::sqrt(0.5) : d;
        if (dir.nX) MoveXBy(c, dir.nX * k);
        if (dir.nY) MoveYBy(c, dir.nY * k);
        return;
    }
}

// The direction of the move part resolved with the facing of who (the
// character or its target); the input direction is the hero's.
int WarpDirection(const cChara& who, const cEdMove& m)
{
    const int nInput = g_Players.empty() ? 0 : InputDirIndex(g_Players.front().FlowInputState());
    return who.ResolveDirection(m.m_nDirection, 1, nInput, g_System.m_nRule721 ? who.m_bFly : 1);
}

// The centre of the character's drawing box put on that of the target's.
void CenterOnTarget(cChara& c, const cChara& t)
{
    c.m_dX = t.m_dX - t.m_nDrawOfsX + t.m_nDrawW / 2 + c.m_nDrawOfsX - c.m_nDrawW / 2;
    c.ClampXToMap();
    c.m_dY = t.m_dY - t.m_nDrawOfsY + t.m_nDrawH / 2 + c.m_nDrawOfsY - c.m_nDrawH / 2;
    c.ClampYToMap();
}

// A warp to a point in one of the three coordinate bases; 0 for a base
// outside them. The point is taken as it is, nothing holds it inside the
// map: a point outside the stage makes the warp not happen at all.
int WarpToPoint(cChara& c, const cEdMove& m)
{
    const int o = m.m_nTargetXDot + 32 * m.m_nTargetXBl;
    const int p = m.m_nTargetYDot + 32 * m.m_nTargetYBl;
    const cPlayScene& scene = *g_pPlayScene;
    const double sx = scene.m_ScrollX.dPos, sy = scene.m_ScrollY.dPos;
    const bool bCells = g_System.m_nRule822 != 0;
    switch (m.m_nCoordBase) {
    case WARP_RELATIVE: {
        const int bRight = c.m_nDir == 1;
        c.m_dX += bRight && m.m_bMirrorX ? -o : o;
        c.m_dY += bRight && m.m_bMirrorY ? -p : p;
        break;
    }
    case WARP_ABSOLUTE:
        if (bCells || !c.m_bFly) {
            c.SetCellX(m.m_nTargetXBl);
            c.SetCellY(m.m_nTargetYBl, 1);
            c.m_dX += m.m_nTargetXDot;
            c.m_dY += m.m_nTargetYDot;
        } else {
            c.m_dX = scene.m_ScrollX.nBase + o - c.m_nWidth / 2 + 16.5;
            c.m_dY = scene.m_ScrollY.nBase + p - c.m_nHeight / 2 + 16.5;
        }
        break;
    case WARP_SCREEN:
        if (bCells) {
            c.m_dX = o + c.m_nDrawOfsX + sx;
            c.m_dY = p + c.m_nDrawOfsY + sy;
        } else {
            c.m_dX = o + sx - c.m_nWidth / 2 + 16.5;
            c.m_dY = c.m_bFly ? p + sy - c.m_nHeight / 2 + 16.5 : p + sy - (c.m_nHeight - 32) + 16.5;
        }
        break;
    default:
        return 0;
    }
    // The stage and block tests that follow judge the new place.
    c.ClampX(CLAMPMODE_NONE);
    c.ClampY(CLAMPMODE_NONE);
    return 1;
}

}  // namespace

int ExecWarp(cChara* pChara, cFlowCmdInst& inst)
{
    if (!pChara || !inst.pCmd || !inst.pCmd->m_pMove) return 0;
    cChara& c = *pChara;
    const cEdMove& m = *inst.pCmd->m_pMove;
    const int nMode = m.m_nTargetMode;
    if (nMode > WARP_TO_POINT) return 0;
    c.m_bPinX = c.m_bPinY = 0;
    const double x0 = c.m_dX, y0 = c.m_dY, r0 = c.m_dRight, b0 = c.m_dBottom;
    const double d = (int64_t{m.m_nDistanceStep} * c.m_sCloneNo + m.m_nDistance) * 16.0;
    if (nMode == WARP_BY_DIRECTION) {
        Shift(c, WarpDirection(c, m), d);
    } else if (nMode <= WARP_FROM_TARGET_LAST) {
        const cChara* pTarget = CmdSubject(c, nMode);
        if (!pTarget) return 0;
        CenterOnTarget(c, *pTarget);
        Shift(c, WarpDirection(*pTarget, m), d);
    } else if (!WarpToPoint(c, m)) {
        return 0;
    }
    c.UpdateScreenRect();
    if (!c.IsInside(1) || g_pPlayScene->IsBlocked(c)) {
        c.m_dX = x0;
        c.m_dY = y0;
        c.m_dRight = r0;
        c.m_dBottom = b0;
        c.ClampXToMap();
        c.ClampYToMap();
        c.UpdateScreenRect();
        return 0;
    }
    if (!c.m_bFly) c.m_dSpeedY = 0;
    if (nMode == WARP_TO_POINT && m.m_nCoordBase == WARP_SCREEN) {
        c.m_nPinX = c.m_rcScreen.left;
        c.m_nPinY = c.m_rcScreen.top;
        c.m_bPinX = c.m_bPinY = 1;
    }
    return 0;
}

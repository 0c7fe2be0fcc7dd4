// The six formations of a volley and their layouts: where each unit starts
// and how fast it flies. Positions are map pixels; the shooter's rectangle
// is on the screen, so the scroll positions are added.
#include "actors/chara.h"
#include "actors/player_chara.h"
#include "actors/volley.h"
#include "core/checked_access.h"
#include "data/system_record.h"
#include "graphics/dd_trunc.h"
#include "stage/play_scene.h"

#include <cmath>

namespace {

constexpr double DEG_TO_RAD = 0.017453292519943278;
constexpr int SCREEN_W = 640;
constexpr int SCREEN_H = 480;
const double r = 1 / std::sqrt(2.0);

int half(int v) { return v >> 1; }
int Trunc(double d) { return DDTruncToInt(d); }

// The geometry a layout reads: the object's screen rectangle and drawing
// size, the scroll positions, the unit size and the spacings.
struct cFrame {
    int L, T, R, B, w, h;
    double sx, sy;
    int fsx, fsy;
    int W, H, S1, S2, n;
};

cFrame FrameOf(const cChara& c, const cEdShot& def, const cUnitParams& unit)
{
    cFrame f{};
    f.L = c.m_rcScreen.left;
    f.T = c.m_rcScreen.top;
    f.R = c.m_rcScreen.right;
    f.B = c.m_rcScreen.bottom;
    f.w = c.m_nDrawW;
    f.h = c.m_nDrawH;
    f.sx = g_pPlayScene->m_ScrollX.dPos;
    f.sy = g_pPlayScene->m_ScrollY.dPos;
    f.fsx = Trunc(f.sx);
    f.fsy = Trunc(f.sy);
    f.W = unit.nW;
    f.H = unit.nH;
    f.S1 = def.m_aFormationParam[0] * 16;
    f.S2 = def.m_aFormationParam[2] * 16;
    f.n = def.m_nCount;
    return f;
}

cFrame FrameOf(const cVolley& v, const cUnitParams& unit) { return FrameOf(*v.pShooter, *v.pDef, unit); }

bool IsDiagonal(int nCode) { return nCode >= 8 && nCode <= 11; }
bool GoesLeft(int nCode) { return nCode == 2 || nCode == 8 || nCode == 9; }
bool GoesUp(int nCode) { return nCode == 6 || nCode == 8 || nCode == 10; }

// The velocity of a resolved code at the unit's speed.
void CodeVelocity(cUnitParams& unit)
{
    const double v = unit.dSpeed;
    const int c = unit.nCode;
    if (IsDiagonal(c)) {
        unit.dVX = GoesLeft(c) ? -r * v : r * v;
        unit.dVY = GoesUp(c) ? -r * v : r * v;
        return;
    }
    unit.dVX = c == 2 ? -v : c == 3 ? v : 0;
    unit.dVY = c == 6 ? -v : c == 7 ? v : 0;
}

void AngleVelocity(cUnitParams& unit, double dAngle)
{
    unit.dVX = -std::cos(dAngle * DEG_TO_RAD) * unit.dSpeed;
    unit.dVY = -std::sin(dAngle * DEG_TO_RAD) * unit.dSpeed;
}

void SetOrigin(cUnitParams& unit, int x, int y)
{
    unit.nOriginX = x;
    unit.nOriginY = y;
}

void SetRowStep(cUnitParams& unit, int x, int y)
{
    unit.nRowStepX = x;
    unit.nRowStepY = y;
}

void AddOffsets(cUnitParams& unit)
{
    unit.nOriginX += unit.nOfsX;
    unit.nOriginY += unit.nOfsY;
}

// The row centre of a diagonal code beside the shooter.
void DiagonalCentre(const cFrame& f, int nCode, double* pX, double* pY)
{
    const double cx = f.fsx + f.L + half(f.w), cy = f.fsy + f.T + half(f.h);
    const int eL = half(f.w) + half(f.W) - 1, eR = (f.R - f.L - half(f.w)) + half(f.W) + 1;
    const int eU = half(f.h) + half(f.H), eD = (f.B - f.T - half(f.h)) + half(f.H) + 1;
    *pX = Trunc((GoesLeft(nCode) ? cx - eL * r : cx + eR * r) - half(f.W));
    *pY = Trunc((GoesUp(nCode) ? cy - eU * r : cy + eD * r) - half(f.H));
}

// Emits the n units of a row or column from the origin by the row step.
void EmitRow(const cVolley& v, cUnitParams& unit, int n)
{
    unit.nX = unit.nOriginX;
    unit.nY = unit.nOriginY;
    for (int k = 0; k < n; ++k) {
        EmitUnit(v, unit);
        unit.nX += unit.nRowStepX;
        unit.nY += unit.nRowStepY;
    }
}

// The aim angle from a point's unit-sized box, or the code's base angle.
int CourseAngle(const cVolley& v, cUnitParams& unit, int x, int y)
{
    if (!v.pDef->m_bAim) return BaseAngleOfCode(unit.nCode);
    return AimAngle(x + half(unit.nW), y + half(unit.nH), *v.pShooter, *v.pDef, unit);
}

// The angle of the orientation switch's start point: aimed from the
// shooter's centre plus the offsets, or the code's base angle.
int StartAngle(const cVolley& v, cUnitParams& unit)
{
    const cFrame f = FrameOf(v, unit);
    const int nBase = v.pDef->m_bAim ? AimAngle(f.fsx + f.L + half(f.w) + unit.nOfsX, f.fsy + f.T + half(f.h) + unit.nOfsY,
                                                *v.pShooter, *v.pDef, unit)
                                     : BaseAngleOfCode(unit.nCode);
    return nBase + unit.nAngle;
}

bool Plain(const cVolley& v, const cUnitParams& unit) { return unit.nAngle == 0 && !v.pDef->m_bAim; }

void FormStraightA(const cVolley& v, cUnitParams& unit)
{
    const cEdShot& def = *v.pDef;
    if (Plain(v, unit) || !def.m_bOrient) {
        RowOriginA(v, unit);
        if (!Plain(v, unit)) AngleVelocity(unit, CourseAngle(v, unit, unit.nOriginX, unit.nOriginY) + unit.nAngle);
        EmitRow(v, unit, def.m_nCount);
        return;
    }
    const int nStart = StartAngle(v, unit);
    ArcOrigin(v, unit, nStart);
    const int px = unit.nOriginX, py = unit.nOriginY;
    const double theta =
        def.m_bAim ? CourseAngle(v, unit, px + unit.nOfsX, py + unit.nOfsY) + unit.nAngle : nStart;
    const cFrame f = FrameOf(v, unit);
    const double c = std::cos(theta * DEG_TO_RAD), s = std::sin(theta * DEG_TO_RAD);
    const double a = (f.n - 1) * (half(f.W) + half(f.S1)), b = (f.n - 1) * (half(f.H) + half(f.S1));
    if ((s >= 0 && c >= 0) || (s < 0 && c < 0)) {
        SetOrigin(unit, Trunc(px - a * s), Trunc(py + b * c));
        SetRowStep(unit, Trunc((f.W + f.S1) * s), Trunc(-(f.H + f.S1) * c));
    } else {
        SetOrigin(unit, Trunc(px + a * s), Trunc(py - b * c));
        SetRowStep(unit, Trunc(-(f.W + f.S1) * s), Trunc((f.H + f.S1) * c));
    }
    AddOffsets(unit);
    AngleVelocity(unit, theta);
    EmitRow(v, unit, def.m_nCount);
}

void FormStraightB(const cVolley& v, cUnitParams& unit)
{
    RowOriginB(v, unit);
    if (!Plain(v, unit)) AngleVelocity(unit, CourseAngle(v, unit, unit.nOriginX, unit.nOriginY) + unit.nAngle);
    EmitRow(v, unit, v.pDef->m_nCount);
}

void FormSpread(const cVolley& v, cUnitParams& unit)
{
    const cEdShot& def = *v.pDef;
    if (Plain(v, unit) || !def.m_bOrient) SpreadOrigin(v, unit);
    else ArcOrigin(v, unit, StartAngle(v, unit));
    AddOffsets(unit);
    const int nCentre = CourseAngle(v, unit, unit.nOriginX, unit.nOriginY) + unit.nAngle;
    const double d = def.m_aFormationParam[0];
    const double h = (def.m_nCount - 1) / 2.0;
    unit.nX = unit.nOriginX;
    unit.nY = unit.nOriginY;
    for (int k = 0; k < def.m_nCount; ++k) {
        AngleVelocity(unit, nCentre - h * d + k * d);
        EmitUnit(v, unit);
    }
}

// The centre object of 落雷 and 包囲; null when there is none.
const cChara* CentreObject(const cVolley& v)
{
    switch (v.pDef->m_nCentre) {
    case 0: return CheckedAt(v.pShooter->m_vecTarget, v.pDef->m_nTargetA);
    case 1: return g_Players.empty() ? nullptr : &g_Players.front();
    case 2: return v.pShooter;
    default: return nullptr;
    }
}

void FormThunder(const cVolley& v, cUnitParams& unit)
{
    const cChara* pCentre = CentreObject(v);
    if (!pCentre) return;
    ThunderOrigin(v, *pCentre, unit);
    if (unit.nAngle != 0) AngleVelocity(unit, BaseAngleOfCode(unit.nCode) + unit.nAngle);
    const int nColumns = v.pDef->m_aFormationParam[1];
    int x = unit.nOriginX, y = unit.nOriginY;
    for (int row = 0; row < v.pDef->m_nCount; ++row) {
        cUnitParams column = unit;
        column.nX = x;
        column.nY = y;
        for (int c = 0; c < nColumns; ++c) {
            EmitUnit(v, column);
            column.nX += unit.nColStepX;
            column.nY += unit.nColStepY;
        }
        x += unit.nRowStepX;
        y += unit.nRowStepY;
    }
}

// The units of a circle: the first at the start angle, the others spread
// evenly around.
template <class Place>
void EmitCircle(const cVolley& v, cUnitParams& unit, Place place)
{
    const int n = v.pDef->m_nCount;
    double dAngle = unit.nAngle + BaseAngleOfCode(unit.nCode);
    for (int k = 0; k < n; ++k) {
        place(dAngle);
        AngleVelocity(unit, dAngle);
        EmitUnit(v, unit);
        dAngle += 360.0 / n;
    }
}

void FormBurst(const cVolley& v, cUnitParams& unit)
{
    CentreOrigin(*v.pShooter, unit);
    AddOffsets(unit);
    unit.nX = unit.nOriginX;
    unit.nY = unit.nOriginY;
    EmitCircle(v, unit, [](double) {});
}

void FormSurround(const cVolley& v, cUnitParams& unit)
{
    const cChara* pCentre = CentreObject(v);
    if (!pCentre) return;
    CentreOrigin(*pCentre, unit);
    AddOffsets(unit);
    const double rho = v.pDef->m_aFormationParam[0] * 16;
    EmitCircle(v, unit, [&](double dAngle) {
        unit.nX = unit.nOriginX + Trunc(std::cos(dAngle * DEG_TO_RAD) * rho + 0.5);
        unit.nY = unit.nOriginY + Trunc(std::sin(dAngle * DEG_TO_RAD) * rho + 0.5);
    });
}

}  // namespace

const FormationFunc g_ShotFormTable[FORMATION_COUNT] = {FormStraightA, FormStraightB, FormSpread,
                                                         FormThunder,   FormBurst,     FormSurround};

void RunFormation(const cVolley& volley, cUnitParams& unit)
{
    const int nKind = volley.pDef->m_nFormation;
    if (nKind < 0 || nKind >= FORMATION_COUNT) return;
    g_ShotFormTable[nKind](volley, unit);
}

void RowOriginA(const cVolley& v, cUnitParams& unit)
{
    const cFrame f = FrameOf(v, unit);
    const int nCode = unit.nCode;
    if (IsDiagonal(nCode)) {
        double px = 0, py = 0;
        DiagonalCentre(f, nCode, &px, &py);
        const double ka = (f.n - 1) * (half(f.W) + half(f.S1)), kb = (f.n - 1) * (half(f.S1) + half(f.H));
        // 左上 and 右下 grow up and across, 左下 and 右上 down and across.
        const bool bRising = nCode == 8 || nCode == 11;
        SetOrigin(unit, Trunc(px - ka * r), Trunc(bRising ? py + kb * r : py - kb * r));
        SetRowStep(unit, Trunc((f.W + f.S1) * r), Trunc(bRising ? -(f.H + f.S1) * r : (f.H + f.S1) * r));
    } else if (nCode == 6 || nCode == 7) {
        const int x = f.fsx - (f.n - 1) * half(f.S1) - half(f.W) * f.n + half(f.w) + f.L;
        SetOrigin(unit, x, nCode == 6 ? f.fsy - f.H + f.T : f.fsy + 1 + f.B);
        SetRowStep(unit, f.W + f.S1, 0);
    } else {
        const int y = f.fsy - (f.n - 1) * half(f.S1) - half(f.H) * f.n + half(f.h) + f.T;
        SetOrigin(unit, nCode == 3 ? Trunc(f.R + f.sx + 1) : Trunc(f.L + f.sx + 1 - f.W), y);
        SetRowStep(unit, 0, f.H + f.S1);
    }
    CodeVelocity(unit);
    AddOffsets(unit);
}

void RowOriginB(const cVolley& v, cUnitParams& unit)
{
    const cFrame f = FrameOf(v, unit);
    const int nCode = unit.nCode;
    const bool bVertical = nCode == 6 || nCode == 7;
    const bool bRight = nCode == 3 || nCode == 10 || nCode == 11 || (bVertical && v.pShooter->m_nDir == 1);
    SetOrigin(unit, bRight ? Trunc(f.R + f.sx + 1) : Trunc(f.L + f.sx + 1 - f.W), f.fsy + f.B - f.H + 1);
    SetRowStep(unit, 0, -(f.H + f.S1));
    CodeVelocity(unit);
    AddOffsets(unit);
}

void SpreadOrigin(const cVolley& v, cUnitParams& unit)
{
    const cFrame f = FrameOf(v, unit);
    const int nCode = unit.nCode;
    if (IsDiagonal(nCode)) {
        double px = 0, py = 0;
        DiagonalCentre(f, nCode, &px, &py);
        SetOrigin(unit, Trunc(px), Trunc(py));
        return;
    }
    if (nCode == 6 || nCode == 7) {
        SetOrigin(unit, f.fsx - half(f.W) + half(f.w) + f.L, nCode == 6 ? f.fsy - f.H + f.T : f.fsy + 1 + f.B);
        return;
    }
    const int y = f.fsy - half(f.H) + half(f.h) + f.T;
    SetOrigin(unit, nCode == 3 ? f.fsx + 1 + f.R : Trunc(f.fsx + f.L + 1 - f.W), y);
}

void ArcOrigin(const cVolley& v, cUnitParams& unit, double dAngle)
{
    const cFrame f = FrameOf(v, unit);
    const double A = ((f.R - f.L - half(f.w)) + half(f.W) + 1) * r;
    const double Bv = ((f.B - f.T - half(f.h)) + half(f.H) + 1) * r;
    const double phi = (dAngle + 225) * DEG_TO_RAD;
    SetOrigin(unit, Trunc(f.L + half(f.w) + f.sx + A * std::cos(phi) + Bv * std::sin(phi) - half(f.W)),
              Trunc(f.T + half(f.h) + f.sy + A * std::sin(phi) - Bv * std::cos(phi) - half(f.H)));
}

void CentreOrigin(const cChara& c, cUnitParams& unit)
{
    const double sx = g_pPlayScene->m_ScrollX.dPos, sy = g_pPlayScene->m_ScrollY.dPos;
    SetOrigin(unit, Trunc(c.m_rcScreen.left + half(c.m_nDrawW) + sx - half(unit.nW)),
              Trunc(c.m_rcScreen.top + half(c.m_nDrawH) + sy - half(unit.nH)));
}

void ThunderOrigin(const cVolley& v, const cChara& centre, cUnitParams& unit)
{
    const cFrame f = FrameOf(centre, *v.pDef, unit);
    const int nCode = unit.nCode;
    const bool bPacked = g_System.m_nRule555 != 0;
    const int dW = bPacked ? f.W : f.W + f.S1, dH = bPacked ? f.H : f.H + f.S1;
    const int cx = f.L + half(f.w), cy = f.T + half(f.h);
    // How far the start moves back along the columns to centre them.
    const int nColumns = v.pDef->m_aFormationParam[1];
    int nBack = 0;
    if (nColumns >= 2) nBack = ((nColumns - 1) >> 1) * f.S2 + (nColumns % 2 == 0 ? half(f.S2) : 0);
    CodeVelocity(unit);
    if (!IsDiagonal(nCode)) {
        if (nCode == 2 || nCode == 3) {
            SetOrigin(unit, nCode == 2 ? Trunc(f.sx + SCREEN_W - f.W) : f.fsx, f.fsy - half(f.H) + cy - nBack);
            SetRowStep(unit, nCode == 2 ? -dW : dW, 0);
            unit.nColStepX = 0;
            unit.nColStepY = f.S2;
        } else {
            SetOrigin(unit, f.fsx - half(f.W) + cx - nBack, nCode == 6 ? Trunc(f.sy + SCREEN_H - f.H) : f.fsy);
            SetRowStep(unit, 0, nCode == 6 ? -dH : dH);
            unit.nColStepX = f.S2;
            unit.nColStepY = 0;
        }
        AddOffsets(unit);
        return;
    }
    const bool bLeft = GoesLeft(nCode), bUp = GoesUp(nCode);
    // The start lies where the ray from the centre against the flight meets
    // the nearer screen edge.
    const double a = bLeft ? SCREEN_W - cx : cx;
    const double b = bUp ? SCREEN_H - cy : cy;
    double x = 0, y = 0;
    if (a < b) {
        x = bLeft ? SCREEN_W : 0;
        y = bUp ? cy + a : cy - a;
    } else {
        y = bUp ? SCREEN_H : 0;
        x = bLeft ? cx + b : cx - b;
    }
    x += f.sx - (bLeft ? f.W : 0);
    y += f.sy - (bUp ? f.H : 0);
    // 左上 and 右下 lay their columns across to the upper right, the others
    // to the lower right.
    const bool bRising = nCode == 8 || nCode == 11;
    unit.nColStepX = Trunc(f.S2 * r);
    unit.nColStepY = bRising ? Trunc(-f.S2 * r) : Trunc(f.S2 * r);
    SetOrigin(unit, Trunc(x) - Trunc(nBack * r), Trunc(y) + (bRising ? Trunc(nBack * r) : -Trunc(nBack * r)));
    SetRowStep(unit, Trunc((bLeft ? -dW : dW) * r), Trunc((bUp ? -dH : dH) * r));
    AddOffsets(unit);
}

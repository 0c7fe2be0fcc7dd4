// The ten trajectories of a shot: straight, aiming at the hero, the nearest
// character or the target, homing on them, the wave and the fall. Aiming,
// homing and falling start after the distance of their first parameter;
// the trajectory counts its calls until it has done its work.
#include "actors/actor_motion.h"
#include "actors/chara.h"
#include "actors/player_chara.h"
#include "actors/shot.h"
#include "actors/target_search.h"
#include "data/stage_data.h"
#include "graphics/dd_trunc.h"
#include "stage/play_scene.h"

#include <cmath>

namespace {

constexpr double PI2 = 6.283185307179586;
constexpr double RAD_TO_DEG = 57.29577951308239;
constexpr double DEG_TO_RAD = 0.017453292519943278;

int Param(const cShot& s, int i) { return s.m_Def.m_aTrajectoryParam[i]; }

// The frame at which a distance of n half-blocks is covered at speed v.
int FrameOfDistance(int n, double v) { return v == 0 ? 0 : DDTruncToInt(n * 16 / v); }

// The first call of aiming, homing and falling: the trajectory speed and
// the start frame.
void StartCourse(cShot& s)
{
    if (s.m_nTrajFrame != 0) return;
    s.m_dTrajSpeed = (s.m_Def.m_nSpeedStep * s.m_sCloneNo + s.m_Def.m_nSpeed) * 0.1 / g_Stage.m_dSpeedScale;
    if (Param(s, 0) != 0) s.m_nStartFrame = FrameOfDistance(Param(s, 0), s.m_dTrajSpeed);
}

cChara* Hero() { return g_Players.empty() ? nullptr : &g_Players.front(); }

// The nearest character of faction n to the shot; none for a faction
// outside the lists.
cChara* Nearest(cShot& s, int nFaction)
{
    if (nFaction < 0 || nFaction >= PLAY_FACTIONS) return nullptr;
    s.UpdateScreenRect();
    return FindTargetNear(s, g_pPlayScene->m_vecFactionChara[static_cast<size_t>(nFaction)]);
}

cChara* LiveTarget(const cShot& s) { return s.m_pTarget && !s.m_pTarget->m_bDying ? s.m_pTarget : nullptr; }

void NoAction(cShot&) {}

// Aims once, at the start frame, at the character pick() names.
template <class Pick>
void AimOnce(cShot& s, Pick pick)
{
    if (s.m_bTrajDone) return;
    StartCourse(s);
    if (s.m_nTrajFrame == s.m_nStartFrame) {
        if (cChara* c = pick(s)) {
            s.AimAt(*c, &s.m_dVX, &s.m_dVY);
            s.TurnAccel();
        }
        s.m_bTrajDone = 1;
    }
    ++s.m_nTrajFrame;
}

// Homes from the start frame to the end frame on the character pick() names.
template <class Pick>
void Home(cShot& s, Pick pick)
{
    if (s.m_bTrajDone) return;
    if (s.m_nTrajFrame == 0) {
        StartCourse(s);
        if (Param(s, 1) != 0) s.m_nEndFrame = FrameOfDistance(Param(s, 1), s.m_dTrajSpeed);
    }
    if (s.m_nTrajFrame >= s.m_nEndFrame) s.m_bTrajDone = 1;
    else if (s.m_nTrajFrame >= s.m_nStartFrame) s.HomeStep(pick(s));
    ++s.m_nTrajFrame;
}

void MoveAimHero(cShot& s)
{
    AimOnce(s, [](cShot&) { return Hero(); });
}

void MoveAimNearest(cShot& s)
{
    AimOnce(s, [](cShot& t) { return Nearest(t, Param(t, 1)); });
}

void MoveAimTarget(cShot& s)
{
    AimOnce(s, [](cShot& t) { return LiveTarget(t); });
}

void MoveHomeHero(cShot& s)
{
    Home(s, [](cShot&) { return Hero(); });
}

void MoveHomeNearest(cShot& s)
{
    Home(s, [](cShot& t) { return Nearest(t, Param(t, 2)); });
}

void MoveHomeTarget(cShot& s)
{
    Home(s, [](cShot& t) { return LiveTarget(t); });
}

// A component that changed its sign stops at 0.
double StopAtTurn(double dOld, double dNew)
{
    return (dOld < 0 && dNew > 0) || (dOld > 0 && dNew < 0) ? 0 : dNew;
}

void MoveWave(cShot& s)
{
    const double S = g_Stage.m_dSpeedScale;
    const int P = Param(s, 1);
    if (s.m_nTrajFrame == 0) {
        s.m_Def.m_aTrajectoryParam[0] = static_cast<int16_t>(Param(s, 0) * 16);
        s.m_nTrajFrame = 1;
        const int nPhase = s.m_nDir == 0 ? Param(s, 2) + 180 : Param(s, 2);
        // A wave without speed keeps its phase at 0 and never swings.
        s.m_dWavePhase = P == 0 ? 0 : static_cast<double>(nPhase) / P * S;
        const double d = CircleDelta(Param(s, 0), P, &s.m_dWavePhase, 1.0, 0.0);
        double a = std::atan2(s.m_dVY, s.m_dVX);
        if (a < 0) a += PI2;
        const double phi = (a * RAD_TO_DEG - 90) * DEG_TO_RAD;
        s.m_dWaveCos = std::cos(phi);
        s.m_dWaveSin = std::sin(phi);
        s.m_dVX += s.m_dWaveCos * d;
        s.m_dVY += s.m_dWaveSin * d;
    } else {
        const double d = CircleDeltaY(Param(s, 0), P, &s.m_dWavePhase, 1.0, 0.0);
        s.m_dVX = StopAtTurn(s.m_dVX, s.m_dVX + s.m_dWaveCos * d);
        s.m_dVY = StopAtTurn(s.m_dVY, s.m_dVY + s.m_dWaveSin * d);
    }
    s.TurnAccel();
}

void MoveFall(cShot& s)
{
    if (s.m_bTrajDone) return;
    StartCourse(s);
    if (s.m_nTrajFrame >= s.m_nStartFrame) {
        s.m_dSpeedY = s.m_dVY;
        s.m_bFly = 0;
        s.m_bTrajDone = 1;
    }
    ++s.m_nTrajFrame;
}

}  // namespace

const ShotMoveFunc g_ShotTrajectoryTable[TRAJECTORY_COUNT] = {
    NoAction,       MoveAimHero,     MoveAimNearest,  MoveAimTarget, MoveHomeHero,
    MoveHomeNearest, MoveHomeTarget, MoveHomeNearest, MoveWave,      MoveFall,
};

void RunTrajectory(cShot& shot, int nTrajectory)
{
    if (nTrajectory < 0 || nTrajectory >= TRAJECTORY_COUNT) return;
    g_ShotTrajectoryTable[nTrajectory](shot);
}

void cShot::AimAt(const cChara& target, double* pVX, double* pVY)
{
    UpdateScreenRect();
    int nFace = 0;
    AimVector(pVX, pVY, &nFace, &target, DrawCenterX(), DrawCenterY(), target.DrawCenterX(), target.DrawCenterY(),
              m_dTrajSpeed, m_bScrollSync, 1, 0);
}

void cShot::TurnAccel()
{
    if (m_bAccel) SetAccelAlong(&m_dAccelX, &m_dAccelY, m_dVX, m_dVY);
}

void cShot::HomeStep(const cChara* pTarget)
{
    if (!pTarget) return;
    double ax = 0, ay = 0;
    AimAt(*pTarget, &ax, &ay);
    if (!m_bAccel || m_nTrajFrame == m_nStartFrame) {
        m_dVX = ax;
        m_dVY = ay;
    }
    if (m_bAccel) SetAccelAlong(&m_dAccelX, &m_dAccelY, ax, ay);
}

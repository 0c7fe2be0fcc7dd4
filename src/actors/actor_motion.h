#pragma once
// Per-step increments of circular, wave and inertial motion, and the facing
// requests of aiming.
#include "actors/actor.h"

// cFlowCmdInst::nFaceReq.
enum FaceRequest : int {
    FACEREQ_NONE = 0,
    FACEREQ_LEFT = 1,
    FACEREQ_RIGHT = 2,
};

// A x cos(k (p / S + ofs)) x k / S with k = n degrees in radians and p the
// phase before the step; the phase then grows by dStep, wrapping at 360 S.
double CircleDelta(int A, int n, double* pPhase, double dStep, double dOfs);
// -A k^2 sin(k (p / S + ofs)) / S^2, with the same phase step.
double CircleDeltaY(int A, int n, double* pPhase, double dStep, double dOfs);
// The per-step change of an inertial speed.
double InertiaStep(double v);

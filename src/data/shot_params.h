#pragma once
// The parameter limits of the shot formations and trajectories: entry
// 3 × kind + k belongs to parameter k of that kind. Arranging a shot clamps a
// changed parameter to the entry's least and greatest values.
#include "data/param_label.h"

#include <array>

constexpr int SHOT_FORMATION_COUNT = 6;
constexpr int SHOT_TRAJECTORY_COUNT = 10;
constexpr int SHOT_KIND_PARAMS = 3;

extern const std::array<cParamLabel, SHOT_FORMATION_COUNT * SHOT_KIND_PARAMS> ShotFormationParams;
extern const std::array<cParamLabel, SHOT_TRAJECTORY_COUNT * SHOT_KIND_PARAMS> ShotTrajectoryParams;

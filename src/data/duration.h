#pragma once
// Durations in data are tenths of a second; play runs at 60 frames a second.
#include <algorithm>
#include <cstdint>

constexpr int32_t MAX_DURATION = 9999;
constexpr int32_t FRAMES_PER_TENTH = 6;

// A stored duration within what the data tools allow, so a damaged value can
// neither run backwards nor overflow when it becomes frames.
inline int32_t ClampDuration(int32_t nTenths)
{
    return std::clamp<int32_t>(nTenths, 0, MAX_DURATION);
}

inline int32_t DurationToFrames(int32_t nTenths)
{
    return ClampDuration(nTenths) * FRAMES_PER_TENTH;
}

#pragma once
// Sizes the effect and picture commands give in per cent.
#include <algorithm>
#include <climits>
#include <cmath>

// size x factor / 100, rounded half away from zero (kept inside int).
inline int PercentSize(int nSize, int nFactor)
{
    const double d = static_cast<double>(nSize * static_cast<long long>(nFactor)) * 0.01;
    const double r = d < 0 ? -std::floor(-d + 0.5) : std::floor(d + 0.5);
    return static_cast<int>(std::clamp(r, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}

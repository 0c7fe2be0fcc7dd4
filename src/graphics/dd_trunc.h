#pragma once
// Doubles to int by truncation toward zero, with a defined result for NaN
// (0) and for values beyond the range of int (its nearest end).
#include <climits>
#include <cmath>

inline int DDTruncToInt(double d)
{
    if (std::isnan(d)) return 0;
    if (d >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (d <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(d);
}

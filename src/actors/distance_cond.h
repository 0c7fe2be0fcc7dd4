#pragma once
// How a distance condition (距離条件) is read: its distance in pixels, the
// fields that say whether and how its range is shown on the play screen,
// and the judge range it covers around a character.
#include "data/cond.h"

#include <algorithm>
#include <climits>
#include <cstdint>

class cChara;

// Axes of a distance condition.
enum DistanceAxis : uint8_t {
    AXIS_SIDE = 0,
    AXIS_FRONT = 1,
    AXIS_BACK = 2,
    AXIS_VERTICAL = 3,
    AXIS_FRONT_Y = 4,
    AXIS_BACK_Y = 5,
    AXIS_CIRCLE = 6,
};

// Display modes of a distance condition's range.
enum RangeDisplay : uint8_t {
    RANGE_HIDDEN = 0,
    RANGE_SHOWN = 1,
    RANGE_TEST_PLAY = 2,
};

// Half-blocks, then further pixels.
inline int DistancePixels(const cEdCond& cond)
{
    const int64_t n = int64_t{cond.m_nValue} * 16 + cond.m_nOperandIndex;
    return static_cast<int>(std::clamp<int64_t>(n, INT_MIN, INT_MAX));
}
inline int DistanceDisplay(const cEdCond& cond) { return cond.m_nLeftType; }
inline int DistanceColor(const cEdCond& cond) { return cond.m_nLeftVarScope; }
inline int DistanceShowAbsent(const cEdCond& cond) { return cond.m_nOperandType; }
inline int DistanceShowHidden(const cEdCond& cond) { return cond.m_nOperandSubject; }

// The judge range of axes 0 to 5 around the character's screen rectangle:
// its two ends, and whether they are rows (vertical axes) or columns.
// 0 for the circle and for axes outside the table.
int DistanceRange(const cChara& c, const cEdCond& cond, int* pLeft, int* pRight, int* pVertical);

#pragma once
// A rectangle of map pixels as doubles, edges inclusive: the hit boxes and
// the body rectangles of the play rules.
class cRectD {
public:
    void Clear() { dLeft = dTop = dRight = dBottom = 0; }
    // Inclusive: touching edges overlap.
    int Overlaps(const cRectD& other) const
    {
        return dLeft <= other.dRight && other.dLeft <= dRight && dTop <= other.dBottom && other.dTop <= dBottom;
    }

    double dLeft = 0;
    double dTop = 0;
    double dRight = 0;
    double dBottom = 0;
};

// The two rectangles of a hit-box pair zeroed.
inline void ClearRectPair(cRectD* pPair)
{
    pPair[0].Clear();
    pPair[1].Clear();
}

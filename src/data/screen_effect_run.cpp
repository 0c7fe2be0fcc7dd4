// Screen effects prepared for playing and run: the value each kind moves,
// its step per frame, and the run's end, loop and way back.
#include "core/checked_access.h"
#include "data/effect_state.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// At 1/6 per frame the value grows by 1 every six frames.
constexpr double STEP_PER_FRAME = 1.0 / 6.0;

// Kinds whose value runs from p1 to p2 over the duration.
bool RunsFromP1ToP2(int nKind)
{
    // Both tests rely on the kind numbers being consecutive in each range.
    return (nKind >= SCREFFECT_SPLIT_H && nKind <= SCREFFECT_WAVE_V) ||
           (nKind >= SCREFFECT_ROTATE && nKind <= SCREFFECT_MOSAIC);
}

}  // namespace

void PrepareScrEffectValues(cScreenEffect& e, int bReverse)
{
    // Reversing swaps the definition's own parameters, so each reversed preparation undoes the
    // previous one.
    int32_t* p = e.pDef->m_anParam;
    const int nKind = e.pDef->m_nKind;
    if (nKind == SCREFFECT_MOVE) {
        if (bReverse) {
            // A move swaps the point (p1, p2) with the point (p3, p4).
            std::swap(p[1], p[3]);
            std::swap(p[2], p[4]);
        }
        e.dValue = 0;
        e.dStep = STEP_PER_FRAME;
        e.nA = p[1];
        e.nB = p[2];
    } else if (nKind == SCREFFECT_SHAKE_H || nKind == SCREFFECT_SHAKE_V) {
        e.dValue = 0;
        e.dValue2 = 0;
        e.dStep = STEP_PER_FRAME;
        e.nA = 0;
    } else if (nKind == SCREFFECT_BLINK) {
        e.dValue = 0;
        e.dStep = STEP_PER_FRAME;
        e.nA = 0;
        e.nB = 0;
    } else if (RunsFromP1ToP2(nKind)) {
        if (bReverse) std::swap(p[1], p[2]);
        e.dValue = p[1];
        // A duration of 0 (outside the editor's range) counts as 1.
        e.dStep = std::abs(static_cast<double>(p[2]) - p[1]) / (std::max(p[0], 1) * 6.0);
        if (nKind == SCREFFECT_WAVE_H || nKind == SCREFFECT_WAVE_V) e.nA = 0;
        // With no distance to cover, the count runs against p0 instead, taking about p0 × 6
        // frames.
        if (p[1] == p[2]) {
            e.bEqual = 1;
            e.dStep = STEP_PER_FRAME;
            e.dCount = 0;
            e.nDuration = p[0];
        }
    }
}

void cScreenEffect::Reset(const cScreenEffect& prepared)
{
    pDef = prepared.pDef;
    dValue = prepared.dValue;
    dValue2 = prepared.dValue2;
    dStep = prepared.dStep;
    nA = prepared.nA;
    nB = prepared.nB;
    bEqual = prepared.bEqual;
    dCount = prepared.dCount;
    nDuration = prepared.nDuration;
}

void cScreenEffect::Start(int32_t nEntry, int32_t nRunMode, int32_t nRunLoop)
{
    // Run mode 1 takes the prepared entry from the second table and plays it reversed.
    std::vector<cScreenEffect>& table = nRunMode == 1 ? g_ScreenEffects2 : g_ScreenEffects;
    if (table.empty()) return;
    Reset(CheckedAt(table, nEntry));
    bReversed = nRunMode == 1;
    nId = nEntry;
    nMode = nRunMode;
    nLoop = nRunLoop;
}

void cScreenEffect::Restart()
{
    // In mode 2 each restart turns the direction round.
    if (nMode == 2) bReversed = !bReversed;
    std::vector<cScreenEffect>& table = bReversed ? g_ScreenEffects2 : g_ScreenEffects;
    if (!table.empty()) Reset(CheckedAt(table, nId));
}

int cScreenEffect::Step(int nStart, int nEnd, double dStepBy)
{
    bool bGoOn;
    if (bEqual) {
        dCount += dStep;
        bGoOn = dCount <= nDuration;
    } else if (nEnd < nStart) {
        dValue -= dStepBy;
        // The value is truncated before it is compared, so the run goes on until it passes the end
        // by a whole unit.
        bGoOn = std::trunc(dValue) >= nEnd;
    } else {
        dValue += dStepBy;
        bGoOn = std::trunc(dValue) <= nEnd;
    }
    if (bGoOn) return 0;
    // Without looping, a run stops after one pass, except that mode 2 first plays the way back
    // once.
    if (nLoop == 0 && (nMode != 2 || bReversed)) return 1;
    Restart();
    return 0;
}

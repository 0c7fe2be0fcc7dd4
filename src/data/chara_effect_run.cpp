// Character effects: preparing an entry's values and running them on a
// character, one frame at a time, forward, in reverse, back and forth or
// without end.
#include "core/checked_access.h"
#include "data/chara_effect_values.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Parameter 0 of every kind is the run time, in tenths of a second.
constexpr int PARAM_DURATION = 0;
// Frames of a tenth of a second.
constexpr double FRAMES_PER_TENTH = 6;

// Kind 0 and any kind at or beyond CHARAEFFECT_KINDS count as no effect, which keeps the index
// into g_CharaEffectParams in range.
int IsKindInTable(int32_t nKind) { return nKind > CHARAEFFECT_NONE && nKind < CHARAEFFECT_KINDS; }

int IsPhaseKind(int32_t nKind) { return nKind == CHARAEFFECT_BLINK || nKind == CHARAEFFECT_FADE; }

const std::vector<cCharaEffect>& Table(int bReversed) { return bReversed ? g_CharaEffects2 : g_CharaEffects; }

}  // namespace

int32_t cCharaEffect::Kind() const
{
    if (nId == 0 || !pDef) return CHARAEFFECT_NONE;
    return IsKindInTable(pDef->m_nKind) ? pDef->m_nKind : CHARAEFFECT_NONE;
}

int32_t cCharaEffect::Param(int i) const
{
    if (!pDef || i < 0 || i >= EFFECT_PARAMS || !IsKindInTable(pDef->m_nKind)) return 0;
    // Each kind owns EFFECT_PARAMS consecutive ranges. A stored 150 with range 0 to 100 is read as
    // 100.
    const cParamLabel& range = g_CharaEffectParams[pDef->m_nKind * EFFECT_PARAMS + i];
    return std::clamp<int32_t>(pDef->m_anParam[i], range.m_nMin, range.m_nMax);
}

void PrepareCharaEffectValues(cCharaEffect& e, int bReverse)
{
    if (!e.pDef || !IsKindInTable(e.pDef->m_nKind)) return;
    const int32_t nKind = e.pDef->m_nKind;
    // A run time of 0 lies outside what the editor offers: it lasts a tenth.
    const int32_t nDuration = e.Param(PARAM_DURATION);
    e.nDuration = nDuration;
    // Blink and fade step through the run time from 0 instead of moving a value between two
    // parameters.
    if (IsPhaseKind(nKind)) {
        e.nStart = 0;
        e.nEnd = nDuration;
        e.dValue = 0;
        e.dStep = 1 / FRAMES_PER_TENTH;
        e.nPhase = 0;
        e.bBlink = 0;
    } else {
        if (bReverse) std::swap(e.pDef->m_anParam[1], e.pDef->m_anParam[2]);
        e.nStart = e.Param(1);
        e.nEnd = e.Param(2);
        e.dValue = e.nStart;
        // Start 0, end 90 and run time 3 give a step of 90 / (3 * 6) = 5 per frame.
        e.dStep = std::abs(e.nEnd - e.nStart) / (nDuration * FRAMES_PER_TENTH);
        if (nKind == CHARAEFFECT_WAVE_H || nKind == CHARAEFFECT_WAVE_V) e.nPhase = 0;
    }
    // When start equals end no value moves, so Step counts frames in dCount instead.
    if (e.nStart == e.nEnd) {
        e.dStep = 1 / FRAMES_PER_TENTH;
        e.dCount = 0;
    }
}

void cCharaEffect::Start(int32_t nEntry, int32_t nRunMode, int32_t nLoopValue)
{
    // Reverse mode reads from the second table; every other mode reads from the first.
    const std::vector<cCharaEffect>& table = Table(nRunMode == EFFECTRUN_REVERSE);
    if (table.empty()) {
        *this = cCharaEffect{};
        return;
    }
    Reset(CheckedAt(table, nEntry));
    bReversed = nRunMode == EFFECTRUN_REVERSE;
    // An entry outside the table is stored as id 0, so Restart later looks up entry 0.
    nId = static_cast<uint32_t>(nEntry) < table.size() ? nEntry : 0;
    nMode = nRunMode;
    nLoop = nLoopValue;
}

void cCharaEffect::Reset(const cCharaEffect& prepared)
{
    pDef = prepared.pDef;
    nStart = prepared.nStart;
    nEnd = prepared.nEnd;
    dValue = prepared.dValue;
    dStep = prepared.dStep;
    dCount = prepared.dCount;
    nDuration = prepared.nDuration;
    nPhase = prepared.nPhase;
    bBlink = prepared.bBlink;
}

void cCharaEffect::Restart()
{
    // Back-and-forth flips direction on each restart, switching between the two tables.
    if (nMode == EFFECTRUN_BACK_AND_FORTH) bReversed = !bReversed;
    const std::vector<cCharaEffect>& table = Table(bReversed);
    if (table.empty()) return;
    Reset(CheckedAt(table, nId));
}

int cCharaEffect::Step()
{
    bool bGoesOn;
    if (nStart == nEnd) {
        dCount += dStep;
        // dCount is checked against the run time itself.
        bGoesOn = dCount <= nDuration;
    } else if (nEnd < nStart) {
        dValue -= dStep;
        bGoesOn = dValue >= nEnd;
    } else {
        dValue += dStep;
        bGoesOn = dValue <= nEnd;
    }
    if (bGoesOn) return 0;
    // Returns 1 only when the loop value is 0 and the run is either not back-and-forth or already
    // on its reversed leg. Back-and-forth therefore always plays its return leg before ending.
    if (nLoop == 0 && (nMode != EFFECTRUN_BACK_AND_FORTH || bReversed)) return 1;
    Restart();
    return 0;
}

#pragma once
// Character and screen effects prepared for playing, one record per database
// entry and direction, built once at start-up. The prepared values of each
// kind are filled by the effect code of play; here a record names its entry.
#include "data/effect_defs.h"

#include <cstdint>
#include <vector>

enum : int32_t { EFFECTDIR_FORWARD = 0, EFFECTDIR_REVERSE = 1 };

// Run modes of a character effect.
enum : int32_t { EFFECTRUN_NORMAL = 0, EFFECTRUN_REVERSE = 1, EFFECTRUN_BACK_AND_FORTH = 2 };

// A prepared character effect, and the same record as the effect running on
// a character: the value it moves from start to end, a frame at a time.
class cCharaEffect {
public:
    // Entry n of the character effects; reverse playing reads the working
    // copy, which its preparation may rearrange.
    void Prepare(int32_t nEntry, int32_t nDirection);

    // The run: a copy of prepared entry n of the table of the mode (the
    // reverse table for mode 1), repeated without end with a loop value.
    void Start(int32_t nEntry, int32_t nMode, int32_t nLoop);
    // The values of a prepared record, the run's settings kept.
    void Reset(const cCharaEffect& prepared);
    // Plays again; back and forth turns round.
    void Restart();
    // One frame: 1 when the run has finished.
    int Step();
    // The kind of the running entry; 0 when none runs.
    int32_t Kind() const;
    // Parameter i (1 to 4) of the entry within the range the editor offers.
    int32_t Param(int i) const;

    int32_t nId = 0;
    cEdCharaEffect* pDef = nullptr;
    int32_t nMode = 0;
    int32_t nLoop = 0;
    int32_t bReversed = 0;
    int32_t nStart = 0;
    int32_t nEnd = 0;
    double dValue = 0;
    double dStep = 0;
    double dCount = 0;
    int32_t nDuration = 0;
    int32_t nPhase = 0;
    int32_t bBlink = 0;
};

// A prepared screen effect; the play scene's running screen effect is the
// same record, copied from a prepared one when it starts.
class cScreenEffect {
public:
    void Prepare(int32_t nEntry, int32_t nDirection);
    // The run: Start copies prepared record n of the forward table (of the
    // reverse table in mode 1); Restart copies it again, turning round in
    // mode 2; Step moves the value from nStart toward nEnd and reports 1 at
    // the end of the run (a loop or the way back restarts it instead).
    void Reset(const cScreenEffect& prepared);
    void Start(int32_t nEntry, int32_t nMode, int32_t nLoop);
    void Restart();
    int Step(int nStart, int nEnd, double dStepBy);
    // The entry's kind; 0 without an entry.
    int32_t Kind() const { return pDef ? pDef->m_nKind : 0; }
    // Parameter i of the entry (0 the duration, 1 to 4 p1 to p4).
    int32_t Param(int i) const { return pDef ? pDef->m_anParam[i] : 0; }

    int32_t nId = 0;
    cEdScrEffect* pDef = nullptr;
    int32_t nMode = 0;
    int32_t nLoop = 0;
    int32_t bReversed = 0;
    double dValue = 0;
    double dValue2 = 0;
    double dStep = 0;
    int32_t nA = 0;
    int32_t nB = 0;
    int32_t bEqual = 0;
    double dCount = 0;
    int32_t nDuration = 0;
};
using cScreenEffectRun = cScreenEffect;
// The starting values of a prepared screen effect by its kind; preparing in
// reverse exchanges the start and end values in the entry (the working copy).
void PrepareScrEffectValues(cScreenEffect& e, int bReverse);

extern std::vector<cCharaEffect> g_CharaEffects;
extern std::vector<cCharaEffect> g_CharaEffects2;
extern std::vector<cScreenEffect> g_ScreenEffects;
extern std::vector<cScreenEffect> g_ScreenEffects2;

// Size both tables to the database list and prepare entry i of each.
void BuildCharaEffectStates(std::vector<cCharaEffect>& forward, std::vector<cCharaEffect>& reverse);
void BuildScrEffectStates(std::vector<cScreenEffect>& forward, std::vector<cScreenEffect>& reverse);

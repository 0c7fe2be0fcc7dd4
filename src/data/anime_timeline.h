#pragma once
// Timelines of the animation sequencer, built once at start-up from the
// animations and effects of the database.
#include <cstdint>
#include <vector>

// Control values of a step; a timeline built from the database ends with
// ANIMSTEP_RESTART (entry 0) or ANIMSTEP_END.
enum : int32_t {
    ANIMSTEP_STAY = -1,     // stay on the last real step
    ANIMSTEP_RESTART = -2,  // start again at step 0
    ANIMSTEP_SWITCH = -3,   // switch to the pattern named by nFrames
    ANIMSTEP_END = -4,      // the animation has ended
};

// One step: a picture cell (or a control value) shown for nFrames frames.
struct cAnimStep {
    int32_t nValue;
    int32_t nFrames;
    // While this step plays, only a forced change of pattern is taken.
    int32_t bUninterruptible;
};

using cAnimTimeline = std::vector<cAnimStep>;

// One timeline per entry of the database's animations and effects.
extern std::vector<cAnimTimeline> g_AnimeTimelines;
extern std::vector<cAnimTimeline> g_EffectTimelines;

// Rebuild the tables from g_Database. Entry 0 ("none") becomes a looping
// run of zero-length steps that cannot be interrupted.
void BuildAnimeTimelines(std::vector<cAnimTimeline>& out);
void BuildEffectTimelines(std::vector<cAnimTimeline>& out);

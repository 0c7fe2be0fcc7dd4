#pragma once
// The animation pattern sequencer: a table of patterns, each a list of steps
// that show a value for some frames and end with a control step saying what
// follows (hold, loop, switch pattern, end). Actors, attached animations,
// effects, items and shots each step one of these once per drawn frame.
#include "data/anime_timeline.h"

#include <vector>

class cAnimSeq {
public:
    // Replaces the table by one pattern per array of a null-terminated list;
    // each array is a run of {value, frames, flag} triples read up to and
    // including its first negative value. A null list changes nothing.
    void Build(const int* const* ppPatterns);
    void Clear();

    // Pattern n from its first step; refused (0) unless bForce while the
    // current step cannot be interrupted. Restarts the current pattern too.
    int SetPattern(int n, int bForce);
    // 1 at once when n is the current pattern, otherwise SetPattern.
    int ChangePattern(int n, int bForce);
    // One frame on; the value of the step then current.
    int Advance();
    // nFrames frames on at once, as that many Advance calls go: what a step
    // has left is used up before the next step begins. An ended pattern
    // stays ended.
    void Skip(int nFrames);
    int GetValue() const;

    std::vector<cAnimTimeline> m_vecPattern;
    int m_nPattern = 0;
    int m_nStepIndex = 0;
    int m_nCount = 0;

private:
    // The current step, or null when the pattern or step does not exist.
    const cAnimStep* CurrentStep() const;
};

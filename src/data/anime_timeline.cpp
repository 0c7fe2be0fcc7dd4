/*
 * Turns each database animation and effect into a flat list of steps for the sequencer: one step
 * per frame, plus a closing control step. Both builders share one template and differ only in how
 * a frame is tested for locking; effect frames never lock. Entry 0 of each table is built by a
 * fixed rule rather than from its frame settings.
 */
#include "data/anime_timeline.h"

#include "data/database.h"
#include "data/duration.h"

std::vector<cAnimTimeline> g_AnimeTimelines;
std::vector<cAnimTimeline> g_EffectTimelines;

namespace {

constexpr cAnimStep c_StepLoopNone = {ANIMSTEP_RESTART, 0, 1};
constexpr cAnimStep c_StepEnd = {ANIMSTEP_END, 0, 0};

// Frames of one animation or effect; the entry tells whether a frame locks
// the rest of the animation against interruption.
template <class Frame, class LockTest>
cAnimTimeline BuildTimeline(const std::vector<Frame>& vecFrame, bool bEntryZero, LockTest isLocking)
{
    cAnimTimeline timeline(vecFrame.size() + 1, cAnimStep{0, 0, 0});
    // Locking is sticky: once a frame locks, it and every later step of the timeline are
    // uninterruptible. For example, frames flagged 0, 1, 0 give steps marked 0, 1, 1.
    int32_t bLocked = 0;
    for (size_t k = 0; k < vecFrame.size(); ++k) {
        cAnimStep& step = timeline[k];
        step.nValue = vecFrame[k].m_nCell;
        step.nFrames = DurationToFrames(vecFrame[k].m_nDuration);
        if (bEntryZero) {
            step.nFrames = 0;
            step.bUninterruptible = 1;
        } else {
            if (isLocking(vecFrame[k])) bLocked = 1;
            step.bUninterruptible = bLocked;
        }
    }
    // The extra slot from size() + 1 receives the control step, so an animation with no frames
    // still gets this one step.
    timeline.back() = bEntryZero ? c_StepLoopNone : c_StepEnd;
    return timeline;
}

}  // namespace

void BuildAnimeTimelines(std::vector<cAnimTimeline>& out)
{
    const std::vector<cEdAnime>& vecAnime = g_Database.m_vecAnime;
    out.clear();
    out.reserve(vecAnime.size());
    for (size_t i = 0; i < vecAnime.size(); ++i) {
        out.push_back(BuildTimeline(vecAnime[i].m_vecFrame, i == 0,
                                    [](const cEdAnimeFrame& f) { return f.m_bUninterruptible != 0; }));
    }
}

void BuildEffectTimelines(std::vector<cAnimTimeline>& out)
{
    const std::vector<cEdEffect>& vecEffect = g_Database.m_vecEffect;
    out.clear();
    out.reserve(vecEffect.size());
    for (size_t i = 0; i < vecEffect.size(); ++i) {
        out.push_back(BuildTimeline(vecEffect[i].m_vecFrame, i == 0, [](const cEdEffectFrame&) { return false; }));
    }
}

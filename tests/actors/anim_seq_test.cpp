/*
 * Checks cAnimSeq, whose patterns are lists of steps made of a value, a frame count and an
 * uninterruptible flag. As the cases show, negative values are control steps: -1 holds, -2 loops,
 * -3 switches to the pattern numbered in its frame field, and -4 ends and is reported. MakeSeq
 * sets the patterns directly, while Build reads them from a null-terminated list of arrays of
 * triples.
 */
#include "actors/anim_seq.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

cAnimSeq MakeSeq(std::vector<cAnimTimeline> patterns)
{
    cAnimSeq seq;
    seq.m_vecPattern = std::move(patterns);
    return seq;
}

std::vector<int> AdvanceFrames(cAnimSeq& seq, int nFrames)
{
    std::vector<int> values;
    for (int i = 0; i < nFrames; ++i) values.push_back(seq.Advance());
    return values;
}

TEST(AnimSeq, BuildReadsEachArrayUpToItsControlStep)
{
    // Each array stops at its first control step, which is kept. The 99s after the -2 are ignored,
    // so each pattern has three steps.
    const int aItem[] = {0, 15, 1, 1, 15, 1, -2, 0, 1, 99, 99, 99};
    const int aShot[] = {0, 7, 0x100, 2, 7, 0, -4, 0, 0};
    const int* const apPatterns[] = {aItem, aShot, nullptr};
    cAnimSeq seq;
    seq.Build(apPatterns);
    ASSERT_EQ(seq.m_vecPattern.size(), 2u);
    EXPECT_EQ(seq.m_vecPattern[0].size(), 3u);
    EXPECT_EQ(seq.m_vecPattern[1].size(), 3u);
    // The flag is taken by its low byte.
    EXPECT_EQ(seq.m_vecPattern[1][0].bUninterruptible, 0);
    // A null list leaves the patterns already built.
    seq.Build(nullptr);
    EXPECT_EQ(seq.m_vecPattern.size(), 2u);
}

TEST(AnimSeq, ControlStepsDecideWhatFollows)
{
    struct Case {
        const char* name;
        std::vector<cAnimTimeline> patterns;
        int nFrames;
        std::vector<int> expected;
    };
    const std::vector<Case> cases = {
        {"loop", {{{5, 2, 0}, {6, 1, 0}, {-2, 0, 0}}}, 6, {5, 6, 5, 5, 6, 5}},
        {"hold keeps the last real step", {{{5, 1, 0}, {6, 2, 0}, {-1, 0, 0}}}, 6, {6, 6, 6, 6, 6, 6}},
        {"end is reported", {{{5, 2, 0}, {-4, 0, 0}}}, 3, {5, -4, -4}},
        {"switch continues in the new pattern on the same call",
         {{{5, 1, 0}, {-3, 2, 0}}, {{7, 1, 0}, {-2, 0, 0}}, {{9, 3, 0}, {-2, 0, 0}}},
         3,
         {9, 9, 9}},
        {"zero-frame steps move one step per frame", {{{1, 0, 1}, {2, 0, 1}, {-2, 0, 1}}}, 4, {2, 1, 2, 1}},
        {"a hold as first step stays at the start", {{{-1, 0, 0}}}, 3, {0, 0, 0}},
        {"a loop as first step shows 0", {{{-2, 0, 0}}}, 3, {0, 0, 0}},
        {"a switch to a missing pattern shows 0", {{{5, 1, 0}, {-3, 9, 0}}}, 2, {0, 0}},
        {"no pattern", {}, 2, {0, 0}},
    };
    for (const Case& c : cases) {
        cAnimSeq seq = MakeSeq(c.patterns);
        EXPECT_EQ(AdvanceFrames(seq, c.nFrames), c.expected) << c.name;
    }
}

TEST(AnimSeq, FirstStepOfFifteenFramesChangesOnTheFifteenthCall)
{
    cAnimSeq seq = MakeSeq({{{0, 15, 1}, {1, 15, 1}, {-2, 0, 1}}});
    seq.SetPattern(0, 1);
    // After SetPattern(0, 1), the first step's 15 frames last 14 calls, and the 15th call shows
    // the next value.
    for (int i = 0; i < 14; ++i) ASSERT_EQ(seq.Advance(), 0) << i;
    EXPECT_EQ(seq.Advance(), 1);
}

TEST(AnimSeq, UninterruptibleStepRefusesUnforcedChanges)
{
    cAnimSeq seq = MakeSeq({{{0, 4, 1}, {-2, 0, 0}}, {{3, 4, 0}, {-2, 0, 0}}});
    // The current step of pattern 0 has the flag set, so an unforced SetPattern returns 0 and the
    // pattern stays. ChangePattern to the current pattern returns 1, and forcing with 1 switches
    // patterns.
    EXPECT_EQ(seq.SetPattern(1, 0), 0);
    EXPECT_EQ(seq.m_nPattern, 0);
    EXPECT_EQ(seq.ChangePattern(0, 0), 1);
    EXPECT_EQ(seq.ChangePattern(1, 1), 1);
    EXPECT_EQ(seq.GetValue(), 3);
    seq.Advance();
    // SetPattern restarts even the current pattern; ChangePattern does not.
    EXPECT_EQ(seq.ChangePattern(1, 0), 1);
    EXPECT_EQ(seq.m_nCount, 1);
    EXPECT_EQ(seq.SetPattern(1, 0), 1);
    EXPECT_EQ(seq.m_nCount, 0);
}

}  // namespace

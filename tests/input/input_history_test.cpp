/*
 * Checks cInputState's histories. PushHistory and GetHistory keep a ring of value runs for
 * directions and buttons. UpdateCommandHistory keeps per-key run lists, which TrimCommandHistory
 * resets. Reset, direction codes and the defaults are also checked. PushDirs pushes one frame per
 * word, and UpdateDirs holds one word for a number of frames.
 */
#include "input/input_state.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace {

void PushDirs(cInputState& s, const std::vector<uint16_t>& vecDirs)
{
    for (uint16_t w : vecDirs) {
        s.wDir = w;
        s.PushHistory();
    }
}

void UpdateDirs(cInputState& s, uint16_t wDir, int nFrames)
{
    s.wDir = wDir;
    for (int i = 0; i < nFrames; ++i) s.UpdateCommandHistory();
}

}  // namespace

TEST(InputHistory, ReadsTheValueHeldSomeFramesAgo)
{
    cInputState s;
    // This gives runs of 1 for three frames, 2 for two frames and 4 for one frame.
    PushDirs(s, {1, 1, 1, 2, 2, 4});
    const uint16_t wExpected[] = {4, 2, 2, 1, 1, 1};
    // Frame 0 is the newest, 4; going back three frames reaches 1.
    for (int n = 0; n < 6; ++n) EXPECT_EQ(s.GetHistory(0, n), wExpected[n]) << n;
    // Further back than the recorded runs, the 32 steps lead round the ring
    // back to the newest run.
    EXPECT_EQ(s.GetHistory(0, 6), 4);
    // INT_MAX still lands on the newest run.
    EXPECT_EQ(s.GetHistory(0, INT_MAX), 4);
    // Nothing was pushed to ring 2, so it reads 0.
    EXPECT_EQ(s.GetHistory(2, 0), 0);
}

TEST(InputHistory, ButtonsHaveTheirOwnRingForPressEdges)
{
    cInputState s;
    s.wButton = 0;
    s.PushHistory();
    s.wButton = 1;
    s.PushHistory();
    // A fresh press of button 1: clear one frame ago, set now.
    EXPECT_EQ(s.GetHistory(1, 1) & 1, 0);
    EXPECT_EQ(s.GetHistory(1, 0) & 1, 1);
    EXPECT_EQ(s.GetHistory(0, 0), 0);
}

TEST(InputHistory, TheRingKeepsTheNewest32RunsWhenItWraps)
{
    cInputState s;
    // 40 runs of lengths 1, 2, 1, 2, ... with values 1 .. 40.
    std::vector<uint16_t> vecFrames;
    // Odd values last one frame and even values two, for 60 frames in all.
    for (uint16_t v = 1; v <= 40; ++v) vecFrames.insert(vecFrames.end(), v % 2 ? 1 : 2, v);
    PushDirs(s, vecFrames);
    // Forty runs leave the write position at 40 mod 32, which is 8.
    EXPECT_EQ(s.nRunPos[0], 40 % 32);
    for (int n = 0; n < 40; ++n) {
        // Counting back from the newest frame.
        EXPECT_EQ(s.GetHistory(0, n), vecFrames[vecFrames.size() - 1 - static_cast<size_t>(n)]) << n;
    }
    EXPECT_EQ(s.aRun[0][s.nRunPos[0]].wValue, 40);
    // Only runs 9 to 40 are kept, and 9 sits just past the newest.
    EXPECT_EQ(s.aRun[0][(s.nRunPos[0] + 1) % 32].wValue, 9);  // the oldest kept
}

TEST(InputHistory, RunLengthsStopAtTheLargestInt)
{
    cInputState s;
    // A fresh state's wDir is 0, so each push lengthens this run.
    s.aRun[0][0] = {0, INT_MAX - 1};
    s.PushHistory();
    s.PushHistory();
    // One push reaches INT_MAX, and the next stays there.
    EXPECT_EQ(s.aRun[0][0].nFrames, INT_MAX);
    // This list is on for a direction word of 0, so the update lengthens the run.
    s.vDirKeyRuns[0][0] = {1, INT_MAX};
    s.UpdateCommandHistory();
    EXPECT_EQ(s.vDirKeyRuns[0][0].nFrames, INT_MAX);
}

TEST(CommandHistory, StartsFromZeroRunsAfterATrim)
{
    cInputState s;
    UpdateDirs(s, 3, 5);
    // After the trim, every list holds 32 runs, all off and of zero length.
    s.TrimCommandHistory();
    for (const auto& lists : {s.vDirKeyRuns, s.vButtonKeyRuns}) {
        for (const std::vector<KEYRUN>& runs : lists) {
            ASSERT_EQ(runs.size(), 32u);
            for (const KEYRUN& run : runs) EXPECT_TRUE(run.bOn == 0 && run.nFrames == 0);
        }
    }
    EXPECT_EQ(s.vDirKeyRuns.size(), 10u);
    EXPECT_EQ(s.vButtonKeyRuns.size(), 9u);
    UpdateDirs(s, 0, 1);
    // Holding 0 for one frame starts an on run in list 0, and the zero run moves back to index 1.
    EXPECT_EQ(s.vDirKeyRuns[0][0].bOn, 1);
    EXPECT_EQ(s.vDirKeyRuns[0][0].nFrames, 1);
    EXPECT_EQ(s.vDirKeyRuns[0][1].nFrames, 0);
    EXPECT_EQ(s.vDirKeyRuns[1][0].bOn, 0);
    EXPECT_EQ(s.vDirKeyRuns[1][0].nFrames, 1);
}

TEST(CommandHistory, EachKeyListFollowsItsOwnKey)
{
    // Which of the ten direction lists and nine button lists are on for a
    // pair of words.
    struct Case {
        uint16_t wDir, wButton;
        bool bDir[10];
        bool bButton[9];
    };
    const Case cases[] = {
        {0, 0, {1, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {1, 0, 0, 0, 0, 0, 0, 0, 0}},
        {1, 1, {0, 1, 0, 0, 0, 0, 0, 0, 0, 1}, {0, 1, 0, 0, 0, 0, 0, 0, 0}},
        {5, 3, {0, 0, 0, 0, 0, 1, 0, 0, 0, 1}, {0, 1, 1, 0, 0, 0, 0, 0, 0}},
        {10, 0x80, {0, 0, 0, 0, 0, 0, 0, 0, 1, 1}, {0, 0, 0, 0, 0, 0, 0, 0, 1}},
        {3, 0x48, {0, 0, 0, 0, 0, 0, 0, 0, 0, 1}, {0, 0, 0, 0, 1, 0, 0, 1, 0}},
        {9, 0, {0, 0, 0, 0, 0, 0, 1, 0, 0, 1}, {1, 0, 0, 0, 0, 0, 0, 0, 0}},
        {6, 0, {0, 0, 0, 0, 0, 0, 0, 1, 0, 1}, {1, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        cInputState s;
        s.wDir = c.wDir;
        s.wButton = c.wButton;
        s.UpdateCommandHistory();
        // Each list's newest run is compared with row k of the table.
        for (int k = 0; k < 10; ++k) EXPECT_EQ(s.vDirKeyRuns[k][0].bOn, c.bDir[k]) << c.wDir << " list " << k;
        for (int k = 0; k < 9; ++k) EXPECT_EQ(s.vButtonKeyRuns[k][0].bOn, c.bButton[k]) << c.wButton << " list " << k;
    }
}

TEST(CommandHistory, RunsAreNewestFirstAndTheListKeeps32)
{
    cInputState s;
    UpdateDirs(s, 5, 3);  // left and up
    UpdateDirs(s, 1, 2);  // exactly left
    EXPECT_EQ(s.vDirKeyRuns[5][0].bOn, 0);
    EXPECT_EQ(s.vDirKeyRuns[5][0].nFrames, 2);
    EXPECT_EQ(s.vDirKeyRuns[5][1].bOn, 1);
    EXPECT_EQ(s.vDirKeyRuns[5][1].nFrames, 3);
    EXPECT_EQ(s.vDirKeyRuns[1][0].bOn, 1);
    EXPECT_EQ(s.vDirKeyRuns[1][0].nFrames, 2);
    // List 9 stays on for all five frames, as any nonzero word keeps it on.
    EXPECT_EQ(s.vDirKeyRuns[9][0].nFrames, 5);  // any direction throughout

    // Iteration i holds 2 or 0 for i + 1 frames, alternating, which gives list 2 forty edges.
    for (int i = 0; i < 40; ++i) UpdateDirs(s, i % 2 ? 2 : 0, i + 1);
    const std::vector<KEYRUN>& runs = s.vDirKeyRuns[2];
    ASSERT_EQ(runs.size(), 32u);
    for (int i = 0; i < 32; ++i) {
        // Newest first: the run of the last edge (i = 39, 40 frames) leads.
        const int nEdge = 39 - i;
        // At i = 0 the edge is 39: odd, so the run is on, and it lasts 40 frames.
        EXPECT_EQ(runs[static_cast<size_t>(i)].bOn, nEdge % 2) << i;
        EXPECT_EQ(runs[static_cast<size_t>(i)].nFrames, nEdge + 1) << i;
    }
}

TEST(InputReset, ClearsInputAndHistoriesButNotTheFilters)
{
    cInputState s;
    PushDirs(s, {1, 2, 4});
    s.UpdateCommandHistory();
    s.wButton = 3;
    s.nDirCode = 3;
    s.nRepeatH = 7;
    s.bLatch = 1;
    s.wDirTrail = 0x1234;
    // Inputs, histories and the direction code are reset, while the repeat counter, latch and
    // trail keep their values.
    s.Reset();
    EXPECT_EQ(s.wDir, 0);
    EXPECT_EQ(s.wButton, 0);
    EXPECT_EQ(s.nDirCode, 5);
    EXPECT_EQ(s.nRunPos[0], 0);
    EXPECT_EQ(s.aRun[0][1].nFrames, 0);
    EXPECT_EQ(s.vDirKeyRuns[2][0].nFrames, 0);
    EXPECT_EQ(s.nRepeatH, 7);
    EXPECT_EQ(s.bLatch, 1);
    EXPECT_EQ(s.wDirTrail, 0x1234);
}

TEST(InputState, DirectionCodesFromBits)
{
    const struct {
        uint16_t wDir;
        int nCode;
    } cases[] = {{0, 5}, {1, 4}, {2, 6}, {3, 4}, {4, 2}, {8, 8}, {12, 2}, {5, 1},
                 {6, 3}, {9, 7}, {10, 9}, {15, 1}, {0xFFF0, 5}};
    for (const auto& c : cases) EXPECT_EQ(cInputState::DirCodeFromBits(&c.wDir), c.nCode) << c.wDir;
    // A null pointer gives 5, as a word with no bits does.
    EXPECT_EQ(cInputState::DirCodeFromBits(nullptr), 5);
}

TEST(InputState, AFreshStateIsReadyToPoll)
{
    cInputState s;
    EXPECT_EQ(s.nDirCode, 5);
    EXPECT_EQ(s.nRepeatDelay, 18);
    EXPECT_EQ(s.nRepeatInterval, 6);
    EXPECT_EQ(s.bJoyPresent, 0);
    EXPECT_EQ(s.nJoyRetry, 0);
    // By default, mask i holds bit i alone.
    for (int i = 0; i < 8; ++i) EXPECT_EQ(s.wJoyMask[i], 1 << i);
    ASSERT_EQ(g_InputStates.size(), 1u);
    // The replay records the first two words of the state.
    EXPECT_EQ(reinterpret_cast<const char*>(&s.wButton) - reinterpret_cast<const char*>(&s.wDir), 2);
}

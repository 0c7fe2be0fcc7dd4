#include "stage/shot_judge.h"

#include <gtest/gtest.h>

namespace {

TEST(ShotJudgeSteps, SpreadOverTheFrame)
{
    struct Case {
        int nJudges, nSteps;
        std::vector<int> want;
    } cases[] = {
        {0, 4, {1, 1, 1, 1}},          // every step
        {3, 4, {1, 1, 1, 0}},          // 0, 1.33, 2.67
        {8, 4, {1, 1, 1, 1}},          // more judges than steps
        {1, 5, {1, 0, 0, 0, 0}},
        {2, 5, {1, 0, 1, 0, 0}},       // 0, 2.5
        {3, 10, {1, 0, 0, 1, 0, 0, 1, 0, 0, 0}},
        {3, 9, {1, 0, 0, 1, 0, 0, 1, 0, 0}},
        {-2, 3, {1, 1, 1}},            // a damaged count judges on every step
        {2, 0, {}},                    // no logic steps, no table
        {0, -1, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BuildShotJudgeSteps(c.nJudges, c.nSteps), c.want) << c.nJudges << " of " << c.nSteps;
}

}  // namespace

#pragma once
// The logic steps of a frame on which shots are judged against characters.
#include <vector>

// nSteps entries; 1 on the steps that judge shots. nJudges 0 judges on every
// step; otherwise nJudges steps are spread evenly over the frame (all of
// them when nJudges is nSteps or more, the last step always among them when
// the spread falls short). No steps give no entries.
std::vector<int> BuildShotJudgeSteps(int nJudges, int nSteps);

#include "stage/shot_judge.h"

#include <cstddef>

std::vector<int> BuildShotJudgeSteps(int nJudges, int nSteps)
{
    if (nSteps <= 0) return {};
    if (nJudges <= 0) return std::vector<int>(static_cast<std::size_t>(nSteps), 1);
    std::vector<int> vecStep(static_cast<std::size_t>(nSteps), 0);
    const double dStep = static_cast<double>(nSteps) / nJudges;
    double dPos = 0.0;
    int nCount = 0;
    // dPos stays below nSteps inside the loop, so the truncation is in range.
    do {
        vecStep[static_cast<std::size_t>(static_cast<int>(dPos))] = 1;
        dPos += dStep;
        ++nCount;
    } while (dPos < nSteps);
    if (nCount < nJudges) vecStep.back() = 1;
    return vecStep;
}

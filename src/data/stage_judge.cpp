#include "data/stage_data.h"

void cEdStage::SetJudgeLevel(int32_t nLevel)
{
    // A level from a damaged file would give no logic steps or thousands.
    if (nLevel < JUDGE_LEVEL_MIN || nLevel > JUDGE_LEVEL_MAX) nLevel = JUDGE_LEVEL_DEFAULT;
    m_nJudgeLevel = nLevel;
    // Levels 11 to 19 run 1 to 9 steps with the speed limit of level 10
    // shared out over the steps.
    const bool bShared = nLevel > 10;
    const int32_t nSteps = bShared ? nLevel - 10 : nLevel;
    m_nLogicSteps = nSteps;
    m_dSpeedScale = nSteps;
    m_nStepMove = 6 * nSteps;
    m_dStepsSquared = static_cast<double>(nSteps) * nSteps;
    m_dSpeedLimit = bShared ? 60.0 : 6.0 * nSteps;
    m_nStepBox = 8 * nSteps;
    m_dStepSpeedLimit = m_dSpeedLimit / nSteps;
    m_dStepGravity = m_dGravity / (static_cast<double>(nSteps) * nSteps);
}

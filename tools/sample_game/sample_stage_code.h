#pragma once
// A free-play stage of the sample game whose hero, once it stands on the
// stage, runs code statements, arranges the command after them, shakes the
// screen and tints it: "data\stg4\Code.stg4_844".
#include "data/stage_data.h"

#include <string>

std::string CodeStageFilePath();
// The stage, against the common palette in g_CommonPalette.
cEdStage BuildCodeStage();
void WriteCodeStage();

// What its statements leave: stage variable 1 holds 2 * (3 + 4), stage
// variable 2 a die roll, common variable 1 counts the runs of the flow and
// the hero's variable 1 holds 5; the screen colour's strength is arranged
// from stage variable 1.
constexpr int CODE_STAGE_PRODUCT = 14;
constexpr int CODE_STAGE_SHAKE = 1;

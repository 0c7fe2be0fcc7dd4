#pragma once
// The solid objects of the sample game (block characters): a lift that
// carries the hero back and forth over a pit, and a pair of jaws that close
// on whatever stands between them; and the stage that shows them,
// "data\stg4\Lifts.stg4_844", played from the command line.
#include "data/palette.h"
#include "sample_definitions.h"
#include "sample_stages.h"

#include <string>

// Their entries in the common palette, after the other characters.
enum SampleSolidChara : int16_t {
    PALCHARA_LIFT = PALCHARA_BIRD + 1,
    PALCHARA_JAW_DOWN,
    PALCHARA_JAW_UP,
};

// Appends the lift and the two jaws to the palette's characters.
void AddSolidObjectCharas(cEdPalette& palette);

// The stage: the hero starts on the lift ("PP") over a pit, the jaws ("dd"
// above, "uu" below) guard the way to the goal.
const cStageLayout& LiftStageLayout();
std::string LiftStagePath();
void WriteLiftStage();

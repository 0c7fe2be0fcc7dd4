#pragma once
// The shooting part of the sample game: the hero's shot, enemies that fire
// in several formations along several trajectories, crates that shots
// break, and a stage of their own ("data\stg4\Shots.stg4_844").
#include "data/chara_def.h"
#include "data/command.h"
#include "sample_solid_objects.h"

#include <string>
#include <vector>

// Common palette entries after the solid objects.
enum SampleShooterChara : int16_t {
    PALCHARA_AIMER = PALCHARA_JAW_UP + 1,  // fires one aimed shot at the hero
    PALCHARA_HOMER,      // fans out three shots that home on the hero
    PALCHARA_WAVER,      // fires a shot that waves up and down
    PALCHARA_DROPPER,    // drops shots from the top of the screen above the hero
    PALCHARA_CRATE,      // a block character one hit breaks
};

// The hero's shot: a star straight ahead, a short way.
cEdCommand HeroShot();
// The characters above, in palette order.
std::vector<cEdChara> ShooterCharas();

// The stage's file and the writing of it.
extern const char* const SHOT_STAGE_FILE;
void WriteShotStage();

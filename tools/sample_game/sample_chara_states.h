#pragma once
// Characters that show their states and placements: a flying ghost with
// wings, invincible ghosts with a halo (one of them in a changing colour), a
// flock of three birds placed facing left beside a single bird placed
// facing right, both flying at a slant; and the stage that shows them,
// "data\stg4\Charas.stg4_844", played from the command line.
#include "data/palette.h"
#include "sample_shots.h"
#include "sample_stages.h"

#include <string>

// Their entries in the common palette, after the shooters.
enum SampleStateChara : int16_t {
    PALCHARA_GHOST_FLYING = PALCHARA_CRATE + 1,
    PALCHARA_GHOST_GUARD,   // invincible
    PALCHARA_GHOST_TINTED,  // invincible, in the animated colours of index 2
    PALCHARA_FLOCK,         // three birds placed facing left
    PALCHARA_LONE_BIRD,     // one bird placed facing right
};

// Appends the characters above to the palette's characters.
void AddStateCharas(cEdPalette& palette);

// The stage: the walking ghosts ("k", "t") turn at the ends of their
// ledges, the flying ghost ("g") and the birds ("f", "l") fly above them,
// all on the first screen.
const cStageLayout& StateStageLayout();
std::string StateStagePath();
void WriteStateStage();

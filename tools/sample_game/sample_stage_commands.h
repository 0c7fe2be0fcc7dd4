#pragma once
// A stage for free play that shows the commands of flow control, waits,
// warps, targets, states, vanishing, graphics, sound and music at work: a
// guide character whose flow waits and starts itself again, counting its
// runs in its variable 1, then starts another flow, which waits, warps,
// takes the slime as its target, grows, changes its look, hides a
// background layer, plays a sound and other music, makes the slime vanish
// and clears the stage on to the free-play stage.
#include <string>

// The runs of the guide's first flow before it starts the other.
constexpr int GUIDE_RUNS = 2;

// "data\stg4\Commands.stg4_<version>".
std::string CommandStagePath();
// The stage file the stage clear names, as the command's text holds it.
constexpr const char* COMMAND_STAGE_NEXT = "data\\stg4\\Free.stg4";

void WriteCommandStage();

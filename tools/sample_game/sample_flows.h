#pragma once
// The flows and item commands of the sample game's characters and items,
// built with the command records as the editor would store them.
#include "data/flow.h"

#include <initializer_list>
#include <vector>

// A command of the family and kind lasting nTenths tenths of a second, its
// parameters sized by the kind and all 0; a flow command with its first
// parameters given.
cEdCommand Command(uint8_t nFamily, int8_t nKind, int16_t nTenths);
cEdCommand FlowCommand(int8_t nKind, int16_t nTenths, std::initializer_list<int32_t> params);

// The hero: walk on the left and right arrows, jump on button 1 (held
// longer, higher), swing the sword on button 2, shoot on button 3.
std::vector<cEdFlow> HeroFlows();
// The slime walks along the ground and turns at walls and ledges.
std::vector<cEdFlow> SlimeFlows();
// The bird flies left and right in turn.
std::vector<cEdFlow> BirdFlows();
// Goes one way at nSpeed tenths of a pixel a frame for nTenths tenths of a
// second, then as long back, over and over (move directions: 2 left, 3
// right, 6 up, 7 down).
std::vector<cEdFlow> BackAndForthFlows(uint8_t nThere, uint8_t nBack, int16_t nSpeed, int16_t nTenths);

// The same at an angle of nAngle degrees turned from both directions; a
// character placed facing right takes 360 - nAngle.
std::vector<cEdFlow> SlantFlows(uint8_t nThere, uint8_t nBack, int16_t nAngle, int16_t nSpeed, int16_t nTenths);

// Item commands: add to the stage score, add HP to the taker, clear the
// stage (on to the next stage of a series).
std::vector<cEdCommand> ScoreCommands(int nPoints);
std::vector<cEdCommand> HealCommands(int nHp);
std::vector<cEdCommand> GoalCommands();
// Add lives to the play record.
std::vector<cEdCommand> LivesCommands(int nLives);

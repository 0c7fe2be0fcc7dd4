#pragma once
// A stage of its own for the message windows, the pictures and the
// effects: a character near the hero talks in windows with "#" codes,
// shows a sign, moves it and plays an effect.
#include <string>

// The stage's file in the game: "data\stg4\Talk.stg4_844".
std::string TalkStagePath();
void WriteTalkStage();

#pragma once
// The system record "data\System.dat" (the defaults of a new game with the
// sample game's title, its system sounds, its scene music and its challenge
// worlds) and System.ini (the device back end in a window).
constexpr int SAMPLE_CHALLENGE_WORLDS = 2;

void WriteSampleSystem();
void WriteSampleSystemIni();

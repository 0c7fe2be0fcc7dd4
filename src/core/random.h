#pragma once
// The game's random numbers: each thread has its own generator state, which
// starts at 1; a replay seeds the game thread with the recorded seed so it
// draws the same numbers as the recorded play.
#include <cstdint>

void SeedRandom(uint32_t nSeed);
// 0 to 32767.
int NextRandom();
// An integer between the bounds, both included, in either order.
int RandomRange(int a, int b);

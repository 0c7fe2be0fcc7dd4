#pragma once
// The characters and items of the sample game as small drawings, shared by
// the sprite sheets, the title picture and the menu symbols. Sprites face
// left; the game mirrors them for the right.
#include "canvas.h"

// Hero frames: 0 and 1 standing, 2 to 5 walking, 6 and 7 jumping, 8 and 9
// swinging, 10 and 11 hurt.
void DrawHero(cCanvas& c, int x, int y, int nFrame);
// The hero seen from the front (or the back) for the world-map walker;
// nStep 0 or 1 moves the legs.
void DrawHeroFacing(cCanvas& c, int x, int y, bool bBack, int nStep);
// Slime and bird frames 0 to 3 (standing, moving); other frames repeat them.
void DrawSlime(cCanvas& c, int x, int y, int nFrame);
void DrawBird(cCanvas& c, int x, int y, int nFrame);
// Ghost frames 0 to 3 (standing, moving); 4 to 7 the same with wings, 8 to
// 11 with a halo.
void DrawGhost(cCanvas& c, int x, int y, int nFrame);

// Items in a 32 x 32 cell; nPhase 0 or 1 is their two-step animation.
void DrawCoin(cCanvas& c, int x, int y, int nPhase);
void DrawGoalFlag(cCanvas& c, int x, int y, int nPhase);
void DrawHeart(cCanvas& c, int x, int y, int nSize, uint8_t color);
void DrawStar(cCanvas& c, int cx, int cy, int r, uint8_t color);

// The picture shrunk to half its size, a pixel of each 2 x 2 square taken
// (a drawn one before a transparent one).
cCanvas HalfSize(const cCanvas& src);

#pragma once
// What computer and player characters share of their logic step and of
// their boxes.
#include "actors/chara.h"

// The box of w x h centred in the 32 x 32 cell whose visual box starts at
// (nVisX, nVisY); bBottom stands it on the cell's bottom instead.
void SetCellBox(cHitBox& box, int w, int h, int nVisX, int nVisY, int bBottom);
// The scaled box: the box at scale 1 times nScale.
void ScaleBox(cHitBox& box, int nScale);
// The box's map rectangle along one axis from the character's position.
void PlaceBoxX(cHitBox& box, double dX);
void PlaceBoxY(cHitBox& box, double dY);

// The start of a character's step: it becomes the scene's current
// character, the speeds it takes from the scroll, the per-step resets.
void BeginCharaStep(cChara& c);
// The base animation pattern after the flows: the one requested, else the
// standing pattern when the character does not accelerate.
void ChooseBasePattern(cChara& c);
// A ground move's results 5 and 6 (beyond the area or the map below) as 7,
// a flying one's 3 and 6 as 8 when bFlyCodes.
int MoveYCode(const cChara& c, int nResult, int bFlyCodes);

#pragma once
// The stage end's result panel and the rules it shares with the clear: which
// ranking kinds a game mode offers and the run's value of each kind.
#include "graphics/dd_surface.h"

#include <cstdint>
#include <vector>

// 1 when the game mode's ranking setting flags the kind (an unknown mode or
// kind: 0).
int32_t ModeOffersRankingKind(int nMode, int nKind);
// The run's value of each of the five ranking kinds, from the play record.
std::vector<int32_t> RunRankingValues();

// The run's totals of the kinds the stage shows, one line each, in a window
// of the 16-pixel game font at (x, y); one mark for each kind whose rank row
// is not -1, stacked at the left edge from the top line.
void DrawStageResult(DDSURFACEDATA* lpDst, int x, int y, const std::vector<int32_t>& vecRankPos);

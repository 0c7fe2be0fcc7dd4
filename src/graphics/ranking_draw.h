#pragma once
// The ranking tables as the ranking thread and the stage-selection screens
// show them: twenty places framed in a window, with names, values or clear
// times, a caption and a cursor; and the clear-time text.
#include "data/ranking.h"
#include "graphics/dd_surface.h"

#include <cstdint>
#include <string>
#include <vector>

// Non-zero: English captions (System.ini's English switch; the shell sets
// it when it has read the settings).
extern int32_t g_bRankingEnglish;

// Table kind of the ranking, a kind it lacks as twenty free rows; see below.
int DrawRanking(cRanking& ranking, DDSURFACEDATA* lpSD, int x, int y, int nKind, int nCursor);
// Draws the table with its top-left corner at (x, y); kind (0 to 4) picks
// the caption and the value format; cursor is the row with the cursor
// picture or -1. -1 without cursor, else the cursor blit's result.
int DrawRankingTable(const cRankingTable& table, DDSURFACEDATA* lpSD, int x, int y, int nKind, int nCursor);

// A time in hundredths of a second as "mm:ss.hh" (minutes at least two
// digits).
void FormatTime(std::string& out, int nValue);
// How many elements equal the value.
int CountIntEqual(const std::vector<int>& vec, int nValue);

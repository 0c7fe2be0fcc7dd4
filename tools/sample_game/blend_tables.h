#pragma once
// The blend tables of 8-bit drawing, "bmp\hbt\hbt00.dat" to "hbt23.dat", one
// per palette set: entry (row << 8) | column is the colour of the palette set
// nearest to the half-and-half mix of colours row and column.
#include "sample_palette.h"

#include <string>

constexpr int BLEND_TABLE_BYTES = 65536;

std::string BuildBlendTable(const cPaletteColors& colors);
std::string BlendTablePath(int nSet);
void WriteBlendTables();

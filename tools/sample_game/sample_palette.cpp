#include "sample_palette.h"

#include <cstddef>

namespace {

// The full colour of each hue row; the grey row is handled on its own.
const cRgb c_aRowHue[SHADE_ROWS + 1] = {
    {0, 0, 0},       {0, 0, 0},       {230, 40, 40},  {240, 140, 30}, {245, 220, 40},
    {150, 220, 40},  {40, 170, 60},   {30, 160, 140}, {40, 200, 230}, {50, 90, 220},
    {140, 70, 210},  {235, 100, 170}, {150, 95, 50},
};

// Shades 0 to 10 darken the hue towards black, 11 to 15 lighten it towards
// white (never reaching it).
uint8_t ShadeChannel(int nBase, int nShade)
{
    if (nShade <= 10) return static_cast<uint8_t>(nBase * (nShade + 1) / 11);
    return static_cast<uint8_t>(nBase + (255 - nBase) * (nShade - 10) / 6);
}

cRgb ShadeColor(int nRow, int nShade)
{
    if (nRow == ROW_GREY) {
        const uint8_t v = static_cast<uint8_t>(17 * nShade);
        return {v, v, v};
    }
    const cRgb& hue = c_aRowHue[nRow];
    return {ShadeChannel(hue.r, nShade), ShadeChannel(hue.g, nShade), ShadeChannel(hue.b, nShade)};
}

// The rows the eight rotating groups take their four shades from.
const int c_aCycleRow[8] = {ROW_CYAN, ROW_BLUE, ROW_RED, ROW_ORANGE, ROW_YELLOW, ROW_GREEN, ROW_VIOLET, ROW_PINK};

const cRgb c_aLowColors[16] = {
    {255, 0, 255},   {128, 128, 128}, {128, 128, 128}, {255, 0, 0},    {0, 255, 0},     {0, 0, 255},
    {255, 255, 0},   {255, 0, 64},    {64, 0, 255},    {255, 0, 0},    {255, 220, 180}, {230, 180, 140},
    {60, 40, 30},    {255, 255, 200}, {120, 200, 255}, {60, 120, 200},
};

const cRgb c_aHighColors[16] = {
    {210, 210, 230}, {255, 255, 255}, {20, 30, 90},    {40, 60, 140},  {90, 120, 200}, {60, 220, 80},
    {60, 140, 255},  {255, 60, 40},   {40, 40, 40},    {255, 255, 120}, {200, 30, 30}, {255, 200, 0},
    {180, 180, 180}, {120, 80, 40},   {80, 50, 20},    {255, 240, 200},
};

cPaletteColors BuildPalette()
{
    cPaletteColors pal{};
    for (int i = 0; i < 16; ++i) {
        pal[static_cast<std::size_t>(i)] = c_aLowColors[i];
        pal[static_cast<std::size_t>(240 + i)] = c_aHighColors[i];
    }
    for (int nRow = ROW_GREY; nRow <= SHADE_ROWS; ++nRow)
        for (int s = 0; s < SHADES; ++s) pal[Shade(nRow, s)] = ShadeColor(nRow, s);
    for (int g = 0; g < 8; ++g)
        for (int k = 0; k < 4; ++k)
            pal[static_cast<std::size_t>(PAL_CYCLE_FIRST + 4 * g + k)] = ShadeColor(c_aCycleRow[g], 7 + 2 * k);
    return pal;
}

}  // namespace

const cPaletteColors& SamplePalette()
{
    static const cPaletteColors s_Palette = BuildPalette();
    return s_Palette;
}

cPaletteColors PaletteOfSet(int nSet)
{
    const cPaletteColors& base = SamplePalette();
    cPaletteColors pal = base;
    for (int r = 1; r <= SHADE_ROWS; ++r) {
        // Set n below 12 moves every row n rows towards the start; set n from
        // 12 on shows row n - 11 everywhere.
        const int nFrom = nSet < SHADE_ROWS ? (r - 1 + nSet) % SHADE_ROWS + 1 : nSet - 11;
        for (int s = 0; s < SHADES; ++s) pal[Shade(r, s)] = base[Shade(nFrom, s)];
    }
    return pal;
}

#pragma once
// The sample game's 256 colours. Entry 0 is the transparent colour (it is
// also the top-left pixel of the palette bitmap). Entries 1 to 9 are the
// colours the device back end animates; 16 to 207 are twelve rows of sixteen
// shades (dark to light) that the palette sets of the options rotate; 208 to
// 239 are the eight groups of four colours that palette rotation cycles; 240
// to 255 are the window and text colours.
#include <array>
#include <cstdint>

struct cRgb {
    uint8_t r = 0, g = 0, b = 0;
};

using cPaletteColors = std::array<cRgb, 256>;

// The twelve shaded rows, by the colour they hold in the first palette set.
enum ShadeRow : int {
    ROW_GREY = 1,
    ROW_RED,
    ROW_ORANGE,
    ROW_YELLOW,
    ROW_LIME,
    ROW_GREEN,
    ROW_TEAL,
    ROW_CYAN,
    ROW_BLUE,
    ROW_VIOLET,
    ROW_PINK,
    ROW_BROWN,
};
constexpr int SHADE_ROWS = 12;
constexpr int SHADES = 16;

// Palette numbers the game and its pictures name directly.
enum : uint8_t {
    PAL_KEY = 0,
    PAL_BLACK = 16,
    PAL_WHITE = 31,
    PAL_CYCLE_FIRST = 208,
    PAL_FRAME = 240,
    PAL_TEXT = 241,
    PAL_WINDOW_DARK = 242,
    PAL_WINDOW_MID = 243,
    PAL_WINDOW_LIGHT = 244,
    PAL_GAUGE_HP = 245,
    PAL_GAUGE_SP = 246,
    PAL_GAUGE_LOW = 247,
    PAL_GAUGE_BACK = 248,
    PAL_GAUGE_GAIN = 249,
    PAL_GAUGE_LOSS = 250,
};

// Palette number of shade s (0 darkest .. 15 lightest) of a shaded row.
constexpr uint8_t Shade(int nRow, int nShade) { return static_cast<uint8_t>(SHADES * nRow + nShade); }

// The colours as the palette bitmap holds them (palette set 0).
const cPaletteColors& SamplePalette();

// The colours of palette set n (0 .. 23) as the options make them: sets 1 to
// 11 rotate the shaded rows, sets 12 to 23 fill every shaded row with one row.
cPaletteColors PaletteOfSet(int nSet);
constexpr int PALETTE_SETS = 24;

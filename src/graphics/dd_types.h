#pragma once
// The plain value types of the drawing layer's records.
#include <cstdint>

typedef std::uint32_t DWORD;
typedef std::uint16_t WORD;
typedef std::uint8_t BYTE;

struct RECT {
    int left, top, right, bottom;
};

// Colour bytes in memory order blue, green, red.
struct RGBTRIPLE {
    BYTE rgbtBlue, rgbtGreen, rgbtRed;
};

struct PALETTEENTRY {
    BYTE peRed, peGreen, peBlue, peFlags;
};

// Palette entry flags of the 8-bit display palette.
enum { PC_RESERVED = 1, PC_EXPLICIT = 2 };

// The texture stage operations blits are drawn with (the values the game
// stores and passes).
enum {
    DTOP_DISABLE = 1,
    DTOP_SELECTARG1 = 2,
    DTOP_SELECTARG2 = 3,
    DTOP_MODULATE = 4,
    DTOP_ADD = 7,
    DTOP_SUBTRACT = 10,
    DTOP_BLENDFACTORALPHA = 14,
};

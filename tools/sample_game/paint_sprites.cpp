/*
 * Paints the sprite sheets for blocks, characters, shots, items and marks as palette canvases.
 * Each graphic is placed in its sheet cell by the graphic numbers from sample_names.h and by
 * SheetCellX and SheetCellY. Block cells are drawn by one switch over the block graphic numbers,
 * using two local helpers for fixed speckles and bevelled edges. Character, item and mark cells
 * call the shared drawing routines from sprite_art.h. The mini item sheet is the item sheet passed
 * through HalfSize, so the two keep the same layout.
 */
#include "painters.h"

#include "sample_names.h"
#include "sprite_art.h"

#include <initializer_list>

namespace {

// Speckles at fixed places, so the ground does not look flat.
void Speckle(cCanvas& c, int x, int y, int w, int h, uint8_t color, int nSeed)
{
    uint32_t n = static_cast<uint32_t>(nSeed);
    // There is one speck per 24 pixels of area, giving 32 specks in a 32 × 24 strip and 42 in a
    // full 32 × 32 cell.
    for (int i = 0; i < w * h / 24; ++i) {
        // Each coordinate comes from a linear congruential step, using the high half of n; the
        // same seed gives the same specks on every run.
        n = n * 214013u + 2531011u;
        const int px = static_cast<int>((n >> 16) % static_cast<uint32_t>(w));
        n = n * 214013u + 2531011u;
        const int py = static_cast<int>((n >> 16) % static_cast<uint32_t>(h));
        c.FillRect(x + px, y + py, 2, 2, color);
    }
}

void Bevel(cCanvas& c, int x, int y, int nRow, int nLight, int nBase, int nDark)
{
    c.FillRect(x, y, 32, 32, Shade(nRow, nBase));
    c.FillRect(x, y, 32, 2, Shade(nRow, nLight));
    c.FillRect(x, y, 2, 32, Shade(nRow, nLight));
    // The dark edges are drawn after the light ones, so the top-right and bottom-left corners take
    // the dark shade.
    c.FillRect(x, y + 30, 32, 2, Shade(nRow, nDark));
    c.FillRect(x + 30, y, 2, 32, Shade(nRow, nDark));
}

void PaintBlockCell(cCanvas& c, int g, int x, int y)
{
    switch (g) {
        case BLOCKGFX_GRASS:
            c.FillRect(x, y, 32, 32, Shade(ROW_BROWN, 6));
            // Speckles start below the 8-pixel grass band, and passing g as the seed gives grass
            // and soil different patterns.
            Speckle(c, x, y + 8, 32, 24, Shade(ROW_BROWN, 4), g);
            c.VerticalShades(x, y, 32, 8, ROW_GREEN, 11, 7);
            for (int i = 0; i < 32; i += 6) c.FillRect(x + i + 1, y + 8, 3, 2, Shade(ROW_GREEN, 6));
            break;
        case BLOCKGFX_SOIL:
            c.FillRect(x, y, 32, 32, Shade(ROW_BROWN, 6));
            Speckle(c, x, y, 32, 32, Shade(ROW_BROWN, 4), g);
            break;
        case BLOCKGFX_BRICK:
            c.FillRect(x, y, 32, 32, Shade(ROW_GREY, 11));
            for (int row = 0; row < 4; ++row) {
                // Odd rows shift by half a brick, and starting at col −1 lets a row's partial
                // brick reach in from the left edge; on odd rows that brick starts at x − 7.
                const int nOfs = row % 2 == 0 ? 0 : 8;
                for (int col = -1; col < 2; ++col)
                    c.FillRect(x + nOfs + col * 16 + 1, y + row * 8 + 1, 14, 6, Shade(ROW_RED, 7));
            }
            c.FillRect(x - 1, y, 1, 32, Shade(ROW_GREY, 11));
            break;
        case BLOCKGFX_BRIDGE:
            c.FillRect(x, y, 32, 10, Shade(ROW_BROWN, 9));
            for (int i = 0; i < 32; i += 8) c.FillRect(x + i, y, 1, 10, Shade(ROW_BROWN, 4));
            c.FillRect(x, y + 10, 32, 2, Shade(ROW_BROWN, 4));
            c.FillRect(x + 4, y + 12, 4, 20, Shade(ROW_BROWN, 6));
            c.FillRect(x + 24, y + 12, 4, 20, Shade(ROW_BROWN, 6));
            break;
        case BLOCKGFX_SPIKES:
            c.FillRect(x, y + 24, 32, 8, Shade(ROW_GREY, 6));
            // Draws four spikes, each 8 pixels wide, with bases at y + 24 and tips at y + 4.
            for (int i = 0; i < 4; ++i) c.FillTriangle(x + 8 * i, y + 24, x + 8 * i + 7, y + 24, x + 8 * i + 3, y + 4, Shade(ROW_GREY, 12));
            break;
        case BLOCKGFX_SPRING:
            c.FillRect(x + 2, y + 26, 28, 6, Shade(ROW_GREY, 6));
            // Each coil line sits 5 pixels above the last, so the left ends run from y + 24 up to
            // y + 9.
            for (int i = 0; i < 4; ++i) c.Line(x + 6, y + 24 - 5 * i, x + 26, y + 21 - 5 * i, Shade(ROW_GREY, 13));
            c.FillRect(x + 2, y + 2, 28, 5, Shade(ROW_RED, 9));
            break;
        case BLOCKGFX_STONE: Bevel(c, x, y, ROW_GREY, 12, 9, 5); break;
        case BLOCKGFX_CONVEYOR:
            Bevel(c, x, y, ROW_GREY, 8, 5, 2);
            c.FillTriangle(x + 10, y + 9, x + 10, y + 23, x + 22, y + 16, Shade(ROW_YELLOW, 10));
            break;
        // Any other graphic number leaves its cell empty.
        default: break;
    }
}

}  // namespace

cCanvas PaintBlocks()
{
    cCanvas c(640, 480);
    // Every number from grass to conveyor is visited, and any number without a case is left blank.
    for (int g = BLOCKGFX_GRASS; g <= BLOCKGFX_CONVEYOR; ++g) PaintBlockCell(c, g, SheetCellX(g, 32), SheetCellY(g, 32));
    return c;
}

cCanvas PaintCharacters()
{
    // Row g of the first character sheet is graphic g; frame f is at x = 32 f.
    cCanvas c(640, 480);
    // Each character gets twelve animation frames along its own row.
    for (int f = 0; f < 12; ++f) {
        DrawHero(c, 32 * f, 32 * CHARAGFX_HERO, f);
        DrawSlime(c, 32 * f, 32 * CHARAGFX_SLIME, f);
        DrawBird(c, 32 * f, 32 * CHARAGFX_BIRD, f);
        DrawGhost(c, 32 * f, 32 * CHARAGFX_GHOST, f);
    }
    return c;
}

cCanvas PaintSpareCharacters()
{
    cCanvas c(32, 32);
    DrawSlime(c, 0, 0, 0);
    return c;
}

cCanvas PaintShots()
{
    // Graphic g: frames at x = 16 (frame + 2 (g / 30)), y = 16 (g mod 30).
    cCanvas c(128, 480);
    for (int f = 0; f < 2; ++f) {
        const int y1 = 16 * SHOTGFX_BALL, y2 = 16 * SHOTGFX_STAR;
        c.FillCircle(16 * f + 7, y1 + 7, 6 - f, Shade(ROW_ORANGE, 10));
        c.FillCircle(16 * f + 6, y1 + 6, 2, Shade(ROW_YELLOW, 14));
        DrawStar(c, 16 * f + 8, y2 + 8, 7 - f, Shade(ROW_YELLOW, 11));
    }
    return c;
}

cCanvas PaintItems()
{
    // Graphic g: two frames of 32 x 32 at x = 64 (g / 15), y = 32 (g mod 15).
    cCanvas c(640, 480);
    for (int f = 0; f < 2; ++f) {
        DrawCoin(c, SheetCellX(ITEMGFX_COIN, 64) + 32 * f, SheetCellY(ITEMGFX_COIN, 32), f);
        DrawGoalFlag(c, SheetCellX(ITEMGFX_GOAL, 64) + 32 * f, SheetCellY(ITEMGFX_GOAL, 32), f);
        // Frame 1 shrinks the heart from 24 to 20 pixels, and the 16 − s/2 offset keeps it
        // centred: 4 pixels in for frame 0 and 6 for frame 1.
        const int s = f == 0 ? 24 : 20;
        DrawHeart(c, SheetCellX(ITEMGFX_HEART, 64) + 32 * f + 16 - s / 2, SheetCellY(ITEMGFX_HEART, 32) + 16 - s / 2, s,
                  Shade(ROW_PINK, 8));
    }
    return c;
}

cCanvas PaintMiniItems()
{
    // The item sheet at half size: graphic g at x = 32 (g / 15), y = 16 (g mod 15).
    return HalfSize(PaintItems());
}

cCanvas PaintMarks()
{
    // Mark n: 32 x 32 at x = 32 (n / 15), y = 32 (n mod 15); mark 0 is none.
    cCanvas c(256, 480);
    // Marks 1 to 4 go in rows 1 to 4 of column 0; row 0 stays blank because mark 0 is none.
    const int y1 = SheetCellY(1, 32), y2 = SheetCellY(2, 32), y3 = SheetCellY(3, 32), y4 = SheetCellY(4, 32);
    c.FillEllipse(6, y1 + 2, 20, 20, PAL_WHITE);
    c.FillRect(14, y1 + 5, 4, 9, Shade(ROW_RED, 9));
    c.FillRect(14, y1 + 16, 4, 3, Shade(ROW_RED, 9));
    c.FillEllipse(6, y2 + 2, 20, 20, PAL_WHITE);
    c.FillRect(12, y2 + 6, 8, 3, Shade(ROW_BLUE, 8));
    c.FillRect(17, y2 + 8, 3, 5, Shade(ROW_BLUE, 8));
    c.FillRect(14, y2 + 12, 4, 3, Shade(ROW_BLUE, 8));
    c.FillRect(14, y2 + 17, 4, 3, Shade(ROW_BLUE, 8));
    DrawStar(c, 16, y3 + 14, 11, Shade(ROW_YELLOW, 10));
    DrawHeart(c, 6, y4 + 4, 20, Shade(ROW_PINK, 9));
    return c;
}

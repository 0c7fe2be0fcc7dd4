#include "painters.h"

#include "block_font.h"
#include "sample_world_map.h"
#include "sprite_art.h"

#include <string_view>

namespace {

void CentredText(cCanvas& c, int x, int y, int w, int h, std::string_view text, int nScale, uint8_t color, uint8_t outline)
{
    const int tx = x + (w - BlockTextWidth(text, nScale)) / 2;
    const int ty = y + (h - GLYPH_H * nScale) / 2;
    DrawOutlinedText(c, tx, ty, text, nScale, color, outline);
}

// The same text kept inside its cell: what of its outline passes the cell's
// edges is left out, so that it never reaches into the cells around it.
void CellText(cCanvas& c, int x, int y, int w, int h, std::string_view text, int nScale, uint8_t color, uint8_t outline)
{
    cCanvas cell(w, h);
    CentredText(cell, 0, 0, w, h, text, nScale, color, outline);
    c.Paste(cell, x, y);
}

void Hill(cCanvas& c, int cx, int top, int w, int nShade)
{
    c.FillEllipse(cx - w / 2, top, w, 2 * (c.Height() - top), Shade(ROW_GREEN, nShade));
}

// A strip of grass blocks along the bottom of a picture.
void GroundStrip(cCanvas& c, int y)
{
    c.FillRect(0, y, c.Width(), c.Height() - y, Shade(ROW_BROWN, 6));
    c.VerticalShades(0, y, c.Width(), 8, ROW_GREEN, 11, 7);
    for (int x = 0; x < c.Width(); x += 32) c.FillRect(x, y + 8, 1, c.Height() - y - 8, Shade(ROW_BROWN, 4));
}

}  // namespace

cCanvas PaintTitle()
{
    cCanvas c(640, 480);
    c.VerticalShades(0, 0, 640, 400, ROW_CYAN, 14, 9);
    c.FillCircle(540, 70, 34, Shade(ROW_YELLOW, 13));
    Hill(c, 120, 300, 420, 8);
    Hill(c, 520, 280, 460, 6);
    GroundStrip(c, 420);
    CentredText(c, 0, 60, 640, 70, "SAMPLE GAME", 8, PAL_WHITE, Shade(ROW_BLUE, 3));
    CentredText(c, 0, 150, 640, 30, "A SMALL ADVENTURE", 3, Shade(ROW_YELLOW, 12), Shade(ROW_BROWN, 3));
    // The hero and a slime on the ground, drawn at double size.
    cCanvas hero(32, 32), slime(32, 32);
    DrawHero(hero, 0, 0, 0);
    DrawSlime(slime, 0, 0, 0);
    const cCanvas heroRight = hero.Mirrored();
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const uint8_t h = heroRight.At(x / 2, y / 2), s = slime.At(x / 2, y / 2);
            if (h != PAL_KEY) c.Plot(80 + x, 356 + y, h);
            if (s != PAL_KEY) c.Plot(500 + x, 356 + y, s);
        }
    return c;
}

cCanvas PaintGameModes()
{
    // One 32-pixel strip per title command, in the order of the commands.
    static const char* const c_aModes[] = {"NEW GAME", "CONTINUE", "CHALLENGE", "FREE PLAY", "REPLAY", "OPTIONS", "QUIT"};
    cCanvas c(192, 32 * 7);
    for (int i = 0; i < 7; ++i)
        DrawOutlinedText(c, 4, 32 * i + 6, c_aModes[i], 3, PAL_WHITE, Shade(ROW_BLUE, 3));
    return c;
}

cCanvas PaintWords()
{
    cCanvas c(320, 192);
    const uint8_t text = PAL_WHITE, edge = Shade(ROW_BLUE, 3);
    CentredText(c, 0, 0, 128, 32, "STAGE", 3, text, edge);
    CentredText(c, 0, 32, 128, 32, "REPLAY", 3, text, edge);
    CentredText(c, 0, 64, 128, 32, "CLEAR!", 3, Shade(ROW_YELLOW, 12), Shade(ROW_RED, 5));
    CentredText(c, 0, 96, 144, 32, "GAME OVER", 2, Shade(ROW_RED, 11), PAL_BLACK);
    CentredText(c, 160, 0, 80, 32, "START", 2, Shade(ROW_YELLOW, 12), edge);
    // Two rows of 32 x 32 digits: the stage number (y 128) and the time (y
    // 160). Their outlines would pass their cells, under the game-over label
    // above them.
    for (int d = 0; d < 10; ++d) {
        const char ch[2] = {static_cast<char>('0' + d), 0};
        CellText(c, 32 * d, 128, 32, 32, ch, 4, text, edge);
        CellText(c, 32 * d, 160, 32, 32, ch, 4, Shade(ROW_YELLOW, 12), edge);
    }
    return c;
}

cCanvas PaintWorldMapChips()
{
    // Chip n at (32 (n mod 5), 32 (n / 5)).
    cCanvas c(160, 64);
    auto cell = [](int n, int& x, int& y) {
        x = 32 * (n % 5);
        y = 32 * (n / 5);
    };
    int x, y;
    cell(CHIP_GRASS, x, y);
    c.FillRect(x, y, 32, 32, Shade(ROW_GREEN, 9));
    c.FillRect(x + 6, y + 8, 2, 3, Shade(ROW_GREEN, 6));
    c.FillRect(x + 20, y + 20, 2, 3, Shade(ROW_GREEN, 6));
    cell(CHIP_ROAD, x, y);
    c.FillRect(x, y, 32, 32, Shade(ROW_GREEN, 9));
    c.FillRect(x, y + 8, 32, 16, Shade(ROW_BROWN, 10));
    cell(CHIP_SEA, x, y);
    c.FillRect(x, y, 32, 32, Shade(ROW_BLUE, 8));
    c.Line(x + 4, y + 10, x + 12, y + 10, Shade(ROW_BLUE, 12));
    c.Line(x + 18, y + 22, x + 26, y + 22, Shade(ROW_BLUE, 12));
    cell(CHIP_FOREST, x, y);
    c.FillRect(x, y, 32, 32, Shade(ROW_GREEN, 9));
    c.FillTriangle(x + 4, y + 26, x + 28, y + 26, x + 16, y + 2, Shade(ROW_GREEN, 5));
    c.FillRect(x + 14, y + 26, 4, 5, Shade(ROW_BROWN, 4));
    cell(CHIP_MOUNTAIN, x, y);
    c.FillRect(x, y, 32, 32, Shade(ROW_GREEN, 9));
    c.FillTriangle(x + 1, y + 30, x + 31, y + 30, x + 16, y + 3, Shade(ROW_BROWN, 7));
    c.FillTriangle(x + 11, y + 12, x + 21, y + 12, x + 16, y + 3, PAL_WHITE);
    cell(CHIP_BRIDGE, x, y);
    c.FillRect(x, y, 32, 32, Shade(ROW_BLUE, 8));
    c.FillRect(x, y + 8, 32, 16, Shade(ROW_BROWN, 9));
    for (int i = 0; i < 32; i += 6) c.FillRect(x + i, y + 8, 1, 16, Shade(ROW_BROWN, 5));
    cell(CHIP_SAND, x, y);
    c.FillRect(x, y, 32, 32, Shade(ROW_YELLOW, 13));
    c.FillRect(x + 8, y + 12, 2, 2, Shade(ROW_YELLOW, 9));
    c.FillRect(x + 22, y + 6, 2, 2, Shade(ROW_YELLOW, 9));
    return c;
}

cCanvas PaintWorldEvents()
{
    // Icon row r at y = 32 r: column 0 before the world is cleared, 1 after.
    cCanvas c(64, 32 * WORLD_ICON_ROWS);
    static const int c_aRow[WORLD_ICON_ROWS] = {ROW_RED, ROW_ORANGE, ROW_VIOLET};
    for (int r = 0; r < WORLD_ICON_ROWS; ++r) {
        for (int bCleared = 0; bCleared < 2; ++bCleared) {
            const int x = 32 * bCleared, y = 32 * r;
            c.FillEllipse(x + 4, y + 18, 24, 12, Shade(ROW_GREY, 5));
            c.FillRect(x + 10, y + 6, 12, 16, Shade(c_aRow[r], bCleared ? 12 : 8));
            c.FillTriangle(x + 8, y + 7, x + 24, y + 7, x + 16, y + 1, Shade(c_aRow[r], 5));
            if (bCleared) DrawStar(c, x + 16, y + 14, 5, Shade(ROW_YELLOW, 11));
        }
    }
    return c;
}

cCanvas PaintWorldBack()
{
    cCanvas c(640, 480);
    c.VerticalShades(0, 0, 640, 480, ROW_BLUE, 10, 6);
    for (int y = 16; y < 480; y += 32)
        for (int x = (y / 32) % 2 * 16; x < 640; x += 64) c.Line(x, y, x + 10, y, Shade(ROW_BLUE, 12));
    return c;
}

cCanvas PaintHills()
{
    // A background layer: hills along the bottom, the rest transparent so
    // the sky colour behind shows.
    cCanvas c(640, 480);
    Hill(c, 100, 300, 380, 10);
    Hill(c, 380, 250, 420, 9);
    Hill(c, 620, 320, 300, 10);
    return c;
}

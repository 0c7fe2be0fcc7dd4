#include "painters.h"

#include "block_font.h"
#include "sprite_art.h"

namespace {

constexpr int GAUGE_W = 50;

void Arrow(cCanvas& c, int x, int y, int nSize, uint8_t color)
{
    c.FillTriangle(x, y, x, y + nSize - 1, x + nSize / 2 + 2, y + nSize / 2, color);
}

// The gauge rows over characters: background, value, low value, loss and
// gain, two pixels each from y = 208.
void CharacterGaugeRows(cCanvas& c, int x, uint8_t value)
{
    const uint8_t rows[5] = {PAL_GAUGE_BACK, value, PAL_GAUGE_LOW, PAL_GAUGE_LOSS, PAL_GAUGE_GAIN};
    for (int r = 0; r < 5; ++r) c.FillRect(x, 208 + 2 * r, GAUGE_W, 2, rows[r]);
}

void StatusGauge(cCanvas& c, int x, uint8_t value)
{
    // Frame at y 128, full bar at 144, low bar at 160; a bar is drawn over
    // the frame, so it lies where the frame's opening is.
    c.FillRect(x, 128, GAUGE_W, 16, PAL_GAUGE_BACK);
    c.FrameRect(x, 130, GAUGE_W, 12, PAL_FRAME);
    c.FillRect(x + 2, 148, GAUGE_W - 4, 8, value);
    c.FillRect(x + 2, 164, GAUGE_W - 4, 8, PAL_GAUGE_LOW);
}

}  // namespace

cCanvas PaintPaletteBitmap()
{
    // The top-left pixel is the transparent colour (entry 0); rows 8 to 23
    // hold the 256 colours, 16 a row.
    cCanvas c(16, 24);
    for (int i = 0; i < 256; ++i) c.Plot(i % 16, 8 + i / 16, static_cast<uint8_t>(i));
    return c;
}

cCanvas PaintDebugFont()
{
    // 16 columns of 8 x 16 cells; rows 2 to 7 hold the codes 0x20 to 0x7F.
    cCanvas c(128, 160);
    for (int code = 0x20; code < 0x80; ++code) {
        const char ch[2] = {static_cast<char>(code), 0};
        DrawBlockText(c, (code & 15) * 8 + 1, (code >> 4) * 16 + 4, ch, 1, PAL_WHITE);
    }
    return c;
}

cCanvas PaintWindow()
{
    cCanvas c(640, 480);
    c.VerticalShades(0, 0, 640, 480, ROW_BLUE, 5, 2);
    return c;
}

cCanvas PaintStatusWindow()
{
    cCanvas c(640, 20);
    c.FillRect(0, 0, 640, 19, PAL_WINDOW_DARK);
    c.FillRect(0, 19, 640, 1, PAL_FRAME);
    return c;
}

cCanvas PaintAccessories()
{
    cCanvas c(128, 224);
    // Title cursor (0, 0), menu cursor (64, 0), chosen mark (80, 0),
    // cleared mark (96, 0). The chosen mark stays on the item being edited
    // or the slot being saved to while the menu cursor answers the
    // question, so it is the menu cursor's arrow in the title cursor's
    // yellow.
    Arrow(c, 4, 4, 24, Shade(ROW_YELLOW, 11));
    Arrow(c, 66, 2, 12, PAL_WHITE);
    Arrow(c, 82, 2, 12, Shade(ROW_YELLOW, 11));
    DrawStar(c, 112, 16, 14, Shade(ROW_YELLOW, 11));
    // Status icons at y 32: score, stage score, HP, SP, lives.
    c.FillCircle(7, 39, 6, Shade(ROW_YELLOW, 9));
    c.FillCircle(23, 39, 6, Shade(ROW_ORANGE, 9));
    DrawHeart(c, 34, 34, 12, Shade(ROW_PINK, 9));
    DrawStar(c, 56, 40, 7, Shade(ROW_CYAN, 10));
    c.FillCircle(72, 39, 6, 10);
    c.FillRect(66, 33, 12, 4, 12);
    // Life icon (0, 48) and ranking crown (16, 48).
    DrawHeart(c, 2, 50, 12, Shade(ROW_RED, 10));
    c.FillRect(18, 56, 12, 6, Shade(ROW_YELLOW, 10));
    for (int i = 0; i < 3; ++i) c.FillTriangle(18 + 5 * i, 56, 21 + 5 * i, 56, 19 + 5 * i, 50, Shade(ROW_YELLOW, 10));
    // The walker: down (0, 64), up (64, 64), right (0, 96), left (64, 96),
    // two steps each.
    for (int step = 0; step < 2; ++step) {
        DrawHeroFacing(c, 32 * step, 64, false, step);
        DrawHeroFacing(c, 64 + 32 * step, 64, true, step);
        cCanvas side(32, 32);
        DrawHero(side, 0, 0, 2 + 2 * step);
        c.Paste(side.Mirrored(), 32 * step, 96);
        c.Paste(side, 64 + 32 * step, 96);
    }
    StatusGauge(c, 0, PAL_GAUGE_HP);
    StatusGauge(c, 64, PAL_GAUGE_SP);
    CharacterGaugeRows(c, 0, PAL_GAUGE_HP);
    CharacterGaugeRows(c, 64, PAL_GAUGE_SP);
    return c;
}

cCanvas PaintSymbols()
{
    // The symbols the 16-pixel font can draw for "a" to "z": cell k at x = 16 k.
    cCanvas c(416, 16);
    const uint8_t col = PAL_WHITE;
    int x = 0;
    auto next = [&x]() { return (x += 16) - 16; };
    int k;
    k = next(); c.FillCircle(k + 7, 7, 6, col);                                      // a circle
    k = next(); c.FrameRect(k + 2, 2, 12, 12, col); c.FrameRect(k + 3, 3, 10, 10, col); // b ring box
    k = next(); c.FillTriangle(k + 1, 13, k + 14, 13, k + 7, 1, col);                // c triangle
    k = next(); c.FillRect(k + 2, 2, 12, 12, col);                                   // d square
    k = next(); DrawStar(c, k + 8, 8, 7, Shade(ROW_YELLOW, 11));                     // e star
    k = next(); DrawHeart(c, k + 2, 3, 12, Shade(ROW_PINK, 9));                      // f heart
    k = next(); Arrow(c, k + 3, 2, 12, col);                                         // g right arrow
    k = next(); c.FillTriangle(k + 13, 2, k + 13, 13, k + 4, 8, col); // h left arrow
    k = next(); c.FillTriangle(k + 2, 12, k + 13, 12, k + 8, 3, col);                // i up arrow
    k = next(); c.FillTriangle(k + 2, 3, k + 13, 3, k + 8, 12, col);                 // j down arrow
    k = next(); c.Line(k + 2, 2, k + 13, 13, col); c.Line(k + 13, 2, k + 2, 13, col); // k cross
    k = next(); c.FillRect(k + 2, 7, 12, 2, col); c.FillRect(k + 7, 2, 2, 12, col);  // l plus
    k = next(); c.FillRect(k + 2, 7, 12, 2, col);                                    // m minus
    k = next(); c.FillRect(k + 6, 2, 4, 8, col); c.FillRect(k + 6, 12, 4, 2, col);   // n exclamation
    for (int i = 0; i < 12; ++i) {                                                   // o..z digits of dots
        k = next();
        for (int d = 0; d <= i % 4; ++d) c.FillCircle(k + 3 + 3 * d, 4 + 4 * (i / 4), 1, Shade(ROW_CYAN, 10));
    }
    return c;
}

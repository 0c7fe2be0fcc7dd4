#include "painters.h"

#include "block_font.h"
#include "sprite_art.h"

cCanvas PaintSwordLeft()
{
    // Three 32 x 32 steps of the swing: raised, swinging, thrust, pointing
    // left (the sword of an owner facing left).
    cCanvas c(96, 32);
    const uint8_t blade = Shade(ROW_GREY, 14), edge = Shade(ROW_GREY, 9), hilt = Shade(ROW_BROWN, 6);
    c.FillRect(14, 2, 4, 22, blade);
    c.FillRect(17, 2, 1, 22, edge);
    c.FillRect(10, 24, 12, 3, hilt);
    c.FillRect(14, 27, 4, 4, hilt);
    for (int i = 0; i < 18; ++i) c.FillRect(32 + 4 + i, 4 + i, 4, 3, blade);
    c.FillRect(54, 22, 6, 6, hilt);
    c.FillRect(64 + 2, 14, 22, 4, blade);
    c.FillRect(64 + 2, 17, 22, 1, edge);
    c.FillRect(64 + 24, 10, 3, 12, hilt);
    c.FillRect(64 + 27, 14, 4, 4, hilt);
    return c;
}

cCanvas PaintSwordRight()
{
    // The same swing pointing right: each step mirrored in its own cell.
    const cCanvas left = PaintSwordLeft();
    cCanvas c(96, 32);
    for (int step = 0; step < 3; ++step)
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) c.Plot(32 * step + 31 - x, y, left.At(32 * step + x, y));
    return c;
}

cCanvas PaintHitEffect()
{
    // Four 32 x 32 frames of a spark that grows and fades.
    cCanvas c(128, 32);
    for (int f = 0; f < 4; ++f) {
        DrawStar(c, 32 * f + 16, 16, 5 + 3 * f, Shade(ROW_YELLOW, 13 - 2 * f));
        c.FillCircle(32 * f + 16, 16, 3 - f / 2, PAL_WHITE);
    }
    return c;
}

cCanvas PaintSign()
{
    cCanvas c(160, 64);
    c.FillRect(76, 40, 8, 24, Shade(ROW_BROWN, 4));
    c.FillRect(0, 0, 160, 44, Shade(ROW_BROWN, 9));
    c.FrameRect(0, 0, 160, 44, Shade(ROW_BROWN, 4));
    DrawBlockText(c, (160 - BlockTextWidth("GO RIGHT!", 2)) / 2, 15, "GO RIGHT!", 2, Shade(ROW_BROWN, 2));
    return c;
}

/*
 * Draws the game's characters and items from canvas shapes in palette colours, each at an offset
 * from a cell origin (x, y). The hero is built from leg, body and head helpers called in that
 * order, so later parts cover earlier ones. Per-frame offsets come from small tables or frame
 * tests. Most animation frames are reduced with %, so larger numbers repeat the cycle. HalfSize
 * shrinks a finished picture by picking one pixel from each 2 × 2 square.
 */
#include "sprite_art.h"

namespace {

// Palette indices for skin, its shadow and hair, used only in this file.
const uint8_t SKIN = 10, SKIN_DARK = 11, HAIR = 12;

// A blink replaces the 2 × 3 eye with a one-pixel line one row lower.
void DrawHeroHead(cCanvas& c, int x, int y, bool bBlink)
{
    c.FillEllipse(x + 9, y + 3, 14, 13, SKIN);
    c.FillRect(x + 9, y + 3, 14, 4, HAIR);
    c.FillRect(x + 19, y + 3, 4, 8, HAIR);
    // The eye on the left: the sprite faces left.
    if (bBlink)
        c.FillRect(x + 11, y + 9, 3, 1, PAL_BLACK);
    else
        c.FillRect(x + 11, y + 8, 2, 3, PAL_BLACK);
    c.Plot(x + 10, y + 13, SKIN_DARK);
}

// nArmDy moves the arm up (negative values) from its resting height.
void DrawHeroBody(cCanvas& c, int x, int y, int nArmDy)
{
    c.FillRect(x + 11, y + 16, 10, 8, Shade(ROW_BLUE, 9));
    c.FillRect(x + 11, y + 22, 10, 2, Shade(ROW_BROWN, 5));
    c.FillRect(x + 8, y + 17 + nArmDy, 3, 5, SKIN);
}

// nLeft and nRight shift each leg sideways. nLift shortens both legs and raises the shoes by that
// many pixels.
void DrawLegs(cCanvas& c, int x, int y, int nLeft, int nRight, int nLift)
{
    const uint8_t trousers = Shade(ROW_BLUE, 4), shoe = Shade(ROW_BROWN, 3);
    c.FillRect(x + 12 + nLeft, y + 24, 3, 6 - nLift, trousers);
    c.FillRect(x + 17 + nRight, y + 24, 3, 6 - nLift, trousers);
    c.FillRect(x + 11 + nLeft, y + 30 - nLift, 4, 2, shoe);
    c.FillRect(x + 16 + nRight, y + 30 - nLift, 4, 2, shoe);
}

}  // namespace

void DrawHero(cCanvas& c, int x, int y, int nFrame)
{
    // The right-leg table mirrors the left one, so the legs always move in opposite directions. In
    // frame 2, for example, the left leg moves 2 pixels left and the right leg 2 pixels right,
    // spreading the stride.
    static const int c_aLeft[] = {0, 0, -2, 0, 2, 0, -1, -1, 0, 0, 1, 1};
    static const int c_aRight[] = {0, 0, 2, 0, -2, 0, 1, 1, 0, 0, -1, -1};
    const int f = nFrame % 12;
    // Jump frames 6 and 7 lift the feet 2 pixels and raise the arm 3. Frame 8 raises the arm
    // further, by 5.
    const bool bJump = f == 6 || f == 7;
    DrawLegs(c, x, y, c_aLeft[f], c_aRight[f], bJump ? 2 : 0);
    DrawHeroBody(c, x, y, f == 8 ? -5 : (bJump ? -3 : 0));
    // Frame 3 drops the head one pixel as a walking bob; frame 1 is the blink.
    DrawHeroHead(c, x, y + (f == 3 ? 1 : 0), f == 1);
    // Frame 9 adds a forearm reaching out to the left, the side the sprite faces.
    if (f == 9) c.FillRect(x + 4, y + 19, 6, 3, SKIN);
    if (f >= 10) {
        // Hurt: a flash around the hero.
        c.FrameRect(x + 6, y + 1, 20, 30, Shade(ROW_RED, 12));
    }
}

// Any nonzero nStep counts as the second step; the arms move one pixel in opposite directions
// between steps.
void DrawHeroFacing(cCanvas& c, int x, int y, bool bBack, int nStep)
{
    DrawLegs(c, x, y, nStep ? -1 : 0, nStep ? 0 : 1, 0);
    c.FillRect(x + 10, y + 16, 12, 8, Shade(ROW_BLUE, 9));
    c.FillRect(x + 7, y + 17 + (nStep ? 1 : 0), 3, 5, SKIN);
    c.FillRect(x + 22, y + 17 + (nStep ? 0 : 1), 3, 5, SKIN);
    c.FillEllipse(x + 9, y + 3, 14, 13, SKIN);
    c.FillRect(x + 9, y + 3, 14, 4, HAIR);
    // The back view covers the face with hair down to the chin and draws no eyes.
    if (bBack) {
        c.FillRect(x + 9, y + 3, 14, 10, HAIR);
    } else {
        c.FillRect(x + 12, y + 8, 2, 3, PAL_BLACK);
        c.FillRect(x + 18, y + 8, 2, 3, PAL_BLACK);
    }
}

void DrawSlime(cCanvas& c, int x, int y, int nFrame)
{
    // Frames 1 and 3 squash the body: it grows 6 pixels wider, 3 pixels shorter and 3 pixels
    // lower, and shifts 3 pixels left to stay centred. Frame 2 leans 2 pixels left and frame 3
    // leans 2 pixels right.
    const int f = nFrame % 4;
    const int nSquash = (f == 1 || f == 3) ? 3 : 0;
    const int nLean = f >= 2 ? (f == 2 ? -2 : 2) : 0;
    c.FillEllipse(x + 4 + nLean - nSquash, y + 12 + nSquash, 24 + 2 * nSquash, 20 - nSquash, Shade(ROW_GREEN, 8));
    c.FillEllipse(x + 8 + nLean, y + 15 + nSquash, 8, 5, Shade(ROW_GREEN, 13));
    c.FillRect(x + 9 + nLean, y + 20 + nSquash, 3, 4, PAL_BLACK);
    c.FillRect(x + 16 + nLean, y + 20 + nSquash, 3, 4, PAL_BLACK);
    // The ground shadow neither leans nor squashes.
    c.FillRect(x + 4, y + 31, 24, 1, Shade(ROW_GREEN, 4));
}

void DrawBird(cCanvas& c, int x, int y, int nFrame)
{
    const bool bWingUp = nFrame % 2 == 0;
    const uint8_t body = Shade(ROW_RED, 9), wing = Shade(ROW_RED, 6);
    c.FillEllipse(x + 8, y + 12, 18, 12, body);
    c.FillCircle(x + 9, y + 13, 5, body);
    // The beak points left, the way the sprite faces.
    c.FillTriangle(x + 1, y + 13, x + 5, y + 11, x + 5, y + 15, Shade(ROW_YELLOW, 10));
    c.FillRect(x + 7, y + 11, 2, 2, PAL_BLACK);
    if (bWingUp)
        c.FillTriangle(x + 13, y + 14, x + 24, y + 14, x + 22, y + 3, wing);
    else
        c.FillTriangle(x + 13, y + 17, x + 24, y + 17, x + 22, y + 28, wing);
    c.FillTriangle(x + 25, y + 16, x + 31, y + 13, x + 31, y + 20, wing);
}

void DrawGhost(cCanvas& c, int x, int y, int nFrame)
{
    const int f = nFrame % 4;
    const int nBob = (f == 1 || f == 3) ? 1 : 0;
    const int nLean = f >= 2 ? -2 : 0;
    const int top = y + 6 + nBob;
    // nFrame / 4 is not wrapped, so only 4 to 7 add wings and 8 to 11 add a halo; higher frames
    // draw the plain ghost.
    if (nFrame / 4 == 1) {
        c.FillTriangle(x + 3, top + 8, x + 9, top + 12, x + 1, top + 2, Shade(ROW_CYAN, 12));
        c.FillTriangle(x + 29, top + 8, x + 23, top + 12, x + 31, top + 2, Shade(ROW_CYAN, 12));
    }
    if (nFrame / 4 == 2) {
        c.FillEllipse(x + 9 + nLean, top - 6, 14, 5, Shade(ROW_YELLOW, 11));
        // A PAL_KEY ellipse inside the halo leaves its middle transparent, turning the halo into a
        // ring.
        c.FillEllipse(x + 12 + nLean, top - 5, 8, 3, PAL_KEY);
    }
    const uint8_t body = Shade(ROW_GREY, 13);
    c.FillEllipse(x + 7 + nLean, top, 18, 18, body);
    c.FillRect(x + 7 + nLean, top + 9, 18, 12, body);
    // Three triangles, 6 pixels apart, form the ragged bottom edge of the ghost.
    for (int i = 0; i < 3; ++i)
        c.FillTriangle(x + 7 + nLean + 6 * i, top + 20, x + 13 + nLean + 6 * i, top + 20, x + 10 + nLean + 6 * i,
                       top + 24, body);
    c.FillRect(x + 11 + nLean, top + 7, 3, 4, PAL_BLACK);
    c.FillRect(x + 17 + nLean, top + 7, 3, 4, PAL_BLACK);
}

void DrawCoin(cCanvas& c, int x, int y, int nPhase)
{
    // Phase 1 halves the width to show the coin turned toward its edge.
    const int w = nPhase == 0 ? 20 : 10;
    c.FillEllipse(x + 16 - w / 2, y + 6, w, 20, Shade(ROW_YELLOW, 7));
    c.FillEllipse(x + 16 - w / 2 + 2, y + 8, w - 4, 16, Shade(ROW_YELLOW, 11));
    c.FillRect(x + 15, y + 11, 2, 10, Shade(ROW_YELLOW, 7));
}

void DrawGoalFlag(cCanvas& c, int x, int y, int nPhase)
{
    c.FillRect(x + 6, y + 2, 3, 30, Shade(ROW_GREY, 11));
    c.FillCircle(x + 7, y + 2, 2, Shade(ROW_YELLOW, 10));
    // Phase 1 lowers the flag's tip by 2 pixels.
    const int nWave = nPhase == 0 ? 0 : 2;
    c.FillTriangle(x + 9, y + 4, x + 9, y + 18, x + 28, y + 11 + nWave, Shade(ROW_RED, 10));
    c.FillRect(x + 3, y + 29, 9, 3, Shade(ROW_GREY, 7));
}

void DrawHeart(cCanvas& c, int x, int y, int nSize, uint8_t color)
{
    // r is a quarter of nSize: two circles sit side by side and a triangle reaches down to 4r. For
    // nSize 16, r is 4 and the heart fills roughly a 16 × 16 square.
    const int r = nSize / 4;
    c.FillCircle(x + r, y + r, r, color);
    c.FillCircle(x + 3 * r, y + r, r, color);
    c.FillTriangle(x, y + r + 1, x + 4 * r, y + r + 1, x + 2 * r, y + 4 * r, color);
}

void DrawStar(cCanvas& c, int cx, int cy, int r, uint8_t color)
{
    // Two overlapping triangles, one pointing up and one pointing down, each with its base h = r /
    // 3 from the centre.
    const int h = r / 3;
    c.FillTriangle(cx, cy - r, cx - r, cy + h, cx + r, cy + h, color);
    c.FillTriangle(cx, cy + r, cx - r, cy - h, cx + r, cy - h, color);
}

cCanvas HalfSize(const cCanvas& src)
{
    // Integer halving drops the last row or column of an odd-sized source.
    cCanvas out(src.Width() / 2, src.Height() / 2);
    for (int y = 0; y < out.Height(); ++y)
        for (int x = 0; x < out.Width(); ++x) {
            uint8_t px = PAL_KEY;
            // Looks at the square in the order top-left, top-right, bottom-left, bottom-right; the
            // first pixel that is not PAL_KEY wins.
            for (int k = 0; k < 4 && px == PAL_KEY; ++k) px = src.At(2 * x + (k & 1), 2 * y + (k >> 1));
            out.Plot(x, y, px);
        }
    return out;
}

// The screen colour at run time: its command starts a change or a restore,
// and each drawn frame lays it over the frame (the device) or blends the
// display palette (the blitter at 8 bits).
#include "stage/screen_color.h"

#include "data/command.h"
#include "graphics/dd_blend_table.h"
#include "graphics/dd_display.h"
#include "graphics/dd_effects.h"
#include "graphics/dd_palette.h"
#include "graphics/dd_palette_ops.h"
#include "graphics/dd_pictures.h"
#include "graphics/dd_pixel_blits.h"
#include "graphics/dd_trunc.h"
#include "stage/play_scene.h"

#include <algorithm>

namespace {

// The work picture is an index into g_Picture; on the device the colour is filled into it and
// blended over the frame.
constexpr int PICTURE_SCREEN_WORK = 67;
// The duration parameter is in tenths of a second and becomes a frame count here; for example, 5
// tenths gives 30 frames.
constexpr int FRAMES_PER_TENTH = 6;
// Strength in percent becomes the full drop in level out of 255: 100 percent gives 255 and 50
// percent gives 127.5.
constexpr double PERCENT_TO_LEVEL = 2.55;

// A parameter the command does not carry reads as 0, so a short command means black, strength 0,
// no restore, no duration and no flash.
int Param(const cEdCommand& cmd, size_t i) { return i < cmd.m_vecParam.size() ? cmd.m_vecParam[i] : 0; }

// The colour over the whole frame at the level.
void DrawColor(int nLevel, uint8_t r, uint8_t g, uint8_t b)
{
    // With a virtual back buffer, the colour is made opaque in the work picture and alpha-blended
    // over the whole 640 by 480 frame at nLevel through the blend table; otherwise DDChangeColor
    // tints the back buffer in place.
    if (g_lpDTCon && g_lpDTCon->bVirBack) {
        DDSURFACEDATA* pWork = &g_Picture[PICTURE_SCREEN_WORK];
        DDFillSurfaceColor(pWork, 0xFF000000u | (DWORD{r} << 16) | (DWORD{g} << 8) | DWORD{b});
        DDBltAlpha(&g_BackBuffer, 0, 0, 640, 480, pWork, 0, 0, 0, g_BlendTable, nLevel);
    } else {
        DDChangeColor(&g_BackBuffer, 0, 0, 640, 480, nLevel, r, g, b);
    }
}

// The palette blended toward the colour at the level, shown at once.
void BlendPalette(int nLevel, uint8_t r, uint8_t g, uint8_t b, int bBase)
{
    // bBase puts the base palette back unchanged for the clear frame of a flash; otherwise entries
    // 0 to 255 of g_PalCur are blended with g_PalBase passed as the base.
    if (bBase) {
        std::copy(g_PalBase, g_PalBase + 256, g_PalCur);
    } else {
        DDBlendPalette(g_PalCur, 0, 255, nLevel, r, g, b, g_PalBase);
    }
    // Without a palette object only g_PalCur changes.
    if (g_lpDDPal) g_lpDDPal->SetEntries(0, 256, reinterpret_cast<const platform::gfx::PaletteEntry*>(g_PalCur));
}

}  // namespace

void cScreenColor::Set(const cEdCommand& cmd)
{
    const int bRestoreCmd = Param(cmd, 4) != 0;
    // A restore is dropped when there is nothing to fade back: no colour active on the device, or
    // no colour ever set on the 8-bit blitter.
    if (bRestoreCmd && g_bDirect3D && !bActive) return;
    if (bRestoreCmd && !g_bDirect3D && g_nBpp == 8 && !bSet) return;
    // The current colour, strength and level become the previous ones before the new parameters
    // overwrite them.
    cPrevRed = cRed;
    cPrevGreen = cGreen;
    cPrevBlue = cBlue;
    nPrevPercent = nPercent;
    nPrevLevel = nLevel;
    cRed = static_cast<uint8_t>(Param(cmd, 0));
    cGreen = static_cast<uint8_t>(Param(cmd, 1));
    cBlue = static_cast<uint8_t>(Param(cmd, 2));
    nPercent = Param(cmd, 3);
    bRestore = bRestoreCmd;
    nFrames = Param(cmd, 5) * FRAMES_PER_TENTH;
    bFlash = Param(cmd, 6);
    nFlashes = Param(cmd, 7);
    // Every call restarts the run, with the frame and flash counts at 0.
    bActive = 1;
    nFrameCount = 0;
    nFlashDone = 0;
    if (!bRestoreCmd) {
        nLevel = 0;
        bSet = 1;
    } else {
        // A restore keeps the colour being faded out in both sets, and keeps the level reached so
        // far as its starting point.
        cRed = cPrevRed;
        cGreen = cPrevGreen;
        cBlue = cPrevBlue;
        nPercent = nPrevPercent;
        nLevel = nPrevLevel;
    }
}

void cPlayScene::ApplyScreenColor(int bFrozen)
{
    cScreenColor& c = m_ScreenColor;
    if (!c.bActive) return;
    const int bDevice = g_bDirect3D;
    // Without the device, a frozen frame leaves the palette as last set. At any depth but 8 bits
    // the colour ends at once and nothing is drawn.
    if (!bDevice) {
        if (bFrozen) return;
        if (g_nBpp != 8) {
            c.bActive = 0;
            return;
        }
    }
    // t is the full level drop and p the share of the duration gone, or 1 with no duration. For
    // example, 50 percent over 30 frames at frame 15 gives t = 127.5, p = 0.5 and level
    // trunc(191.25) = 191.
    const double t = c.nPercent * PERCENT_TO_LEVEL;
    const double p = c.nFrames > 0 ? static_cast<double>(c.nFrameCount) / c.nFrames : 1.0;
    const int bRunning = c.nFrameCount < c.nFrames;
    // A flash fades toward the colour over nFrames, then shows one clear frame, counts the flash
    // and starts over until nFlashes are done; with nFlashes 0 it ends after the first.
    if (c.bFlash) {
        if (bRunning) {
            const int nLevel = DDTruncToInt(255 - p * t);
            if (bDevice) DrawColor(nLevel, c.cRed, c.cGreen, c.cBlue);
            else BlendPalette(nLevel, c.cRed, c.cGreen, c.cBlue, 0);
            c.nLevel = nLevel;
            // A frozen frame redraws the same level without advancing.
            if (!bFrozen) ++c.nFrameCount;
            return;
        }
        if (bDevice) DrawColor(SCREEN_LEVEL_CLEAR, c.cRed, c.cGreen, c.cBlue);
        else BlendPalette(SCREEN_LEVEL_CLEAR, c.cRed, c.cGreen, c.cBlue, 1);
        c.nLevel = SCREEN_LEVEL_CLEAR;
        if (bFrozen) return;
        c.nFrameCount = 0;
        if (++c.nFlashDone >= c.nFlashes) c.bActive = 0;
        return;
    }
    int nLevel;
    if (c.bRestore) {
        // A restore climbs linearly from nPrevLevel to 255. For example, nPrevLevel 100 at p = 0.5
        // gives trunc(177.5) = 177; with no duration it jumps straight to clear.
        nLevel = c.nFrames > 0 ? DDTruncToInt(c.nPrevLevel + p * (255 - c.nPrevLevel)) : SCREEN_LEVEL_CLEAR;
        if (bDevice) DrawColor(nLevel, c.cPrevRed, c.cPrevGreen, c.cPrevBlue);
        else BlendPalette(nLevel, c.cPrevRed, c.cPrevGreen, c.cPrevBlue, 0);
    } else {
        nLevel = DDTruncToInt(255 - p * t);
        if (bDevice) DrawColor(nLevel, c.cRed, c.cGreen, c.cBlue);
        else BlendPalette(nLevel, c.cRed, c.cGreen, c.cBlue, 0);
    }
    c.nLevel = nLevel;
    if (bFrozen) return;
    if (bRunning) {
        ++c.nFrameCount;
    } else if (c.bRestore || !bDevice || c.nPercent == 0) {
        c.bActive = 0;
    }
}

/*
 * Loads four surfaces from the bitmaps the demo writes, draws one frame from them into
 * g_BackBuffer, and releases them. LoadDemoScene must succeed before DrawDemoScene is called, and
 * the frame number only drives the motion.
 */
#include "demo_scene.h"

#include "graphics/dd_display.h"
#include "graphics/dd_draw.h"
#include "graphics/dd_sprite_queue.h"

#include <cstdio>

namespace {

// s_Facing is the sheet once more with its cells mirrored: the other facing.
DDSURFACEDATA s_Back, s_Sheet, s_Facing, s_Font;

constexpr int CELL = 32;

}  // namespace

bool LoadDemoScene(int nBpp)
{
    // The && chain stops at the first surface that fails to load.
    return DDCheckSurfaceError(DDCreateSurfaceFromFile(&s_Back, "bmp\\back.bmp", 0, nBpp, 0, 0, 0, 0, 0, 0, 0)) &&
           DDCheckSurfaceError(DDCreateSurfaceFromFile(&s_Sheet, "bmp\\sheet.bmp", 1, nBpp, 0, 0, 0, 0, 0, 0, 0)) &&
           DDCheckSurfaceError(
               DDCreateSurfaceFromFile(&s_Facing, "bmp\\sheet.bmp", 1, nBpp, 0, 0, 0, 0, CELL, 0, 0)) &&
           DDCheckSurfaceError(DDCreateSurfaceFromFile(&s_Font, "bmp\\font.bmp", 1, nBpp, 0, 0, 0, 0, 0, 0, 0));
}

void DrawDemoScene(int nFrame)
{
    DDBlt(&g_BackBuffer, 0, 0, 640, 480, &s_Back, 0, 0, 0);
    // The sprite queue covers only the blocks and the walking creatures and is flushed before the
    // stretched, blended and rectangle drawing.
    DDBeginSpriteQueue(1);
    DDGetSpriteKey(&s_Sheet);
    for (int x = 0; x < 20; ++x) {
        DDBlt(&g_BackBuffer, x * CELL, 416, CELL, CELL, &s_Sheet, (x % 2) * CELL, 0, 1);
        DDBlt(&g_BackBuffer, x * CELL, 448, CELL, CELL, &s_Sheet, 2 * CELL, 0, 1);
    }
    for (int x = 0; x < 6; ++x) DDBlt(&g_BackBuffer, 192 + x * CELL, 300, CELL, CELL, &s_Sheet, 3 * CELL, 0, 1);
    for (int i = 0; i < 8; ++i) {
        // Each position runs from -30 to 669 and wraps, at 2, 3 or 4 pixels a frame; for i = 1 at
        // frame 10 it is 97. Even-numbered creatures use 640 - pos with the mirrored sheet, so
        // they walk the other way.
        const int pos = (nFrame * (2 + i % 3) + i * 97) % 700 - 30;
        if (i % 2) DDBlt(&g_BackBuffer, pos, 384, CELL, CELL, &s_Sheet, 4 * CELL, 0, 1);
        else DDBlt(&g_BackBuffer, 640 - pos, 384, CELL, CELL, &s_Facing, 4 * CELL, 0, 1);
    }
    DDFlushSpriteQueue();
    DDBltStretch(&g_BackBuffer, 264, 236, 64, 64, &s_Sheet, 4 * CELL, 0, CELL, CELL, 1);
    // The modulate operation is set only around the five glow stars, which bob between 0 and 39
    // pixels down, and is reset afterwards.
    const DDBLENDSTATE glow = {0x90FFFFFF, DTOP_MODULATE};
    DDSetAlphaOp(DTOP_MODULATE);
    for (int i = 0; i < 5; ++i) DDBltBlend(&g_BackBuffer, 60 + i * 110, 60 + (nFrame + i * 20) % 40, CELL, CELL, &s_Sheet, 5 * CELL, 0, 1, &glow);
    DDResetAlphaOp();
    // Four 4-pixel strips frame a 200 x 60 panel at (16, 140), around the text drawn at (28, 150).
    DDBeginRectBatch();
    DDFillRectColor(&g_BackBuffer, 16, 140, 200, 4, 0xFFFFFFFF);
    DDFillRectColor(&g_BackBuffer, 16, 196, 200, 4, 0xFFFFFFFF);
    DDFillRectColor(&g_BackBuffer, 16, 140, 4, 60, 0xFFFFFFFF);
    DDFillRectColor(&g_BackBuffer, 212, 140, 4, 60, 0xFFFFFFFF);
    DDFlushRectBatch();
    DDCircle(&g_BackBuffer, 560, 200, 30 + nFrame % 10, 1);
    char szText[128];
    std::snprintf(szText, sizeof szText, "DRAW DEMO\n%s %d BITS\nFRAME %d", g_lpDTCon ? "DEVICE" : "BLITTER", g_nBpp,
                  nFrame);
    // The 8 x 16 cell size matches the layout of font.bmp.
    DDDrawDebugText(&g_BackBuffer, 28, 150, 8, 16, &s_Font, szText);
}

void ReleaseDemoScene()
{
    DDReleaseSurface(&s_Back);
    DDReleaseSurface(&s_Sheet);
    DDReleaseSurface(&s_Facing);
    DDReleaseSurface(&s_Font);
}

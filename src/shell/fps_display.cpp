/*
 * Draws the frame rate and mean work time onto the back buffer, as plain text for mode 2 or else
 * in a text window.
 */
#include "shell/fps_display.h"

#include "graphics/dd_display.h"
#include "graphics/font.h"

void DrawFpsText(int nShowFps, int nFps, int nMeanWork)
{
    if (nShowFps == 2)
        g_Font[0].DrawTextF(&g_BackBuffer, 549, 469, "FPS%2d(%2d)", nFps, nMeanWork);
    else
        g_Font[1].DrawWindowTextF(&g_BackBuffer, 495, 463, 0, 0, "FPS%2d(%2d)", nFps, nMeanWork);
}

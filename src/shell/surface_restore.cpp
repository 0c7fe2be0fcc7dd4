/*
 * Restores each lost digit-strip surface of the three; one of memory type 0 is also redrawn from
 * its font.
 */
#include "shell/surface_restore.h"

#include "graphics/dd_restore.h"
#include "graphics/font.h"

bool RestoreDigitStrips()
{
    for (int i = 0; i < 3; ++i) {
        DDSURFACEDATA& sd = g_DigitSD[i];
        if (!sd.lpDDS || !DDIsSurfaceLost(&sd)) continue;
        DDRestoreLostSurface(&sd);
        if (sd.nDDMemType == 0) DDDrawDigitStrip(&sd, &g_Font[i]);
    }
    return true;
}

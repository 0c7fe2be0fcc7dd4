/*
 * Picks copy (1) or flip (0) presenting from the window mode, vertical sync and the monitor rate.
 */
#include "shell/present_mode.h"

int ChooseBltPresent(int bWindowed, int bVSync, int nMonitorHz, int nFrameRate)
{
    if (bWindowed || !bVSync) return 1;
    return nMonitorHz < nFrameRate ? 1 : 0;
}

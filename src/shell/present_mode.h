#pragma once
// How the blitter way brings a finished frame to the screen.

// 1: the back buffer is copied onto the primary surface; 0: the two are
// flipped. A window always copies; the full screen flips only when it waits
// for the vertical retrace and the monitor (nMonitorHz, 0 when unknown)
// refreshes at least as often as the game draws.
int ChooseBltPresent(int bWindowed, int bVSync, int nMonitorHz, int nFrameRate);

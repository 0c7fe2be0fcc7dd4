#pragma once
// The fix switch of message windows and pictures: a position given in
// screen terms stays on the screen with the switch and is anchored in the
// stage without it; a position given in stage terms follows the stage
// without it and stays where it first appeared on the screen with it.
#include "graphics/dd_trunc.h"

struct cScreenFix {
    // (x, y) as found this frame becomes where the object is drawn; the
    // first frame remembers what later frames keep. sx, sy: the camera.
    void Apply(int bFixPos, bool bScreenMode, double sx, double sy, int* pX, int* pY)
    {
        if (bFixPos && !bScreenMode) {
            if (!bSaved) {
                bSaved = 1;
                nSavedX = *pX;
                nSavedY = *pY;
            }
            *pX = nSavedX;
            *pY = nSavedY;
        } else if (!bFixPos && bScreenMode) {
            if (!bSaved) {
                bSaved = 1;
                nSavedX = DDTruncToInt(sx + 0.5 + *pX);
                nSavedY = DDTruncToInt(sy + 0.5 + *pY);
            }
            *pX = DDTruncToInt(nSavedX - (sx - 0.5));
            *pY = DDTruncToInt(nSavedY - (sy - 0.5));
        }
    }

    int& bSaved;
    int& nSavedX;
    int& nSavedY;
};

#pragma once
// The geometry of a background layer on the play screen: the source phase
// of the layer for the camera position, and the tiles that cover the screen
// from that phase.
#include "stage/scroll_axis.h"

class cEdBgLayer;

// The source phase of the layer along one axis (bHorizontal: x). A layer
// that drifts is placed by the camera plus its drift; otherwise the camera
// position scaled by the layer's factor. The horizontal camera position is
// rounded, the vertical one truncated.
int BgLayerPhase(const cScrollAxis& axis, const cEdBgLayer& layer, int bHorizontal);

// One tile of the layer picture: its screen position, source and size.
struct cBgTile {
    int x, y, sx, sy, w, h;
};

// Calls fn for every tile that covers the 640 x 480 screen with a picture of
// w x h pixels drawn from phase (px, py); at most 1000 tiles a row and 1000
// rows. Nothing for an empty picture.
template <class Fn>
void ForEachBgTile(int px, int py, int w, int h, Fn fn)
{
    if (w <= 0 || h <= 0) return;
    const int oy = ((py % h) + h) % h;
    const int ox0 = ((px % w) + w) % w;
    int y = 0;
    for (int row = 0; row < 1000 && y < 480; ++row) {
        const int sy = row == 0 ? oy : 0;
        const int th = h - sy;
        int x = 0;
        for (int col = 0; col < 1000 && x < 640; ++col) {
            const int sx = col == 0 ? ox0 : 0;
            const int tw = w - sx;
            fn(cBgTile{x, y, sx, sy, tw, th});
            x += tw;
        }
        y += th;
    }
}

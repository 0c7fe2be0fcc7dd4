#pragma once
// The device way of the blits that mix or turn their source: a quad of the
// source's texture drawn into a render target with stage states of the
// blit's own.
#include "graphics/dd_surface.h"
#include "graphics/dd_types.h"
#include "platform/gfx/device_types.h"

// Whether the device draws the blit itself: the destination is a render
// target and the source a texture outside system memory (both records
// already through their alias and the virtual back buffer).
bool DDDeviceDraws(DDSURFACEDATA* lpDst, DDSURFACEDATA* lpSrc);

struct DDSRCRECT {
    int sx, sy, sw, sh;
};
// On the device: both records go through their alias and the virtual back
// buffer (in place), and when the device draws the blit, *lpRect gets the
// w x h source rectangle at (sx, sy) as mirrored in its cell of the record
// given; true then. False on the blitter and for the CPU ways.
bool DDTakeDeviceWay(DDSURFACEDATA** lplpDst, DDSURFACEDATA** lplpSrc, int sx, int sy, int w, int h,
                     DDSRCRECT* lpRect);

// Draws the quad (four vertices in strip order) through the source's own
// vertex buffer with its texture on stage 0: COLOROP = nColorOp over the
// texture and dwColorArg2, ALPHAOP = nAlphaOp over the texture and the
// diffuse colour. 0 when the vertex buffer, the scene or a render-target
// change fails.
int DDDrawSourceQuad(DDSURFACEDATA* lpDst, DDSURFACEDATA* lpSrc, const platform::gfx::Vertex* lpQuad, int nColorOp,
                     DWORD dwColorArg2, int nAlphaOp);

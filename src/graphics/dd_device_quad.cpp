/*
 * Decides whether the 3-D device can draw a blit and, when it can, draws the source texture as a
 * quad into the destination. DDTakeDeviceWay mirrors the source rectangle, resolves both records
 * through their alias and the virtual back buffer, and asks DDDeviceDraws. DDDrawSourceQuad then
 * fills the source's vertex buffer, sets the target and stage states, draws, and restores the
 * context's resting render target.
 */
#include "graphics/dd_device_quad.h"

#include "graphics/dd_display.h"
#include "graphics/dd_draw.h"

#include <algorithm>

namespace gfx = platform::gfx;

bool DDDeviceDraws(DDSURFACEDATA* lpDst, DDSURFACEDATA* lpSrc)
{
    const DTSURFACEDATA* dst = lpDst->lpDT;
    const DTSURFACEDATA* src = lpSrc->lpDT;
    return dst && dst->lpSurface && dst->bRenderTarget && src && src->lpTexture && src->nMemType != DTMEMORYTYPE_SYSTEM;
}

bool DDTakeDeviceWay(DDSURFACEDATA** lplpDst, DDSURFACEDATA** lplpSrc, int sx, int sy, int w, int h,
                     DDSRCRECT* lpRect)
{
    if (!g_lpDTCon) return false;
    // A mirrored cell is turned on the record as given, before its alias.
    DDSRCRECT rc{sx, sy, w, h};
    DDMirrorCell(*lplpSrc, &rc.sx, &rc.sy, &rc.sw, &rc.sh);
    DDGetAlias(lplpDst);
    DDGetAlias(lplpSrc);
    DDRedirectBackBuffer(lplpDst);
    DDRedirectBackBuffer(lplpSrc);
    // When the device does not draw, the pointers stay resolved and *lpRect is left untouched.
    if (!DDDeviceDraws(*lplpDst, *lplpSrc)) return false;
    *lpRect = rc;
    return true;
}

int DDDrawSourceQuad(DDSURFACEDATA* lpDst, DDSURFACEDATA* lpSrc, const gfx::Vertex* lpQuad, int nColorOp,
                     DWORD dwColorArg2, int nAlphaOp)
{
    DTSURFACEDATA* src = lpSrc->lpDT;
    void* p = nullptr;
    if (!src->lpVB || !gfx::Succeeded(src->lpVB->Lock(0, 4 * sizeof(gfx::Vertex), &p))) return 0;
    std::copy(lpQuad, lpQuad + 4, static_cast<gfx::Vertex*>(p));
    src->lpVB->Unlock();
    if (!DDBeginScene() || !DDSetRenderTarget(0, lpDst)) return 0;
    DDSetBlitStage(nColorOp, nAlphaOp);
    // Set after DDSetBlitStage so that stage 0 uses the caller's colour argument.
    g_lpDevice->SetTextureStageState(0, gfx::StageState::ColorArg2, dwColorArg2);
    g_lpDevice->SetTexture(0, src->lpTexture);
    g_lpDevice->SetStreamSource(0, src->lpVB, 0, sizeof(gfx::Vertex));
    g_lpDevice->SetFvf(gfx::VERTEX_FVF);
    g_lpDevice->DrawPrimitive(gfx::PrimitiveType::TriangleStrip, 0, 2);
    // The result of the draw itself is not read. The return value comes from switching back to
    // g_lpDTCon->lpRenderTarget, so later drawing goes to the resting target.
    return DDSetRenderTarget(0, g_lpDTCon->lpRenderTarget);
}

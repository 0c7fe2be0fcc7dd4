#include "core/report_log.h"
#include "graphics/dd_display.h"
#include "graphics/dd_draw.h"
#include "graphics/dd_palette_ops.h"

namespace gfx = platform::gfx;

int DDChangeColorEx(DDSURFACEDATA* lpDst, int x, int y, int nWidth, int nHeight, DDSURFACEDATA* lpSrc, int nAlpha,
                    BYTE bRed, BYTE bGreen, BYTE bBlue)
{
    (void)x;
    (void)y;
    (void)nWidth;
    (void)nHeight;
    if (!g_lpDTCon) {
        WriteDebugLog("DDrawでは DDChangeColor(DDSURFACEDATA *lpDstSD,int x,int y,int nWidth,int nHeight,int "
                      "nAlpha,BYTE bRed,BYTE bGreen,BYTE bBlue) は未対応");
        return 1;
    }
    if (!lpDst || !lpSrc) return 1;
    DDGetAlias(&lpDst);
    DDGetAlias(&lpSrc);
    DDRedirectBackBuffer(&lpDst);
    DDRedirectBackBuffer(&lpSrc);
    DTSURFACEDATA* src = lpSrc->lpDT;
    if (!src || !src->lpVB || !src->lpTexture || lpSrc->nTexWidth <= 0 || lpSrc->nTexHeight <= 0) return 1;
    // The whole destination, whatever rectangle was given.
    const float w = static_cast<float>(lpDst->nWidth), h = static_cast<float>(lpDst->nHeight);
    const float u = w / static_cast<float>(lpSrc->nTexWidth), v = h / static_cast<float>(lpSrc->nTexHeight);
    const DWORD c = static_cast<DWORD>(255 - nAlpha) << 24 | DWORD{bRed} << 16 | DWORD{bGreen} << 8 | bBlue;
    void* p = nullptr;
    if (!gfx::Succeeded(src->lpVB->Lock(0, 4 * sizeof(gfx::Vertex), &p))) return 1;
    gfx::Vertex* q = static_cast<gfx::Vertex*>(p);
    q[0] = {-0.5f, -0.5f, 0.0f, 1.0f, c, 0.0f, 0.0f};
    q[1] = {w - 0.5f, -0.5f, 0.0f, 1.0f, c, u, 0.0f};
    q[2] = {-0.5f, h - 0.5f, 0.0f, 1.0f, c, 0.0f, v};
    q[3] = {w - 0.5f, h - 0.5f, 0.0f, 1.0f, c, u, v};
    src->lpVB->Unlock();
    if (!DDBeginScene() || !DDSetRenderTarget(0, lpDst)) return 1;
    DDSetBlitStage(DTOP_MODULATE, DTOP_MODULATE);
    g_lpDevice->SetTexture(0, src->lpTexture);
    g_lpDevice->SetStreamSource(0, src->lpVB, 0, sizeof(gfx::Vertex));
    g_lpDevice->SetFvf(gfx::VERTEX_FVF);
    g_lpDevice->DrawPrimitive(gfx::PrimitiveType::TriangleStrip, 0, 2);
    DDSetRenderTarget(0, g_lpDTCon->lpRenderTarget);
    return 1;
}

int DDChangeColor(DDSURFACEDATA* lpDstSD, int x, int y, int nWidth, int nHeight, int nAlpha, BYTE bRed, BYTE bGreen,
                  BYTE bBlue)
{
    return DDChangeColorEx(lpDstSD, x, y, nWidth, nHeight, lpDstSD, nAlpha, bRed, bGreen, bBlue);
}

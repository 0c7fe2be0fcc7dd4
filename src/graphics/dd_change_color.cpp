#include "core/report_log.h"
#include "graphics/dd_display.h"
#include "graphics/dd_draw.h"
#include "graphics/dd_lock.h"
#include "graphics/dd_palette_ops.h"
#include "graphics/dd_pixel_access.h"

#include <algorithm>
#include <cstring>

namespace gfx = platform::gfx;

namespace {

// The device does not read a texture while drawing into it: a picture
// coloured over itself is read from a copy (the work surface when it is
// large enough, else one made for the call). Pictures and the work surface
// share the texture layout, so the copy is row for row.
DDSURFACEDATA* CopyOfSelf(DDSURFACEDATA* lpSrc, DDSURFACEDATA* lpTemp)
{
    DDSURFACEDATA* lpCopy = &g_WorkSD;
    if (!g_WorkSD.lpDT || !g_WorkSD.lpDT->lpTexture || g_WorkSD.nWidth < lpSrc->nWidth ||
        g_WorkSD.nHeight < lpSrc->nHeight) {
        if (!DDCreateSurface(lpTemp, lpSrc->nWidth, lpSrc->nHeight, 0, 0, DTMEMORYTYPE_VIDEO_RT, 0, 0)) return nullptr;
        lpCopy = lpTemp;
    }
    cSurfaceLock from, to;
    if (!from.Lock(lpSrc) || !to.Lock(lpCopy) || from.m_Format != to.m_Format) return nullptr;
    const int w = std::min(from.m_nWidth, to.m_nWidth), h = std::min(from.m_nHeight, to.m_nHeight);
    for (int y = 0; y < h; ++y)
        std::memcpy(DDRowOf<BYTE>(to, y), DDRowOf<BYTE>(from, y),
                    static_cast<size_t>(w) * static_cast<size_t>(from.m_nBytesPerPixel));
    return lpCopy;
}

// One quad over the whole destination in the colour, at the strength
// (255 - nAlpha) / 255, modulating the texture read (none: the colour alone).
int DrawColored(DDSURFACEDATA* lpDst, DDSURFACEDATA* lpSrc, DDSURFACEDATA* lpRead, int nAlpha, BYTE bRed,
                BYTE bGreen, BYTE bBlue)
{
    DTSURFACEDATA* src = lpSrc->lpDT;
    gfx::Texture* pTexture = nullptr;
    float u = 0.0f, v = 0.0f;
    const float w = static_cast<float>(lpDst->nWidth), h = static_cast<float>(lpDst->nHeight);
    if (lpRead) {
        DTSURFACEDATA* tex = lpRead->lpDT;
        if (!tex || !tex->lpTexture || lpRead->nTexWidth <= 0 || lpRead->nTexHeight <= 0) return 1;
        pTexture = tex->lpTexture;
        u = w / static_cast<float>(lpRead->nTexWidth);
        v = h / static_cast<float>(lpRead->nTexHeight);
    }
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
    g_lpDevice->SetTexture(0, pTexture);
    g_lpDevice->SetStreamSource(0, src->lpVB, 0, sizeof(gfx::Vertex));
    g_lpDevice->SetFvf(gfx::VERTEX_FVF);
    g_lpDevice->DrawPrimitive(gfx::PrimitiveType::TriangleStrip, 0, 2);
    DDSetRenderTarget(0, g_lpDTCon->lpRenderTarget);
    return 1;
}

}  // namespace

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
    if (!lpSrc->lpDT || !lpSrc->lpDT->lpVB) return 1;
    // The back buffer has no texture: the stage has nothing to modulate and
    // the colour is laid over the frame. A picture is multiplied by it.
    if (!lpSrc->lpDT->lpTexture) return DrawColored(lpDst, lpSrc, nullptr, nAlpha, bRed, bGreen, bBlue);
    DDSURFACEDATA temp;
    DDSURFACEDATA* lpRead = lpSrc == lpDst ? CopyOfSelf(lpSrc, &temp) : lpSrc;
    const int nResult = lpRead ? DrawColored(lpDst, lpSrc, lpRead, nAlpha, bRed, bGreen, bBlue) : 1;
    DDReleaseSurface(&temp);
    return nResult;
}

int DDChangeColor(DDSURFACEDATA* lpDstSD, int x, int y, int nWidth, int nHeight, int nAlpha, BYTE bRed, BYTE bGreen,
                  BYTE bBlue)
{
    return DDChangeColorEx(lpDstSD, x, y, nWidth, nHeight, lpDstSD, nAlpha, bRed, bGreen, bBlue);
}

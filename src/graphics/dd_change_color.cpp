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

DWORD ReadPixel(const cSurfaceLock& lock, int x, int y)
{
    if (lock.m_nBytesPerPixel == 2) return DDRowOf<WORD>(lock, y)[x];
    return DDRowOf<DWORD>(lock, y)[x];
}

void WritePixel(cSurfaceLock& lock, int x, int y, DWORD v)
{
    if (lock.m_nBytesPerPixel == 2) DDRowOf<WORD>(lock, y)[x] = static_cast<WORD>(v);
    else DDRowOf<DWORD>(lock, y)[x] = v;
}

// The device does not read a texture while drawing into it: a surface
// coloured over itself is read from a copy (the work surface when it is
// large enough, else one made for the call).
DDSURFACEDATA* CopyOfSelf(DDSURFACEDATA* lpSrc, DDSURFACEDATA* lpTemp)
{
    DDSURFACEDATA* lpCopy = &g_WorkSD;
    if (!g_WorkSD.lpDT || !g_WorkSD.lpDT->lpTexture || g_WorkSD.nWidth < lpSrc->nWidth ||
        g_WorkSD.nHeight < lpSrc->nHeight) {
        if (!DDCreateSurface(lpTemp, lpSrc->nWidth, lpSrc->nHeight, 0, 0, DTMEMORYTYPE_VIDEO_RT, 0, 0)) return nullptr;
        lpCopy = lpTemp;
    }
    cSurfaceLock from, to;
    if (!from.Lock(lpSrc) || !to.Lock(lpCopy)) return nullptr;
    const int w = std::min(from.m_nWidth, to.m_nWidth), h = std::min(from.m_nHeight, to.m_nHeight);
    if (from.m_Format == to.m_Format) {
        for (int y = 0; y < h; ++y)
            std::memcpy(DDRowOf<BYTE>(to, y), DDRowOf<BYTE>(from, y),
                        static_cast<size_t>(w) * static_cast<size_t>(from.m_nBytesPerPixel));
        return lpCopy;
    }
    // The full-screen back buffer has its own layout (5-6-5 at 16 bits,
    // without alpha): the copy takes each pixel's colour as the device reads
    // it, so the work texture holds the same picture, opaque.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            WritePixel(to, x, y, gfx::PackArgb(to.m_Format, gfx::UnpackArgb(from.m_Format, ReadPixel(from, x, y))));
    return lpCopy;
}

int DrawColored(DDSURFACEDATA* lpDst, DDSURFACEDATA* lpSrc, DDSURFACEDATA* lpRead, int nAlpha, BYTE bRed,
                BYTE bGreen, BYTE bBlue);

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
    DDSURFACEDATA temp;
    DDSURFACEDATA* lpRead = lpSrc == lpDst ? CopyOfSelf(lpSrc, &temp) : lpSrc;
    const int nResult = lpRead ? DrawColored(lpDst, lpSrc, lpRead, nAlpha, bRed, bGreen, bBlue) : 1;
    DDReleaseSurface(&temp);
    return nResult;
}

namespace {

int DrawColored(DDSURFACEDATA* lpDst, DDSURFACEDATA* lpSrc, DDSURFACEDATA* lpRead, int nAlpha, BYTE bRed,
                BYTE bGreen, BYTE bBlue)
{
    DTSURFACEDATA* src = lpSrc->lpDT;
    DTSURFACEDATA* tex = lpRead->lpDT;
    if (!src || !src->lpVB || !tex || !tex->lpTexture || lpRead->nTexWidth <= 0 || lpRead->nTexHeight <= 0) return 1;
    // The whole destination, whatever rectangle was given.
    const float w = static_cast<float>(lpDst->nWidth), h = static_cast<float>(lpDst->nHeight);
    const float u = w / static_cast<float>(lpRead->nTexWidth), v = h / static_cast<float>(lpRead->nTexHeight);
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
    g_lpDevice->SetTexture(0, tex->lpTexture);
    g_lpDevice->SetStreamSource(0, src->lpVB, 0, sizeof(gfx::Vertex));
    g_lpDevice->SetFvf(gfx::VERTEX_FVF);
    g_lpDevice->DrawPrimitive(gfx::PrimitiveType::TriangleStrip, 0, 2);
    DDSetRenderTarget(0, g_lpDTCon->lpRenderTarget);
    return 1;
}

}  // namespace

int DDChangeColor(DDSURFACEDATA* lpDstSD, int x, int y, int nWidth, int nHeight, int nAlpha, BYTE bRed, BYTE bGreen,
                  BYTE bBlue)
{
    return DDChangeColorEx(lpDstSD, x, y, nWidth, nHeight, lpDstSD, nAlpha, bRed, bGreen, bBlue);
}

/*
 * Copies rectangles between surfaces. Without a device context the blitter's Blt or BltFast copies
 * after DDClipBlt; with one, DDBltStretch mirrors cells, resolves aliases and back-buffer
 * redirection, then hands the copy to the CPU, the sprite queue or an immediate textured quad.
 * DDBlt and DDBltBlend reach DDBltStretch with the source span equal to w x h, and the blend
 * variants set the draw colour and colour op only around that call.
 */
#include "graphics/dd_cpu_copy.h"
#include "graphics/dd_draw.h"
#include "graphics/dd_missing.h"
#include "graphics/dd_sprite_queue.h"

#include <algorithm>
#include <climits>

namespace gfx = platform::gfx;

namespace {

// Writes the quad into the source's vertex buffer, draws it into lpDst as render target and sets
// the context's target back; 0 when the buffer, the scene or the target fails.
int DrawImmediate(DDSURFACEDATA* lpDst, int x, int y, int w, int h, DDSURFACEDATA* lpSrc, int sx, int sy, int sw,
                  int sh, int bColorKey)
{
    DTCONTEXT* con = g_lpDTCon;
    DTSURFACEDATA* src = lpSrc->lpDT;
    void* p = nullptr;
    if (!src->lpVB || !gfx::Succeeded(src->lpVB->Lock(0, 4 * sizeof(gfx::Vertex), &p))) return 0;
    DDWriteBlitQuad(static_cast<gfx::Vertex*>(p), x, y, w, h, lpSrc, sx, sy, sw, sh, con->dwDrawColor);
    src->lpVB->Unlock();
    if (!DDBeginScene() || !DDSetRenderTarget(0, lpDst)) return 0;
    if (!bColorKey && src->bColorKey && (g_nBpp == 16 || g_nBpp == 32)) {
        // An unkeyed blit of a keyed source first fills the destination rectangle with that
        // destination's transparent colour at 16 and 32 bits; the edges are summed in 64 bits and
        // capped at INT_MAX.
        const gfx::Rect rc{x, y, static_cast<int>(std::min<long long>(static_cast<long long>(x) + w, INT_MAX)),
                           static_cast<int>(std::min<long long>(static_cast<long long>(y) + h, INT_MAX))};
        g_lpDevice->Clear(1, &rc, DDTransparentClearColor(lpDst));
    }
    DDSetBlitStage(con->nColorOp, con->nAlphaOp);
    g_lpDevice->SetTexture(0, src->lpTexture);
    g_lpDevice->SetStreamSource(0, src->lpVB, 0, sizeof(gfx::Vertex));
    g_lpDevice->SetFvf(gfx::VERTEX_FVF);
    g_lpDevice->DrawPrimitive(gfx::PrimitiveType::TriangleStrip, 0, 2);
    DDSetRenderTarget(0, con->lpRenderTarget);
    return 1;
}

int BltStretchBlitter(DDSURFACEDATA* lpDst, int x, int y, int w, int h, DDSURFACEDATA* lpSrc, int sx, int sy, int sw,
                      int sh, int bColorKey)
{
    if (!lpDst->lpDDS || !lpDst->lpDDS->lpSurface || !lpSrc->lpDDS || !lpSrc->lpDDS->lpSurface) {
        LogMissingSurface("DDBltStretch", (lpSrc->lpDDS ? lpDst : lpSrc)->szFileName);
        return 0;
    }
    if (!DDClipBlt(lpDst, &x, &y, &w, &h, lpSrc, &sx, &sy, &sw, &sh)) return 0;
    const gfx::Rect d{x, y, DDRectEnd(x, w), DDRectEnd(y, h)};
    const gfx::Rect s{sx, sy, DDRectEnd(sx, sw), DDRectEnd(sy, sh)};
    // Only bColorKey exactly 1 keys the source here, while DDBlt tests bit 0.
    const unsigned flags = gfx::BLIT_WAIT | (bColorKey == 1 ? gfx::BLIT_KEY_SRC : 0u);
    return gfx::Succeeded(lpDst->lpDDS->lpSurface->Blt(&d, lpSrc->lpDDS->lpSurface, &s, flags)) ? 1 : 0;
}

}  // namespace

void DDSetBlitStage(int nColorOp, int nAlphaOp)
{
    g_lpDevice->SetTextureStageState(0, gfx::StageState::ColorOp, static_cast<DWORD>(nColorOp));
    g_lpDevice->SetTextureStageState(0, gfx::StageState::ColorArg1, static_cast<DWORD>(gfx::TextureArg::Texture));
    g_lpDevice->SetTextureStageState(0, gfx::StageState::ColorArg2, static_cast<DWORD>(gfx::TextureArg::Diffuse));
    g_lpDevice->SetTextureStageState(0, gfx::StageState::AlphaOp, static_cast<DWORD>(nAlphaOp));
    g_lpDevice->SetTextureStageState(0, gfx::StageState::AlphaArg1, static_cast<DWORD>(gfx::TextureArg::Texture));
    g_lpDevice->SetTextureStageState(0, gfx::StageState::AlphaArg2, static_cast<DWORD>(gfx::TextureArg::Diffuse));
}

// Start plus size summed in 64 bits and clamped: start INT_MAX - 10 with size 20 gives INT_MAX,
// not a wrapped negative.
int DDRectEnd(int nStart, int nSize)
{
    return static_cast<int>(std::clamp<long long>(static_cast<long long>(nStart) + nSize, INT_MIN, INT_MAX));
}

DWORD DDTransparentClearColor(DDSURFACEDATA* lpDst)
{
    const DTCONTEXT* con = g_lpDTCon;
    const bool bBack = lpDst == &g_BackBuffer;
    // The 16-bit keys are widened from their packed form to a full colour.
    if (g_nBpp == 16)
        return gfx::UnpackArgb(gfx::PixelFormat::A1R5G5B5, bBack ? con->wTransmitBack_16 : con->wTransmit_16);
    return bBack ? con->dwTransmitBack : con->dwTransmit;
}

// Strip order is top-left, bottom-left, top-right, bottom-right. u and v are divided by the
// texture size, not the picture's: sx 16, sw 32 on a 64-wide texture give u 0.25 to 0.75, and a
// negative sw makes u1 < u0 and reads the span reversed. The half-pixel shift lines texel centres
// up with pixel centres.
void DDWriteBlitQuad(gfx::Vertex* v, int x, int y, int w, int h, const DDSURFACEDATA* lpSrc, int sx, int sy, int sw,
                     int sh, DWORD dwColor)
{
    const float tw = static_cast<float>(lpSrc->nTexWidth), th = static_cast<float>(lpSrc->nTexHeight);
    const float u0 = static_cast<float>(sx) / tw, u1 = static_cast<float>(static_cast<long long>(sx) + sw) / tw;
    const float v0 = static_cast<float>(sy) / th, v1 = static_cast<float>(static_cast<long long>(sy) + sh) / th;
    const float l = static_cast<float>(x) - 0.5f, t = static_cast<float>(y) - 0.5f;
    const float r = static_cast<float>(static_cast<long long>(x) + w) - 0.5f;
    const float b = static_cast<float>(static_cast<long long>(y) + h) - 0.5f;
    v[0] = {l, t, 0.0f, 1.0f, dwColor, u0, v0};
    v[1] = {l, b, 0.0f, 1.0f, dwColor, u0, v1};
    v[2] = {r, t, 0.0f, 1.0f, dwColor, u1, v0};
    v[3] = {r, b, 0.0f, 1.0f, dwColor, u1, v1};
}

int DDBltStretch(DDSURFACEDATA* lpDst, int x, int y, int w, int h, DDSURFACEDATA* lpSrc, int sx, int sy, int sw,
                 int sh, int bColorKey)
{
    if (!lpDst || !lpSrc) return 0;
    if (!g_lpDTCon) return BltStretchBlitter(lpDst, x, y, w, h, lpSrc, sx, sy, sw, sh, bColorKey);
    // DDMirrorCell reads lpSrc's own mirror sizes and alias, so it runs before DDGetAlias may
    // replace lpSrc.
    DDMirrorCell(lpSrc, &sx, &sy, &sw, &sh);
    DDGetAlias(&lpDst);
    DDGetAlias(&lpSrc);
    // With bCopyVirBack set both surfaces are replaced: the virtual back buffer is copied to the
    // back buffer at the given rectangles.
    if (g_lpDTCon->bCopyVirBack) {
        lpDst = &g_BackBuffer;
        lpSrc = &g_VirBackBuffer;
    } else {
        DDRedirectBackBuffer(&lpDst);
        DDRedirectBackBuffer(&lpSrc);
    }
    DTSURFACEDATA* dst = lpDst->lpDT;
    DTSURFACEDATA* src = lpSrc->lpDT;
    if (!dst || !dst->lpSurface || !src || !src->lpSurface) {
        LogMissingSurface("DDBltStretch", (dst && dst->lpSurface ? lpSrc : lpDst)->szFileName);
        return 0;
    }
    // Non-target destinations and system-memory sources go to the CPU copy before any clipping
    // here, and the result is 1.
    if (!dst->bRenderTarget || src->nMemType == DTMEMORYTYPE_SYSTEM) {
        DDCpuCopy(lpDst, x, y, w, h, lpSrc, sx, sy, sw, sh, bColorKey);
        return 1;
    }
    if (!DDClipBlt(lpDst, &x, &y, &w, &h, lpSrc, &sx, &sy, &sw, &sh)) return 0;
    if (!src->lpTexture) {
        LogMissingSurface("DDBltStretch", lpSrc->szFileName);
        return 0;
    }
    // An open sprite queue takes the blit and it counts as done.
    if (g_SpriteQueue.bOpen) {
        DDQueueSprite(lpDst, x, y, w, h, lpSrc, sx, sy, sw, sh, bColorKey);
        return 1;
    }
    return DrawImmediate(lpDst, x, y, w, h, lpSrc, sx, sy, sw, sh, bColorKey);
}

int DDBlt(DDSURFACEDATA* lpDst, int x, int y, int w, int h, DDSURFACEDATA* lpSrc, int sx, int sy, int bColorKey)
{
    if (!lpDst || !lpSrc) return 0;
    // On the device this is DDBltStretch with a w x h source span.
    if (g_lpDTCon) return DDBltStretch(lpDst, x, y, w, h, lpSrc, sx, sy, w, h, bColorKey);
    if (!lpDst->lpDDS || !lpDst->lpDDS->lpSurface || !lpSrc->lpDDS || !lpSrc->lpDDS->lpSurface) {
        LogMissingSurface("DDBlt", (lpSrc->lpDDS ? lpDst : lpSrc)->szFileName);
        return 0;
    }
    int sw = w, sh = h;
    if (!DDClipBlt(lpDst, &x, &y, &w, &h, lpSrc, &sx, &sy, &sw, &sh)) return 0;
    const gfx::Rect s{sx, sy, DDRectEnd(sx, sw), DDRectEnd(sy, sh)};
    const unsigned flags = gfx::BLIT_WAIT | ((bColorKey & 1) ? gfx::BLIT_KEY_SRC : 0u);
    return gfx::Succeeded(lpDst->lpDDS->lpSurface->BltFast(x, y, lpSrc->lpDDS->lpSurface, &s, flags)) ? 1 : 0;
}

void DDBltStretchBlend(DDSURFACEDATA* lpDst, int x, int y, int w, int h, DDSURFACEDATA* lpSrc, int sx, int sy, int sw,
                       int sh, int bColorKey, const DDBLENDSTATE* lpState)
{
    // Without a device or a state it is a plain stretch blit. Otherwise the draw colour and colour
    // op hold for this one blit and are reset after it, whether it succeeded or not.
    if (!g_lpDTCon || !lpState) {
        DDBltStretch(lpDst, x, y, w, h, lpSrc, sx, sy, sw, sh, bColorKey);
        return;
    }
    DDSetDrawColor(lpState->dwDrawColor);
    DDSetColorOp(lpState->nColorOp);
    DDBltStretch(lpDst, x, y, w, h, lpSrc, sx, sy, sw, sh, bColorKey);
    DDResetDrawColor();
    DDResetColorOp();
}

void DDBltBlend(DDSURFACEDATA* lpDst, int x, int y, int w, int h, DDSURFACEDATA* lpSrc, int sx, int sy, int bColorKey,
                const DDBLENDSTATE* lpState)
{
    // On the blitter lpState is ignored.
    if (!g_lpDTCon) {
        DDBlt(lpDst, x, y, w, h, lpSrc, sx, sy, bColorKey);
        return;
    }
    DDBltStretchBlend(lpDst, x, y, w, h, lpSrc, sx, sy, w, h, bColorKey, lpState);
}

/*
 * Fills rectangles with a colour along one of three paths chosen by DDFillRectColor. Without a
 * device context the blitter's colour fill is used. On the device, render targets go through
 * FillByDevice and other surfaces are locked and filled by the CPU. Palette-number variants first
 * convert the number with PalNumToRGB. Results are 0 for a fill or an empty clip and 1 for a
 * missing surface or a failed lock or scene, except that the blitter path returns its ResultCode.
 */
#include "graphics/dd_display.h"
#include "graphics/dd_draw.h"
#include "graphics/dd_lock.h"
#include "graphics/dd_missing.h"
#include "graphics/dd_palette.h"
#include "graphics/dd_sprite_queue.h"
#include "graphics/dd_surface.h"

#include <algorithm>

namespace gfx = platform::gfx;

namespace {

// The 16-bit pixel of a device colour for the CPU fill.
WORD PackFill16(DWORD dwColor, bool bFullScreenBack)
{
    const DDPIXELMASKS& m = g_PixelFormat;
    const DDPIXELMASKS& shifts = bFullScreenBack ? g_BackPixelFormat : g_PixelFormat;
    // Each 8-bit channel is scaled to the mask width in g_PixelFormat, and is then placed at the
    // back buffer's shifts when the target is the full-screen back buffer.
    const DWORD a = (dwColor >> 24) * static_cast<DWORD>(m.nMaskAlpha) / 255;
    const DWORD r = ((dwColor >> 16) & 0xFF) * static_cast<DWORD>(m.nMaskRed) / 255;
    DWORD g = ((dwColor >> 8) & 0xFF) * static_cast<DWORD>(m.nMaskGreen) / 255;
    const DWORD b = (dwColor & 0xFF) * static_cast<DWORD>(m.nMaskBlue) / 255;
    // Doubling moves green from the texture's 5-bit range into the back buffer's 6-bit field. For
    // example, green 255 with a mask of 31 gives 31, and doubling gives 62.
    if (bFullScreenBack) g *= 2;
    return static_cast<WORD>((a << shifts.nShiftAlpha) | (r << shifts.nShiftRed) | (g << shifts.nShiftGreen) |
                             (b << shifts.nShiftBlue));
}

int FillByCpu(DDSURFACEDATA* lpSD, int x, int y, int w, int h, DWORD dwColor)
{
    cSurfaceLock lock;
    // A lock failure reports 1.
    if (!lock.Lock(lpSD)) return 1;
    // Clipping is done in long long so that x + w cannot overflow. With x -5 and w 10, only
    // columns 0-4 are filled.
    const long long x0 = std::max(x, 0), y0 = std::max(y, 0);
    const long long x1 = std::min<long long>(static_cast<long long>(x) + w, lock.m_nWidth);
    const long long y1 = std::min<long long>(static_cast<long long>(y) + h, lock.m_nHeight);
    if (x1 <= x0 || y1 <= y0) return 0;
    // Pixel sizes other than 2 or 4 bytes are left untouched but still return 0.
    if (lock.m_nBytesPerPixel == 2) {
        const WORD v = PackFill16(dwColor, DDIsFullScreenBack(lock.m_lpSD));
        for (long long j = y0; j < y1; ++j) {
            WORD* row = reinterpret_cast<WORD*>(lock.m_lpBits + j * lock.m_nPitch);
            std::fill(row + x0, row + x1, v);
        }
    } else if (lock.m_nBytesPerPixel == 4) {
        for (long long j = y0; j < y1; ++j) {
            DWORD* row = reinterpret_cast<DWORD*>(lock.m_lpBits + j * lock.m_nPitch);
            // At 4 bytes the device colour is stored as it is.
            std::fill(row + x0, row + x1, dwColor);
        }
    }
    return 0;
}

void WriteQuad(gfx::Vertex* v, int x, int y, int w, int h, DWORD dwColor, float u0, float u1, float v0, float v1)
{
    // Corners sit at the pixel edges less 0.5, as DDWriteBlitQuad places them. The vertex order
    // top-left, bottom-left, top-right, bottom-right forms the two triangles of the strip.
    const float l = static_cast<float>(x) - 0.5f, t = static_cast<float>(y) - 0.5f;
    const float r = static_cast<float>(x + w) - 0.5f, b = static_cast<float>(y + h) - 0.5f;
    v[0] = {l, t, 0.0f, 1.0f, dwColor, u0, v0};
    v[1] = {l, b, 0.0f, 1.0f, dwColor, u0, v1};
    v[2] = {r, t, 0.0f, 1.0f, dwColor, u1, v0};
    v[3] = {r, b, 0.0f, 1.0f, dwColor, u1, v1};
}

int FillByDevice(DDSURFACEDATA* lpSD, int x, int y, int w, int h, DWORD dwColor)
{
    DTSURFACEDATA* dt = lpSD->lpDT;
    DTCONTEXT* con = g_lpDTCon;
    const int x0 = std::max(x, 0), y0 = std::max(y, 0);
    const int x1 = static_cast<int>(std::min<long long>(static_cast<long long>(x) + w, lpSD->nWidth));
    const int y1 = static_cast<int>(std::min<long long>(static_cast<long long>(y) + h, lpSD->nHeight));
    if (x1 <= x0 || y1 <= y0) return 0;
    // The back buffer is compared against its own transparent value and every other surface
    // against the shared one.
    const DWORD dwTransparent = lpSD == &g_BackBuffer ? con->dwTransmitBack : con->dwTransmit;
    // Filling a keyed 16- or 32-bit surface with its transparent colour writes that value with
    // Clear on the clipped rectangle instead of drawing a quad.
    if (dt->bColorKey && (g_nBpp == 16 || g_nBpp == 32) && dwColor == dwTransparent) {
        if (!DDBeginScene() || !DDSetRenderTarget(0, lpSD)) return 1;
        const gfx::Rect rc{x0, y0, x1, y1};
        g_lpDevice->Clear(1, &rc, dwColor);
        DDSetRenderTarget(0, con->lpRenderTarget);
        return 0;
    }
    // While a rectangle batch is open, the fill is only queued and is drawn later when the batch
    // is flushed.
    if (g_RectBatch.bOpen) {
        DDQueueRect(lpSD, x0, y0, x1 - x0, y1 - y0, dwColor);
        return 0;
    }
    if (!dt->lpVB) {
        LogMissingSurface("DDFillRectColor", lpSD->szFileName);
        return 1;
    }
    void* p = nullptr;
    if (!gfx::Succeeded(dt->lpVB->Lock(0, 4 * sizeof(gfx::Vertex), &p))) return 1;
    // All texture coordinates are 0, because the stage below takes nothing from a texture.
    WriteQuad(static_cast<gfx::Vertex*>(p), x0, y0, x1 - x0, y1 - y0, dwColor, 0.0f, 0.0f, 0.0f, 0.0f);
    dt->lpVB->Unlock();
    if (!DDBeginScene() || !DDSetRenderTarget(0, lpSD)) return 1;
    // The colour reaches the pixels through the texture factor, which both the colour and the
    // alpha operations select.
    g_lpDevice->SetRenderState(gfx::RenderState::TextureFactor, dwColor);
    // The fill reads no texture; the one a blit left bound may be this very
    // surface, which the device will not draw into while it is bound.
    g_lpDevice->SetTexture(0, nullptr);
    g_lpDevice->SetTextureStageState(0, gfx::StageState::ColorOp, DTOP_SELECTARG2);
    g_lpDevice->SetTextureStageState(0, gfx::StageState::ColorArg2, static_cast<DWORD>(gfx::TextureArg::TFactor));
    g_lpDevice->SetTextureStageState(0, gfx::StageState::AlphaOp, DTOP_SELECTARG2);
    g_lpDevice->SetTextureStageState(0, gfx::StageState::AlphaArg2, static_cast<DWORD>(gfx::TextureArg::TFactor));
    g_lpDevice->SetStreamSource(0, dt->lpVB, 0, sizeof(gfx::Vertex));
    g_lpDevice->SetFvf(gfx::VERTEX_FVF);
    g_lpDevice->DrawPrimitive(gfx::PrimitiveType::TriangleStrip, 0, 2);
    // Puts back the context's default render target after drawing.
    DDSetRenderTarget(0, con->lpRenderTarget);
    return 0;
}

int FillBlitter(DDSURFACEDATA* lpSD, int x, int y, int w, int h, DWORD dwColor)
{
    if (!lpSD->lpDDS || !lpSD->lpDDS->lpSurface) {
        LogMissingSurface("DDFillRect", lpSD->szFileName);
        return 1;
    }
    gfx::BlitSurface* s = lpSD->lpDDS->lpSurface;
    // The rectangle is clipped to the blitter surface's own size, given as left, top, right,
    // bottom.
    const gfx::Rect rc{std::max(x, 0), std::max(y, 0),
                       static_cast<int>(std::min<long long>(static_cast<long long>(x) + w, s->Width())),
                       static_cast<int>(std::min<long long>(static_cast<long long>(y) + h, s->Height()))};
    if (rc.Empty()) return 0;
    return gfx::ResultCode(s->Blt(&rc, nullptr, nullptr, gfx::BLIT_COLOR_FILL | gfx::BLIT_WAIT, dwColor));
}

}  // namespace

int DDFillRectColor(DDSURFACEDATA* lpSD, int x, int y, int w, int h, DWORD dwColor)
{
    if (!lpSD) return 1;
    if (!g_lpDTCon) return FillBlitter(lpSD, x, y, w, h, dwColor);
    // Resolves an alias and redirects the back buffer before any surface is tested. Only the
    // device path does this.
    DDGetAlias(&lpSD);
    DDRedirectBackBuffer(&lpSD);
    if (!lpSD->lpDT || !lpSD->lpDT->lpSurface) {
        LogMissingSurface("DDFillRectColor", lpSD->szFileName);
        return 1;
    }
    if (lpSD->lpDT->bRenderTarget) return FillByDevice(lpSD, x, y, w, h, dwColor);
    return FillByCpu(lpSD, x, y, w, h, dwColor);
}

// Covers the whole surface by its recorded nWidth and nHeight.
int DDFillSurfaceColor(DDSURFACEDATA* lpSD, DWORD dwColor)
{
    if (!lpSD) return 1;
    return DDFillRectColor(lpSD, 0, 0, lpSD->nWidth, lpSD->nHeight, dwColor);
}

int DDFillRect(DDSURFACEDATA* lpSD, int x, int y, int w, int h, DWORD dwPalNum)
{
    return DDFillRectColor(lpSD, x, y, w, h, PalNumToRGB(dwPalNum));
}

int DDFillSurface(DDSURFACEDATA* lpSD, DWORD dwPalNum)
{
    if (!lpSD) return 1;
    return DDFillRect(lpSD, 0, 0, lpSD->nWidth, lpSD->nHeight, dwPalNum);
}

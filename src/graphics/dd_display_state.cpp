/*
 * Setters for the device context's drawing state and for the virtual back buffer. The colour and
 * op setters write into g_lpDTCon and do nothing when it is null. DDSetVirBackBuffer moves drawing
 * between the real and virtual back buffers. DDRedirectBackBuffer swaps a back-buffer pointer for
 * the virtual one while that is on.
 */
#include "graphics/dd_display.h"
#include "graphics/dd_draw.h"

void DDSetDrawColor(DWORD dwColor)
{
    if (g_lpDTCon) g_lpDTCon->dwDrawColor = dwColor;
}

void DDResetDrawColor() { DDSetDrawColor(0xFFFFFFFFu); }

void DDSetColorOp(int nOp)
{
    if (g_lpDTCon) g_lpDTCon->nColorOp = nOp;
}

void DDResetColorOp() { DDSetColorOp(DTOP_MODULATE); }

void DDSetAlphaOp(int nOp)
{
    if (g_lpDTCon) g_lpDTCon->nAlphaOp = nOp;
}

void DDResetAlphaOp() { DDSetAlphaOp(DTOP_SELECTARG1); }

void DDSetVirBackBuffer(int bUse)
{
    DTCONTEXT* con = g_lpDTCon;
    if (!con) return;
    const bool bHasSurface = g_VirBackBuffer.lpDT && g_VirBackBuffer.lpDT->lpSurface;
    // Turning the virtual buffer off first copies its contents onto the real back buffer, so the
    // last frame is kept.
    if (con->bVirBack && !bUse && bHasSurface) DDCopyVirBackBuffer(&g_BackBuffer, &g_VirBackBuffer);
    con->bVirBack = bUse;
    // The resting target is whatever stands for the back buffer now.
    con->lpRenderTarget = bUse ? &g_VirBackBuffer : &g_BackBuffer;
    if (con->lpRenderTarget->lpDT && con->lpRenderTarget->lpDT->lpSurface) DDSetRenderTarget(0, con->lpRenderTarget);
}

int DDRedirectBackBuffer(DDSURFACEDATA** lplpSD)
{
    if (!g_lpDTCon || !lplpSD || !g_lpDTCon->bVirBack || *lplpSD != &g_BackBuffer) return 0;
    *lplpSD = &g_VirBackBuffer;
    return 1;
}

void DDCopyVirBackBuffer(DDSURFACEDATA* lpDst, DDSURFACEDATA* lpSrc)
{
    if (!g_lpDTCon || !lpSrc) return;
    g_lpDTCon->bCopyVirBack = 1;
    // The alpha op is disabled for this blit, and bCopyVirBack marks it as the virtual-buffer
    // copy.
    DDSetAlphaOp(DTOP_DISABLE);
    DDBlt(lpDst, 0, 0, lpSrc->nWidth, lpSrc->nHeight, lpSrc, 0, 0, 0);
    DDResetAlphaOp();
    g_lpDTCon->bCopyVirBack = 0;
}

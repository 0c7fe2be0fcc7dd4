/*
 * Locks a drawing record's pixels for CPU access and records the locked surface's bits, pitch,
 * format and size in cSurfaceLock. On the device route (g_lpDTCon set) the record is first passed
 * through DDGetAlias and DDRedirectBackBuffer and its device surface is used; otherwise the
 * blitter surface's pixel buffer is used. Unlock only forgets the record and bits pointers. DDLock
 * is a plain blitter lock that fills a caller's description.
 */
#include "graphics/dd_lock.h"

#include "core/report_log.h"
#include "graphics/dd_display.h"
#include "graphics/dd_draw.h"

namespace gfx = platform::gfx;

int cSurfaceLock::Lock(DDSURFACEDATA* lpSD)
{
    // Any earlier lock is dropped first, so a Lock that returns 0 leaves the guard unlocked.
    Unlock();
    if (!lpSD) return 0;
    gfx::Surface* surface = nullptr;
    if (g_lpDTCon) {
        // lpSD is rewritten in place, and the record it ends up pointing at is the one stored in
        // m_lpSD.
        DDGetAlias(&lpSD);
        DDRedirectBackBuffer(&lpSD);
        if (!lpSD->lpDT || !lpSD->lpDT->lpSurface) return 0;
        surface = lpSD->lpDT->lpSurface;
    } else {
        if (!lpSD->lpDDS || !lpSD->lpDDS->lpSurface) return 0;
        surface = &lpSD->lpDDS->lpSurface->Pixels();
    }
    // Render targets live in memory: they are read and written in place.
    const gfx::LockedRect r = surface->Lock();
    m_lpSD = lpSD;
    m_lpBits = static_cast<BYTE*>(r.bits);
    m_nPitch = r.pitch;
    m_Format = surface->Format();
    m_nBitCount = gfx::BitsPerPixel(m_Format);
    m_nBytesPerPixel = gfx::BytesPerPixel(m_Format);
    m_nWidth = surface->Width();
    m_nHeight = surface->Height();
    return 1;
}

int cSurfaceLock::Unlock()
{
    // Returns 0 when nothing was locked, 1 after clearing the pointers.
    if (!m_lpSD) return 0;
    m_lpSD = nullptr;
    m_lpBits = nullptr;
    return 1;
}

int DDLock(DDSURFACEDATA* lpSD, gfx::LockedRect* lpDesc, BYTE** lplpBits, int nBpp)
{
    if (g_lpDTCon) {
        // On the device nothing is locked; 1 is returned with the outputs untouched.
        WriteDebugLog("D3DではDDLockは未対応");
        return 1;
    }
    if (!lpSD || !lpSD->lpDDS || !lpSD->lpDDS->lpSurface) return 0;
    gfx::LockedRect r;
    if (!gfx::Succeeded(lpSD->lpDDS->lpSurface->Lock(&r))) return 0;
    if (lpDesc) *lpDesc = r;
    // Bits are handed out only for the four listed depths; any other nBpp leaves *lplpBits as it
    // was.
    if (lplpBits && (nBpp == 8 || nBpp == 16 || nBpp == 24 || nBpp == 32)) *lplpBits = static_cast<BYTE*>(r.bits);
    return 1;
}

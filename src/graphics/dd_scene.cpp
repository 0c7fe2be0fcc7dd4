/*
 * Opens and closes the device's scene around drawing, with bInScene making a repeated begin
 * succeed at once and an end without a begin do nothing. A render target is set only for records
 * made as render targets that have a surface; failures are logged and give 0.
 */
#include "core/report_log.h"
#include "graphics/dd_draw.h"

namespace gfx = platform::gfx;

int DDBeginScene()
{
    if (!g_lpDTCon || !g_lpDevice) return 0;
    if (g_lpDTCon->bInScene) return 1;
    const gfx::Result hr = g_lpDevice->BeginScene();
    if (!gfx::Succeeded(hr)) {
        WriteReportLog("BeginScene Err %x", static_cast<unsigned>(gfx::ResultCode(hr)));
        return 0;
    }
    g_lpDTCon->bInScene = 1;
    return 1;
}

void DDEndScene()
{
    if (!g_lpDTCon || !g_lpDevice || !g_lpDTCon->bInScene) return;
    g_lpDevice->EndScene();
    g_lpDTCon->bInScene = 0;
}

int DDSetRenderTarget(int nIndex, DDSURFACEDATA* lpSD)
{
    if (!g_lpDevice || !lpSD || !lpSD->lpDT || !lpSD->lpDT->bRenderTarget || !lpSD->lpDT->lpSurface) return 0;
    const gfx::Result hr = g_lpDevice->SetRenderTarget(nIndex, lpSD->lpDT->lpSurface);
    if (!gfx::Succeeded(hr)) {
        WriteReportLog("SetRenderTarget Err %x (%s)", static_cast<unsigned>(gfx::ResultCode(hr)), lpSD->szFileName);
        return 0;
    }
    return 1;
}

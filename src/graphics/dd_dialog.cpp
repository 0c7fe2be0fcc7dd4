/*
 * Switches the display into and out of a mode where system dialogs can appear, and shows a message
 * box inside that mode. On the device, the scene is ended and the device's dialog mode is toggled;
 * on the blitter, entering flips to the GDI surface. In both cases the cursor is shown while a
 * dialog is up, and a windowed display needs no switch.
 */
#include "core/main_window_link.h"
#include "core/report_log.h"
#include "graphics/dd_draw.h"

namespace gfx = platform::gfx;

int DDSetDialogMode(int bOn)
{
    if (g_bWindowed) return 1;
    if (g_lpDTCon && g_lpDevice) {
        if (bOn) {
            DDEndScene();
            if (!gfx::Succeeded(g_lpDevice->SetDialogBoxMode(true))) {
                WriteDebugLog("D3D_OK != lpDevice->SetDialogBoxMode(TRUE)");
                return 0;
            }
            if (g_hDDWnd) g_hDDWnd->ShowCursor(true);
        } else {
            if (g_hDDWnd) g_hDDWnd->ShowCursor(false);
            if (!gfx::Succeeded(g_lpDevice->SetDialogBoxMode(false))) return 0;
        }
    } else if (g_lpDD) {
        if (bOn) {
            if (!gfx::Succeeded(g_lpDD->FlipToGdiSurface())) return 0;
            if (g_hDDWnd) g_hDDWnd->ShowCursor(true);
        } else if (g_hDDWnd) {
            g_hDDWnd->ShowCursor(false);
        }
    }
    return 1;
}

int DDMesBox(const char* szText, const char* szCaption, unsigned uType)
{
    if (!szText) szText = "";
    if (!szCaption) szCaption = "";
    if (!DDSetDialogMode(1)) {
        WriteDebugLogF("DDMesBox 失敗! %s, %s", szText, szCaption);
        return 0;
    }
    GetMainWindowLink().ShowBox(szText, szCaption, uType);
    // Returns 1 once the box has been shown, whatever leaving dialog mode returns.
    DDSetDialogMode(0);
    return 1;
}

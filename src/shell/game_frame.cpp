/*
 * Runs one game frame on the game thread and brings it to the screen. GameLoop drains the thread's
 * messages, idles while the application is inactive, and otherwise calls cGame::Frame; when a
 * frame fails, the thread ends and the main window is asked to close. Frame paces the frame,
 * restores lost surfaces, polls input, makes sure the current scene exists, runs it, optionally
 * draws the FPS text and presents. Pacing and presenting branch on which display object is live:
 * with g_lpDTCon set, frames are presented through DDPresent, while with only g_lpDDCon set,
 * frames wait on the frame-rate gate and are then copied or flipped.
 */
#include "core/frame_rate.h"
#include "core/main_window_link.h"
#include "core/report_log.h"
#include "core/thread.h"
#include "core/timing.h"
#include "core/window_messages.h"
#include "graphics/dd_display.h"
#include "graphics/dd_draw.h"
#include "graphics/dd_restore.h"
#include "graphics/dd_surface_pools.h"
#include "input/input_state.h"
#include "shell/fps_display.h"
#include "shell/game.h"
#include "shell/shell_state.h"
#include "shell/surface_restore.h"
#include "shell/system_ini.h"

namespace {

cFpsMeter s_FpsMeter;

bool StageRunsAbove60()
{
    // A stage running above 60 frames per second skips the retrace wait and the flip.
    return g_Game.m_pPlay != nullptr && g_Game.m_nFrameRate > 60;
}

}  // namespace

void WaitNextFrame()
{
    // The blitter way paces the frames itself; the device way paces in present.
    if (g_lpDTCon || !g_lpDDCon) return;
    const unsigned nFps = static_cast<unsigned>(g_Game.m_nFrameRate);
    while (!FrameRateGate(nFps)) Sleep(FrameRateGateWait(nFps));
}

int cGame::Frame()
{
    ThreadSafePoint();
    WaitNextFrame();
    // The stopwatch times this frame's work from here to MeasureStopwatch below, so the wait above
    // is left out.
    RestartStopwatch();
    // Returning 0 makes GameLoop end the thread.
    if (g_lpDDCon && !RestoreLostSurfaces()) return 0;
    UpdateInput(g_InputStates);
    try {
        CreateScene(static_cast<unsigned>(m_nScene));
    } catch (const char* szText) {
        WriteDebugLogClose("%s", szText);
    }
    if (cScene* pScene = SceneOf(m_nScene)) pScene->Frame();

    int nFps = CountFramesPerSecond(1);
    unsigned nWork = static_cast<unsigned>(MeasureStopwatch(1));
    if (g_SystemIni.m_nShowFps != 0) {
        // The meter is fed only while the display is on.
        unsigned nMean = s_FpsMeter.Add(nWork);
        DrawFpsText(g_SystemIni.m_nShowFps, nFps, static_cast<int>(nMean));
    }
    Present();
    return 1;
}

void cGame::Present()
{
    if (g_lpDTCon) {
        // A failed present in a window asks the window thread to reset the device.
        if (DDPresent(static_cast<unsigned>(m_nFrameRate), 0, 0) == 0 && g_bWindowed)
            SendMessageA(g_hWnd, WM_RESETDEVICE, 0, 0);
        return;
    }
    if (!g_lpDDCon || !g_Primary.lpDDS || !g_Primary.lpDDS->lpSurface || !g_BackBuffer.lpDDS ||
        !g_BackBuffer.lpDDS->lpSurface)
        return;
    // A window and a flip wait for the retrace; a stage faster than the
    // retrace and a full-screen copy do not.
    if (g_bWindowed) {
        if (!StageRunsAbove60()) WaitForVerticalRetrace();
        BltBackBufferToWindow();
    } else if (g_bBltPresent || StageRunsAbove60()) {
        DDBlt(&g_Primary, 0, 0, 640, 480, &g_BackBuffer, 0, 0, 0);
    } else {
        WaitForVerticalRetrace();
        g_Primary.lpDDS->lpSurface->Flip();
    }
}

void BltBackBufferToWindow()
{
    if (!g_lpDDCon || !g_Primary.lpDDS || !g_BackBuffer.lpDDS) return;
    platform::gfx::BlitSurface* pPrimary = g_Primary.lpDDS->lpSurface;
    platform::gfx::BlitSurface* pBack = g_BackBuffer.lpDDS->lpSurface;
    if (!pPrimary || !pBack) return;
    const platform::gfx::Rect rc{g_rcWindow.left, g_rcWindow.top, g_rcWindow.right, g_rcWindow.bottom};
    pPrimary->Blt(&rc, pBack, nullptr, 0);
}

int cGame::RestoreLostSurfaces()
{
    // Surfaces are restored only when g_lpDDCon is the live object and the primary surface reports
    // itself lost.
    if (g_lpDTCon || !g_lpDDCon || !DDIsSurfaceLost(&g_Primary)) return 1;
    DDRestore();
    // Any pool that fails to restore makes the frame return 0, which ends the game thread.
    if (!RestoreSurfaceVector(g_CharaExcPics) || !RestoreSurfaceVector(g_EffectPics) ||
        !RestoreSurfaceVector(g_SwordPics) || !RestoreSurfaceList(g_SurfaceList) || !RestoreSurfaceVector(g_MenuPics) ||
        !RestoreSurfaceList(Off_Msg))
        return 0;
    if (!RestoreDigitStrips()) return 0;
    if (!Off_Msg.empty())
        WriteDebugLogF("if ( !RestoreSurface(Off_Msg) ) Off_Msg[0].bLost = %d", Off_Msg.front().bLost);
    return 1;
}

unsigned GameLoop(void*)
{
    for (;;) {
        MSG msg;
        // Every message posted to this thread is discarded except WM_QUIT, which ends the thread.
        if (PeekMessageA(&msg, 0, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) {
                WriteDebugLog("GameLoop WM_QUIT!");
                return 1;
            }
            continue;
        }
        // While inactive, the thread still passes safe points, so a suspend request can take it.
        if (!g_bActive.load()) {
            ThreadSafePoint();
            Sleep(1);
            continue;
        }
        if (g_Game.Frame() == 0) {
            // Nothing draws once this thread has gone: nobody is asked.
            PostMainWindowFaultClose();
            return 1;
        }
    }
}

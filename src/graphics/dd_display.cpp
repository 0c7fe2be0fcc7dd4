/*
 * Brings up and tears down the back end that runs the display: a 3-D device, or a 2-D blitter in
 * full screen or in a window. DDInit stores every setting in globals, then runs DDInitD3D,
 * DDInitFullScreen or DDInitWindowed. The blitter paths return DDINIT_* codes, which
 * DDCheckInitError turns into a log line and false. Each path creates its context in g_DrawCon and
 * points g_lpDTCon or g_lpDDCon at it; DDReleaseAll clears those along with the surfaces, palette,
 * clipper and device objects. DDPresent paces and shows the device's frame.
 */
#include "graphics/dd_display.h"

#include "core/frame_rate.h"
#include "core/main_window_link.h"
#include "core/report_log.h"
#include "core/timing.h"
#include "graphics/dd_draw.h"
#include "graphics/dd_palette.h"
#include "graphics/dd_sprite_queue.h"
#include "graphics/font.h"

#include <cstring>

namespace gfx = platform::gfx;

namespace {

struct INITERRNAME {
    int nCode;
    const char* szName;
};
// Lookup table for DDCheckInitError; any code not listed here, 0 included, counts as success.
const INITERRNAME INIT_ERROR_NAMES[] = {
    {DDINIT_CREATEEX_ERR, "CREATEEX_ERR"},
    {DDINIT_SETCOOPLEVEL_ERR, "SETCOOPLEVEL_ERR"},
    {DDINIT_SETDISPLAYMODE_ERR, "SETDISPLAYMODE_ERR"},
    {DDINIT_CREATESURFACE_ERR, "CREATESURFACE_ERR"},
    {DDINIT_GETATTACHEDSURFACE_ERR, "GETATTACHEDSURFACE_ERR"},
    {DDINIT_CREATEPALETTE_ERR, "CREATEPALETTE_ERR"},
    {DDINIT_SETPALETTE_ERR, "SETPALETTE_ERR"},
    {DDINIT_CLIPPER_ERR, "CLIPPER_ERR"},
    {DDINIT_SETHWND_ERR, "SETHWND_ERR"},
    {DDINIT_SETCLIPPER_ERR, "SETCLIPPER_ERR"},
};

// Arguments follow the field order of DDPIXELMASKS: four shifts, then four masks.
void SetMasks(DDPIXELMASKS* p, int sr, int sg, int sb, int sa, int mr, int mg, int mb, int ma)
{
    *p = {sr, sg, sb, sa, mr, mg, mb, ma};
}

// A screen record's texture size is set equal to its screen size.
void SetScreenRecord(DDSURFACEDATA* lpSD, int nWidth, int nHeight, int nDDMemType)
{
    lpSD->nWidth = lpSD->nTexWidth = nWidth;
    lpSD->nHeight = lpSD->nTexHeight = nHeight;
    lpSD->nDDMemType = nDDMemType;
}

// Replaces any earlier blitter context (the unique_ptr frees the old one) and points g_lpDDCon at
// the new one.
void NewBlitterContext()
{
    g_DrawCon.lpDD = std::make_unique<DDCONTEXT>();
    g_DrawCon.lpDD->nNextFontID = 0;
    g_lpDDCon = g_DrawCon.lpDD.get();
}

// What a finished frame goes through before the pictures it used go away.
void CloseCollectors()
{
    // Assigning default-constructed objects empties whatever was queued.
    g_SpriteQueue = cSpriteQueue{};
    g_RectBatch = cRectBatch{};
}

}  // namespace

// Returns true for 0 and for any unlisted code; a listed code is logged by name and gives false.
bool DDCheckInitError(int nCode)
{
    for (const INITERRNAME& e : INIT_ERROR_NAMES) {
        if (e.nCode == nCode) {
            WriteDebugLog(e.szName);
            return false;
        }
    }
    return true;
}

// The settings are stored before the window check, so a null hWnd still leaves them set and
// returns false with nothing created.
bool DDInit(int bDirect3D, gfx::DisplayWindow* hWnd, int nWidth, int nHeight, int nBpp, int bVSync, int bWindowed,
            int nBackBuffers, int nRefreshRate, int bUseRefresh, DDSURFACEDATA* lpPictures,
            DDSURFACEINFO* lpPictureInfos, int nPictures)
{
    g_bDirect3D = bDirect3D;
    g_hDDWnd = hWnd;
    g_nScreenWidth = nWidth;
    g_nScreenHeight = nHeight;
    g_nBpp = nBpp;
    g_nBytesPerPixel = nBpp / 8;
    g_bVSync = bVSync;
    g_bWindowed = bWindowed;
    g_nBackBufferCount = nBackBuffers;
    g_nRefreshRate = nRefreshRate;
    g_bUseRefresh = bUseRefresh;
    g_lpPictureSD = lpPictures;
    g_lpPictureInfo = lpPictureInfos;
    g_nPictureCount = nPictures;
    WriteReportLogEcho("VSync : %d", bVSync);
    if (!hWnd) return false;

    // bDirect3D takes precedence over bWindowed; the device path reads g_bWindowed itself.
    if (bDirect3D) {
        if (!DDInitD3D(hWnd, nWidth, nHeight, nBpp, nBackBuffers)) return false;
    } else if (!bWindowed) {
        // An open display is released before the new context is made, so
        // the set-up below runs with its own context.
        if (g_bDDInitDone) DDRelease();
        NewBlitterContext();
        hWnd->SetFullScreen(true);
        if (!DDCheckInitError(DDInitFullScreen(hWnd, nWidth, nHeight, nBpp, nBackBuffers))) return false;
    } else {
        // Before the windowed blitter is rebuilt, any display mode the blitter set is restored and
        // the old display is released.
        if (g_lpDD) g_lpDD->RestoreDisplayMode();
        if (g_bDDInitDone) DDReleaseAll();
        NewBlitterContext();
        if (!DDCheckInitError(DDInitWindowed(hWnd))) return false;
    }
    // Both ready flags are set only when the chosen path succeeded.
    g_bDDReady = 1;
    g_bDDInitDone = 1;
    return true;
}

// Creates the device context, chooses formats and masks by depth, and creates the device with one
// back buffer. It then builds the back-buffer, virtual back-buffer and work-surface records. On
// failure it returns 0 and leaves whatever was already made for DDReleaseAll.
int DDInitD3D(gfx::DisplayWindow* hWnd, int nWidth, int nHeight, int nBpp, int nBackBuffers)
{
    // A driver version below 9 stops set-up before anything is created.
    const int nVersion = gfx::DeviceCaps{}.driverVersion;
    if (nVersion < 9) {
        WriteReportLog("ビデオカードのドライバがDirectX9をサポートしていません！ %d", nVersion);
        return 0;
    }
    g_lpD3D = new gfx::Direct3D();
    g_DrawCon.lpDT = std::make_unique<DTCONTEXT>();
    g_lpDTCon = g_DrawCon.lpDT.get();
    DTCONTEXT* con = g_lpDTCon;

    gfx::PresentParameters pp;
    if (g_bWindowed) {
        pp.windowed = true;
        pp.backBufferWidth = pp.backBufferHeight = 0;
        pp.refreshRate = 0;
        if (g_bVSync) {
            gfx::DisplayMode mode;
            g_lpD3D->GetAdapterDisplayMode(0, &mode);
            WriteReportLog("RefreshRate : %d", mode.refreshRate);
            // Vertical sync is kept only where the screen runs at the retrace rate.
            if (mode.refreshRate != RETRACE_HZ) {
                g_bVSync = 0;
                WriteReportLog("リフレッシュレートの変更に失敗しました！垂直同期が無効になります！");
            }
        }
    } else {
        pp.windowed = false;
        pp.backBufferWidth = nWidth;
        pp.backBufferHeight = nHeight;
        pp.refreshRate = RETRACE_HZ;
    }
    // Read after the windowed branch, which may have cleared g_bVSync.
    pp.vsync = g_bVSync != 0;

    con->nAdapter = 0;
    con->d3dDevType = DTDEVTYPE_HAL;
    if (!gfx::Succeeded(g_lpD3D->GetDeviceCaps(0, &con->d3dCaps))) WriteDebugLog("GetDeviceCaps Err");
    con->bPow2Only = con->d3dCaps.pow2Only;
    con->bSquareOnly = con->d3dCaps.squareOnly;
    con->bDynamicTextures = con->d3dCaps.dynamicTextures;

    // At 16 bits, textures are always A1R5G5B5. The back buffer matches them in a window but is
    // R5G6B5 in full screen, with shifts 11/5/0 and green mask 63; Conv16 repacks across that
    // difference.
    if (nBpp == 16) {
        con->fmtBackBuffer = g_bWindowed ? gfx::PixelFormat::A1R5G5B5 : gfx::PixelFormat::R5G6B5;
        con->fmtTexture = gfx::PixelFormat::A1R5G5B5;
        SetMasks(&g_PixelFormat, 10, 5, 0, 15, 31, 31, 31, 1);
        if (g_bWindowed) SetMasks(&g_BackPixelFormat, 10, 5, 0, 15, 31, 31, 31, 1);
        else SetMasks(&g_BackPixelFormat, 11, 5, 0, 16, 31, 63, 31, 0);
    } else if (nBpp == 32) {
        con->fmtBackBuffer = gfx::PixelFormat::X8R8G8B8;
        con->fmtTexture = gfx::PixelFormat::A8R8G8B8;
        SetMasks(&g_PixelFormat, 16, 8, 0, 24, 255, 255, 255, 255);
        SetMasks(&g_BackPixelFormat, 16, 8, 0, 24, 255, 255, 255, 0);
    } else {
        return 0;
    }

    pp.backBufferFormat = con->fmtBackBuffer;
    pp.backBufferCount = 1;
    if (!gfx::Succeeded(g_lpD3D->CreateDevice(0, hWnd, pp, &g_lpDevice))) {
        WriteDebugLog("CreateDevice Err");
        return 0;
    }
    WriteReportLog("Device HAL-HARD");
    WriteReportLog("%s", gfx::FormatName(con->fmtBackBuffer));
    // The device's actual parameters are kept, not the ones requested.
    con->d3dpp = g_lpDevice->Params();
    con->fmtDisplay = con->fmtBackBuffer;
    hWnd->SetFullScreen(!g_bWindowed);

    // Runs only once the device exists and g_lpDTCon points at con, because the colour setters
    // write through g_lpDTCon.
    DDSetDefaultStates();
    DDResetDrawColor();
    DDResetColorOp();
    DDResetAlphaOp();

    g_BackBuffer.AllocPart();
    DTSURFACEDATA* back = g_BackBuffer.lpDT;
    SetScreenRecord(&g_BackBuffer, nWidth, nHeight, 0);
    std::strcpy(g_BackBuffer.szName, "BackBuffer");
    // The back buffer has no texture, so DDDeviceDraws never accepts it as a source; it can only
    // be a destination.
    back->nMemType = DTMEMORYTYPE_VIDEO_RT;
    back->lpTexture = nullptr;
    back->bColorKey = 0;
    back->bRenderTarget = 1;
    const gfx::Result hrVB = g_lpDevice->CreateVertexBuffer(4 * sizeof(gfx::Vertex), &back->lpVB);
    if (!gfx::Succeeded(hrVB)) {
        WriteReportLog("Back CreateVertexBuffer Err %x", static_cast<unsigned>(gfx::ResultCode(hrVB)));
        return 0;
    }
    g_lpDevice->GetBackBuffer(&back->lpSurface);
    back->desc = {con->fmtBackBuffer, back->lpSurface->Width(), back->lpSurface->Height(), gfx::Pool::Default,
                  gfx::USAGE_RENDER_TARGET};
    // The back buffer takes ID 0, and later surfaces are numbered from 1.
    back->dwID = 0;
    con->nNextSurfaceID = 1;
    con->nNextFontID = 0;

    g_VirBackBuffer.AllocPart();
    // Starts with the virtual back buffer off. This makes g_BackBuffer, whose surface now exists,
    // the resting render target before the other surfaces are created.
    DDSetVirBackBuffer(0);
    con->bCopyVirBack = 0;
    DDCreateSurface(&g_VirBackBuffer, nWidth, nHeight, 0, 0, 0, 0, 0);
    std::strcpy(g_VirBackBuffer.szName, "VirBackBuffer");
    DDCreateSurface(&g_WorkSD, nWidth, nHeight, 0, 0, 0, 0, 0);
    std::strcpy(g_WorkSD.szName, "WorkSD");

    SetFrameLimiterDevice(1);
    if (!g_bWindowed) hWnd->ShowCursor(false);
    (void)nBackBuffers;  // the device always keeps one back buffer
    return 1;
}

// Blending is on with source alpha over inverse source alpha, with no culling and no depth test,
// and vertex colours act as diffuse. Both sampler stages wrap and use point filtering, so texels
// are never blended when scaled.
void DDSetDefaultStates()
{
    if (!g_lpDevice) return;
    g_lpDevice->SetRenderState(gfx::RenderState::CullMode, gfx::CULL_NONE);
    g_lpDevice->SetRenderState(gfx::RenderState::ZEnable, 0);
    g_lpDevice->SetRenderState(gfx::RenderState::AlphaBlendEnable, 1);
    g_lpDevice->SetRenderState(gfx::RenderState::SrcBlend, gfx::BLEND_SRCALPHA);
    g_lpDevice->SetRenderState(gfx::RenderState::DestBlend, gfx::BLEND_INVSRCALPHA);
    g_lpDevice->SetRenderState(gfx::RenderState::DiffuseMaterialSource, 1);
    g_lpDevice->SetRenderState(gfx::RenderState::ColorVertex, 1);
    for (int s = 0; s < 2; ++s) {
        g_lpDevice->SetSamplerState(s, gfx::SamplerState::AddressU, gfx::ADDRESS_WRAP);
        g_lpDevice->SetSamplerState(s, gfx::SamplerState::AddressV, gfx::ADDRESS_WRAP);
        g_lpDevice->SetSamplerState(s, gfx::SamplerState::MinFilter, gfx::FILTER_POINT);
        g_lpDevice->SetSamplerState(s, gfx::SamplerState::MagFilter, gfx::FILTER_POINT);
    }
}

// Returns 0 on success, or the DDINIT_* code of the first step that fails; objects made before the
// failure stay for DDReleaseAll.
int DDInitFullScreen(gfx::DisplayWindow* hWnd, int nWidth, int nHeight, int nBpp, int nBackBuffers)
{
    SetScreenRecord(&g_Primary, nWidth, nHeight, 0);
    SetScreenRecord(&g_BackBuffer, nWidth, nHeight, 0);
    SetScreenRecord(&g_FadeWorkSD, nWidth, nHeight, 1);
    g_lpDD = new gfx::BlitDevice(hWnd, nBpp);
    if (!gfx::Succeeded(g_lpDD->SetCooperativeLevel(hWnd, true))) {
        WriteReportLog("SetCooperativeLevel Err");
        return DDINIT_SETCOOPLEVEL_ERR;
    }
    bool bMode = false;
    // The requested refresh rate is tried only when bUseRefresh is set; otherwise, or if that
    // fails, the mode is set with rate 0.
    if (g_bUseRefresh) bMode = gfx::Succeeded(g_lpDD->SetDisplayMode(nWidth, nHeight, nBpp, g_nRefreshRate));
    if (!bMode) bMode = gfx::Succeeded(g_lpDD->SetDisplayMode(nWidth, nHeight, nBpp, 0));
    if (!bMode) {
        WriteReportLog("SetDisplayMode Err");
        return DDINIT_SETDISPLAYMODE_ERR;
    }
    g_Primary.AllocPart();
    // Asks for one back buffer when nBackBuffers is 1, and two for any other value.
    if (!gfx::Succeeded(g_lpDD->CreatePrimarySurface(nBackBuffers == 1 ? 1 : 2, &g_Primary.lpDDS->lpSurface))) {
        WriteReportLog("Primary CreateSurface Err");
        return DDINIT_CREATESURFACE_ERR;
    }
    g_BackBuffer.AllocPart();
    if (!gfx::Succeeded(g_Primary.lpDDS->lpSurface->GetAttachedSurface(&g_BackBuffer.lpDDS->lpSurface))) {
        WriteReportLog("GetAttachedSurface Err");
        return DDINIT_GETATTACHEDSURFACE_ERR;
    }
    if (!DDCreateSurface(&g_FadeWorkSD, nWidth, nHeight, 0, 1, 0, 0, 0)) return DDINIT_CREATESURFACE_ERR;
    gfx::PaletteEntry entries[256];
    for (int i = 0; i < 256; ++i)
        entries[i] = {static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i), 0, PC_RESERVED};
    entries[0].blue = 255;
    if (!gfx::Succeeded(g_lpDD->CreatePalette(entries, &g_lpDDPal))) {
        WriteReportLog("CreatePalette Err");
        return DDINIT_CREATEPALETTE_ERR;
    }
    // The palette is made at any depth but attached only at 8 bits or less; deeper modes read the
    // channel masks instead.
    if (nBpp <= 8) {
        if (!gfx::Succeeded(g_Primary.lpDDS->lpSurface->SetPalette(g_lpDDPal))) {
            WriteReportLog("SetPalette Err");
            return DDINIT_SETPALETTE_ERR;
        }
    } else {
        DDGetPixelMasks(&g_PixelFormat);
    }
    hWnd->ShowCursor(false);
    return 0;
}

// Builds the blitter display over the window's client area: a primary surface with a clipper on
// the window, plus the back buffer and fade work surface as plain surfaces of client size. Returns
// 0, or the first failing DDINIT_* code.
int DDInitWindowed(gfx::DisplayWindow* hWnd)
{
    const gfx::Rect client = hWnd->ClientRect();
    g_rcWindow = {client.left, client.top, client.right, client.bottom};
    const int w = client.Width(), h = client.Height();
    SetScreenRecord(&g_Primary, w, h, 0);
    SetScreenRecord(&g_BackBuffer, w, h, 0);
    SetScreenRecord(&g_FadeWorkSD, w, h, 1);
    // The window is the whole desktop of this display: it runs at the depth
    // the game asked for, so surfaces and pixel routines agree.
    g_nDesktopBpp = (g_nBpp == 8 || g_nBpp == 16) ? g_nBpp : 32;
    g_lpDD = new gfx::BlitDevice(hWnd, g_nDesktopBpp);
    if (!gfx::Succeeded(g_lpDD->SetCooperativeLevel(hWnd, false))) {
        WriteReportLog("SetCooperativeLevel Err");
        return DDINIT_SETCOOPLEVEL_ERR;
    }
    g_Primary.AllocPart();
    if (!gfx::Succeeded(g_lpDD->CreatePrimarySurface(0, &g_Primary.lpDDS->lpSurface))) {
        WriteReportLog("Primary CreateSurface Err");
        return DDINIT_CREATESURFACE_ERR;
    }
    if (!DDCreateSurface(&g_BackBuffer, w, h, 0, 0, 0, 0, 0)) return DDINIT_CREATESURFACE_ERR;
    if (!DDCreateSurface(&g_FadeWorkSD, w, h, 0, 1, 0, 0, 0)) return DDINIT_CREATESURFACE_ERR;
    gfx::PaletteEntry entries[256];
    for (int i = 0; i < 256; ++i) {
        const auto b = static_cast<std::uint8_t>(i);
        entries[i] = (i >= 10 && i <= 245) ? gfx::PaletteEntry{b, b, 0, PC_RESERVED}
                                           : gfx::PaletteEntry{b, 0, 0, PC_EXPLICIT};
    }
    if (!gfx::Succeeded(g_lpDD->CreatePalette(entries, &g_lpDDPal))) {
        WriteReportLog("CreatePalette Err");
        return DDINIT_CREATEPALETTE_ERR;
    }
    if (g_nDesktopBpp <= 8) {
        if (!gfx::Succeeded(g_Primary.lpDDS->lpSurface->SetPalette(g_lpDDPal))) {
            WriteReportLog("SetPalette Err");
            return DDINIT_SETPALETTE_ERR;
        }
    } else {
        DDGetPixelMasks(&g_PixelFormat);
    }
    // The clipper is created, bound to the window, then attached to the primary, and each step has
    // its own error code.
    if (!gfx::Succeeded(g_lpDD->CreateClipper(&g_lpClipper))) {
        WriteReportLog("CreateClipper Err");
        return DDINIT_CLIPPER_ERR;
    }
    if (!gfx::Succeeded(g_lpClipper->SetWindow(hWnd))) {
        WriteReportLog("SetHWnd Err");
        return DDINIT_SETHWND_ERR;
    }
    if (!gfx::Succeeded(g_Primary.lpDDS->lpSurface->SetClipper(g_lpClipper))) {
        WriteReportLog("SetClipper Err");
        return DDINIT_SETCLIPPER_ERR;
    }
    hWnd->ShowCursor(true);
    return 0;
}

// Tears down both back ends. Each block runs only if its device object exists, so the function
// works after either init and after a partial one. Afterwards both contexts are gone, the frame
// limiter is off and g_bDDReady is 0; g_bDDInitDone is left as it was.
void DDReleaseAll()
{
    CloseCollectors();
    // The fonts' surfaces belong to the display that goes away.
    DDReleaseFontSurfaces();
    if (g_lpDD) {
        // Picture surfaces are released first, while the blitter that owns them still exists.
        for (int i = 0; i < g_nPictureCount && g_lpPictureSD; ++i) DDReleaseSurface(&g_lpPictureSD[i]);
        if (g_lpClipper) {
            g_lpClipper->Release();
            g_lpClipper = nullptr;
        }
        if (g_lpDDPal) {
            g_lpDDPal->Release();
            g_lpDDPal = nullptr;
        }
        DDReleaseSurface(&g_BackBuffer);
        DDReleaseSurface(&g_Primary);
        DDReleaseSurface(&g_FadeWorkSD);
        // Counted before Release; any object still alive at that point raises an error box.
        const int nLeft = g_lpDD->LiveObjects();
        g_lpDD->Release();
        if (nLeft > 0) GetMainWindowLink().ShowBox("解放漏れがあります", "DirectDraw", MB_ICONERROR);
        g_lpDD = nullptr;
    }
    g_DrawCon.lpDD.reset();
    g_lpDDCon = nullptr;
    if (g_lpD3D) {
        for (int i = 0; i < g_nPictureCount && g_lpPictureSD; ++i) DDReleaseSurface(&g_lpPictureSD[i]);
        DDReleaseSurface(&g_WorkSD);
        DDReleaseSurface(&g_VirBackBuffer);
        DDReleaseSurface(&g_BackBuffer);
        if (g_lpDevice) {
            g_lpDevice->Release();
            g_lpDevice = nullptr;
        }
        g_lpD3D->Release();
        g_lpD3D = nullptr;
    }
    g_DrawCon.lpDT.reset();
    g_lpDTCon = nullptr;
    SetFrameLimiterDevice(0);
    g_bDDReady = 0;
}

void DDRelease() { DDReleaseAll(); }

// Returns 1 with nothing done while no device context exists, which is the case on the blitter.
int DDPresent(unsigned nFps, int a, int b)
{
    if (!g_lpDTCon) return 1;
    // The virtual back buffer is copied onto the real one before pacing, so the present shows this
    // frame.
    if (g_lpDTCon->bVirBack) DDCopyVirBackBuffer(&g_BackBuffer, &g_VirBackBuffer);
    // Without vertical sync the limiter keeps the stage's own rate; with it
    // the present waits for the retrace, whatever rate the stage asks for.
    if (g_bVSync)
        WaitForVerticalRetrace();
    else
        while (!LimitFrameRate(nFps, a, b)) Sleep(LimitFrameRateWait(nFps));
    DDEndScene();
    if (!g_lpDevice) return 1;
    // Only DeviceLost counts as failure, and in full screen it minimises the window; any other
    // result returns 1.
    if (g_lpDevice->Present() == gfx::Result::DeviceLost) {
        if (!g_bWindowed && g_hDDWnd) g_hDDWnd->Minimize();
        return 0;
    }
    return 1;
}

#pragma once
// The display: the context of the running back end (the 3-D style device
// or the 2-D blitter), its settings, its screen surfaces, set-up, present
// and release, and the colour state that device blits read.
#include "graphics/dd_surface.h"
#include "graphics/dd_types.h"
#include "platform/gfx/blit_device.h"
#include "platform/gfx/device.h"
#include "platform/gfx/direct3d.h"
#include "platform/gfx/display_window.h"

#include <memory>
#include <string>

// Channel shifts and masks (masks shifted down to the channel's maximum).
struct DDPIXELMASKS {
    int nShiftRed, nShiftGreen, nShiftBlue, nShiftAlpha;
    int nMaskRed, nMaskGreen, nMaskBlue, nMaskAlpha;
};

enum { DTDEVTYPE_HAL = 1 };

// The 3-D device's context.
struct DTCONTEXT {
    platform::gfx::PixelFormat fmtBackBuffer;
    platform::gfx::PixelFormat fmtTexture;
    platform::gfx::PresentParameters d3dpp;
    unsigned nAdapter;
    int d3dDevType;
    platform::gfx::PixelFormat fmtDisplay;
    platform::gfx::DeviceCaps d3dCaps;
    int bPow2Only, bSquareOnly, bDynamicTextures;
    int bVirBack;
    DDSURFACEDATA* lpRenderTarget;
    int bCopyVirBack;
    RGBTRIPLE rgbTransmit;
    RGBTRIPLE rgbTransmit16;
    DWORD dwTransmit, dwTransmitBack;
    WORD wTransmit_16, wTransmitBack_16;
    int bInScene;
    DWORD dwDrawColor;
    int nColorOp, nAlphaOp;
    DWORD nNextSurfaceID;
    DWORD nNextFontID;
    std::string strTextureError;

    DTCONTEXT();
};

// The 2-D blitter's context.
struct DDCONTEXT {
    RGBTRIPLE rgbTransmit;
    RGBTRIPLE rgbTransmit16;
    int nNextFontID;
};

// The owner of the running back end's context.
struct DRAWCONTEXTS {
    std::unique_ptr<DTCONTEXT> lpDT;
    std::unique_ptr<DDCONTEXT> lpDD;
};

// Error codes of the blitter's set-up (0 = success).
enum {
    DDINIT_CREATEEX_ERR = 1,
    DDINIT_SETCOOPLEVEL_ERR = 2,
    DDINIT_SETDISPLAYMODE_ERR = 3,
    DDINIT_CREATESURFACE_ERR = 4,
    DDINIT_GETATTACHEDSURFACE_ERR = 5,
    DDINIT_CREATEPALETTE_ERR = 6,
    DDINIT_SETPALETTE_ERR = 7,
    DDINIT_CLIPPER_ERR = 10,
    DDINIT_SETHWND_ERR = 11,
    DDINIT_SETCLIPPER_ERR = 12,
};

// Display settings.
extern int g_bDirect3D;
extern platform::gfx::DisplayWindow* g_hDDWnd;
extern int g_nScreenWidth, g_nScreenHeight;
extern int g_nBpp, g_nBytesPerPixel;
extern int g_bWindowed;
extern int g_nBackBufferCount;
extern int g_bVSync;
extern int g_nRefreshRate, g_bUseRefresh;
extern DDSURFACEDATA* g_lpPictureSD;
extern DDSURFACEINFO* g_lpPictureInfo;
extern int g_nPictureCount;
extern int g_bDDReady;
extern BYTE g_bDDInitDone;
extern int g_bBltPresent;

// Device objects.
extern platform::gfx::Direct3D* g_lpD3D;
extern platform::gfx::Device* g_lpDevice;
extern platform::gfx::BlitDevice* g_lpDD;
extern platform::gfx::BlitPalette* g_lpDDPal;
extern platform::gfx::Clipper* g_lpClipper;
extern RECT g_rcWindow;
extern int g_nDesktopBpp;

// Screen surfaces.
extern DDSURFACEDATA g_BackBuffer;
extern DDSURFACEDATA g_VirBackBuffer;
extern DDSURFACEDATA g_WorkSD;
extern DDSURFACEDATA g_Primary;
extern DDSURFACEDATA g_FadeWorkSD;

extern DTCONTEXT* g_lpDTCon;
extern DDCONTEXT* g_lpDDCon;
extern DRAWCONTEXTS g_DrawCon;

extern DDPIXELMASKS g_PixelFormat;
extern DDPIXELMASKS g_BackPixelFormat;

bool DDInit(int bDirect3D, platform::gfx::DisplayWindow* hWnd, int nWidth, int nHeight, int nBpp, int bVSync,
            int bWindowed, int nBackBuffers, int nRefreshRate, int bUseRefresh, DDSURFACEDATA* lpPictures,
            DDSURFACEINFO* lpPictureInfos, int nPictures);
int DDInitD3D(platform::gfx::DisplayWindow* hWnd, int nWidth, int nHeight, int nBpp, int nBackBuffers);
int DDInitFullScreen(platform::gfx::DisplayWindow* hWnd, int nWidth, int nHeight, int nBpp, int nBackBuffers);
int DDInitWindowed(platform::gfx::DisplayWindow* hWnd);
bool DDCheckInitError(int nCode);
void DDSetDefaultStates();
void DDReleaseAll();
void DDRelease();

// Presents the device's frame, paced by the frame limiter (nFps, a and b
// are handed to it); 0 when the device is lost.
int DDPresent(unsigned nFps, int a, int b);

// The blitter's video memory, total and free, in whole megabytes; both 0
// while no blitter runs (a null pointer is skipped).
void GetVideoMemoryMB(int* lpTotal, int* lpFree);

void DDSetVirBackBuffer(int bUse);
int DDRedirectBackBuffer(DDSURFACEDATA** lplpSD);
void DDCopyVirBackBuffer(DDSURFACEDATA* lpDst, DDSURFACEDATA* lpSrc);

void DDSetDrawColor(DWORD dwColor);
void DDResetDrawColor();
void DDSetColorOp(int nOp);
void DDResetColorOp();
void DDSetAlphaOp(int nOp);
void DDResetAlphaOp();

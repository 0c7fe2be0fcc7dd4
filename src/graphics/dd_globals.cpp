/*
 * Defines the display state shared by the drawing code: device and blitter handles, the screen
 * mode, the standard surfaces, the drawing contexts, pixel formats, palettes and the restore list.
 * The mode defaults to 640 x 480 at 60 Hz with one back buffer, and the DTCONTEXT constructor
 * starts every member at zero or null.
 */
#include "graphics/dd_display.h"
#include "graphics/dd_palette.h"

int g_bDirect3D = 0;
platform::gfx::DisplayWindow* g_hDDWnd = nullptr;
int g_nScreenWidth = 640, g_nScreenHeight = 480;
int g_nBpp = 0, g_nBytesPerPixel = 0;
int g_bWindowed = 0;
int g_nBackBufferCount = 1;
int g_bVSync = 0;
int g_nRefreshRate = 60, g_bUseRefresh = 0;
DDSURFACEDATA* g_lpPictureSD = nullptr;
DDSURFACEINFO* g_lpPictureInfo = nullptr;
int g_nPictureCount = 0;
int g_bDDReady = 0;
BYTE g_bDDInitDone = 0;
int g_bBltPresent = 0;

platform::gfx::Direct3D* g_lpD3D = nullptr;
platform::gfx::Device* g_lpDevice = nullptr;
platform::gfx::BlitDevice* g_lpDD = nullptr;
platform::gfx::BlitPalette* g_lpDDPal = nullptr;
platform::gfx::Clipper* g_lpClipper = nullptr;
RECT g_rcWindow = {0, 0, 0, 0};
int g_nDesktopBpp = 0;

DDSURFACEDATA g_BackBuffer;
DDSURFACEDATA g_VirBackBuffer;
DDSURFACEDATA g_WorkSD;
DDSURFACEDATA g_Primary;
// Holds the screen captured at the start of a blitter fade at 16 or more bits.
DDSURFACEDATA g_FadeWorkSD;

DTCONTEXT* g_lpDTCon = nullptr;
DDCONTEXT* g_lpDDCon = nullptr;
DRAWCONTEXTS g_DrawCon;

// The fills and fades take channel masks and shifts from g_PixelFormat, and the shifts for the
// full-screen back buffer from g_BackPixelFormat.
DDPIXELMASKS g_PixelFormat = {};
DDPIXELMASKS g_BackPixelFormat = {};

PALETTEENTRY g_PalBase[256] = {};
PALETTEENTRY g_PalCur[256] = {};
DWORD g_dwTransmit = 0;

std::list<DTSURFACEDATA*> g_RestoreList;

// Each member is value-initialised, so the context starts with no render target and zero counters.
DTCONTEXT::DTCONTEXT()
    : fmtBackBuffer(), fmtTexture(), d3dpp(), nAdapter(0), d3dDevType(0), fmtDisplay(), d3dCaps(), bPow2Only(0),
      bSquareOnly(0), bDynamicTextures(0), bVirBack(0), lpRenderTarget(nullptr), bCopyVirBack(0), rgbTransmit(),
      rgbTransmit16(), dwTransmit(0), dwTransmitBack(0), wTransmit_16(0), wTransmitBack_16(0), bInScene(0),
      dwDrawColor(0), nColorOp(0), nAlphaOp(0), nNextSurfaceID(0), nNextFontID(0)
{
}

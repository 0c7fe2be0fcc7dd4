/*
 * Creates, re-creates and frees surface records on whichever back end is running. Without the
 * device, a blitter surface is made and, for files, the bitmap is copied into it. With the device,
 * each record gets a one-quad vertex buffer, an ID and a texture, either a render target in video
 * memory or a dynamic texture in system memory, moving from video to system memory when video
 * memory runs out. A first creation pushes the 3-D part onto g_RestoreList, and destruction or a
 * fresh creation unlinks it. A call with bRecreate set keeps the name, ID, vertex buffer and list
 * entry, and only remakes the texture.
 */
#include "core/main_window_link.h"
#include "core/message_box.h"
#include "core/report_log.h"
#include "graphics/dd_bitmap_copy.h"
#include "graphics/dd_display.h"
#include "graphics/dd_draw.h"
#include "graphics/dd_palette.h"
#include "graphics/dd_surface.h"
#include "platform/gfx/texture_loader.h"
#include "platform/win/host_path.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace gfx = platform::gfx;

namespace {

// Zeroes the whole buffer and then copies at most 259 characters, so the text always ends in a
// zero; a null source leaves it empty.
void SetText(char (&dst)[260], const char* src)
{
    std::memset(dst, 0, sizeof(dst));
    if (src) std::strncpy(dst, src, sizeof(dst) - 1);
}

// Drops from the restore list the part itself and any entry sharing its nonzero ID; with an ID of
// 0 only the address matches.
void Unlink(DTSURFACEDATA* dt)
{
    g_RestoreList.remove_if([dt](DTSURFACEDATA* p) { return p == dt || (dt->dwID != 0 && p->dwID == dt->dwID); });
}

// A record made again without being released first gives its old device
// objects back instead of leaking them.
void DropDeviceObjects(DTSURFACEDATA* dt)
{
    if (dt->lpTexture) dt->lpTexture->Release();
    if (dt->lpVB) dt->lpVB->Release();
    // A part that holds neither object skips the list walk.
    if (dt->lpTexture || dt->lpVB) Unlink(dt);
    dt->lpTexture = nullptr;
    dt->lpVB = nullptr;
    dt->lpSurface = nullptr;
}

// A texture that cannot be made even in system memory ends the program.
void ReportTextureFailure()
{
    // The message box is shown only when the context carries a message; the main window is asked
    // to close in every case.
    if (g_lpDTCon && !g_lpDTCon->strTextureError.empty()) ShowErrorBox(g_lpDTCon->strTextureError.c_str());
    PostMainWindowFailureClose();
}

int TextureFailureCode(gfx::Result hr) { return gfx::ResultCode(hr); }

bool CreateBlitterSurface(DDSURFACEDATA* lpSD, int nWidth, int nHeight, int bColorKey, int nDDMemType)
{
    if (!g_lpDD) return false;
    DDRAWSURFACEDATA* part = lpSD->lpDDS;
    gfx::BlitSurface* surface = nullptr;
    // nDDMemType 1 asks for system memory and fails outright if that fails; any other value tries
    // video memory first and retries in system memory, and the kind actually made is stored in
    // nDDMemType.
    int nKind = nDDMemType == 1 ? 1 : 0;
    if (!gfx::Succeeded(g_lpDD->CreateSurface(nWidth, nHeight, nKind == 1, &surface))) {
        if (nKind == 1) {
            WriteReportLog("CreateSurface System Err");
            return false;
        }
        if (!gfx::Succeeded(g_lpDD->CreateSurface(nWidth, nHeight, true, &surface))) {
            WriteReportLog("CreateSurface Video -> System Err");
            return false;
        }
        nKind = 1;
    }
    // The old surface is released only once a new one exists, so a failed call leaves the record's
    // surface as it was.
    if (part->lpSurface) part->lpSurface->Release();
    part->lpSurface = surface;
    // A colour key failure is logged, but the surface is still kept and used.
    if (bColorKey == 1 && !gfx::Succeeded(surface->SetColorKey(g_dwTransmit, g_dwTransmit)))
        WriteReportLog("SetColorKey Err");
    // The new surface is filled with palette entry 0; on this back end the texture sizes always
    // equal the picture sizes.
    DDFillRect(lpSD, 0, 0, nWidth, nHeight, 0);
    lpSD->nWidth = lpSD->nTexWidth = nWidth;
    lpSD->nHeight = lpSD->nTexHeight = nHeight;
    lpSD->nDDMemType = nKind;
    return true;
}

// The colour key given to the file loader: the transparent colour made
// opaque (the one of the 16-bit mode at 16 bits).
DWORD FileColorKey()
{
    // Example: a transparent colour of red 255, green 0, blue 255 gives 0xFFFF00FF.
    const RGBTRIPLE& t = g_nBpp == 16 ? g_lpDTCon->rgbTransmit16 : g_lpDTCon->rgbTransmit;
    return 0xFF000000u | (DWORD{t.rgbtRed} << 16) | (DWORD{t.rgbtGreen} << 8) | t.rgbtBlue;
}

}  // namespace

bool DDCheckSurfaceError(int nCode)
{
    // Returns true for any code other than these three, including 0 and raw result codes passed up
    // from the device.
    switch (nCode) {
    case DDERR_CREATESURFACE: WriteDebugLog("CREATESURFACE_ERR"); return false;
    case DDERR_LOADIMAGE: WriteDebugLog("LOADIMAGE_ERR"); return false;
    case DDERR_SETCOLORKEY: WriteDebugLog("SETCOLORKEY_ERR"); return false;
    default: return true;
    }
}

// Example with both flags set: 300x200 becomes 512x256 by powers of two, then 512x512 by squaring.
// Powers of two, zero and negative values pass through unchanged, and without a context nothing
// changes.
void DDRoundTextureSize(int* lpWidth, int* lpHeight)
{
    if (!g_lpDTCon || !lpWidth || !lpHeight) return;
    auto pow2 = [](int v) {
        if (v <= 0 || (v & (v - 1)) == 0) return v;
        int p = 1;
        while (p < v && p < (1 << 30)) p <<= 1;
        return p;
    };
    if (g_lpDTCon->bPow2Only) {
        *lpWidth = pow2(*lpWidth);
        *lpHeight = pow2(*lpHeight);
    }
    if (g_lpDTCon->bSquareOnly) *lpWidth = *lpHeight = std::max(*lpWidth, *lpHeight);
}

// Each limit is checked and logged on its own, so a texture that is both too wide and too tall
// gives two log lines; the callers here only log a warning and go on.
int DDCheckTextureSize(unsigned nWidth, unsigned nHeight)
{
    if (!g_lpDTCon) return 1;
    int bOk = 1;
    const gfx::DeviceCaps& caps = g_lpDTCon->d3dCaps;
    if (nWidth > static_cast<unsigned>(caps.maxTextureWidth)) {
        WriteReportLog("このビデオカードでは横幅%dを超える画像はサポートされていません！", caps.maxTextureWidth);
        bOk = 0;
    }
    if (nHeight > static_cast<unsigned>(caps.maxTextureHeight)) {
        WriteReportLog("このビデオカードでは縦幅%dを超える画像はサポートされていません！", caps.maxTextureHeight);
        bOk = 0;
    }
    return bOk;
}

bool DDCreateSurface(DDSURFACEDATA* lpSD, int nWidth, int nHeight, int bColorKey, int nDDMemType, int nDTMemType,
                     int bAlias, int bRecreate)
{
    if (!lpSD) return false;
    lpSD->AllocPart();
    // Without the device, only the blitter part is made; nDTMemType, bAlias and bRecreate play no
    // part on that way.
    if (!g_bDirect3D) return lpSD->lpDDS && CreateBlitterSurface(lpSD, nWidth, nHeight, bColorKey, nDDMemType);

    DTSURFACEDATA* dt = lpSD->lpDT;
    DTCONTEXT* con = g_lpDTCon;
    if (!dt || !con || !g_lpDevice) return false;
    // A first creation renames the record, gives back any objects it still holds, takes a new ID
    // from the context and makes the vertex buffer; a re-creation keeps all of these.
    if (!bRecreate) {
        SetText(lpSD->szName, "OffScreen");
        SetText(lpSD->szFileName, "E");
        DropDeviceObjects(dt);
        dt->nMemType = nDTMemType;
        dt->bColorKey = bColorKey == 1;
        if (!bAlias) {
            dt->dwID = con->nNextSurfaceID++;
            if (!gfx::Succeeded(g_lpDevice->CreateVertexBuffer(4 * sizeof(gfx::Vertex), &dt->lpVB))) {
                WriteReportLog("CreateVertexBuffer Err");
                return false;
            }
        }
    }
    // An alias record only takes its sizes: it gets no texture and never enters the restore list.
    if (bAlias) {
        lpSD->nWidth = lpSD->nTexWidth = nWidth;
        lpSD->nHeight = lpSD->nTexHeight = nHeight;
        lpSD->nDDMemType = nDDMemType;
        return true;
    }
    int nTexW = nWidth, nTexH = nHeight;
    // The texture may end up larger than the picture; nTexWidth and nTexHeight below come from the
    // texture's own description, not from this rounding.
    DDRoundTextureSize(&nTexW, &nTexH);
    if (!DDCheckTextureSize(static_cast<unsigned>(nTexW), static_cast<unsigned>(nTexH)))
        WriteReportLog("上記の理由でテクスチャの描画が失敗する可能性があります。(空)");
    // VIDEO_NORT is made as VIDEO_RT, and the stored type changes with it.
    if (dt->nMemType == DTMEMORYTYPE_VIDEO_NORT) dt->nMemType = DTMEMORYTYPE_VIDEO_RT;
    gfx::Texture* tex = nullptr;
    if (dt->nMemType == DTMEMORYTYPE_VIDEO_RT) {
        dt->bRenderTarget = 1;
        const gfx::Result hr = g_lpDevice->CreateTexture(nTexW, nTexH, gfx::USAGE_RENDER_TARGET, con->fmtTexture,
                                                         gfx::Pool::Default, &tex);
        // Running out of video memory switches the record to system memory and falls through to
        // the next block; any other failure returns false and leaves the old texture in place.
        if (hr == gfx::Result::OutOfVideoMemory) {
            WriteReportLog("VRAM不足のためシステムメモリにテクスチャを作成します。(空)");
            dt->nMemType = DTMEMORYTYPE_SYSTEM;
        } else if (!gfx::Succeeded(hr)) {
            return false;
        }
    }
    if (dt->nMemType == DTMEMORYTYPE_SYSTEM) {
        dt->bRenderTarget = 0;
        // A re-creation that already holds a texture keeps it, so tex stays null here.
        if (!(bRecreate && dt->lpTexture)) {
            const gfx::Result hr = g_lpDevice->CreateTexture(nTexW, nTexH, gfx::USAGE_DYNAMIC, con->fmtTexture,
                                                             gfx::Pool::SystemMem, &tex);
            if (!gfx::Succeeded(hr)) {
                WriteReportLog("D3DXCreateTexture Err hr = %x", static_cast<unsigned>(TextureFailureCode(hr)));
                ReportTextureFailure();
                return false;
            }
        }
    }
    // tex is null only when the existing texture is kept, so the old one is released only when it
    // is replaced.
    if (tex) {
        if (dt->lpTexture) dt->lpTexture->Release();
        dt->lpTexture = tex;
    }
    dt->lpSurface = dt->lpTexture->Level0();
    dt->desc = dt->lpTexture->Desc();
    lpSD->nWidth = nWidth;
    lpSD->nHeight = nHeight;
    lpSD->nTexWidth = dt->desc.width;
    lpSD->nTexHeight = dt->desc.height;
    // A render target is cleared to the context's transparent back colour by pointing the device
    // at it and then back at con->lpRenderTarget; if the switch fails, the texture stays
    // uncleared.
    if (dt->bRenderTarget && DDSetRenderTarget(0, lpSD)) {
        g_lpDevice->Clear(0, nullptr, con->dwTransmitBack);
        DDSetRenderTarget(0, con->lpRenderTarget);
    }
    // The part is pushed only on a first creation, so re-creations never list it twice.
    if (!bRecreate) g_RestoreList.push_back(dt);
    return true;
}

// Returns 0 on success, DDERR_CREATESURFACE or DDERR_LOADIMAGE, or the device's result code when
// the vertex buffer or texture fails.
int DDCreateSurfaceFromFile(DDSURFACEDATA* lpSD, const char* szFileName, int bColorKey, int nBpp, int nDDMemType,
                            int nDTMemType, int bAlias, int bPalIndex, int nMirrorW, int nMirrorH, int bRecreate)
{
    if (!lpSD) return DDERR_CREATESURFACE;
    // A null name is treated as an empty one, and the load-error log below is skipped for an empty
    // name.
    if (!szFileName) szFileName = "";
    const auto host = platform::HostPath(szFileName);
    if (!g_bDirect3D) {
        lpSD->AllocPart();
        int nBmpW = 0, nBmpH = 0;
        // The blitter way reads only the bitmap's size, makes a blank surface of that size, and
        // then fills it with CopyBitmap.
        if (!host || !gfx::ReadBitmapSize(*host, &nBmpW, &nBmpH)) {
            WriteDebugLog(szFileName);
            return DDERR_LOADIMAGE;
        }
        if (!DDCreateSurface(lpSD, nBmpW, nBmpH, bColorKey, nDDMemType, 0, 0, 0)) return DDERR_CREATESURFACE;
        if (!CopyBitmap(lpSD, szFileName, nBpp, bPalIndex, nMirrorW, nMirrorH)) return DDERR_LOADIMAGE;
        lpSD->nMirrorW = nMirrorW;
        lpSD->nMirrorH = nMirrorH;
        lpSD->nWidth = lpSD->nTexWidth = nBmpW;
        lpSD->nHeight = lpSD->nTexHeight = nBmpH;
        SetText(lpSD->szFileName, szFileName);
        lpSD->nDDMemType = nDDMemType;
        return 0;
    }

    lpSD->AllocPart();
    DTSURFACEDATA* dt = lpSD->lpDT;
    DTCONTEXT* con = g_lpDTCon;
    if (!dt || !con || !g_lpDevice) return DDERR_CREATESURFACE;
    if (!bRecreate) {
        SetText(lpSD->szName, "OffScreenFromFile");
        SetText(lpSD->szFileName, szFileName);
        DropDeviceObjects(dt);
        dt->nMemType = nDTMemType;
        dt->bColorKey = bColorKey == 1;
        if (!bAlias) {
            dt->dwID = con->nNextSurfaceID++;
            const gfx::Result hr = g_lpDevice->CreateVertexBuffer(4 * sizeof(gfx::Vertex), &dt->lpVB);
            if (!gfx::Succeeded(hr)) {
                WriteReportLog("CreateVertexBuffer Err %x", static_cast<unsigned>(gfx::ResultCode(hr)));
                return gfx::ResultCode(hr);
            }
        }
    }
    // The whole picture is read here: a file that is no readable bitmap
    // fails as a load, before any texture is made.
    gfx::Bitmap bitmap;
    if (!host || !gfx::LoadBitmapFile(*host, &bitmap, nullptr)) {
        if (szFileName[0]) WriteReportLog("LoadImage Err %s", szFileName);
        return DDERR_LOADIMAGE;
    }
    // An alias record takes only the bitmap's sizes; no texture is made and the record is not
    // listed for restore.
    if (bAlias) {
        lpSD->nWidth = lpSD->nTexWidth = bitmap.width;
        lpSD->nHeight = lpSD->nTexHeight = bitmap.height;
    } else {
        int nTexW = bitmap.width, nTexH = bitmap.height;
        DDRoundTextureSize(&nTexW, &nTexH);
        if (!DDCheckTextureSize(static_cast<unsigned>(nTexW), static_cast<unsigned>(nTexH)))
            WriteReportLog("上記の理由でテクスチャの描画が失敗する可能性があります。(%s)", szFileName);
        const DWORD dwKey = FileColorKey();
        if (dt->nMemType == DTMEMORYTYPE_VIDEO_NORT) {
            WriteDebugLog("DDCreateSurfaceFromFile Err DTMEMORYTYPE_VIDEO_NORTの指定は未対応です。"
                          "DTMEMORYTYPE_VIDEO_RTでテクスチャを作成します。");
            dt->nMemType = DTMEMORYTYPE_VIDEO_RT;
        }
        gfx::Texture* tex = nullptr;
        dt->bRenderTarget = 0;
        // Video textures from a file go to the managed pool without render-target use; as in
        // DDCreateSurface, running out of video memory switches to system memory.
        if (dt->nMemType == DTMEMORYTYPE_VIDEO_RT) {
            const gfx::Result hr = gfx::CreateTextureFromBitmap(*g_lpDevice, bitmap, nTexW, nTexH, gfx::USAGE_NONE,
                                                                con->fmtTexture, gfx::Pool::Managed, dwKey, &tex);
            if (hr == gfx::Result::OutOfVideoMemory) {
                WriteReportLog("VRAM不足のためシステムメモリにテクスチャを作成します。(%s)", szFileName);
                dt->nMemType = DTMEMORYTYPE_SYSTEM;
            } else if (!gfx::Succeeded(hr)) {
                WriteReportLog("テクスチャの作成に失敗。(%s)", szFileName);
                return gfx::ResultCode(hr);
            }
        }
        if (dt->nMemType == DTMEMORYTYPE_SYSTEM && !(bRecreate && dt->lpTexture)) {
            const gfx::Result hr = gfx::CreateTextureFromBitmap(*g_lpDevice, bitmap, nTexW, nTexH, gfx::USAGE_DYNAMIC,
                                                                con->fmtTexture, gfx::Pool::SystemMem, dwKey, &tex);
            if (!gfx::Succeeded(hr)) {
                WriteReportLog("D3DXCreateTextureFromFileEx Err %x %s", static_cast<unsigned>(gfx::ResultCode(hr)),
                               szFileName);
                ReportTextureFailure();
                return gfx::ResultCode(hr);
            }
        }
        if (tex) {
            if (dt->lpTexture) dt->lpTexture->Release();
            dt->lpTexture = tex;
        }
        dt->lpSurface = dt->lpTexture->Level0();
        dt->desc = dt->lpTexture->Desc();
        lpSD->nWidth = bitmap.width;
        lpSD->nHeight = bitmap.height;
        lpSD->nTexWidth = dt->desc.width;
        lpSD->nTexHeight = dt->desc.height;
        // A mirrored picture loads the same file a second time into a temporary record, with no
        // mirroring and no re-creation, and hands both records to CreateMirror. Destroying the
        // temporary also takes its part back off the restore list.
        if (nMirrorW || nMirrorH) {
            DDSURFACEDATA tmp;
            if (DDCreateSurfaceFromFile(&tmp, szFileName, bColorKey, nBpp, nDDMemType, nDTMemType, 0, 0, 0, 0, 0) ==
                    0 &&
                tmp.lpDT && tmp.lpDT->lpTexture)
                CreateMirror(lpSD, &tmp, nMirrorW, nMirrorH);
            DDDestroySurface(&tmp);
        }
        if (!bRecreate) g_RestoreList.push_back(dt);
    }
    // These fields are set on every device path, alias records included.
    lpSD->nMirrorW = nMirrorW;
    lpSD->nMirrorH = nMirrorH;
    lpSD->nDDMemType = nDDMemType;
    // The palette-index map is rebuilt on every call: it is freed, then made again only for
    // non-alias records that have bPalIndex set at a depth other than 8.
    delete[] dt->lpPalIndex;
    dt->lpPalIndex = nullptr;
    if (bPalIndex && nBpp != 8 && !bAlias) DDMakePalIndexMap(&dt->lpPalIndex, lpSD);
    return 0;
}

void DDDestroySurface(DDSURFACEDATA* lpSD)
{
    if (!lpSD) return;
    // Both parts are freed whichever back end is running, and each pointer is nulled, so a second
    // call on the same record finds nothing to free.
    if (DTSURFACEDATA* dt = lpSD->lpDT) {
        // A record gives back what it holds itself: an alias row made as an
        // alias holds nothing, while a surface made on such a row holds its
        // own texture and sits in the restore list like any other.
        if (dt->lpTexture) dt->lpTexture->Release();
        if (dt->lpVB) dt->lpVB->Release();
        dt->lpTexture = nullptr;
        dt->lpVB = nullptr;
        dt->lpSurface = nullptr;
        Unlink(dt);
        delete[] dt->lpPalIndex;
        delete dt;
        lpSD->lpDT = nullptr;
    }
    if (DDRAWSURFACEDATA* dd = lpSD->lpDDS) {
        if (dd->lpSurface) dd->lpSurface->Release();
        delete[] dd->lpPalIndex;
        delete dd;
        lpSD->lpDDS = nullptr;
    }
}

// Release and destroy are the same; the record keeps its names and sizes afterwards.
void DDReleaseSurface(DDSURFACEDATA* lpSD) { DDDestroySurface(lpSD); }

void DDGetAlias(DDSURFACEDATA** lplpSD)
{
    // The alias is followed only while a device context exists, and only one step.
    if (g_lpDTCon && lplpSD && *lplpSD && (*lplpSD)->lpAlias) *lplpSD = (*lplpSD)->lpAlias;
}

bool DDHasSurface(const DDSURFACEDATA* lpSD)
{
    if (!lpSD) return false;
    if (!g_lpDTCon) return lpSD->lpDDS && lpSD->lpDDS->lpSurface;
    if (lpSD->lpAlias) lpSD = lpSD->lpAlias;
    return lpSD->lpDT && lpSD->lpDT->lpSurface;
}

int DDReloadSurface(DDSURFACEDATA* lpSD, int nBpp)
{
    // With a device context this does nothing and reports success. Otherwise the bitmap is copied
    // again from the stored file name and mirror values, with a palette-index map when the blitter
    // part already had one.
    if (g_lpDTCon) return 1;
    if (!lpSD) return 0;
    const int bPalIndex = lpSD->lpDDS && lpSD->lpDDS->lpPalIndex ? 1 : 0;
    return CopyBitmap(lpSD, lpSD->szFileName, nBpp, bPalIndex, lpSD->nMirrorW, lpSD->nMirrorH) ? 1 : 0;
}

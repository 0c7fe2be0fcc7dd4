/*
 * Recovers lost video memory through the link s_pLink, which is the renderer's own link unless
 * another is installed. On the device, DDRestoreSurface asks the link for the cooperative level,
 * releases every non-system texture in g_RestoreList, resets, fetches the back buffer again,
 * remakes each record and restores the fonts. On the blitter, DDRestore works only after the
 * primary surface was lost, restoring it, the back buffer, the pictures, the 8-bit palette and the
 * fonts. RestoreSurfaceData and its two loops do the same for a caller's own pool.
 */
#include "graphics/dd_restore.h"

#include "core/report_log.h"
#include "graphics/dd_display.h"
#include "graphics/dd_draw.h"
#include "graphics/dd_palette.h"
#include "graphics/font.h"

#include <cstring>
#include <list>
#include <vector>

namespace gfx = platform::gfx;

namespace {

// The renderer's answers: its memory is never lost.
class cRendererLossLink : public cDeviceLossLink {
public:
    int TestCooperativeLevel() override
    {
        // With no device the answer is lost. A failed test is also lost, never NOTRESET, so
        // DDRestoreSurface on this link stops before any reset.
        if (!g_lpDevice) return DTDEVICE_LOST;
        return gfx::Succeeded(g_lpDevice->TestCooperativeLevel()) ? DTDEVICE_OK : DTDEVICE_LOST;
    }
    int ResetDevice() override { return g_lpDevice ? 1 : 0; }
    int IsSurfaceLost(DDSURFACEDATA* lpSD) override
    {
        // Every pointer in the chain is checked before IsLost, so a record without a surface never
        // counts as lost.
        return lpSD && lpSD->lpDDS && lpSD->lpDDS->lpSurface && lpSD->lpDDS->lpSurface->IsLost();
    }
    int RestoreSurface(DDSURFACEDATA* lpSD) override
    {
        return lpSD && lpSD->lpDDS && lpSD->lpDDS->lpSurface &&
               gfx::Succeeded(lpSD->lpDDS->lpSurface->Restore());
    }
};

// The default link; SetDeviceLossLink(nullptr) points s_pLink back at it.
cRendererLossLink s_RendererLink;
cDeviceLossLink* s_pLink = &s_RendererLink;

// An empty name, or exactly "E", means there is no file to reload, so the surface is made empty
// instead.
bool IsEmptyName(const char* szFile) { return szFile[0] == '\0' || std::strcmp(szFile, "E") == 0; }

// Makes a record's owner again, either from its file with the record's key and memory type, or
// empty at the owner's size and flagged bLost for a redraw. A record without an owner is skipped.
// Failures are only logged, and the empty case is flagged even when creation fails.
void RecreateRecord(DTSURFACEDATA* dt)
{
    DDSURFACEDATA* sd = dt->lpOwner;
    if (!sd) return;
    if (!IsEmptyName(sd->szFileName)) {
        const int nCode = DDCreateSurfaceFromFile(sd, sd->szFileName, dt->bColorKey, g_nBpp, sd->nDDMemType,
                                                  dt->nMemType, 0, 0, sd->nMirrorW, sd->nMirrorH, 1);
        if (!DDCheckSurfaceError(nCode)) WriteDebugLog("Err");
        return;
    }
    if (!DDCreateSurface(sd, sd->nWidth, sd->nHeight, dt->bColorKey, sd->nDDMemType, dt->nMemType, 0, 1))
        WriteDebugLog("Err");
    sd->bLost = 1;
}

}  // namespace

cDeviceLossLink* SetDeviceLossLink(cDeviceLossLink* lpLink)
{
    // The default link is reported as null, so passing the result back to this function brings
    // back whatever was installed before.
    cDeviceLossLink* previous = s_pLink == &s_RendererLink ? nullptr : s_pLink;
    s_pLink = lpLink ? lpLink : &s_RendererLink;
    return previous;
}

int DDRestoreSurface()
{
    // The blitter has its own path in DDRestore; this one only logs and reports success.
    if (!g_lpDTCon) {
        WriteDebugLog("DDではDDRestoreSurfaceは未対応");
        return 1;
    }
    WriteDebugLog("Restore In");
    // A device that lost nothing keeps its surfaces: releasing them here
    // would leave the game without pictures until a reset that never comes.
    if (s_pLink->TestCooperativeLevel() == DTDEVICE_OK) {
        WriteDebugLog("Restore Out");
        return 1;
    }
    // Only textures outside system memory are released, and their pointers are cleared along with
    // the back buffer's. This leaves no device memory held across the reset.
    for (DTSURFACEDATA* dt : g_RestoreList) {
        if (dt->nMemType == DTMEMORYTYPE_SYSTEM) continue;
        if (dt->lpTexture) dt->lpTexture->Release();
        dt->lpTexture = nullptr;
        dt->lpSurface = nullptr;
    }
    if (g_BackBuffer.lpDT) g_BackBuffer.lpDT->lpSurface = nullptr;
    // Only NOTRESET allows a reset. A device that is still lost returns 0, and the released
    // surfaces stay released until a later call succeeds.
    if (s_pLink->TestCooperativeLevel() != DTDEVICE_NOTRESET) {
        WriteDebugLog("復旧失敗…リセット可能な状態ではありません…");
        return 0;
    }
    if (!s_pLink->ResetDevice()) return 0;
    DDSetDefaultStates();
    // The reset invalidated the old back buffer pointer, so it is fetched again.
    if (g_lpDevice && g_BackBuffer.lpDT) g_lpDevice->GetBackBuffer(&g_BackBuffer.lpDT->lpSurface);
    // Records made again do not join the list twice, but a picture with
    // mirrored cells makes and drops a helper record on the way.
    const std::vector<DTSURFACEDATA*> records(g_RestoreList.begin(), g_RestoreList.end());
    // Loops over a copy, because remaking a record with mirrored cells adds a helper to
    // g_RestoreList and removes it again.
    for (DTSURFACEDATA* dt : records) RecreateRecord(dt);
    for (Font* f : g_FontList) f->Restore();
    WriteDebugLog("Restore Out");
    return 1;
}

int DDRestore()
{
    if (g_lpDTCon) {
        WriteDebugLog("D3DではDDRestoreは未対応");
        return 1;
    }
    // Nothing is done unless the primary surface itself was lost.
    if (!s_pLink->IsSurfaceLost(&g_Primary)) return 1;
    s_pLink->RestoreSurface(&g_Primary);
    if (s_pLink->IsSurfaceLost(&g_BackBuffer)) s_pLink->RestoreSurface(&g_BackBuffer);
    for (int i = 0; i < g_nPictureCount && g_lpPictureSD; ++i) {
        DDSURFACEDATA* sd = &g_lpPictureSD[i];
        if (!s_pLink->IsSurfaceLost(sd)) continue;
        s_pLink->RestoreSurface(sd);
        // Only surfaces with nDDMemType 0 get their pixels back, from the file or as a bLost flag;
        // the others stay restored but empty.
        if (sd->nDDMemType != 0) continue;
        if (!IsEmptyName(sd->szFileName)) DDReloadSurface(sd, g_nBpp);
        else sd->bLost = 1;
    }
    // Reapplies g_PalCur entry by entry, converted to the platform's palette type.
    if (g_nBpp == 8 && g_lpDDPal) {
        gfx::PaletteEntry e[256];
        for (int i = 0; i < 256; ++i) e[i] = {g_PalCur[i].peRed, g_PalCur[i].peGreen, g_PalCur[i].peBlue, g_PalCur[i].peFlags};
        g_lpDDPal->SetEntries(0, 256, e);
    }
    for (Font* f : g_FontList) f->Restore();
    return 1;
}

// Always 0 on the device, which recovers through DDRestoreSurface instead.
int DDIsSurfaceLost(DDSURFACEDATA* lpSD) { return !g_lpDTCon && s_pLink->IsSurfaceLost(lpSD); }

int DDRestoreLostSurface(DDSURFACEDATA* lpSD)
{
    if (!DDIsSurfaceLost(lpSD)) return 0;
    return s_pLink->RestoreSurface(lpSD);
}

bool RestoreSurfaceData(DDSURFACEDATA* lpSD)
{
    // Null records, records without lpDDS and surfaces that were not lost all count as success.
    if (!lpSD || !lpSD->lpDDS || !DDIsSurfaceLost(lpSD)) return true;
    s_pLink->RestoreSurface(lpSD);
    if (lpSD->nDDMemType != 0) return true;
    if (!IsEmptyName(lpSD->szFileName)) return DDReloadSurface(lpSD, g_nBpp) != 0;
    lpSD->bLost = 1;
    return true;
}

bool RestoreSurfaceVector(std::vector<DDSURFACEDATA>& vecSD)
{
    // Stops at the first failed reload; later elements are left as they are.
    for (DDSURFACEDATA& sd : vecSD)
        if (!RestoreSurfaceData(&sd)) return false;
    return true;
}

bool RestoreSurfaceList(std::list<DDSURFACEDATA>& listSD)
{
    for (DDSURFACEDATA& sd : listSD)
        if (!RestoreSurfaceData(&sd)) return false;
    return true;
}

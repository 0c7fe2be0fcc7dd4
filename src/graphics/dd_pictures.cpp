/*
 * Creates picture surfaces from the creation records in g_lpPictureInfo, links alias rows to their
 * base rows, and checks bitmap sizes. DDLoadPictures releases each listed record and then creates
 * it from its file, or empty at the record's size for "E" names. LinkPictureAliases sets each
 * alias row's lpAlias to the address of its base row in g_Picture.
 */
#include "graphics/dd_pictures.h"

#include "core/message_box.h"
#include "core/report_log.h"
#include "graphics/dd_display.h"
#include "platform/gfx/bitmap.h"
#include "platform/win/host_path.h"

#include <cstring>

namespace {

// Each alias row and the row whose texture it shares.
struct ALIASLINK {
    int nRow, nBase;
};
// Each base is the non-alias row of the same file; e.g. rows 22 and 23 both share row 4, and rows
// 38 and 39 share row 20.
constexpr ALIASLINK ALIAS_LINKS[] = {
    {3, 2},   {5, 4},   {7, 6},   {9, 8},   {11, 10}, {13, 12}, {15, 14}, {17, 16}, {19, 18}, {21, 20},
    {22, 4},  {23, 4},  {24, 6},  {25, 6},  {26, 8},  {27, 8},  {28, 10}, {29, 10}, {30, 12}, {31, 12},
    {32, 14}, {33, 14}, {34, 16}, {35, 16}, {36, 18}, {37, 18}, {38, 20}, {39, 20}, {41, 40}, {44, 43},
    {68, 67},
};

}  // namespace

bool DDLoadPictures(DDSURFACEDATA* lpPictures, const int* lpIndexes, int nCount)
{
    if (!lpPictures || (!lpIndexes && nCount > 0)) return false;
    for (int n = 0; n < nCount; ++n) {
        const int i = lpIndexes[n];
        // A bad index stops the whole load, and the pictures already created stay loaded.
        if (!g_lpPictureInfo || i < 0 || i >= g_nPictureCount) {
            WriteReportLog("DDLoadPictures Err index %d", i);
            return false;
        }
        // The old surface is released before it is recreated, so a reload does not keep it.
        DDReleaseSurface(&lpPictures[i]);
        const DDSURFACEINFO& info = g_lpPictureInfo[i];
        if (std::strcmp(info.szFileName, "E") != 0) {
            const int nCode = DDCreateSurfaceFromFile(&lpPictures[i], info.szFileName, info.bColorKey, g_nBpp,
                                                      info.nDDMemType, info.nDTMemType, info.bAlias, info.bPalIndex,
                                                      info.nMirrorW, info.nMirrorH, 0);
            if (!DDCheckSurfaceError(nCode)) {
                // An optional picture that is missing leaves its record empty.
                DDReleaseSurface(&lpPictures[i]);
                // An optional picture that fails is skipped and the loop goes on with the next
                // index.
                if (info.bOptional) continue;
                ShowErrorBoxF("%s の読み込みに失敗！", info.szFileName);
                return false;
            }
        } else if (!DDCreateSurface(&lpPictures[i], info.nWidth, info.nHeight, info.bColorKey, info.nDDMemType,
                                    info.nDTMemType, info.bAlias, 0)) {
            DDReleaseSurface(&lpPictures[i]);
            // An empty surface that cannot be created is reported as lack of memory unless its row
            // is optional.
            if (info.bOptional) continue;
            ReportOutOfMemory();
            return false;
        }
    }
    return true;
}

void LinkPictureAliases()
{
    for (const ALIASLINK& link : ALIAS_LINKS) g_Picture[link.nRow].lpAlias = &g_Picture[link.nBase];
}

int DDCheckBitmapSize(int* lpOut, const char* szFile, int nMaxW, int nMaxH)
{
    // The device does not read the file.
    if (g_lpDTCon) return 1;
    int w = 0, h = 0;
    const auto host = platform::HostPath(szFile ? szFile : "");
    if (!host || !platform::gfx::ReadBitmapSize(*host, &w, &h)) {
        if (lpOut) *lpOut = 0;
        return 0;
    }
    // E.g. 800 x 600 with a maximum of 640 x 480 gives 1, and exactly 640 x 480 gives 0.
    if (lpOut) *lpOut = (w > nMaxW || h > nMaxH) ? 1 : 0;
    return 1;
}

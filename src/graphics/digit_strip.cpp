/*
 * Builds one surface per font, ten cells wide and one cell high, with the digits 0 to 9 drawn
 * across it by that font.
 */
#include "graphics/dd_surface.h"
#include "graphics/font.h"

int DDCreateDigitSurfaces(DDSURFACEDATA* lpSurfaces, const DDSURFACEINFO* lpInfos, int nCount, Font* lpFonts,
                          const DDFONTINFO* lpFontInfos)
{
    if (!lpSurfaces || !lpInfos || !lpFonts || !lpFontInfos) return 0;
    int nResult = 1;
    for (int i = 0; i < nCount; ++i) {
        const DDSURFACEINFO& info = lpInfos[i];
        if (!DDCreateSurface(&lpSurfaces[i], 10 * lpFontInfos[i].nCellW, lpFontInfos[i].nCellH, info.bColorKey,
                             info.nDDMemType, info.nDTMemType, info.bAlias, 0)) {
            // A failed surface makes the whole result 0, but the remaining fonts are still tried
            // and drawn.
            nResult = 0;
            continue;
        }
        DDDrawDigitStrip(&lpSurfaces[i], &lpFonts[i]);
    }
    return nResult;
}

void DDDrawDigitStrip(DDSURFACEDATA* lpSD, Font* lpFont)
{
    if (!lpSD || !lpFont) return;
    // The strip is cleared to 0 before the digits are drawn from its top-left corner.
    DDFillSurface(lpSD, 0);
    lpFont->DrawText(lpSD, 0, 0, "0123456789");
}

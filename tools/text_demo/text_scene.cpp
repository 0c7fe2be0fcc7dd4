#include "text_scene.h"

#include "graphics/dd_display.h"
#include "graphics/dd_draw.h"
#include "graphics/dd_effects.h"
#include "graphics/dd_palette.h"
#include "graphics/dd_pictures.h"
#include "graphics/font.h"

#include <algorithm>
#include <cstdio>

namespace {

bool s_bFadeDone = false;

}  // namespace

bool LoadTextScene()
{
    if (!DDLoadPaletteFromFile(g_PalBase, g_BmpFileTable[0].szFileName, g_bWindowed)) {
        std::fprintf(stderr, "text_demo: DDLoadPaletteFromFile failed\n");
        return false;
    }
    std::copy(g_PalBase, g_PalBase + 256, g_PalCur);
    // The pictures are true-colour bitmaps keyed by magenta, as a game with
    // true-colour pictures gives its key: at 16 bits the key pixel comes
    // from the palette bitmap and the colour picks what a bitmap keys out.
    if (g_nBpp == 16) {
        if (!DDSetTransmitFromFile(g_BmpFileTable[0].szFileName)) {
            std::fprintf(stderr, "text_demo: DDSetTransmit failed\n");
            return false;
        }
        const RGBTRIPLE key = {255, 0, 255};
        if (g_lpDTCon) g_lpDTCon->rgbTransmit16 = key;
        else g_lpDDCon->rgbTransmit16 = key;
    } else {
        DDSetTransmit(255, 0, 255);
    }
    const int pictures[] = {47, 45, 50};
    if (!DDLoadPictures(g_Picture, pictures, 3)) return false;
    // The fonts cache their glyphs on the blitter, as System.ini says by
    // default, and draw them directly on the device.
    for (DDFONTINFO& f : g_FontTable)
        if (f.nCache == 2) f.nCache = g_lpDTCon ? 0 : 1;
    if (!DDCreateFonts(g_Font, g_FontTable, 3)) return false;
    g_Font[1].bSymbols = 1;
    return DDCreateDigitSurfaces(g_DigitSD, g_EmptyPicInfo, 3, g_Font, g_FontTable) != 0;
}

void DrawTextScene(int nFrame)
{
    DDBlt(&g_BackBuffer, 0, 0, 640, 480, &g_Picture[47], 0, 0, 0);
    g_Font[2].DrawText(&g_BackBuffer, 40, 40, "ようこそ、夜の丘へ");
    g_Font[1].DrawText(&g_BackBuffer, 40, 96, "日本語の文字が正しく表示されています。");
    g_Font[1].DrawText(&g_BackBuffer, 40, 116, "Shift-JIS → FreeType (IPAゴシック)");
    g_Font[1].DrawText(&g_BackBuffer, 40, 136, "記号: abc は星に、(abc) はそのまま", 0);
    g_Font[0].DrawText(&g_BackBuffer, 40, 164, "小さな文字 9px：「あいうえお」 0123456789");
    g_Font[1].DrawWindowText(&g_BackBuffer, 10000, 300, 0, 0, "　スペースキーで開始\n　オプション\n　終了", 8);
    g_Font[1].DrawText(&g_BackBuffer, 40, 440, "フレーム");
    DDDrawNumber(&g_BackBuffer, 120, 440, g_FontTable[1].nCellW, g_FontTable[1].nCellH, &g_DigitSD[1], 0, 0, 1,
                 nFrame, 6, 0);
    if (!s_bFadeDone) s_bFadeDone = DDFadeIn(g_PalCur, 0, 255, 0, 0, 0, 10.0, g_PalBase, 0);
}

void ReleaseTextScene() { DDReleaseFontSurfaces(); }

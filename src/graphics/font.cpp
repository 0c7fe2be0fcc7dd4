/*
 * Sets up the game fonts. Create stores the face, sizes and colour, opens a glyph source, makes a
 * work surface the size of the back buffer, takes an ID from whichever context exists and
 * registers the font in g_FontList. With caching on and cell sizes set, it makes a 16x16
 * single-byte sheet and a double-byte sheet sized by the back end. It then fills both by drawing
 * text onto them through DrawText with caching and symbols switched off. ReleaseSurfaces frees the
 * sheets and the work surface, and the destructor also leaves the list.
 */
#include "graphics/font.h"

#include "core/main_window_link.h"
#include "core/report_log.h"
#include "graphics/dd_display.h"
#include "graphics/dd_draw.h"
#include "graphics/dd_palette.h"
#include "graphics/dd_pictures.h"
#include "graphics/font_glyphs.h"

#include <algorithm>
#include <cstring>

// The list outlives the fonts, which leave it when they are destroyed.
std::list<Font*> g_FontList;
Font g_Font[3];
DDSURFACEDATA g_DigitSD[3];

namespace {

bool HasPart(const DDSURFACEDATA& sd) { return sd.lpDT || sd.lpDDS; }

// The text colour as the back end takes it: the device an ARGB colour, the
// blitter a colour with red in the low byte, in 8-bit channels.
DWORD TextColor(int nPalNum)
{
    // The palette number is masked to its low byte before indexing.
    const PALETTEENTRY& e = g_PalBase[static_cast<unsigned>(nPalNum) & 255];
    // The device takes opaque alpha over red, green and blue.
    if (g_lpDTCon) return 0xFF000000u | DWORD{e.peRed} << 16 | DWORD{e.peGreen} << 8 | e.peBlue;
    DWORD r = e.peRed, g = e.peGreen, b = e.peBlue;
    // In 16-bit mode each channel becomes v*255/mask: 16 with a mask of 31 gives 131, and a zero
    // mask gives 0.
    if (g_nBpp == 16) {
        const DDPIXELMASKS& m = g_PixelFormat;
        auto scale = [](DWORD v, int nMask) { return nMask > 0 ? v * 255 / static_cast<DWORD>(nMask) : 0u; };
        r = scale(r, m.nMaskRed);
        g = scale(g, m.nMaskGreen);
        b = scale(b, m.nMaskBlue);
    }
    // Red ends in the low byte, blue in the third.
    return r | g << 8 | b << 16;
}

}  // namespace

Font::Font()
    : dwID(0), lpszFaceName(""), nWidth(0), nHeight(0), nCellW(0), nCellH(0), nPalNum(0), dwColor(0),
      bCenterGlyph(0), lpWindowPic(nullptr), nFrameWidth(0), nFramePal(0), lpSymbolPic(nullptr), bSymbols(0),
      bCache(0), m_lpFastFont_Half(nullptr), m_lpFastFont_FullAdd(nullptr)
{
}

Font::~Font()
{
    g_FontList.remove(this);
    DestroyCaches();
    DDReleaseSurface(&Work);
}

void Font::DestroyCaches()
{
    delete m_lpFastFont_Half;
    delete m_lpFastFont_FullAdd;
    m_lpFastFont_Half = nullptr;
    m_lpFastFont_FullAdd = nullptr;
}

void Font::ReleaseSurfaces()
{
    DestroyCaches();
    DDReleaseSurface(&Work);
}

int Font::Create(const char* lpszFace, int width, int height, int cellW, int cellH, int palNum,
                 DDSURFACEDATA* windowPic, int frameWidth, int framePal, DDSURFACEDATA* symbolPic, int cache)
{
    // The face is copied into the member string, so lpszFaceName stays valid after the caller's
    // buffer goes.
    m_strFace = lpszFace ? lpszFace : "";
    lpszFaceName = m_strFace.c_str();
    nWidth = width;
    nHeight = height;
    nCellW = cellW;
    nCellH = cellH;
    nPalNum = std::clamp(palNum, 0, 255);
    dwColor = TextColor(nPalNum);
    lpWindowPic = windowPic;
    nFrameWidth = frameWidth;
    nFramePal = framePal;
    lpSymbolPic = symbolPic;
    bCache = cache;

    // A face that won't open is only logged; Create goes on and the font draws no glyphs.
    lpFont = MakeGlyphSource(lpszFaceName, nHeight, nWidth);
    if (!lpFont) WriteReportLog("フォント %s を開けません", lpszFaceName);

    // Work is made only once and kept across later Create calls; failing to make it is fatal only
    // when there is no device context.
    if (!HasPart(Work) && !DDCreateSurface(&Work, g_BackBuffer.nWidth, g_BackBuffer.nHeight, 1, 0, 0, 0, 0) &&
        !g_lpDTCon) {
        WriteDebugLog("DDCreateSurface Font::Work");
        PostMainWindowFailureClose();
        return 0;
    }
    if (g_lpDTCon) dwID = g_lpDTCon->nNextFontID++;
    else if (g_lpDDCon) dwID = static_cast<DWORD>(g_lpDDCon->nNextFontID++);
    // Creating the same font again does not list it twice.
    if (std::find(g_FontList.begin(), g_FontList.end(), this) == g_FontList.end()) g_FontList.push_back(this);

    // Old sheets are dropped first, so a re-create with caching off leaves none behind.
    DestroyCaches();
    if (!bCache) return 1;
    // Without cell sizes there is no grid, so the font stays uncached but still draws.
    if (!nCellW || !nCellH) {
        WriteDebugLog("※フォントクラスで文字間が未設定！");
        return 1;
    }
    m_lpFastFont_Half = new FastFont(0, nCellW, nCellH, 16, 16);
    if (!m_lpFastFont_Half->HasSheet()) {
        WriteDebugLog("m_lpFastFont_Half Err");
        PostMainWindowFailureClose();
        DestroyCaches();
        return 0;
    }
    int nColumns, nRows;
    if (g_lpDTCon) {
        // Device with 24-pixel cells: 1024/24 = 42, so 32 columns and 32 rows; blitter with a
        // 640x480 back buffer and 16-pixel cells: 32 columns, 30 rows.
        nColumns = std::min(1024 / nCellW, 32);
        nRows = std::min(1024 / nCellH, 32);
    } else {
        nColumns = std::min(g_BackBuffer.nWidth / nCellW, 32);
        nRows = std::min(g_BackBuffer.nHeight / nCellH, 30);
    }
    m_lpFastFont_FullAdd = new FastFont(1, nCellW, nCellH, nColumns, nRows);
    if (!m_lpFastFont_FullAdd->HasSheet()) {
        WriteDebugLog("m_lpFastFont_FullAdd Err");
        PostMainWindowFailureClose();
        DestroyCaches();
        return 0;
    }
    BuildHalfCache();
    BuildFullCache(0);
    return 1;
}

void Font::DrawSheetText(FastFont* lpSheet, const std::string& strText)
{
    DDFillSurface(&lpSheet->sheet, 0);
    // With caching and symbols off, DrawText inks glyphs directly instead of reading the sheet
    // being built; both flags are put back afterwards.
    const int bSymbolsWas = bSymbols, bCacheWas = bCache;
    bSymbols = 0;
    bCache = 0;
    DrawText(&lpSheet->sheet, 0, 0, strText.c_str());
    bSymbols = bSymbolsWas;
    bCache = bCacheWas;
}

void Font::BuildHalfCache()
{
    if (!m_lpFastFont_Half) return;
    // Code c lands in cell (c mod 16, c div 16); row 0 holds only controls.
    std::string strText = "\n";
    for (int r = 1; r < 16; ++r) {
        for (int c = 0; c < 16; ++c) strText += static_cast<char>(r * 16 + c);
        strText += '\n';
    }
    DrawSheetText(m_lpFastFont_Half, strText);
}

void Font::BuildFullCache(int bRebuild)
{
    FastFont* f = m_lpFastFont_FullAdd;
    if (!f) return;
    // bRebuild 0 reloads the list from g_szFastFontChars two bytes at a time, stopping at a NUL or
    // a full sheet; 1 keeps the characters added while drawing and only redraws them.
    if (!bRebuild) {
        f->Clear();
        for (const char* p = g_szFastFontChars; p[0] && p[1]; p += 2)
            if (!f->AddChar(p)) break;
    }
    std::string strText;
    int n = 0;
    for (const FastFontChar& c : f->listChar) {
        if (n >= f->nCapacity) break;
        strText += c.szChar;
        // A newline after every nColumns characters makes DrawText's cell layout match the x, y
        // that AddChar gave.
        if (++n % f->nColumns == 0) strText += '\n';
    }
    DrawSheetText(f, strText);
}

int DDCreateFonts(Font* lpFonts, const DDFONTINFO* lpInfos, int nCount)
{
    if (!lpFonts || !lpInfos) return 0;
    // An index outside the picture table gives null, so that font has no window box or symbol
    // picture.
    auto picture = [](int i) { return (i >= 0 && i < PICTURE_COUNT) ? &g_Picture[i] : nullptr; };
    int nResult = 1;
    for (int i = 0; i < nCount; ++i) {
        const DDFONTINFO& f = lpInfos[i];
        if (!lpFonts[i].Create(f.szFaceName, f.nWidth, f.nHeight, f.nCellW, f.nCellH, f.nPalNum,
                               picture(f.nWindowPic), f.nFrameWidth, f.nFramePal, picture(f.nSymbolPic), f.nCache))
            nResult = 0;
    }
    return nResult;
}

void DDReleaseFontSurfaces()
{
    // Released fonts stay in g_FontList, so a later recovery can still reach them.
    for (Font* f : g_FontList) f->ReleaseSurfaces();
    for (DDSURFACEDATA& sd : g_DigitSD) DDReleaseSurface(&sd);
}

int GetLineLength(const char* lpszText)
{
    if (!lpszText) return 0;
    const char* p = std::strchr(lpszText, '\n');
    // "ab\ncd" gives 2; text with no newline gives its full length.
    return static_cast<int>(p ? p - lpszText : static_cast<std::ptrdiff_t>(std::strlen(lpszText)));
}

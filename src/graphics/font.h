#pragma once
// The game fonts: Shift-JIS text drawn onto surfaces in fixed character
// cells (one cell per character, one byte or two), optionally through two
// glyph caches (a sheet of all single-byte codes and a sheet of double-byte
// characters that grows as new ones are drawn), window boxes with text,
// symbol pictures in place of lower-case letters, measuring, and the digit
// strips numbers are drawn from.
#include "graphics/dd_surface.h"
#include "graphics/dd_types.h"
#include "platform/gfx/glyph_source.h"

#include <list>
#include <memory>
#include <string>
#include <unordered_map>

struct SIZE {
    int cx, cy;
};

// One entry of the font table.
struct DDFONTINFO {
    char szFaceName[256];
    int nWidth;   // character width handed to the font (0: the font's own)
    int nHeight;  // font height
    int nCellW, nCellH;
    int nPalNum;  // palette number of the text colour
    int nWindowPic, nSymbolPic;  // built-in pictures
    int nFrameWidth;
    int nFramePal;
    int nCache;  // 0 none, 1 glyph caches, 2 as System.ini says
};

// One cached character of a glyph sheet.
struct FastFontChar {
    char szChar[4];
    int nIndex;
    int x, y;
};

// One glyph sheet.
class FastFont {
public:
    FastFont(int nKind, int nCellW, int nCellH, int nColumns, int nRows);
    ~FastFont();
    FastFont(const FastFont&) = delete;
    FastFont& operator=(const FastFont&) = delete;

    // Whether the sheet's surface could be made.
    bool HasSheet() const;
    // 1 when the character got the next cell, 0 when the sheet is full.
    int AddChar(const char* lpChar);
    void DrawHalf(DDSURFACEDATA* lpDst, int x, int y, int nCode, int bColorKey);
    // 1 when the character is on the sheet (and was drawn).
    int DrawCached(DDSURFACEDATA* lpDst, int x, int y, const char* lpChar, int bColorKey);
    const FastFontChar* Find(const char* lpChar) const;
    // Empties the list (the sheet keeps its pixels until drawn again).
    void Clear();

    int nKind;  // 0 single-byte sheet, 1 double-byte sheet
    int nCellW, nCellH;
    int nColumns, nRows;
    int nCapacity;
    DDSURFACEDATA sheet;
    std::list<FastFontChar> listChar;
    int nCount;

private:
    std::unordered_map<unsigned, const FastFontChar*> m_Index;
};

class Font {
public:
    Font();
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    int Create(const char* lpszFace, int nWidth, int nHeight, int nCellW, int nCellH, int nPalNum,
               DDSURFACEDATA* lpWindowPic, int nFrameWidth, int nFramePal, DDSURFACEDATA* lpSymbolPic, int bCache);
    // bPlain: lower-case letters stay letters even with bSymbols.
    int DrawText(DDSURFACEDATA* lpDst, int x, int y, const char* lpszText, int bPlain = 0);
    int DrawTextF(DDSURFACEDATA* lpDst, int x, int y, const char* fmt, ...) __attribute__((format(printf, 5, 6)));
    // The window box; x or y of 10000 centres it on the window picture.
    void DrawWindow(DDSURFACEDATA* lpDst, int x, int y, int w, int h);
    // w or h of 0 takes the size from the text (w: margin + text width).
    void DrawWindowText(DDSURFACEDATA* lpDst, int x, int y, int w, int h, const char* lpszText, int nMargin);
    void DrawWindowTextColor(DDSURFACEDATA* lpDst, int x, int y, int w, int h, const char* lpszText, int nMargin);
    void DrawWindowTextF(DDSURFACEDATA* lpDst, int x, int y, int w, int h, const char* fmt, ...)
        __attribute__((format(printf, 7, 8)));
    // Cells: the longest line in characters by the lines.
    void MeasureText(SIZE* lpSize, const char* lpszText);
    // The font's own widths: the widest line in pixels by the lines.
    void MeasureTextGdi(SIZE* lpSize, const char* lpszText);
    // After a loss of the glyph sheets' contents.
    void Restore();
    void BuildHalfCache();
    void BuildFullCache(int bRebuild);
    // Gives back the surfaces (work surface and sheets); the font draws
    // nothing more until created again.
    void ReleaseSurfaces();

    DWORD dwID;
    // The glyphs of the face (both back ends); null when no font could be
    // opened, and the font then draws no glyphs.
    std::unique_ptr<platform::gfx::GlyphSource> lpFont;
    const char* lpszFaceName;
    int nWidth, nHeight, nCellW, nCellH, nPalNum;
    DWORD dwColor;
    int bCenterGlyph;
    DDSURFACEDATA Work;
    DDSURFACEDATA* lpWindowPic;
    int nFrameWidth, nFramePal;
    DDSURFACEDATA* lpSymbolPic;
    int bSymbols;
    int bCache;
    FastFont* m_lpFastFont_Half;
    FastFont* m_lpFastFont_FullAdd;

private:
    void Measure(SIZE* lpSize, const char* lpszText);
    void DrawString(DDSURFACEDATA* lpSurface, int x, int y, DDSURFACEDATA* lpCache, int cx, int cy,
                    const char* lpszText, int bSymbolsNow);
    void DrawLines(DDSURFACEDATA* lpSurface, int x, int y, const char* lpszText);
    void DrawGlyph(DDSURFACEDATA* lpSurface, int x, int y, const char* lpBytes, int nCount);
    void CacheGlyph(const char* lpChar);
    void DrawSymbols(DDSURFACEDATA* lpSurface, int x, int y, const char* lpszText, int bPlain);
    int Adjustment(const char* p, int nCount) const;
    void DestroyCaches();
    // Draws the glyph's pixels at (x, y) in the text colour.
    void InkGlyph(DDSURFACEDATA* lpSurface, int x, int y, const char* lpBytes, int nCount);
    void DrawSheetText(FastFont* lpSheet, const std::string& strText);

    std::string m_strFace;
};

// The three game fonts: 0 the small one, 1 the 16-pixel game and message
// font, 2 the 32-pixel one.
extern Font g_Font[3];
extern DDFONTINFO g_FontTable[3];
// Every created font, for the recovery after a lost device.
extern std::list<Font*> g_FontList;
// One digit strip "0123456789" per game font.
extern DDSURFACEDATA g_DigitSD[3];

// The first 258 double-byte characters put on a double-byte sheet.
extern const char* const g_szFastFontChars;

int DDCreateFonts(Font* lpFonts, const DDFONTINFO* lpInfos, int nCount);
int DDCreateDigitSurfaces(DDSURFACEDATA* lpSurfaces, const DDSURFACEINFO* lpInfos, int nCount, Font* lpFonts,
                          const DDFONTINFO* lpFontInfos);
void DDDrawDigitStrip(DDSURFACEDATA* lpSD, Font* lpFont);
// Gives back the surfaces of every font and the digit strips (before the
// display is released).
void DDReleaseFontSurfaces();
// Bytes up to the first '\n' or the end.
int GetLineLength(const char* lpszText);

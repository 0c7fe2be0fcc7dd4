/*
 * Draws text for Font. DrawText picks a path: with the device back end and a render-target
 * destination it draws straight onto that destination. Otherwise it clears the measured area of
 * the work surface, draws there and blits that area onto the destination. DrawString walks
 * Shift-JIS text in fixed cells, taking glyphs from the sheets when caching is on (a new
 * double-byte character is added to its sheet when first met) or inking them from the glyph
 * source. Fonts with no cell width go through DrawLines and the glyphs' own advances. DrawSymbols
 * then puts symbol-picture cells where lower-case letters are.
 */
#include "core/sjis.h"
#include "graphics/dd_display.h"
#include "graphics/dd_draw.h"
#include "graphics/dd_lock.h"
#include "graphics/dd_palette.h"
#include "graphics/dd_sprite_queue.h"
#include "graphics/font.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace gfx = platform::gfx;

namespace {

// The face whose brackets sit off-centre in their cells unless glyphs are
// centred.
const char PROPORTIONAL_GOTHIC[] = "ＭＳ Ｐゴシック";

bool HasSurface(DDSURFACEDATA* lpSD)
{
    if (!lpSD) return false;
    if (g_lpDTCon) {
        // On the device the surface data may be an alias, which is resolved before its pixels are
        // checked.
        DDGetAlias(&lpSD);
        return lpSD->lpDT && lpSD->lpDT->lpSurface;
    }
    return lpSD->lpDDS && lpSD->lpDDS->lpSurface;
}

bool IsFullWidthSpace(const char* p)
{
    // 0x81 0x40 is the Shift-JIS full-width space, which DrawString leaves blank but still steps
    // over.
    return static_cast<unsigned char>(p[0]) == 0x81 && static_cast<unsigned char>(p[1]) == 0x40;
}

bool IsBracket(const char* p, int nCount)
{
    static const char* const WIDE[] = {"（", "）", "｛", "｝"};
    if (nCount == 2) {
        for (const char* w : WIDE)
            if (p[0] == w[0] && p[1] == w[1]) return true;
        return false;
    }
    // Single-byte text matches the ASCII brackets.
    return p[0] == '(' || p[0] == ')' || p[0] == '{' || p[0] == '}';
}

// The pixel value of the text colour in the locked surface's format.
DWORD InkValue(const cSurfaceLock& lock, DWORD dwColor, int nPalNum)
{
    // The device packs the ARGB colour in the locked surface's own format.
    if (g_lpDTCon) return gfx::PackArgb(lock.m_Format, dwColor);
    const DWORD r = dwColor & 0xFF, g = (dwColor >> 8) & 0xFF, b = (dwColor >> 16) & 0xFF;
    switch (lock.m_nBytesPerPixel) {
    // An 8-bit surface takes the palette index itself.
    case 1: return static_cast<DWORD>(nPalNum);
    case 2: {
        const DDPIXELMASKS& m = g_PixelFormat;
        // Each 8-bit channel is scaled to its mask: red 255 with mask 31 gives 255*32 >> 8 = 31,
        // then shifted by nShiftRed.
        auto part = [](DWORD v, int nMask, int nShift) { return ((v * static_cast<DWORD>(nMask + 1)) >> 8) << nShift; };
        return part(r, m.nMaskRed, m.nShiftRed) | part(g, m.nMaskGreen, m.nShiftGreen) |
               part(b, m.nMaskBlue, m.nShiftBlue);
    }
    // Wider surfaces take red, green and blue in bits 16, 8 and 0.
    default: return r << 16 | g << 8 | b;
    }
}

}  // namespace

void Font::InkGlyph(DDSURFACEDATA* lpSurface, int x, int y, const char* lpBytes, int nCount)
{
    gfx::GlyphMask mask;
    if (!lpFont || !lpFont->Glyph(std::string_view(lpBytes, static_cast<size_t>(nCount)), &mask)) return;
    // An empty glyph, such as a space, has nothing to ink, so the surface is not locked.
    if (mask.width <= 0 || mask.height <= 0) return;
    cSurfaceLock lock;
    if (!lock.Lock(lpSurface)) return;
    const DWORD v = InkValue(lock, dwColor, nPalNum);
    for (int j = 0; j < mask.height; ++j) {
        const int py = y + mask.top + j;
        // Rows and columns outside the locked surface are skipped pixel by pixel, so a glyph
        // partly off the edge still draws its visible part.
        if (py < 0 || py >= lock.m_nHeight) continue;
        BYTE* row = lock.m_lpBits + static_cast<std::ptrdiff_t>(py) * lock.m_nPitch;
        for (int i = 0; i < mask.width; ++i) {
            const int px = x + mask.left + i;
            if (px < 0 || px >= lock.m_nWidth || !mask.Inked(i, j)) continue;
            // Pixel sizes other than 1, 2 or 4 bytes get no ink.
            switch (lock.m_nBytesPerPixel) {
            case 1: row[px] = static_cast<BYTE>(v); break;
            case 2: reinterpret_cast<WORD*>(row)[px] = static_cast<WORD>(v); break;
            case 4: reinterpret_cast<DWORD*>(row)[px] = v; break;
            default: break;
            }
        }
    }
}

void Font::DrawGlyph(DDSURFACEDATA* lpSurface, int x, int y, const char* lpBytes, int nCount)
{
    // Centred: a 16-pixel cell and a glyph 10 wide start at x + 8 - 5 = x + 3, and the line height
    // is centred the same way.
    if (bCenterGlyph && lpFont) {
        const int w = lpFont->MeasureLine(std::string_view(lpBytes, static_cast<size_t>(nCount)));
        const int h = lpFont->LineHeight();
        InkGlyph(lpSurface, x + nCellW / 2 - w / 2, y + nCellH / 2 - h / 2, lpBytes, nCount);
    } else if (nCount == 1) {
        // A single-byte glyph is nudged: a 16x16 cell gives x + 2 and y + 0.
        InkGlyph(lpSurface, x + nCellW / 8, y + nCellH / 16 - 1, lpBytes, 1);
    } else {
        InkGlyph(lpSurface, x, y, lpBytes, nCount);
    }
}

int Font::Adjustment(const char* p, int nCount) const
{
    // Only the proportional face, drawn uncentred, shifts a bracket right by a quarter cell (4
    // pixels for a 16-pixel cell).
    if (bCenterGlyph || m_strFace != PROPORTIONAL_GOTHIC || !IsBracket(p, nCount)) return 0;
    return nCellW >> 2;
}

void Font::CacheGlyph(const char* lpChar)
{
    FastFont* f = m_lpFastFont_FullAdd;
    // Called right after AddChar succeeds, so the list's back entry is this character's cell.
    const FastFontChar& c = f->listChar.back();
    // The device draws a new glyph at the cell's corner; the blitter as any
    // glyph is drawn.
    if (g_lpDTCon) InkGlyph(&f->sheet, c.x, c.y, lpChar, 2);
    else DrawGlyph(&f->sheet, c.x, c.y, lpChar, 2);
}

void Font::DrawLines(DDSURFACEDATA* lpSurface, int x, int y, const char* lpszText)
{
    for (const char* line = lpszText;; y += nCellH) {
        const int n = GetLineLength(line);
        int pen = 0;
        gfx::GlyphMask mask;
        for (int i = 0; i < n;) {
            // A lead byte in the last position of the line is taken as a single byte.
            const int k = (i + 1 < n && IsSjisDoubleByte(line + i)) ? 2 : 1;
            InkGlyph(lpSurface, x + pen, y, line + i, k);
            // The pen moves by the glyph's advance; a glyph the source can't give moves it by
            // nothing.
            if (lpFont && lpFont->Glyph(std::string_view(line + i, static_cast<size_t>(k)), &mask))
                pen += mask.advance;
            i += k;
        }
        // line[n] is '\n' or the terminator, so the loop ends after the last line.
        if (line[n] != '\n') break;
        line += n + 1;
    }
}

void Font::DrawString(DDSURFACEDATA* lpSurface, int x, int y, DDSURFACEDATA* lpCache, int cx, int cy,
                      const char* lpszText, int bSymbolsNow)
{
    // Blits are batched between the queue's begin and flush, and every return path flushes.
    DDBeginSpriteQueue(1);
    if (!nCellW) {
        DrawLines(lpSurface, x, y, lpszText);
        DDFlushSpriteQueue();
        return;
    }
    // Letters are left blank for DrawSymbols only when the symbol picture has pixels; otherwise
    // they draw as text.
    const bool bSymbolLetters = bSymbolsNow && HasSurface(lpSymbolPic);
    int col = 0, line = 0;
    for (const char* p = lpszText; *p;) {
        if (IsSjisDoubleByte(p)) {
            if (!IsFullWidthSpace(p)) {
                FastFont* f = m_lpFastFont_FullAdd;
                // Sheet glyphs go to lpCache at (cx, cy), not to lpSurface, so cached text skips
                // the work surface.
                if (bCache && f && lpCache) {
                    if (!f->DrawCached(lpCache, cx + col, cy + line, p, 1)) {
                        // On a miss the character is added, inked once onto its new cell and
                        // blitted; with the sheet full it is inked directly, without the bracket
                        // shift.
                        if (f->AddChar(p)) {
                            CacheGlyph(p);
                            f->DrawCached(lpCache, cx + col, cy + line, p, 1);
                        } else {
                            DrawGlyph(lpSurface, x + col, y + line, p, 2);
                        }
                    }
                } else {
                    DrawGlyph(lpSurface, x + col + Adjustment(p, 2), y + line, p, 2);
                }
            }
            // Every double-byte character, the full-width space included, takes one cell.
            col += nCellW;
            p += 2;
            continue;
        }
        const char c = *p++;
        if (c == '\n') {
            line += nCellH;
            col = 0;
            continue;
        }
        // Spaces and symbol letters take a cell but draw nothing here.
        if (c != ' ' && !(bSymbolLetters && c >= 'a' && c <= 'z')) {
            if (bCache && m_lpFastFont_Half && lpCache)
                m_lpFastFont_Half->DrawHalf(lpCache, cx + col, cy + line, static_cast<unsigned char>(c), 1);
            else
                DrawGlyph(lpSurface, x + col + Adjustment(p - 1, 1), y + line, p - 1, 1);
        }
        col += nCellW;
    }
    DDFlushSpriteQueue();
}

void Font::DrawSymbols(DDSURFACEDATA* lpSurface, int x, int y, const char* lpszText, int bPlain)
{
    // Symbols need bSymbols set, bPlain clear, a cell width and a symbol picture with pixels.
    if (!bSymbols || bPlain || !nCellW || !HasSurface(lpSymbolPic)) return;
    DDBeginSpriteQueue(0);
    int col = 0, line = 0;
    for (const char* p = lpszText; *p;) {
        if (IsSjisDoubleByte(p)) {
            col += nCellW;
            p += 2;
            continue;
        }
        const char c = *p++;
        if (c == '\n') {
            line += nCellH;
            col = 0;
            continue;
        }
        if (c >= 'a' && c <= 'z')
            DDBlt(lpSurface, x + col, y + line, nCellW, nCellH, lpSymbolPic, nCellW * (c - 'a'), 0, 1);
        col += nCellW;
    }
    DDFlushSpriteQueue();
}

void Font::Measure(SIZE* lpSize, const char* lpszText)
{
    if (nCellW) MeasureText(lpSize, lpszText);
    else MeasureTextGdi(lpSize, lpszText);
}

int Font::DrawText(DDSURFACEDATA* lpDst, int x, int y, const char* lpszText, int bPlain)
{
    if (!lpDst || !lpszText) return 0;
    const int bSymbolsNow = bSymbols && !bPlain;
    if (g_lpDTCon) {
        DDGetAlias(&lpDst);
        DDRedirectBackBuffer(&lpDst);
        if (!lpDst->lpDT || !lpDst->lpDT->lpSurface) return 0;
        // Uncached device drawing needs a scene; if one can't be begun, nothing is drawn and 0 is
        // returned.
        if (!bCache && !DDBeginScene()) return 0;
        // A render target in video memory takes the text, cached or inked, directly at (x, y).
        if (lpDst->lpDT->nMemType == DTMEMORYTYPE_VIDEO_RT && lpDst->lpDT->bRenderTarget) {
            DrawString(lpDst, x, y, lpDst, x, y, lpszText, bSymbolsNow);
            DrawSymbols(lpDst, x, y, lpszText, bPlain);
            return 1;
        }
        SIZE sz;
        // Otherwise only the measured box on Work is cleared and drawn into at its origin, while
        // sheet glyphs still go to lpDst at (x, y).
        Measure(&sz, lpszText);
        DDFillRect(&Work, 0, 0, sz.cx, sz.cy, 0);
        DrawString(&Work, 0, 0, lpDst, x, y, lpszText, bSymbolsNow);
        DrawSymbols(&Work, 0, 0, lpszText, bPlain);
        DDBlt(lpDst, x, y, sz.cx, sz.cy, &Work, 0, 0, 1);
        return 1;
    }
    SIZE sz;
    Measure(&sz, lpszText);
    DDFillRect(&Work, 0, 0, sz.cx, sz.cy, 0);
    DrawString(&Work, 0, 0, lpDst, x, y, lpszText, bSymbolsNow);
    DDBlt(lpDst, x, y, sz.cx, sz.cy, &Work, 0, 0, 1);
    // On the blitter the symbols go straight onto the destination after the text blit, while the
    // device path puts them on Work first.
    DrawSymbols(lpDst, x, y, lpszText, bPlain);
    return 1;
}

int Font::DrawTextF(DDSURFACEDATA* lpDst, int x, int y, const char* fmt, ...)
{
    char szText[256];
    va_list args;
    va_start(args, fmt);
    // Longer output is cut to 255 bytes.
    std::vsnprintf(szText, sizeof(szText), fmt, args);
    va_end(args);
    return DrawText(lpDst, x, y, szText, 0);
}

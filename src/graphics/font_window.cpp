/*
 * Measures text and draws window boxes with text. MeasureText counts characters per line and
 * multiplies by the cell size, while MeasureTextGdi takes the glyph source's line widths; both
 * give lines times cell height. DrawWindowText sizes the box from the measure when asked, resolves
 * the centring value 10000, then draws the frame and the text. Restore redraws the glyph sheets
 * after their contents were lost.
 */
#include "core/sjis.h"
#include "graphics/dd_display.h"
#include "graphics/dd_effects.h"
#include "graphics/dd_restore.h"
#include "graphics/font.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <string>

namespace {

// Measured lines are cut at this many bytes.
constexpr int MEASURE_LINE_LIMIT = 511;

// Calls f with each line of the text (the part after the last '\n' too).
template <class F>
int ForEachLine(const char* lpszText, F f)
{
    // "a\nb" gives 2 lines, "a\n" also 2 (an empty last line), and "" gives 1.
    int nLines = 0;
    for (const char* line = lpszText;; ++nLines) {
        const int n = GetLineLength(line);
        // A line longer than 511 bytes is measured by its first 511 only.
        f(std::string(line, static_cast<size_t>(std::min(n, MEASURE_LINE_LIMIT))));
        if (line[n] != '\n') return nLines + 1;
        line += n + 1;
    }
}

}  // namespace

void Font::MeasureText(SIZE* lpSize, const char* lpszText)
{
    if (!lpSize) return;
    int nMax = 0;
    const int nLines =
        ForEachLine(lpszText ? lpszText : "", [&](const std::string& s) { nMax = std::max(nMax, CountSjisChars(s.c_str())); });
    // "abc\nde" with 16x16 cells measures 48x32.
    lpSize->cx = nMax * nCellW;
    lpSize->cy = nLines * nCellH;
}

void Font::MeasureTextGdi(SIZE* lpSize, const char* lpszText)
{
    if (!lpSize) return;
    int nMax = 0;
    const int nLines = ForEachLine(lpszText ? lpszText : "", [&](const std::string& s) {
        if (lpFont) nMax = std::max(nMax, lpFont->MeasureLine(s));
    });
    // Without a glyph source the width is 0, but the height still counts the lines.
    lpSize->cx = nMax;
    lpSize->cy = nLines * nCellH;
}

void Font::DrawWindow(DDSURFACEDATA* lpDst, int x, int y, int w, int h)
{
    if (!lpWindowPic) return;
    // 10000 centres on the window picture, not the destination: a picture 640 wide and w 200 give
    // x 220.
    if (x == 10000) x = lpWindowPic->nWidth / 2 - w / 2;
    if (y == 10000) y = lpWindowPic->nHeight / 2 - h / 2;
    DDBltFramed(lpDst, x, y, w, h, lpWindowPic, nFrameWidth, static_cast<DWORD>(nFramePal));
}

void Font::DrawWindowText(DDSURFACEDATA* lpDst, int x, int y, int w, int h, const char* lpszText, int nMargin)
{
    if (!lpszText) return;
    if (w == 0 || h == 0) {
        SIZE sz;
        Measure(&sz, lpszText);
        // The margin is added once, matching the text drawn at x + nMargin.
        if (w == 0) w = nMargin + sz.cx;
        if (h == 0) h = sz.cy;
    }
    if (lpWindowPic) {
        // Centring is resolved here with the final size, so the text is placed inside the centred
        // box as well.
        if (x == 10000) x = lpWindowPic->nWidth / 2 - w / 2;
        if (y == 10000) y = lpWindowPic->nHeight / 2 - h / 2;
    }
    DrawWindow(lpDst, x, y, w, h);
    DrawText(lpDst, x + nMargin, y, lpszText);
}

void Font::DrawWindowTextColor(DDSURFACEDATA* lpDst, int x, int y, int w, int h, const char* lpszText, int nMargin)
{
    DrawWindowText(lpDst, x, y, w, h, lpszText, nMargin);
}

void Font::DrawWindowTextF(DDSURFACEDATA* lpDst, int x, int y, int w, int h, const char* fmt, ...)
{
    char szText[512];
    va_list args;
    va_start(args, fmt);
    // Longer output is cut to 511 bytes, and the text gets no margin.
    std::vsnprintf(szText, sizeof(szText), fmt, args);
    va_end(args);
    DrawWindowText(lpDst, x, y, w, h, szText, 0);
}

void Font::Restore()
{
    auto rebuild = [this](FastFont* f, bool bHalf) {
        if (!f) return;
        if (bHalf) BuildHalfCache();
        else BuildFullCache(1);
        // The sheet is marked as no longer lost once redrawn.
        f->sheet.bLost = 0;
    };
    // On the device, only sheets marked lost are redrawn, and Work is left as it is.
    if (g_lpDTCon) {
        if (m_lpFastFont_Half && m_lpFastFont_Half->sheet.bLost) rebuild(m_lpFastFont_Half, true);
        if (m_lpFastFont_FullAdd && m_lpFastFont_FullAdd->sheet.bLost) rebuild(m_lpFastFont_FullAdd, false);
        return;
    }
    // On the blitter the surfaces are restored first, then both sheets are always redrawn, keeping
    // the characters already on the double-byte sheet.
    DDRestoreLostSurface(&Work);
    if (m_lpFastFont_Half) DDRestoreLostSurface(&m_lpFastFont_Half->sheet);
    if (m_lpFastFont_FullAdd) DDRestoreLostSurface(&m_lpFastFont_FullAdd->sheet);
    rebuild(m_lpFastFont_Half, true);
    rebuild(m_lpFastFont_FullAdd, false);
}

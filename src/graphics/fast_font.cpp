/*
 * Keeps glyph sheets: one surface split into a grid of equal cells, where each added character
 * takes the next free cell in row-major order. A hash index keys each character by its first two
 * bytes and points at its list entry, so DrawCached finds the cell and blits it directly. DrawHalf
 * skips the list and maps a byte code straight to a 16-column grid. Clear empties the list and
 * index but leaves the pixels.
 */
#include "graphics/dd_draw.h"
#include "graphics/font.h"

#include <cstring>

namespace {

// The first two bytes of a character as one key.
unsigned KeyOf(const char* p)
{
    const unsigned a = static_cast<unsigned char>(p[0]);
    // First byte 0x88 and second byte 0x9F give key 0x889F; a NUL first byte always gives 0.
    return a ? (a << 8 | static_cast<unsigned char>(p[1])) : 0;
}

}  // namespace

FastFont::FastFont(int kind, int cellW, int cellH, int columns, int rows)
    : nKind(kind), nCellW(cellW), nCellH(cellH), nColumns(columns), nRows(rows), nCapacity(columns * rows),
      nCount(0)
{
    if (nColumns > 0 && nRows > 0 && nCellW > 0 && nCellH > 0)
        DDCreateSurface(&sheet, nColumns * nCellW, nRows * nCellH, 1, 0, 0, 0, 0);
}

FastFont::~FastFont() { DDReleaseSurface(&sheet); }

bool FastFont::HasSheet() const
{
    return (sheet.lpDT && sheet.lpDT->lpSurface) || (sheet.lpDDS && sheet.lpDDS->lpSurface);
}

int FastFont::AddChar(const char* lpChar)
{
    if (!lpChar || nCount >= nCapacity) return 0;
    FastFontChar c{};
    std::strncpy(c.szChar, lpChar, 2);
    c.szChar[2] = '\0';
    c.nIndex = nCount;
    // With 32 columns and 16x16 cells, the 33rd character (nCount 32) lands at x 0, y 16.
    c.x = (nCount % nColumns) * nCellW;
    c.y = (nCount / nColumns) * nCellH;
    listChar.push_back(c);
    // A std::list keeps its elements in place as others are added, so the index can hold the back
    // element's address.
    m_Index.emplace(KeyOf(c.szChar), &listChar.back());
    ++nCount;
    return 1;
}

void FastFont::DrawHalf(DDSURFACEDATA* lpDst, int x, int y, int nCode, int bColorKey)
{
    // Only the low byte counts, and the grid is always 16 wide: code 0x41 blits from column 1, row
    // 4, whatever nColumns is.
    const int c = nCode & 0xFF;
    DDBlt(lpDst, x, y, nCellW, nCellH, &sheet, (c % 16) * nCellW, (c / 16) * nCellH, bColorKey);
}

const FastFontChar* FastFont::Find(const char* lpChar) const
{
    if (!lpChar) return nullptr;
    const auto it = m_Index.find(KeyOf(lpChar));
    return it == m_Index.end() ? nullptr : it->second;
}

int FastFont::DrawCached(DDSURFACEDATA* lpDst, int x, int y, const char* lpChar, int bColorKey)
{
    const FastFontChar* c = Find(lpChar);
    if (!c) return 0;
    DDBlt(lpDst, x, y, nCellW, nCellH, &sheet, c->x, c->y, bColorKey);
    return 1;
}

void FastFont::Clear()
{
    listChar.clear();
    m_Index.clear();
    nCount = 0;
}

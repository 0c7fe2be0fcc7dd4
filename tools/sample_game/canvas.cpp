/*
 * Implements cCanvas, a palette-indexed picture with one byte per pixel, row after row from the
 * top, that starts out all PAL_KEY, and EncodeBitmap8, which turns it into an 8-bit bitmap file
 * with a 256-entry colour table. Drawing goes through Plot or the clamped FillRect, so parts of
 * shapes outside the picture are simply dropped, and At reads outside pixels as PAL_KEY.
 */
#include "canvas.h"

#include <algorithm>
#include <cstdlib>

cCanvas::cCanvas(int nWidth, int nHeight)
    : m_nWidth(nWidth), m_nHeight(nHeight), m_vecPixel(static_cast<size_t>(nWidth) * nHeight, PAL_KEY)
{
}

uint8_t cCanvas::At(int x, int y) const
{
    if (x < 0 || y < 0 || x >= m_nWidth || y >= m_nHeight) return PAL_KEY;
    return m_vecPixel[static_cast<size_t>(y) * m_nWidth + x];
}

void cCanvas::Plot(int x, int y, uint8_t c)
{
    if (x < 0 || y < 0 || x >= m_nWidth || y >= m_nHeight) return;
    m_vecPixel[static_cast<size_t>(y) * m_nWidth + x] = c;
}

void cCanvas::Fill(uint8_t c) { std::fill(m_vecPixel.begin(), m_vecPixel.end(), c); }

// Clamps to the picture: x = -5 with w = 10 on a width of 8 fills columns 0 to 4; a zero or
// negative size fills nothing.
void cCanvas::FillRect(int x, int y, int w, int h, uint8_t c)
{
    const int x0 = std::max(x, 0), x1 = std::min(x + w, m_nWidth);
    const int y0 = std::max(y, 0), y1 = std::min(y + h, m_nHeight);
    for (int yy = y0; yy < y1; ++yy)
        for (int xx = x0; xx < x1; ++xx) m_vecPixel[static_cast<size_t>(yy) * m_nWidth + xx] = c;
}

void cCanvas::FrameRect(int x, int y, int w, int h, uint8_t c)
{
    FillRect(x, y, w, 1, c);
    FillRect(x, y + h - 1, w, 1, c);
    FillRect(x, y, 1, h, c);
    FillRect(x + w - 1, y, 1, h, c);
}

// Integer line with a combined error term that plots both ends; (0, 0) to (3, 1) plots (0, 0), (1,
// 0), (2, 1) and (3, 1).
void cCanvas::Line(int x0, int y0, int x1, int y1, uint8_t c)
{
    const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        Plot(x0, y0, c);
        if (x0 == x1 && y0 == y1) return;
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
}

void cCanvas::FillEllipse(int x, int y, int w, int h, uint8_t c)
{
    // A pixel belongs to the ellipse when its centre lies inside it; the test
    // is done in integers scaled by 4 so it never depends on rounding.
    const long long rx = w, ry = h;
    for (int j = 0; j < h; ++j) {
        for (int i = 0; i < w; ++i) {
            // px and py are the pixel centre's offset from the ellipse centre, doubled. The test
            // is (px / w)² + (py / h)² ≤ 1 multiplied through, in long long to avoid overflow; a
            // circle of radius 1 fills its whole 3 x 3 square.
            const long long px = 2 * i + 1 - rx, py = 2 * j + 1 - ry;
            if (px * px * ry * ry + py * py * rx * rx <= rx * rx * ry * ry) Plot(x + i, y + j, c);
        }
    }
}

void cCanvas::FillTriangle(int x0, int y0, int x1, int y1, int x2, int y2, uint8_t c)
{
    const int minX = std::min({x0, x1, x2}), maxX = std::max({x0, x1, x2});
    const int minY = std::min({y0, y1, y2}), maxY = std::max({y0, y1, y2});
    auto edge = [](int ax, int ay, int bx, int by, int px, int py) {
        return static_cast<long long>(bx - ax) * (py - ay) - static_cast<long long>(by - ay) * (px - ax);
    };
    for (int y = minY; y <= maxY; ++y) {
        for (int x = minX; x <= maxX; ++x) {
            const long long e0 = edge(x0, y0, x1, y1, x, y), e1 = edge(x1, y1, x2, y2, x, y),
                            e2 = edge(x2, y2, x0, y0, x, y);
            // Accepting all three signs equal takes either winding order and pixels on the edges.
            // A collinear triangle plots only the points on its line, because the three values
            // always sum to twice its signed area, which is zero.
            if ((e0 >= 0 && e1 >= 0 && e2 >= 0) || (e0 <= 0 && e1 <= 0 && e2 <= 0)) Plot(x, y, c);
        }
    }
}

void cCanvas::VerticalShades(int x, int y, int w, int h, int nRow, int nTopShade, int nBottomShade)
{
    for (int j = 0; j < h; ++j) {
        // The shade steps linearly with integer division; h = 5 from 0 to 4 gives 0, 1, 2, 3, 4. A
        // height of 1 uses the top shade and avoids dividing by zero.
        const int s = h > 1 ? nTopShade + (nBottomShade - nTopShade) * j / (h - 1) : nTopShade;
        FillRect(x, y + j, w, 1, Shade(nRow, s));
    }
}

void cCanvas::Paste(const cCanvas& src, int x, int y)
{
    for (int j = 0; j < src.m_nHeight; ++j)
        for (int i = 0; i < src.m_nWidth; ++i) {
            const uint8_t c = src.At(i, j);
            // Skipping PAL_KEY lets the destination show through the source's transparent pixels.
            if (c != PAL_KEY) Plot(x + i, y + j, c);
        }
}

cCanvas cCanvas::Mirrored() const
{
    cCanvas out(m_nWidth, m_nHeight);
    for (int j = 0; j < m_nHeight; ++j)
        for (int i = 0; i < m_nWidth; ++i) out.Plot(m_nWidth - 1 - i, j, At(i, j));
    return out;
}

namespace {

// Bitmap header fields are little-endian.
void Put16(std::string& s, uint32_t v)
{
    s.push_back(static_cast<char>(v & 0xFF));
    s.push_back(static_cast<char>((v >> 8) & 0xFF));
}

void Put32(std::string& s, uint32_t v)
{
    Put16(s, v & 0xFFFF);
    Put16(s, v >> 16);
}

}  // namespace

std::string EncodeBitmap8(const cCanvas& canvas, const cPaletteColors& colors)
{
    // Each stored row is padded to a multiple of four bytes; a width of 5 gives a stride of 8. The
    // pixel offset is 14 + 40 header bytes plus 256 four-byte colour entries, 1078 in all.
    const uint32_t nStride = (static_cast<uint32_t>(canvas.Width()) + 3) & ~3u;
    const uint32_t nOffBits = 14 + 40 + 256 * 4;
    const uint32_t nImage = nStride * static_cast<uint32_t>(canvas.Height());
    std::string s;
    s.reserve(nOffBits + nImage);
    s += "BM";
    Put32(s, nOffBits + nImage);
    Put32(s, 0);
    Put32(s, nOffBits);
    Put32(s, 40);
    Put32(s, static_cast<uint32_t>(canvas.Width()));
    // A positive height marks rows as stored bottom row first, which the loop below follows.
    Put32(s, static_cast<uint32_t>(canvas.Height()));
    Put16(s, 1);
    Put16(s, 8);
    Put32(s, 0);
    Put32(s, nImage);
    Put32(s, 2835);
    Put32(s, 2835);
    Put32(s, 256);
    Put32(s, 0);
    // Entries are written blue, green, red, then a zero byte. nOffBits counts exactly 256 entries,
    // so colors must hold that many for the pixel offset to be right.
    for (const cRgb& c : colors) {
        s.push_back(static_cast<char>(c.b));
        s.push_back(static_cast<char>(c.g));
        s.push_back(static_cast<char>(c.r));
        s.push_back(0);
    }
    // Rows are stored bottom row first, each padded to four bytes.
    for (int y = canvas.Height() - 1; y >= 0; --y) {
        const uint8_t* pRow = canvas.Pixels().data() + static_cast<size_t>(y) * canvas.Width();
        s.append(reinterpret_cast<const char*>(pRow), static_cast<size_t>(canvas.Width()));
        s.append(nStride - static_cast<uint32_t>(canvas.Width()), '\0');
    }
    return s;
}

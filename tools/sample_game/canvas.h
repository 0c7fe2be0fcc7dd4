#pragma once
// An 8-bit picture being drawn: palette numbers, top row first. Every drawing
// call clips to the picture, so shapes may run over its edges.
#include "sample_palette.h"

#include <cstdint>
#include <string>
#include <vector>

class cCanvas {
public:
    // A picture of the size, every pixel the transparent colour.
    cCanvas(int nWidth, int nHeight);

    int Width() const { return m_nWidth; }
    int Height() const { return m_nHeight; }
    uint8_t At(int x, int y) const;
    const std::vector<uint8_t>& Pixels() const { return m_vecPixel; }

    void Plot(int x, int y, uint8_t c);
    void Fill(uint8_t c);
    void FillRect(int x, int y, int w, int h, uint8_t c);
    // A one-pixel outline of the rectangle.
    void FrameRect(int x, int y, int w, int h, uint8_t c);
    void Line(int x0, int y0, int x1, int y1, uint8_t c);
    void FillEllipse(int x, int y, int w, int h, uint8_t c);
    void FillCircle(int cx, int cy, int r, uint8_t c) { FillEllipse(cx - r, cy - r, 2 * r + 1, 2 * r + 1, c); }
    void FillTriangle(int x0, int y0, int x1, int y1, int x2, int y2, uint8_t c);
    // Rows from light (top) to dark (bottom) shades of one shaded row.
    void VerticalShades(int x, int y, int w, int h, int nRow, int nTopShade, int nBottomShade);
    // Copies the other picture's pixels, leaving out its transparent ones.
    void Paste(const cCanvas& src, int x, int y);
    // The picture mirrored left to right.
    cCanvas Mirrored() const;

private:
    int m_nWidth;
    int m_nHeight;
    std::vector<uint8_t> m_vecPixel;
};

// An uncompressed 8-bit bitmap file of the picture with the colour table.
std::string EncodeBitmap8(const cCanvas& canvas, const cPaletteColors& colors);

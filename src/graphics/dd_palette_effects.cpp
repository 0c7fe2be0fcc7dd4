/*
 * Palette transforms that write into an output table from a source table. DDBlendPalette mixes
 * each entry of a range toward a colour, and DDRotatePalette copies all 256 entries and then
 * rotates a range. Both clamp the range to 0..255 through ClampRange and do nothing more when it
 * is empty.
 */
#include "graphics/dd_display.h"
#include "graphics/dd_effects.h"

#include <algorithm>

namespace {

// The range of entries inside the palette; false when it is empty.
bool ClampRange(int* nFirst, int* nLast)
{
    *nFirst = std::max(*nFirst, 0);
    *nLast = std::min(*nLast, 255);
    return *nFirst <= *nLast;
}

}  // namespace

void DDBlendPalette(PALETTEENTRY* out, int nFirst, int nLast, int nLevel, BYTE r, BYTE g, BYTE b,
                    const PALETTEENTRY* src)
{
    if (!out || !src || !ClampRange(&nFirst, &nLast)) return;
    const int a = std::clamp(nLevel, 0, 256);
    // nLevel 256 keeps the source entry, 0 gives the colour; e.g. a = 128, k = 0, c = 200 gives (0
    // + 25600) >> 8 = 100.
    auto mix = [a](BYTE k, BYTE c) { return static_cast<BYTE>((k * (256 - a) + a * c) >> 8); };
    for (int i = nFirst; i <= nLast; ++i) {
        const PALETTEENTRY s = src[i];
        out[i] = {mix(r, s.peRed), mix(g, s.peGreen), mix(b, s.peBlue), PC_RESERVED};
    }
}

void DDRotatePalette(PALETTEENTRY* out, int nFirst, int nLast, int n, int nDirection, const PALETTEENTRY* src)
{
    if (!out || !src || (g_nBpp != 8 && g_nBpp != 16 && g_nBpp != 32)) return;
    std::copy(src, src + 256, out);
    if (!ClampRange(&nFirst, &nLast) || (nDirection != 0 && nDirection != 1)) return;
    const int nLength = nLast - nFirst + 1;
    // Brings any n, negative included, into 0..length-1; e.g. n = -1 over 4 entries gives k = 3.
    const int k = ((n % nLength) + nLength) % nLength;
    PALETTEENTRY* first = out + nFirst;
    PALETTEENTRY* last = out + nLast + 1;
    // Direction 0 moves the last k entries of the range to its front; direction 1 moves the first
    // k to its end.
    if (nDirection == 0) std::rotate(first, last - k, last);
    else std::rotate(first, first + k, last);
}

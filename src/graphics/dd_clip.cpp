/*
 * Cuts blit rectangles before copying. An unscaled blit is cut pixel for pixel on source and
 * destination; a stretched one is cut on the source per axis and its destination scaled by what is
 * left, the blitter then also cutting the destination and moving the source in proportion.
 * DDMirrorCell turns a read within one mirror cell of a device alias into a reversed span.
 */
#include "graphics/dd_draw.h"

#include <algorithm>
#include <climits>
#include <utility>

namespace {

// Results back into ints: rectangles from damaged data may run past them.
int Clamp(long long v) { return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX)); }
int Trunc(double v) { return v != v ? 0 : static_cast<int>(std::clamp(v, -2147483647.0, 2147483647.0)); }

// One axis of a stretching clip: the source span is cut to the source; on
// the device a mirrored span is put in order for the cut and turned back.
// Returns the ratio of what is left to the signed span asked for.
double ClipStretchAxis(int* s, int* span, int nSrcSize, bool bDevice)
{
    // Example on the device: s 100, span -40, size 80 is ordered to 60..100, cut to 60..80, turned
    // back to s 80, span -20, ratio 20 / -40 = -0.5.
    const bool bMirror = *span < 0;
    long long start = *s, end = static_cast<long long>(*s) + *span;
    if (bDevice && bMirror) std::swap(start, end);
    if (start < 0) start = 0;
    if (end > nSrcSize) end = nSrcSize;
    const long long nLeft = end - start;
    if (bDevice && bMirror) std::swap(start, end);
    const double ratio = static_cast<double>(nLeft) / *span;
    *s = Clamp(start);
    *span = Clamp(end - start);
    return ratio;
}

// The blitter cuts the destination too; the source follows in proportion.
bool ClipBlitterDest(int* x, int* w, int* s, int* span, int nDstSize)
{
    if (*x < 0) {
        if (static_cast<long long>(*x) + *w < 0 || *w == 0) return false;
        // The source start moves by the cut part's share of the span: x -20, w 100, s 0, span 50
        // give s 10, span 40, then w 80 at x 0.
        const int nNew = Trunc(-static_cast<double>(*x) / *w * *span + *s);
        *span = Clamp(static_cast<long long>(*span) - (static_cast<long long>(nNew) - *s));
        *s = nNew;
        *w = Clamp(static_cast<long long>(*w) + *x);
        *x = 0;
    }
    // Past the far edge the span shrinks by the same share: x 60, w 80, size 100, span 40 give
    // span 20 and w 40.
    if (static_cast<long long>(*x) + *w > nDstSize) {
        if (*x >= nDstSize || *w == 0) return false;
        *span = Trunc((nDstSize - *x) / static_cast<double>(*w) * *span);
        *w = nDstSize - *x;
    }
    return true;
}

}  // namespace

int DDClipBlt(DDSURFACEDATA* lpDst, int* x, int* y, int* w, int* h, DDSURFACEDATA* lpSrc, int* sx, int* sy, int* sw,
              int* sh)
{
    if (!lpDst || !lpSrc) return 0;
    if (*w <= 0 || *h <= 0 || *sw == 0 || *sh == 0) return 0;
    const bool bMirrorX = *sw < 0, bMirrorY = *sh < 0;
    const bool bDevice = g_lpDTCon != nullptr;
    // Unscaled: x -5, sx 0, w 20 on a destination 50 wide give x 0, sx 5, w 15; a run past the
    // right or bottom edge ends the source sooner.
    if (*sw == *w && *sh == *h) {
        long long sx0 = std::max(*sx, 0), sy0 = std::max(*sy, 0);
        long long right = std::min<long long>(static_cast<long long>(*sx) + *sw, lpSrc->nWidth);
        long long bottom = std::min<long long>(static_cast<long long>(*sy) + *sh, lpSrc->nHeight);
        long long x0 = *x, y0 = *y;
        if (x0 < 0) {
            sx0 -= x0;
            x0 = 0;
        } else if (x0 + (right - sx0) > lpDst->nWidth) {
            right = lpDst->nWidth - x0 + sx0;
        }
        if (y0 < 0) {
            sy0 -= y0;
            y0 = 0;
        } else if (y0 + (bottom - sy0) > lpDst->nHeight) {
            bottom = lpDst->nHeight - y0 + sy0;
        }
        *x = Clamp(x0);
        *y = Clamp(y0);
        *sx = Clamp(sx0);
        *sy = Clamp(sy0);
        *sw = *w = Clamp(right - sx0);
        *sh = *h = Clamp(bottom - sy0);
    } else {
        if (static_cast<double>(*sw) / *w == 0 || static_cast<double>(*sh) / *h == 0) return 0;
        const double ratioX = ClipStretchAxis(sx, sw, lpSrc->nWidth, bDevice);
        const double ratioY = ClipStretchAxis(sy, sh, lpSrc->nHeight, bDevice);
        if (bDevice) {
            // The device cuts the destination itself.
            *w = Trunc(ratioX * *w);
            // A mirrored axis has a negative ratio, so the scaled size comes out negative and is
            // flipped back.
            if (bMirrorX) *w = -*w;
            *h = Trunc(ratioY * *h);
            if (bMirrorY) *h = -*h;
        } else {
            *w = Trunc(*w * ratioX);
            *h = Trunc(*h * ratioY);
            if (!ClipBlitterDest(x, w, sx, sw, lpDst->nWidth)) return 0;
            if (!ClipBlitterDest(y, h, sy, sh, lpDst->nHeight)) return 0;
        }
    }
    // Source spans must keep their sign and both destination sizes must stay positive.
    const bool bOkX = bMirrorX ? *sw < 0 : *sw >= 1;
    const bool bOkY = bMirrorY ? *sh < 0 : *sh >= 1;
    return bOkX && bOkY && *w > 0 && *h > 0;
}

void DDMirrorCell(DDSURFACEDATA* lpSrc, int* sx, int* sy, int* sw, int* sh)
{
    if (!g_lpDTCon || !lpSrc || !lpSrc->lpAlias) return;
    if (lpSrc->nMirrorW) {
        const int c = lpSrc->nMirrorW;
        // With c 32: sx 64, sw 32 give sx 96, sw -32; sx 70, sw 10 give 70 + 32 - 12 = 90, sw -10.
        // Wider spans stay as they are, and INT_MIN is left alone because it cannot be negated.
        if (*sw == c) {
            *sx = Clamp(static_cast<long long>(*sx) + *sw);
            *sw = -*sw;
        } else if (*sw < c && *sw != INT_MIN) {
            *sx = Clamp(static_cast<long long>(*sx) + c - 2LL * (*sx % c));
            *sw = -*sw;
        }
    }
    if (lpSrc->nMirrorH) {
        const int c = lpSrc->nMirrorH;
        if (*sh == c) {
            *sy = Clamp(static_cast<long long>(*sy) + *sh);
            *sh = -*sh;
        } else if (*sh < c && *sh != INT_MIN) {
            *sy = Clamp(static_cast<long long>(*sy) + c - 2LL * (*sy % c));
            *sh = -*sh;
        }
    }
}

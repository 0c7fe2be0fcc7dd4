#include "graphics/dd_draw.h"

#include <utility>

namespace {

// One axis of a stretching clip: the source span is cut to the source; on
// the device a mirrored span is put in order for the cut and turned back.
// Returns the ratio of what is left to the signed span asked for.
double ClipStretchAxis(int* s, int* span, int nSrcSize, bool bDevice)
{
    const bool bMirror = *span < 0;
    int start = *s, end = *s + *span;
    if (bDevice && bMirror) std::swap(start, end);
    if (start < 0) start = 0;
    if (end > nSrcSize) end = nSrcSize;
    const int nLeft = end - start;
    if (bDevice && bMirror) std::swap(start, end);
    const double ratio = static_cast<double>(nLeft) / *span;
    *s = start;
    *span = end - start;
    return ratio;
}

// The blitter cuts the destination too; the source follows in proportion.
bool ClipBlitterDest(int* x, int* w, int* s, int* span, int nDstSize)
{
    if (*x < 0) {
        if (*x + *w < 0 || *w == 0) return false;
        const int nNew = static_cast<int>(-*x / static_cast<double>(*w) * *span + *s);
        *span -= nNew - *s;
        *s = nNew;
        *w += *x;
        *x = 0;
    }
    if (*x + *w > nDstSize) {
        if (*x >= nDstSize || *w == 0) return false;
        *span = static_cast<int>((nDstSize - *x) / static_cast<double>(*w) * *span);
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
    if (*sw == *w && *sh == *h) {
        int right = *sx + *sw, bottom = *sy + *sh;
        if (*sx < 0) *sx = 0;
        if (*sy < 0) *sy = 0;
        if (right > lpSrc->nWidth) right = lpSrc->nWidth;
        if (bottom > lpSrc->nHeight) bottom = lpSrc->nHeight;
        if (*x < 0) {
            *sx -= *x;
            *x = 0;
        } else if (*x + (right - *sx) > lpDst->nWidth) {
            right = lpDst->nWidth - *x + *sx;
        }
        if (*y < 0) {
            *sy -= *y;
            *y = 0;
        } else if (*y + (bottom - *sy) > lpDst->nHeight) {
            bottom = lpDst->nHeight - *y + *sy;
        }
        *sw = right - *sx;
        *sh = bottom - *sy;
        *w = *sw;
        *h = *sh;
    } else {
        if (static_cast<double>(*sw) / *w == 0 || static_cast<double>(*sh) / *h == 0) return 0;
        const double ratioX = ClipStretchAxis(sx, sw, lpSrc->nWidth, bDevice);
        const double ratioY = ClipStretchAxis(sy, sh, lpSrc->nHeight, bDevice);
        if (bDevice) {
            // The device cuts the destination itself.
            *w = static_cast<int>(ratioX * *w);
            if (bMirrorX) *w = -*w;
            *h = static_cast<int>(ratioY * *h);
            if (bMirrorY) *h = -*h;
        } else {
            *w = static_cast<int>(*w * ratioX);
            *h = static_cast<int>(*h * ratioY);
            if (!ClipBlitterDest(x, w, sx, sw, lpDst->nWidth)) return 0;
            if (!ClipBlitterDest(y, h, sy, sh, lpDst->nHeight)) return 0;
        }
    }
    const bool bOkX = bMirrorX ? *sw < 0 : *sw >= 1;
    const bool bOkY = bMirrorY ? *sh < 0 : *sh >= 1;
    return bOkX && bOkY && *w > 0 && *h > 0;
}

void DDMirrorCell(DDSURFACEDATA* lpSrc, int* sx, int* sy, int* sw, int* sh)
{
    if (!g_lpDTCon || !lpSrc || !lpSrc->lpAlias) return;
    if (lpSrc->nMirrorW) {
        const int c = lpSrc->nMirrorW;
        if (*sw == c) {
            *sx += *sw;
            *sw = -*sw;
        } else if (*sw < c) {
            *sx = *sx + c - 2 * (*sx % c);
            *sw = -*sw;
        }
    }
    if (lpSrc->nMirrorH) {
        const int c = lpSrc->nMirrorH;
        if (*sh == c) {
            *sy += *sh;
            *sh = -*sh;
        } else if (*sh < c) {
            *sy = *sy + c - 2 * (*sy % c);
            *sh = -*sh;
        }
    }
}

#include "graphics/dd_device_quad.h"
#include "graphics/dd_draw.h"
#include "graphics/dd_pixel_access.h"
#include "graphics/dd_shape_blits.h"

#include <climits>
#include <cmath>

namespace gfx = platform::gfx;

namespace {

constexpr double RADIANS = 0.017453292519943278;

// sin or cos x 1024, truncated toward zero.
long long Fixed(double v) { return static_cast<long long>(v * 1024.0); }

void RotateByDevice(DDSURFACEDATA* lpDst, int x, int y, int w, int h, int cx, int cy, double dTheta,
                    DDSURFACEDATA* lpSrc, int sx, int sy, int sw, int sh)
{
    const double c = std::cos(dTheta), s = std::sin(dTheta);
    const float tw = static_cast<float>(lpSrc->nTexWidth), th = static_cast<float>(lpSrc->nTexHeight);
    const float u0 = static_cast<float>(sx) / tw, u1 = static_cast<float>(static_cast<long long>(sx) + sw) / tw;
    const float v0 = static_cast<float>(sy) / th, v1 = static_cast<float>(static_cast<long long>(sy) + sh) / th;
    const DWORD dwColor = g_lpDTCon->dwDrawColor;
    // Corners relative to the pivot, turned about it and placed on (x, y).
    auto corner = [&](double u, double v, float tu, float tv) {
        return gfx::Vertex{static_cast<float>(x - 0.5 + u * c - v * s), static_cast<float>(y - 0.5 + u * s + v * c),
                           0.0f, 1.0f, dwColor, tu, tv};
    };
    const double l = -static_cast<double>(cx), r = static_cast<double>(w) - cx;
    const double t = -static_cast<double>(cy), b = static_cast<double>(h) - cy;
    const gfx::Vertex quad[4] = {corner(l, t, u0, v0), corner(l, b, u0, v1), corner(r, t, u1, v0),
                                 corner(r, b, u1, v1)};
    DDDrawSourceQuad(lpDst, lpSrc, quad, g_lpDTCon->nColorOp, static_cast<DWORD>(gfx::TextureArg::Diffuse),
                     g_lpDTCon->nAlphaOp);
}

long long FloorDiv(long long a, long long b)
{
    const long long q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// The dX of one row for which (k x dX + k0) >> 10 lies in [lo, hi): an
// interval of whole numbers, since the shift is a floor division by 1024.
DDSPAN StepsInside(long long k, long long k0, long long lo, long long hi)
{
    const long long a = lo * 1024 - k0, b = hi * 1024 - k0;  // k x dX in [a, b)
    if (k > 0) return {-FloorDiv(-a, k), -FloorDiv(-b, k)};
    if (k < 0) return {FloorDiv(b, k) + 1, FloorDiv(a, k) + 1};
    return a <= 0 && 0 < b ? DDSPAN{LLONG_MIN / 4, LLONG_MAX / 4} : DDSPAN{0, 0};
}

// Every destination pixel of the turned rectangle's box (widened by 2) is
// turned back into the rectangle with 1/1024 fixed-point sines and cosines
// and takes the source pixel found there, unchanged. Each row visits only
// the pixels whose way back lands inside the rectangle and the source.
template <class T>
void RotateByCpu(cSurfaceLock& dst, int x, int y, int w, int h, int cx, int cy, double dTheta, cSurfaceLock& src,
                 int sx, int sy, bool bKey)
{
    if (w <= 0 || h <= 0) return;
    const long long S = Fixed(std::sin(dTheta)), C = Fixed(std::cos(dTheta));
    long long minX = 0, maxX = 0, minY = 0, maxY = 0;
    bool bFirst = true;
    for (long long u : {-static_cast<long long>(cx), static_cast<long long>(w) - 1 - cx}) {
        for (long long v : {-static_cast<long long>(cy), static_cast<long long>(h) - 1 - cy}) {
            const long long X = cx + ((u * C - v * S) >> 10), Y = cy + ((u * S + v * C) >> 10);
            minX = bFirst ? X : std::min(minX, X);
            maxX = bFirst ? X : std::max(maxX, X);
            minY = bFirst ? Y : std::min(minY, Y);
            maxY = bFirst ? Y : std::max(maxY, Y);
            bFirst = false;
        }
    }
    const long long C2 = Fixed(std::cos(-dTheta)), S2 = Fixed(std::sin(-dTheta));
    // u and v as far as both the rectangle and the source reach.
    const DDSPAN us = DDInsideSpan(sx, w, src.m_nWidth), vs = DDInsideSpan(sy, h, src.m_nHeight);
    const long long uLo = us.lo, uHi = us.hi, vLo = vs.lo, vHi = vs.hi;
    if (uLo >= uHi || vLo >= vHi) return;
    // Only the part of the box that lands inside the destination.
    const long long ox = static_cast<long long>(x) - cx, oy = static_cast<long long>(y) - cy;
    const long long X0 = std::max(minX - 2, -ox), X1 = std::min(maxX + 2, dst.m_nWidth - ox);
    const long long Y0 = std::max(minY - 2, -oy), Y1 = std::min(maxY + 2, dst.m_nHeight - oy);
    for (long long Y = Y0; Y < Y1; ++Y) {
        const long long dY = Y - cy;
        // u = cx + ((C2 dX - S2 dY) >> 10), v = cy + ((S2 dX + C2 dY) >> 10)
        const long long U0 = -S2 * dY, V0 = C2 * dY;
        const DDSPAN ru = StepsInside(C2, U0, uLo - cx, uHi - cx), rv = StepsInside(S2, V0, vLo - cy, vHi - cy);
        const long long dX0 = std::max({X0 - cx, ru.lo, rv.lo}), dX1 = std::min({X1 - cx, ru.hi, rv.hi});
        if (dX0 >= dX1) continue;
        T* out = DDRowOf<T>(dst, oy + Y);
        long long U = C2 * dX0 + U0, V = S2 * dX0 + V0;
        for (long long dX = dX0; dX < dX1; ++dX, U += C2, V += S2) {
            const T p = DDRowOf<const T>(src, sy + cy + (V >> 10))[sx + cx + (U >> 10)];
            if (bKey && p == g_dwTransmit) continue;
            out[x + dX] = p;
        }
    }
}

}  // namespace

int DDBltRotate(DDSURFACEDATA* lpDst, int x, int y, int w, int h, int cx, int cy, int nAngle, DDSURFACEDATA* lpSrc,
                int sx, int sy, int bColorKey)
{
    if (!lpDst || !lpSrc) return 1;
    const double dTheta = nAngle * RADIANS;
    // A mirrored cell changes only where the texture is read.
    DDSRCRECT rc;
    if (DDTakeDeviceWay(&lpDst, &lpSrc, sx, sy, w, h, &rc)) {
        RotateByDevice(lpDst, x, y, w, h, cx, cy, dTheta, lpSrc, rc.sx, rc.sy, rc.sw, rc.sh);
        return 1;
    }
    const bool bKey = bColorKey == 1;
    DDDrawByCpu(lpDst, lpSrc, [&](cSurfaceLock& dst, cSurfaceLock& src, auto pixel) {
        RotateByCpu<decltype(pixel)>(dst, x, y, w, h, cx, cy, dTheta, src, sx, sy, bKey);
    });
    return 1;
}

/*
 * Implements the pixel operations under the blitter: fills, equal-size copies and
 * nearest-neighbour stretches between surfaces of one format, each copy with an optional source
 * colour key. Each public function clips first and then dispatches on bytes per pixel to a
 * template over 8-, 16- or 32-bit pixels, so the row loops see only rectangles inside both
 * surfaces. Keys are compared against pixels only in the bits ColorBits gives for the format,
 * while whole pixels are copied.
 */
#include "platform/gfx/blit_ops.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace platform::gfx {

namespace {

// r must already lie inside dst; ColorFill clips it before calling.
template <class T>
void FillRows(Surface& dst, const Rect& r, T value)
{
    const int w = r.Width();
    for (int y = r.top; y < r.bottom; ++y) {
        T* row = dst.Row<T>(y) + r.left;
        std::fill(row, row + w, value);
    }
}

// Skips a pixel when its bits under mask equal key; s and the destination area at (x, y) must both
// lie inside their surfaces, as CopyRect ensures.
template <class T>
void CopyKeyed(Surface& dst, int x, int y, const Surface& src, const Rect& s, T key, T mask)
{
    const int w = s.Width();
    for (int j = 0; j < s.Height(); ++j) {
        const T* in = src.Row<T>(s.top + j) + s.left;
        T* out = dst.Row<T>(y + j) + x;
        for (int k = 0; k < w; ++k) {
            const T p = in[k];
            if ((p & mask) != key) out[k] = p;
        }
    }
}

// Maps each destination pixel in clip to the source pixel under its centre: source column =
// sr.left + (2k + 1) × sw / (2 × dw), with k counted from dr.left so a clipped destination keeps
// the same scale. Example: 2 source columns over 4 destination columns give k = 0..3 → 0, 0, 1, 1.
// Since k < dw the result stays below sr.right, and the 128-bit products cannot overflow for any
// int rectangle.
template <class T>
void StretchRows(Surface& dst, const Rect& dr, const Rect& clip, const Surface& src, const Rect& sr,
                 const std::uint32_t* key, std::uint32_t mask)
{
    const __int128 dw = dr.Width(), dh = dr.Height(), sw = sr.Width(), sh = sr.Height();
    std::vector<int> cols(static_cast<size_t>(clip.Width()));
    // Source columns are computed once and reused for every row.
    for (int x = clip.left; x < clip.right; ++x) {
        const __int128 k = static_cast<long long>(x) - dr.left;
        cols[static_cast<size_t>(x - clip.left)] = sr.left + static_cast<int>((2 * k + 1) * sw / (2 * dw));
    }
    const T k = key ? static_cast<T>(*key & mask) : T{0};
    const T m = static_cast<T>(mask);
    for (int y = clip.top; y < clip.bottom; ++y) {
        const __int128 j = static_cast<long long>(y) - dr.top;
        const T* in = src.Row<T>(sr.top + static_cast<int>((2 * j + 1) * sh / (2 * dh)));
        T* out = dst.Row<T>(y) + clip.left;
        const int n = clip.Width();
        if (key) {
            for (int i = 0; i < n; ++i) {
                const T p = in[cols[static_cast<size_t>(i)]];
                if ((p & m) != k) out[i] = p;
            }
        } else {
            for (int i = 0; i < n; ++i) out[i] = in[cols[static_cast<size_t>(i)]];
        }
    }
}

}  // namespace

void ColorFill(Surface& dst, const Rect* rect, std::uint32_t value)
{
    // A null rectangle fills the whole surface; the value is truncated to the pixel's width.
    const Rect r = rect ? Intersect(*rect, dst.Bounds()) : dst.Bounds();
    if (r.Empty()) return;
    switch (BytesPerPixel(dst.Format())) {
    case 1: FillRows<std::uint8_t>(dst, r, static_cast<std::uint8_t>(value)); break;
    case 2: FillRows<std::uint16_t>(dst, r, static_cast<std::uint16_t>(value)); break;
    default: FillRows<std::uint32_t>(dst, r, value); break;
    }
}

bool CopyRect(Surface& dst, int x, int y, const Surface& src, const Rect& srcRect, const std::uint32_t* key)
{
    if (dst.Format() != src.Format()) return false;
    // Source cut to its surface; the destination follows, in 64 bits.
    const Rect sc = Intersect(srcRect, src.Bounds());
    if (sc.Empty()) return true;
    // The destination moves by however much the source was cut. Example: srcRect (-2, 0, 8, 4) on
    // a 10-wide source is cut to left 0, so x = 5 becomes dx = 7.
    long long dx = static_cast<long long>(x) + (sc.left - static_cast<long long>(srcRect.left));
    long long dy = static_cast<long long>(y) + (sc.top - static_cast<long long>(srcRect.top));
    const long long dl = std::max(dx, 0LL), dt = std::max(dy, 0LL);
    const long long dr = std::min<long long>(dx + sc.Width(), dst.Width());
    const long long db = std::min<long long>(dy + sc.Height(), dst.Height());
    // Nothing left to copy still counts as success.
    if (dr <= dl || db <= dt) return true;
    const Rect dc{static_cast<int>(dl), static_cast<int>(dt), static_cast<int>(dr), static_cast<int>(db)};
    Rect s;
    // The source start moves by whatever the destination lost on its left and top, keeping both
    // rectangles the same size.
    s.left = static_cast<int>(sc.left + (dl - dx));
    s.top = static_cast<int>(sc.top + (dt - dy));
    s.right = static_cast<int>(s.left + (dr - dl));
    s.bottom = static_cast<int>(s.top + (db - dt));
    const int bpp = BytesPerPixel(dst.Format());
    if (!key) {
        const size_t bytes = static_cast<size_t>(s.Width()) * bpp;
        for (int j = 0; j < s.Height(); ++j) {
            const std::uint8_t* in = src.Row<std::uint8_t>(s.top + j) + static_cast<size_t>(s.left) * bpp;
            std::uint8_t* out = dst.Row<std::uint8_t>(dc.top + j) + static_cast<size_t>(dc.left) * bpp;
            // memmove tolerates source and destination bytes overlapping within a row.
            std::memmove(out, in, bytes);
        }
        return true;
    }
    const std::uint32_t mask = ColorBits(dst.Format());
    switch (bpp) {
    case 1:
        CopyKeyed<std::uint8_t>(dst, dc.left, dc.top, src, s, static_cast<std::uint8_t>(*key & mask),
                                static_cast<std::uint8_t>(mask));
        break;
    case 2:
        CopyKeyed<std::uint16_t>(dst, dc.left, dc.top, src, s, static_cast<std::uint16_t>(*key & mask),
                                 static_cast<std::uint16_t>(mask));
        break;
    default: CopyKeyed<std::uint32_t>(dst, dc.left, dc.top, src, s, *key & mask, mask); break;
    }
    return true;
}

bool StretchRect(Surface& dst, const Rect& dstRect, const Surface& src, const Rect& srcRect,
                 const std::uint32_t* key)
{
    // Fails on differing formats, an empty rectangle or a source not wholly inside its surface; a
    // destination off the surface succeeds with nothing drawn.
    if (dst.Format() != src.Format()) return false;
    if (dstRect.Empty() || srcRect.Empty()) return false;
    if (srcRect.left < 0 || srcRect.top < 0 || srcRect.right > src.Width() || srcRect.bottom > src.Height())
        return false;
    const Rect clip = Intersect(dstRect, dst.Bounds());
    if (clip.Empty()) return true;
    const std::uint32_t mask = ColorBits(dst.Format());
    switch (BytesPerPixel(dst.Format())) {
    case 1: StretchRows<std::uint8_t>(dst, dstRect, clip, src, srcRect, key, mask); break;
    case 2: StretchRows<std::uint16_t>(dst, dstRect, clip, src, srcRect, key, mask); break;
    default: StretchRows<std::uint32_t>(dst, dstRect, clip, src, srcRect, key, mask); break;
    }
    return true;
}

}  // namespace platform::gfx

#pragma once
// The pixel operations of the 2-D blitter: colour fills, equal-size and
// stretched copies with an exact colour key. Every operation clips to the
// surfaces it touches; source and destination share one format.
#include "platform/gfx/surface.h"

#include <cstdint>

namespace platform::gfx {

// Fills rect (null: the whole surface), cut to the surface, with the value.
void ColorFill(Surface& dst, const Rect* rect, std::uint32_t value);

// Copies srcRect of src to (x, y) of dst. The source rectangle is cut to its
// surface and the destination follows it; then the destination is cut to its
// surface and the source follows. With a key, source pixels whose colour bits
// equal the key's are left out. False when the formats differ.
bool CopyRect(Surface& dst, int x, int y, const Surface& src, const Rect& srcRect, const std::uint32_t* key);

// Scales srcRect of src onto dstRect of dst by point sampling: destination
// column k of the rectangle takes source column left + (2k + 1) * sw / (2 * dw)
// (rows alike). Destination pixels outside dst are left out; the mapping
// keeps to the whole rectangles. A rectangle turned inside out, a source
// rectangle reaching outside its surface or a format mismatch draws nothing
// and gives false.
bool StretchRect(Surface& dst, const Rect& dstRect, const Surface& src, const Rect& srcRect,
                 const std::uint32_t* key);

}  // namespace platform::gfx

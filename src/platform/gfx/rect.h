#pragma once
// Integer rectangles (right and bottom exclusive) and their clipping.
#include <algorithm>

namespace platform::gfx {

struct Rect {
    int left = 0, top = 0, right = 0, bottom = 0;
    // In 64 bits: a rectangle from damaged data may span more than an int.
    long long Width() const { return static_cast<long long>(right) - left; }
    long long Height() const { return static_cast<long long>(bottom) - top; }
    bool Empty() const { return right <= left || bottom <= top; }
};

inline Rect Intersect(const Rect& a, const Rect& b)
{
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
            std::min(a.bottom, b.bottom)};
}

}  // namespace platform::gfx

#pragma once
// The test picture a player of the tests draws: every pixel differs from
// every other, so a picture shown shifted or cut never matches it.
#include <cstdint>

namespace apptest {

inline std::uint32_t PatternPixel(int x, int y)
{
    return static_cast<std::uint32_t>(((x & 0xFF) << 16) | ((y & 0xFF) << 8) | 0x40 | ((x >> 8) << 2) | (y >> 8));
}

}  // namespace apptest

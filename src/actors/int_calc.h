#pragma once
// Integer arithmetic of stored values, shared by the status operation and
// the arrange entries: products are formed in 32 bits and wrap, and the
// sign of a product tells a multiplication that overflowed.
#include <cstdint>

// The low 32 bits of n as a signed value.
int32_t WrapInt32(int64_t n);
// v x x as a 32-bit product. When the signs of v and x agree (both at least
// 0 or both below 0) and the product came out negative, nHi; when they
// differ and the product came out positive, nLo; otherwise the product.
int32_t MulInt32(int32_t v, int32_t x, int32_t nLo, int32_t nHi);
// a x x / 100 to the nearest integer, halves away from zero, taken from the
// 32-bit product of a and x.
int32_t PercentOf(int32_t a, int32_t x);

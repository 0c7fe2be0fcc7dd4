#pragma once
// Integer arithmetic of stored values, shared by the status operation and
// the arrange entries: sums and products are held at the width of the value
// they go to (8, 16 or 32 bits) and wrap there, and the sign of a product
// at that width tells a multiplication that overflowed.
#include <cstdint>

// The low nBits bits (8, 16 or 32) of n as a signed value.
int32_t WrapToBits(int64_t n, int nBits);
// The low 32 bits of n as a signed value.
int32_t WrapInt32(int64_t n);
// v x x held in nBits bits (v and x fit them). When the signs of v and x
// agree (both at least 0 or both below 0) and the product came out
// negative, nHi; when they differ and the product came out positive, nLo;
// otherwise the product.
int32_t MulAtBits(int32_t v, int32_t x, int nBits, int32_t nLo, int32_t nHi);
// The same for a 32-bit product.
int32_t MulInt32(int32_t v, int32_t x, int32_t nLo, int32_t nHi);
// a x x / 100 to the nearest integer, halves away from zero, taken from the
// 32-bit product of a and x.
int32_t PercentOf(int32_t a, int32_t x);

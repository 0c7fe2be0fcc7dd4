#include "actors/int_calc.h"

#include <cmath>

int32_t WrapToBits(int64_t n, int nBits)
{
    switch (nBits) {
    case 8: return static_cast<int8_t>(static_cast<uint8_t>(static_cast<uint64_t>(n) & 0xFFu));
    case 16: return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint64_t>(n) & 0xFFFFu));
    default: return WrapInt32(n);
    }
}

int32_t WrapInt32(int64_t n)
{
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(n)));
}

int32_t MulAtBits(int32_t v, int32_t x, int nBits, int32_t nLo, int32_t nHi)
{
    const int32_t p = WrapToBits(int64_t{v} * x, nBits);
    if ((v >= 0) == (x >= 0)) return p < 0 ? nHi : p;
    return p >= 1 ? nLo : p;
}

int32_t MulInt32(int32_t v, int32_t x, int32_t nLo, int32_t nHi)
{
    return MulAtBits(v, x, 32, nLo, nHi);
}

int32_t PercentOf(int32_t a, int32_t x)
{
    const int32_t nProduct = WrapInt32(int64_t{a} * x);
    const double dMag = std::trunc(std::fabs(static_cast<double>(nProduct)) * 0.01 + 0.5);
    const int32_t n = static_cast<int32_t>(dMag);
    return nProduct < 0 ? -n : n;
}

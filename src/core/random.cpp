#include "core/random.h"

namespace {
thread_local uint32_t t_nState = 1;
}

void SeedRandom(uint32_t nSeed) { t_nState = nSeed; }

int NextRandom()
{
    t_nState = t_nState * 214013u + 2531011u;
    return static_cast<int>((t_nState >> 16) & 0x7FFF);
}

int RandomRange(int a, int b)
{
    int64_t lo = a < b ? a : b;
    int64_t hi = a < b ? b : a;
    // The span in 64 bits: the widest range neither overflows nor divides by 0.
    int64_t span = hi - lo + 1;
    return static_cast<int>(lo + NextRandom() % span);
}

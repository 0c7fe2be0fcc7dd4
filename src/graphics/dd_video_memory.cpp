/*
 * Reports the display's total and free video memory in whole megabytes, each result clamped to
 * INT32_MAX; both stay 0 when g_lpDD is null.
 */
#include "graphics/dd_display.h"

#include <cstdint>

namespace {

constexpr std::uint64_t BYTES_PER_MB = 1048576;

int ToMegabytes(std::uint64_t nBytes)
{
    const std::uint64_t nMB = nBytes / BYTES_PER_MB;
    // Division truncates, so 1572864 bytes (1.5 MB) reports 1.
    return nMB > static_cast<std::uint64_t>(INT32_MAX) ? INT32_MAX : static_cast<int>(nMB);
}

}  // namespace

void GetVideoMemoryMB(int* lpTotal, int* lpFree)
{
    std::uint64_t nTotal = 0, nFree = 0;
    if (g_lpDD) g_lpDD->GetAvailableVideoMemory(&nTotal, &nFree);
    if (lpTotal) *lpTotal = ToMegabytes(nTotal);
    if (lpFree) *lpFree = ToMegabytes(nFree);
}

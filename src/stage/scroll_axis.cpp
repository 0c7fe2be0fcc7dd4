#include "stage/scroll_axis.h"

#include "data/stage_data.h"

#include <algorithm>
#include <bit>
#include <climits>

namespace {

// Limits in cells come from the stage file: a pixel value that does not fit
// stops at the end of the range.
int32_t Saturate(int64_t n) { return static_cast<int32_t>(std::clamp<int64_t>(n, INT_MIN, INT_MAX)); }

int32_t CellPixels(int nBase, int64_t nCells) { return Saturate(nBase + nCells * MAP_CELL); }

}  // namespace

void cScrollAxis::Clamp()
{
    if (dPos <= nMin) {
        dPos = nMin;
        bAtLimit = 1;
    } else if (dPos + nView < nMax) {
        bAtLimit = 0;
    } else {
        dPos = nMax - nView < nMin ? nMin : nMax - nView;
        bAtLimit = 1;
    }
}

void cScrollAxis::Advance()
{
    dPos += dSpeed;
    Clamp();
}

int cScrollAxis::SetSpeed(int bOn, int n)
{
    if (bOn) {
        dSpeed = n * 0.1 / g_Stage.m_dSpeedScale;
        bAutoScroll = 1;
    } else {
        dSpeed = 0;
        bAutoScroll = 0;
    }
    return 0;
}

void cScrollAxis::SetRange(int a, int b, int bLimitLow, int bLimitHigh)
{
    nMin = bLimitLow ? CellPixels(nBase, a) : nBase;
    if (bLimitHigh) {
        nMax = CellPixels(nBase, int64_t{b} + 1);
        if (nMax < nMin) nMax = nMin;
    } else {
        nMax = nEnd;
    }
}

void cScrollAxis::SetGeometry(int nNewAxis, int nBlocks, int nExtentValue)
{
    nAxis = nNewAxis;
    nView = nNewAxis == 0 ? 640 : 480;
    nMarginCells = MAP_MARGIN_CELLS;
    nCells = nBlocks + 2 * MAP_MARGIN_CELLS;
    // Both axes add the width of the screen. A stage that carries a smaller
    // extent than its own size (0 is usual) still spans its whole map.
    nExtent = std::max(Saturate(int64_t{nExtentValue} + 640), Saturate(int64_t{nCells} * MAP_CELL));
    nBase = MAP_MARGIN_CELLS * MAP_CELL;
    nEnd = (nCells - MAP_MARGIN_CELLS) * MAP_CELL;
    if (nEnd < 0) nEnd = 0;
    if (nNewAxis == 0) {
        // Rows of the cell grid are a power of two wide, above the stage's
        // width with both margins less one cell.
        const unsigned nSpan = static_cast<unsigned>(nBlocks + 2 * MAP_MARGIN_CELLS - 1);
        nShift = nBlocks + 2 * MAP_MARGIN_CELLS - 1 > 0 ? static_cast<int32_t>(std::bit_width(nSpan)) : 0;
        nStride = 1 << nShift;
    } else {
        nShift = 0;
        nStride = nCells;
    }
}

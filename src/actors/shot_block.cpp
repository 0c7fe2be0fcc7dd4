// Whether a shot touches a map cell that is solid for its faction.
#include "actors/block_kind.h"
#include "actors/shot.h"
#include "graphics/dd_trunc.h"

#include <algorithm>

namespace {

constexpr int CELL = 32;

// A cell outside the grid holds no block.
bool CellStops(int nCol, int nRow, int nFaction)
{
    cBlockKind* pKind = BlockAtCell(nCol, nRow);
    return pKind && pKind->GetBlockHit(nFaction) != 0;
}

// 0, 32, 64, ... and finally n - 1.
template <class Visit>
bool AnyOffset(int n, Visit visit)
{
    for (int d = 0;; d += CELL) {
        const int o = std::min(d, n - 1);
        if (visit(o)) return true;
        if (o >= n - 1) return false;
    }
}

}  // namespace

int cShot::HitsBlock()
{
    if (m_Def.m_nBlockPass == 1) return 0;
    if (m_nWidth <= CELL) {
        return CellStops(m_nCellL, m_nCellT, m_nFaction) || CellStops(m_nCellL, m_nCellB, m_nFaction) ||
                       CellStops(m_nCellR, m_nCellT, m_nFaction) || CellStops(m_nCellR, m_nCellB, m_nFaction)
                   ? 1
                   : 0;
    }
    const int x0 = DDTruncToInt(m_dX);
    const int y0 = DDTruncToInt(m_dY);
    const bool bHit = AnyOffset(m_nHeight, [&](int y) {
        return AnyOffset(m_nWidth, [&](int x) { return CellStops((x0 + x) >> 5, (y0 + y) >> 5, m_nFaction); });
    });
    return bHit ? 1 : 0;
}

#pragma once
// The run-time block map: one entry per cell of the map grid (margins
// included), each a copy of the cell's block definition and the latch of its
// appearance conditions.
#include "data/block_def.h"

#include <cstdint>
#include <vector>

struct DDSURFACEDATA;

class cBlockKind : public cEdBlock {
public:
    // A blank cell: no block, passable.
    cBlockKind() { m_nCollision = BLOCK_PASS; }
    // The cell holding a copy of the block, its latch cleared.
    explicit cBlockKind(const cEdBlock& block) : cEdBlock(block) {}

    // What the block does to an object of the faction: 0 passes (also while
    // its appearance conditions do not hold, and for its pass-through
    // faction), 1 solid, 2 kills the hero.
    int GetBlockHit(int nFaction);
    // The block's picture cell at (x, y), with its overlay mark when it has one.
    void DrawBlockCell(DDSURFACEDATA* pSurface, int x, int y) const;

    uint8_t m_cLatch = 0;
};

extern std::vector<cBlockKind> g_BlockTable;

// The entry of cell (col, row) of the map grid, or null for a cell outside
// the grid, which counts as empty.
cBlockKind* BlockAtCell(int nCol, int nRow);

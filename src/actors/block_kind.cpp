/*
 * Holds the block kind of every map cell in one table, indexed by the row shifted left by the
 * horizontal axis' shift plus the column. GetBlockHit yields a cell's collision for a faction: 0
 * when the cell's conditions fail or the faction is its pass side. DrawBlockCell draws the 32 by
 * 32 sprite and, when m_bOverlay is 1, a mark from the mark picture.
 */
#include "actors/block_kind.h"

#include "actors/sprite_lookup.h"
#include "graphics/dd_draw.h"
#include "graphics/dd_pictures.h"
#include "stage/play_scene.h"

std::vector<cBlockKind> g_BlockTable;

cBlockKind* BlockAtCell(int nCol, int nRow)
{
    const cScrollAxis& ax = g_pPlayScene->m_ScrollX;
    const cScrollAxis& ay = g_pPlayScene->m_ScrollY;
    // Cells outside the grid, or past the end of the table, give null rather than a wrapped
    // neighbour.
    if (nCol < 0 || nCol >= ax.nStride || nRow < 0 || nRow >= ay.nCells) return nullptr;
    const size_t nIndex = (static_cast<size_t>(nRow) << ax.nShift) + static_cast<size_t>(nCol);
    if (nIndex >= g_BlockTable.size()) return nullptr;
    return &g_BlockTable[nIndex];
}

int cBlockKind::GetBlockHit(int nFaction)
{
    // Conditions are checked only when the kind has any; an empty list always passes.
    if (!m_vecCond.empty() && !g_pPlayScene->CheckBlockCond(*this)) return 0;
    if (nFaction == m_nPassSide) return 0;
    return m_nCollision;
}

void cBlockKind::DrawBlockCell(DDSURFACEDATA* pSurface, int x, int y) const
{
    cDrawSource src;
    if (SelectSprite(src, 0, m_nGraphicKind, m_nGraphic, m_nGraphicSub, nullptr, 0)) {
        DDBlt(pSurface, x, y, 32, 32, src.apCand[0], src.nSrcX, src.nSrcY, 1);
    }
    if (m_bOverlay == 1) {
        const int n = m_nOverlay;
        DDBlt(pSurface, x, y, 32, 32, &g_Picture[PICTURE_MARK], (n / 15) * 32, (n % 15) * 32, 1);
    }
}

// Characters and blocks that summon volleys put into the running stage at
// pixel positions: a summoned group is placed member by member and moved
// out of blocks by a pixel if it can be; a summoned block is put, erased or
// toggled in its cell, and taken back when it would cover a character the
// summon spares.
#include "actors/block_kind.h"
#include "actors/com_chara.h"
#include "actors/player_chara.h"
#include "core/checked_access.h"
#include "data/palette.h"
#include "data/shot.h"
#include "data/stage_data.h"
#include "data/system_record.h"
#include "graphics/dd_trunc.h"
#include "stage/play_scene.h"

#include <algorithm>
#include <cstdint>

namespace {

enum : int { BLOCKMODE_PUT = 0, BLOCKMODE_ERASE = 1, BLOCKMODE_TOGGLE = 2 };

void MoveBy(cComChara& c, double dx, double dy)
{
    c.m_dX += dx;
    c.m_dRight += dx;
    c.m_dY += dy;
    c.m_dBottom += dy;
}

cBlockKind EmptyBlock() { return cBlockKind(CheckedAt(g_CommonPalette.m_vecBlock, 0)); }

// A block is in the cell and its appearance conditions hold now.
bool PresentNow(cBlockKind& kind) { return kind.m_nGraphic != 0 && g_pPlayScene->CheckBlockCond(kind); }

// A new block in the box stops the character.
bool Covers(cBlockKind& kind, cChara& c, const cRectD& box)
{
    if (kind.GetBlockHit(c.m_nFaction) == 0) return false;
    // Without the switch a block counts only for a character it stops: one
    // that walks or flies with blocks stopping it.
    if (!g_System.m_nRule837 && c.m_bFly && c.m_cBlockHit != 1) return false;
    return c.OverlapsBox(box.dLeft, box.dTop, box.dRight, box.dBottom) != 0;
}

}  // namespace

int cPlayScene::SummonChara(std::list<cComChara>& list, double x, double y, int nFaction, int nDir, int,
                            const cEdShot& part, const cEdChara& def, int32_t* pNext, cChara* pSummoner)
{
    cEdChara copy = def;
    copy.m_nFacing = static_cast<uint8_t>(nDir);
    copy.m_nSide = static_cast<uint8_t>(nFaction);
    if (part.m_bNoScore) copy.m_nGetScore = 0;
    for (int i = 0; i <= copy.m_nProp6; ++i) {
        cComChara c;
        c.Init(*pNext, copy, x + 16, y + 16, i);
        c.m_dX = x + c.m_nDrawOfsX;
        c.m_dY = y + c.m_nDrawOfsY;
        c.m_dRight = c.m_dX + c.m_nWidth - 1;
        c.m_dBottom = c.m_dY + c.m_nHeight - 1;
        const double ox = copy.GetOffsetX(i, nDir), oy = copy.GetOffsetY(i, nDir);
        MoveBy(c, ox, oy);
        if (!g_System.m_nRule768) {
            c.m_dHomeX += ox;
            c.m_dHomeY += oy;
        }
        if (!c.IsInside(1)) continue;
        c.ClampXToMap();
        c.ClampYToMap();
        auto it = list.insert(list.end(), c);
        cComChara& placed = *it;
        placed.UpdateScreenRect();
        // Out of a block by a pixel up, left, or up and left; otherwise the
        // character is not summoned.
        const double x0 = placed.m_dX, y0 = placed.m_dY;
        constexpr double aTry[3][2] = {{0, -1}, {-1, 0}, {-1, -1}};
        bool bFree = !IsBlocked(placed);
        for (int k = 0; k < 3 && !bFree; ++k) {
            placed.m_dX = x0 + aTry[k][0];
            placed.m_dY = y0 + aTry[k][1];
            placed.ClampXToMap();
            placed.ClampYToMap();
            placed.UpdateScreenRect();
            bFree = !IsBlocked(placed);
        }
        if (!bFree) {
            list.erase(it);
            continue;
        }
        placed.InitLinks(pSummoner);
        if (part.m_bRangeLimit) placed.m_nLifetime = part.m_nRange * g_Stage.m_nLogicSteps * 6;
        placed.m_bReportToParent = part.m_bReportToSummoner;
        placed.m_nReportFlowId = part.m_nReportFlow;
        CheckedAt(m_vecFactionChara, placed.m_nFaction).push_back(&placed);
        ++*pNext;
    }
    return 0;
}

int cPlayScene::SummonBlock(double x, double y, int, const cEdShot& part, const cEdBlock& block)
{
    const int nCol = DDTruncToInt(x + 16.5) >> 5;
    const int nRow = DDTruncToInt(y + 16.5) >> 5;
    // The grid is addressed as one run of cells: a column past a row's end
    // reaches into the next row, and only a cell outside the whole run is
    // refused.
    const int64_t nAt = int64_t{nRow} * (int64_t{1} << m_ScrollX.nShift) + nCol;
    if (nAt < 0 || nAt >= static_cast<int64_t>(g_BlockTable.size())) return 1;
    const int nCell = static_cast<int>(nAt);
    cBlockKind& cell = g_BlockTable[static_cast<size_t>(nCell)];
    if (g_System.m_nRule637 ? cell.m_nAttr != 0 : PresentNow(cell) && cell.m_nAttr != 0) return 1;
    // Puts the block; false when it had to be taken back.
    const auto Put = [&]() {
        if (!part.m_bBlockNoPlayer && !part.m_bBlockNoChara) {
            cell = cBlockKind(block);
            BlockHitsCharas(nCell, nCol, nRow, part);
            return true;
        }
        const cBlockKind saved = cell;
        cell = cBlockKind(block);
        if (!BlockHitsCharas(nCell, nCol, nRow, part)) return true;
        cell = saved;
        return false;
    };
    switch (part.m_nBlockMode) {
    case BLOCKMODE_ERASE:
        cell = EmptyBlock();
        return 0;
    case BLOCKMODE_TOGGLE: {
        if (std::find(m_vecToggledCell.begin(), m_vecToggledCell.end(), nCell) != m_vecToggledCell.end()) return 1;
        bool bDone = true;
        if (PresentNow(cell)) cell = EmptyBlock();
        else bDone = Put();
        if (bDone) m_vecToggledCell.push_back(nCell);
        return 0;
    }
    case BLOCKMODE_PUT:
        return Put() ? 0 : 1;
    default:
        return 1;
    }
}

int cPlayScene::BlockHitsCharas(int nCell, int nCol, int nRow, const cEdShot& part)
{
    cBlockKind* pKind = BlockEntry(nCell);
    if (!pKind) return 0;
    cRectD box;
    box.dLeft = nCol * 32;
    box.dTop = nRow * 32;
    box.dRight = (nCol + 1) * 32 - 0.1;
    box.dBottom = (nRow + 1) * 32 - 0.1;
    for (cPlayerChara& p : g_Players) {
        if (p.m_bDying || !Covers(*pKind, p, box)) continue;
        p.m_nScaleWait = 2;
        if (part.m_bBlockNoPlayer) return 1;
    }
    for (cComChara& c : g_ComCharas) {
        if (c.m_bDying || !c.m_bExists || !Covers(*pKind, c, box)) continue;
        c.m_nScaleWait = 2;
        if (part.m_bBlockNoChara) return 1;
    }
    return 0;
}

// Collision of characters with the blocks of the map: the cells under their
// edges are sampled, the strongest hit kind decides, and the character is
// pushed out of a solid cell onto the nearest cell boundary. A deadly cell
// kills every character that is not computer-controlled.
#include "actors/block_kind.h"
#include "actors/chara.h"
#include "actors/player_chara.h"
#include "data/stage_data.h"
#include "data/system_record.h"
#include "graphics/dd_trunc.h"
#include "stage/play_scene.h"

#include <algorithm>
#include <cstdlib>

namespace {

// A sample of a line of cells: the first strongest one wins; bNearest lets an
// equal kind closer to the middle win as well.
struct cPick {
    // nKind starts at -1, so the first sample whose kind is 0 or more is taken.
    int nCell = 0;
    int nKind = -1;
    int nDist = 0;
    void Offer(int nCell_, int nKind_, int nDist_, bool bNearest)
    {
        // The strict comparison keeps the first of equal kinds, unless bNearest is set and the new
        // sample lies closer to the middle.
        if (nKind_ > nKind || (bNearest && nKind_ == nKind && nDist_ < nDist)) {
            nCell = nCell_;
            nKind = nKind_;
            nDist = nDist_;
        }
    }
};

// When hi is below lo, lo wins.
int Clamp(int v, int lo, int hi) { return std::max(lo, std::min(v, hi)); }

// The pixels a lookup may use along an axis: within the scroll extent and
// within the cell grid, whichever ends first.
int PixelLimit(const cScrollAxis& axis) { return std::min(axis.nExtent, axis.nCells * MAP_CELL); }

// A flyer with m_cBlockHit 0 ignores blocks, while one with 2 dies on any block that is not
// passable.
bool FliesThrough(const cChara& c) { return c.m_bFly && c.m_cBlockHit == 0; }
bool DiesOnBlock(const cChara& c) { return c.m_bFly && c.m_cBlockHit == 2; }

// Kind 2 kills a character that is not computer-controlled; a flyer that
// dies on blocks dies on any hit.
bool KilledBy(const cChara& c, int nKind)
{
    return (nKind == BLOCK_FATAL && c.m_nControl != 1) || DiesOnBlock(c);
}

}  // namespace

int cPlayScene::CellHit(int nCell, int nFaction)
{
    // A cell outside the table has kind 0.
    if (nCell < 0 || static_cast<size_t>(nCell) >= g_BlockTable.size()) return 0;
    return g_BlockTable[static_cast<size_t>(nCell)].GetBlockHit(nFaction);
}

// The cell index is (y >> 5 << nShift) + (x >> 5). For example, x 70, y 100 and nShift 6 give (3
// << 6) + 2 = 194.
int cPlayScene::FindHitCell(const cChara& chara, int x0, int y0, int x1, int y1)
{
    const int w = PixelLimit(m_ScrollX), h = PixelLimit(m_ScrollY);
    const int nShift = m_ScrollX.nShift;
    x0 = Clamp(x0, 0, w - 1);
    x1 = Clamp(x1, 0, w - 1);
    y0 = Clamp(y0, 0, h - 1);
    // y1 is clamped only from below here; its upper bound is taken at the horizontal check.
    y1 = std::max(y1, 0);
    // Samples are spaced one base size less 1 apart. For example, scale 2 with base height 32
    // samples y0, y0 + 31 and y0 + 62, each capped at h - 1.
    const int nSamples = chara.Scale() + 1;
    cPick pick;
    if (x0 == x1) {
        for (int i = 0; i < nSamples; ++i) {
            const int y = std::min(y0 + i * (chara.m_nBaseHeight - 1), h - 1);
            const int nCell = ((y >> 5) << nShift) + (x0 >> 5);
            pick.Offer(nCell, CellHit(nCell, chara.m_nFaction), 0, false);
        }
        return pick.nCell;
    }
    // A line that is neither vertical nor horizontal finds cell 0.
    if (y0 != std::min(y1, h - 1)) return 0;
    const int nMid = (x0 + x1) / 2;
    for (int i = 0; i < nSamples; ++i) {
        const int x = std::min(x0 + i * (chara.m_nBaseWidth - 1), w - 1);
        const int nCell = ((y0 >> 5) << nShift) + (x >> 5);
        pick.Offer(nCell, CellHit(nCell, chara.m_nFaction), std::abs(x - nMid), true);
    }
    return pick.nCell;
}

int cPlayScene::FindFloorCell(const cChara& chara)
{
    const int w = PixelLimit(m_ScrollX), h = PixelLimit(m_ScrollY);
    const int l = Clamp(DDTruncToInt(chara.m_dX), 0, w - 1);
    const int r = Clamp(DDTruncToInt(chara.m_dRight), 0, w - 1);
    const int y = Clamp(DDTruncToInt(chara.m_dBottom), 0, h - 1);
    const int nScale = chara.Scale();
    // An odd scale samples scale + 2 points and an even one scale + 1, never fewer than 2. For
    // example, scale 2 at width 64 gives 3 points 32 apart: l, l + 32 and r.
    const int nCount = std::max(2, nScale % 2 ? nScale + 2 : nScale + 1);
    const int nStep = chara.m_nWidth / (nCount - 1);
    const int nMid = (l + r) / 2;
    cPick pick;
    for (int i = 0; i < nCount; ++i) {
        // The last sample is always exactly the right edge.
        const int x = i == nCount - 1 ? r : std::min(l + i * nStep, r);
        const int nCell = ((y >> 5) << m_ScrollX.nShift) + (x >> 5);
        pick.Offer(nCell, CellHit(nCell, chara.m_nFaction), std::abs(x - nMid), true);
    }
    return pick.nCell;
}

int cPlayScene::FindCornerCell(int nCol0, int nRow0, int nCol1, int nRow1, int nSide)
{
    const int nShift = m_ScrollX.nShift;
    nCol0 = Clamp(nCol0, 0, m_ScrollX.nCells - 1);
    nCol1 = Clamp(nCol1, 0, m_ScrollX.nCells - 1);
    nRow0 = Clamp(nRow0, 0, m_ScrollY.nCells - 1);
    nRow1 = Clamp(nRow1, 0, m_ScrollY.nCells - 1);
    // The four corner cells of the cell rectangle, in the order top-left, top-right, bottom-left,
    // bottom-right.
    const int aCell[4] = {(nRow0 << nShift) + nCol0, (nRow0 << nShift) + nCol1, (nRow1 << nShift) + nCol0,
                          (nRow1 << nShift) + nCol1};
    cPick pick;
    for (int nCell : aCell) pick.Offer(nCell, CellHit(nCell, nSide), 0, false);
    return pick.nCell;
}

int cPlayScene::JudgeMapSide(cChara& chara, int bRight)
{
    if (FliesThrough(chara)) return STEP_GOON;
    const int x = DDTruncToInt(bRight ? chara.m_dRight : chara.m_dX);
    const int nKind = CellHit(FindHitCell(chara, x, DDTruncToInt(chara.m_dY), x, DDTruncToInt(chara.m_dBottom)),
                              chara.m_nFaction);
    if (nKind == BLOCK_PASS) return STEP_GOON;
    if (KilledBy(chara, nKind)) return STEP_DEATH;
    // Out onto the first pixel of the next cell, or with the right edge onto
    // the last pixel of the previous one.
    (bRight ? chara.m_bHitRight : chara.m_bHitLeft) = 1;
    chara.m_dAccelX = 0;
    // For example, a right edge at x 100 (100 & 31 = 4) moves by -5 to 95; a left edge at 100
    // moves by 28 to 128.
    chara.m_dX += bRight ? -((x & 31) + 1) : 32 - (x & 31);
    chara.ClampXToMap();
    chara.m_nLastHitSide = bRight;
    chara.FireTrigger(TRIG_TOUCH_BLOCK);
    chara.FireTrigger(TRIG_BLOCK_LEFTRIGHT);
    chara.FireTrigger(bRight ? TRIG_BLOCK_RIGHT : TRIG_BLOCK_LEFT);
    return STEP_GOON;
}

int cPlayScene::JudgeMapLeft(cChara& chara) { return JudgeMapSide(chara, 0); }

int cPlayScene::JudgeMapRight(cChara& chara) { return JudgeMapSide(chara, 1); }

int cPlayScene::JudgeMapTop(cChara& chara)
{
    if (FliesThrough(chara)) return STEP_GOON;
    const int y = DDTruncToInt(chara.m_dY);
    const int nKind = CellHit(FindHitCell(chara, DDTruncToInt(chara.m_dX), y, DDTruncToInt(chara.m_dRight), y),
                              chara.m_nFaction);
    if (nKind == BLOCK_PASS) return STEP_GOON;
    if (KilledBy(chara, nKind)) return STEP_DEATH;
    chara.HitCeiling();
    return STEP_GOON;
}

int cPlayScene::JudgeMapBottom(cChara& chara)
{
    if (FliesThrough(chara)) return STEP_GOON;
    const int y = DDTruncToInt(chara.m_dBottom);
    const int nCell = FindHitCell(chara, DDTruncToInt(chara.m_dX), y, DDTruncToInt(chara.m_dRight), y);
    // The floor is set before the kind check and cleared again on a passable cell.
    chara.m_pFloor = BlockEntry(nCell);
    const int nKind = CellHit(nCell, chara.m_nFaction);
    if (nKind == BLOCK_PASS) {
        chara.m_pFloor = nullptr;
        // The character becomes airborne only after m_nAirCount reaches m_nStepBox; a player
        // standing on an object does not.
        if (++chara.m_nAirCount >= g_Stage.m_nStepBox && !(chara.m_nControl == 0 && chara.m_bOnObj)) {
            // A player going airborne makes the hero ready for its next jump.
            if (chara.m_nControl == 0 && !g_Players.empty()) g_Players.front().m_bJumpReady = 1;
            chara.m_bAirborne = 1;
        }
        return STEP_GOON;
    }
    // A deadly floor is recorded as the current floor even when the character dies on it.
    if (nKind == BLOCK_FATAL) chara.m_pFloorCur = chara.m_pFloor;
    if (KilledBy(chara, nKind)) return STEP_DEATH;
    // Unless m_nRule677 is set, a rising character that is not flying does not land.
    if (!g_System.m_nRule677 && !chara.m_bFly && chara.m_dSpeedY < 0) return STEP_GOON;
    // A player on a solid cell takes its floor from samples across its whole width.
    if (nKind == BLOCK_SOLID && chara.m_nControl == 0) chara.m_pFloor = BlockEntry(FindFloorCell(chara));
    chara.m_pFloorCur = chara.m_pFloor;
    chara.LandOnBlock();
    return STEP_GOON;
}

cBlockKind* cPlayScene::BlockEntry(int nCell)
{
    if (nCell < 0 || static_cast<size_t>(nCell) >= g_BlockTable.size()) return nullptr;
    return &g_BlockTable[static_cast<size_t>(nCell)];
}

int cPlayScene::JudgeMapX(cChara& chara)
{
    // A flyer with m_cBlockHit 1, or a character moving right, is judged on the right side first;
    // a death on the first side skips the second.
    const bool bRightFirst = (chara.m_bFly && chara.m_cBlockHit == 1) || chara.m_dSpeedX > 0;
    if (bRightFirst) {
        if (JudgeMapRight(chara) == STEP_DEATH) return STEP_DEATH;
        return JudgeMapLeft(chara);
    }
    if (JudgeMapLeft(chara) == STEP_DEATH) return STEP_DEATH;
    return JudgeMapRight(chara);
}

int cPlayScene::JudgeMapY(cChara& chara)
{
    // The floor is cleared on every vertical judgement, and only a landing sets it again.
    chara.m_pFloor = nullptr;
    const bool bBottomFirst = (chara.m_bFly && chara.m_cBlockHit == 1) || chara.m_dSpeedY > 0;
    if (bBottomFirst) {
        if (JudgeMapBottom(chara) == STEP_DEATH) return STEP_DEATH;
        return JudgeMapTop(chara);
    }
    if (JudgeMapTop(chara) == STEP_DEATH) return STEP_DEATH;
    return JudgeMapBottom(chara);
}

int cPlayScene::RecheckMapX(cChara& chara)
{
    // A recheck always judges right before left, whatever the speed.
    if (JudgeMapRight(chara) == STEP_DEATH) return STEP_DEATH;
    return JudgeMapLeft(chara);
}

int cPlayScene::RecheckMapY(cChara& chara)
{
    if (FliesThrough(chara)) return STEP_GOON;
    const int y = DDTruncToInt(chara.m_dBottom);
    const int nCell = FindHitCell(chara, DDTruncToInt(chara.m_dX), y, DDTruncToInt(chara.m_dRight), y);
    const int nKind = CellHit(nCell, chara.m_nFaction);
    if (nKind != BLOCK_PASS) {
        if (KilledBy(chara, nKind)) return STEP_DEATH;
        const bool bRising = !g_System.m_nRule677 && !chara.m_bFly && chara.m_dSpeedY < 0;
        // Rising through a solid floor cell ends the recheck; over a deadly
        // one a computer character does not land, and its head is still
        // judged.
        if (bRising && nKind == BLOCK_SOLID) return STEP_GOON;
        // When landing, a player takes its floor from samples across its width, and any other
        // character from the hit cell.
        if (!bRising) {
            chara.m_pFloor = BlockEntry(chara.m_nControl == 0 ? FindFloorCell(chara) : nCell);
            chara.m_pFloorCur = chara.m_pFloor;
            chara.LandOnBlock();
        }
    }
    return JudgeMapTop(chara);
}

void cPlayScene::JudgeScreenX(cChara& chara)
{
    // Screen edges stop a character only on an auto-scrolling axis, or when it flies.
    if (!m_ScrollX.bAutoScroll && !chara.m_bFly) return;
    chara.UpdateHitRect();
    if (chara.m_rcScreen.left + chara.m_nDrawOfsX < 0) {
        chara.m_bHitLeft = 1;
        chara.m_dX = m_ScrollX.dPos;
    } else if (chara.m_rcScreen.right - chara.m_nDrawOfsX + 1 >= 640) {
        chara.m_bHitRight = 1;
        // The character is put flush against the right screen edge, one pixel in.
        chara.m_dX = m_ScrollX.dPos + 640 - chara.m_nWidth - 1;
    } else {
        return;
    }
    chara.ClampXToMap();
}

int cPlayScene::JudgeScreenY(cChara& chara)
{
    if (!m_ScrollY.bAutoScroll && !chara.m_bFly) return STEP_GOON;
    chara.UpdateHitRect();
    if (chara.m_rcScreen.top + chara.m_nDrawOfsY < 0) {
        chara.m_bHitUp = 1;
        chara.m_dY = m_ScrollY.dPos;
        chara.ClampYToMap();
        return STEP_GOON;
    }
    if (chara.m_rcScreen.bottom - chara.m_nDrawOfsY + 1 >= 480) {
        chara.m_bHitDown = 1;
        chara.m_dY = m_ScrollY.dPos + 480 - chara.m_nHeight - 1;
        chara.ClampYToMap();
        // A character pushed off the bottom of the screen dies unless it flies.
        return chara.m_bFly ? STEP_GOON : STEP_DEATH;
    }
    return STEP_GOON;
}

int cPlayScene::IsBlocked(cChara& chara)
{
    if (FliesThrough(chara)) return 0;
    // The faction is passed as the side argument, so the corners are picked by the character's own
    // hits.
    const int nCell = FindCornerCell(chara.m_nCellL, chara.m_nCellT, chara.m_nCellR, chara.m_nCellB, chara.m_nFaction);
    if (CellHit(nCell, chara.m_nFaction) != BLOCK_PASS) return 1;
    return TouchesSolidObject(chara);
}

int cPlayScene::TouchesSolidObject(const cChara& chara)
{
    if (FliesThrough(chara)) return 0;
    for (const cComChara& c : g_ComCharas) {
        // Only other block characters that exist and are not dying can block.
        if (!c.IsBlockChara() || !c.m_bExists || c.m_bDying || c.m_nObjNo == chara.m_nObjNo) continue;
        if (c.OverlapsBox(chara.m_dX, chara.m_dY, chara.m_dRight, chara.m_dBottom)) return 1;
    }
    return 0;
}

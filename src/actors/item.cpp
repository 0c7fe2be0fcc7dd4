#include "actors/item.h"

#include "actors/box_size.h"
#include "actors/flow_runner.h"
#include "data/stage_data.h"
#include "stage/play_scene.h"

std::list<cItem> g_Items;

namespace {

// Two cells of 15 frames each, looping.
constexpr int ITEM_PATTERN[] = {0, 15, 1, 1, 15, 1, -2, 0, 1};
constexpr const int* ITEM_PATTERNS[] = {ITEM_PATTERN, nullptr};

// The picture cell an item is drawn in.
constexpr int ITEM_CELL = 32;

}  // namespace

void cItem::AlignYOnScale(int nNew, int nOld, int)
{
    if (nNew == nOld) return;
    m_dY -= (nNew - nOld) * (m_nBaseHeight + m_nBaseDrawOfsY);
    ClampY(CLAMPMODE_MAP);
}

void cItem::Init(int nObjNo, cEdItem* pDef, int bHeld)
{
    if (pDef->m_nScale == 0) pDef->m_nScale = 1;
    m_Def = *pDef;
    const int w = BoxSize(BOX_ITEM_W);
    const int h = BoxSize(BOX_ITEM_H);
    cActor::Init(nObjNo, 0, 0, 0, m_Def.m_nGraphic, ITEM_PATTERNS, 0, ITEM_CELL / 2 - (w >> 1),
                 ITEM_CELL / 2 - (h >> 1), w, h, ITEM_CELL, ITEM_CELL, 0, 1, 0);
    m_bScrollSync = 0;
    m_bHeld = bHeld;
    if (!bHeld) SetScale(m_Def.m_nScale, 1, 1);
    else m_bExists = 1;
    ExpandLoops(m_Def.m_vecCommand);
}

void cItem::PlaceAtCell(int nCol, int nRow, int bFlag)
{
    const cPlayScene& scene = *g_pPlayScene;
    m_dX = (nCol + scene.m_ScrollX.nMarginCells) * ITEM_CELL + m_nBaseDrawOfsX + 0.5;
    m_dY = (nRow + scene.m_ScrollY.nMarginCells) * ITEM_CELL + m_nBaseDrawOfsY;
    ScaleX(Scale(), 1, bFlag);
    ClampX(CLAMPMODE_MAP);
    ClampY(CLAMPMODE_MAP);
}

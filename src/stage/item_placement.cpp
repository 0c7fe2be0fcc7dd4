// Items put into the stage: the placed items of the stage file by cell at
// set-up, and items a summon volley puts at a pixel position during play.
// An item that would lie outside the map is dropped and takes no number.
#include "actors/item.h"
#include "data/shot.h"
#include "data/stage_data.h"
#include "stage/play_scene.h"

namespace {

// Tenths of a second in logic steps.
constexpr int STEPS_PER_TENTH = 6;

// The definition's fine offset in pixels.
void MoveByFineOffsets(cItem& item)
{
    const double ox = item.m_Def.m_nParam1, oy = item.m_Def.m_nParam2;
    item.m_dX += ox;
    item.m_dRight += ox;
    item.m_dY += oy;
    item.m_dBottom += oy;
}

}  // namespace

void cPlayScene::PlaceStageItems(const std::vector<char>& vecItemUsed)
{
    for (size_t k = 0; k < g_Stage.m_vecItem.size(); ++k) {
        if (k < vecItemUsed.size() && vecItemUsed[k]) continue;
        const cEdItem& item = g_Stage.m_vecItem[k];
        PlaceItem(g_Items, item.m_nX, item.m_nY, &m_nNextItemNo, item);
    }
}

void cPlayScene::PlaceItem(std::list<cItem>& list, int nCol, int nRow, int32_t* pNext, const cEdItem& placement)
{
    cEdItem def = placement;
    cItem item;
    item.Init(*pNext, &def, 0);
    item.PlaceAtCell(nCol, nRow, 1);
    MoveByFineOffsets(item);
    if (!item.IsInside(1)) return;
    item.ClampX(CLAMPMODE_MAP);
    item.ClampY(CLAMPMODE_MAP);
    list.emplace_back(item).UpdateScreenRect();
    ++*pNext;
}

int cPlayScene::SummonItem(std::list<cItem>& list, double x, double y, int, const cEdShot& part, const cEdItem& def,
                           int32_t* pNext)
{
    cEdItem copy = def;
    cItem item;
    item.Init(*pNext, &copy, 0);
    item.m_dX = x + item.m_nDrawOfsX;
    item.m_dY = y + item.m_nDrawOfsY;
    item.m_dRight = item.m_dX + item.m_nWidth - 1;
    item.m_dBottom = item.m_dY + item.m_nHeight - 1;
    MoveByFineOffsets(item);
    if (!item.IsInside(1)) return 0;
    item.ClampX(CLAMPMODE_MAP);
    item.ClampY(CLAMPMODE_MAP);
    if (part.m_bRangeLimit) item.m_nLifetime = part.m_nRange * g_Stage.m_nLogicSteps * STEPS_PER_TENTH;
    list.push_back(item);
    ++*pNext;
    return 1;
}

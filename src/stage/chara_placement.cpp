/*
 * Creates the stage file's computer characters at set-up, each as a group of copies, then places
 * the stage items that no character took. When a definition names a held item, a fresh item is
 * built from that stage item and numbered from the scene's next item number. That stage item is
 * then marked so that PlaceStageItems skips it. Each copy starts at its cell, is moved by the
 * definition's offset for its index and facing, and is dropped if it lies outside the map.
 */
#include "actors/com_chara.h"
#include "actors/item.h"
#include "data/stage_data.h"
#include "data/system_record.h"
#include "stage/play_scene.h"

void cPlayScene::PlaceComCharas()
{
    // A placed item that a character carries is not placed on its own.
    std::vector<char> vecItemUsed(g_Stage.m_vecItem.size(), 0);
    for (const cEdChara& def : g_Stage.m_vecChara) {
        if (def.m_nControl != CONTROL_COMPUTER) continue;
        const int32_t k = g_Stage.HeldItemOf(def);
        if (k == HELD_ITEM_NONE) {
            PlaceCharaGroup(g_ComCharas, def.m_nX, def.m_nY, &m_nNextCharaNo, def);
            continue;
        }
        cItem held;
        // The held item takes the next item number even though it is never put into g_Items.
        held.Init(m_nNextItemNo++, &g_Stage.m_vecItem[static_cast<size_t>(k)], 1);
        PlaceCharaGroup(g_ComCharas, def.m_nX, def.m_nY, &m_nNextCharaNo, def, &held);
        vecItemUsed[static_cast<size_t>(k)] = 1;
    }
    PlaceStageItems(vecItemUsed);
}

void cPlayScene::PlaceCharaGroup(std::list<cComChara>& list, int nCol, int nRow, int32_t* pNext,
                                 const cEdChara& placement, const cItem* pHeld)
{
    cEdChara def = placement;
    // Pixel position of the cell, counted past the map margin, plus 16.
    const double dX = (nCol + MAP_MARGIN_CELLS) * MAP_CELL + 16;
    const double dY = (nRow + MAP_MARGIN_CELLS) * MAP_CELL + 16;
    // The group has m_nProp6 + 1 copies: with 2, copies 0, 1 and 2 are tried.
    for (int i = 0; i <= def.m_nProp6; ++i) {
        cComChara c;
        c.Init(*pNext, def, dX, dY, i, pHeld);
        c.PlaceAtCell(nCol, nRow);
        const double ox = def.GetOffsetX(i, def.m_nFacing), oy = def.GetOffsetY(i, def.m_nFacing);
        c.m_dX += ox;
        c.m_dRight += ox;
        c.m_dY += oy;
        c.m_dBottom += oy;
        // With m_nRule768 set, the home point stays at the unshifted position.
        if (!g_System.m_nRule768) {
            c.m_dHomeX += ox;
            c.m_dHomeY += oy;
        }
        // A dropped copy does not advance *pNext, so the numbers of the kept copies stay
        // consecutive.
        if (!c.IsInside(1)) continue;
        c.ClampXToMap();
        c.ClampYToMap();
        cComChara& placed = list.emplace_back(c);
        placed.UpdateScreenRect();
        ++*pNext;
    }
}

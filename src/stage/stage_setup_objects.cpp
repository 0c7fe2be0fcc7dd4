// The objects of a new attempt: the block grid, the hero and the objects of
// the play screen.
#include "actors/block_kind.h"
#include "actors/com_chara.h"
#include "actors/item.h"
#include "actors/player_chara.h"
#include "core/checked_access.h"
#include "data/play_record.h"
#include "data/stage_data.h"
#include "data/system_record.h"
#include "graphics/dd_pictures.h"
#include "input/input_state.h"
#include "stage/play_scene.h"

#include <new>

namespace {

// The most memory the cell grid of an attempt may take (each cell holds a
// whole block); a stage asking for more is treated like a failed
// allocation.
constexpr int64_t MAX_GRID_BYTES = int64_t{256} << 20;

// The flow trigger of the stage start.
constexpr int TRIGGER_STAGE_START = 21;
// The built-in pictures of the sight mask and its circle.
constexpr int PICTURE_SIGHT_MASK = 65;
constexpr int PICTURE_SIGHT_CIRCLE = 66;

}  // namespace

void cPlayScene::ClearObjects()
{
    g_ComCharas.clear();
    g_Items.clear();
}

void cPlayScene::ApplyCarryOverToPlayer()
{
    const int nPlayer = g_Stage.FindPlayerChara();
    if (nPlayer < 0) return;
    g_PlayRecord.ApplyCarryOver(0, g_Stage.m_vecChara[static_cast<size_t>(nPlayer)], g_Stage);
}

void cPlayScene::BuildBlockGrid()
{
    const int64_t nCells = int64_t{m_ScrollY.nCells} * m_ScrollX.nStride;
    if (m_ScrollX.nShift > 30 || nCells > MAX_GRID_BYTES / static_cast<int64_t>(sizeof(cBlockKind)))
        throw std::bad_alloc();
    g_BlockTable.assign(static_cast<size_t>(nCells), cBlockKind());
    // Later blocks of a cell overwrite earlier ones; a block outside the
    // grid is left out.
    for (const cEdBlock& block : g_Stage.m_vecBlock) {
        const int nCol = block.m_nX + MAP_MARGIN_CELLS, nRow = block.m_nY + MAP_MARGIN_CELLS;
        if (nCol < 0 || nCol >= m_ScrollX.nStride || nRow < 0 || nRow >= m_ScrollY.nCells) continue;
        g_BlockTable[static_cast<size_t>((nRow << m_ScrollX.nShift) + nCol)] = cBlockKind(block);
    }
}

void cPlayScene::PlacePlayer()
{
    g_Players.clear();
    cPlayerChara& hero = g_Players.emplace_back();
    const int nPlayer = g_Stage.FindPlayerChara();
    if (nPlayer < 0) {
        // No placed player: the element-access rule reports it.
        CheckedAt(g_Stage.m_vecChara, nPlayer);
        return;
    }
    cEdChara& def = g_Stage.m_vecChara[static_cast<size_t>(nPlayer)];
    if (g_PlayRecord.m_bStartPos) def.m_nFacing = static_cast<uint8_t>(g_PlayRecord.m_nStartDir);
    const double dX = (def.m_nX + MAP_MARGIN_CELLS) * MAP_CELL + 16;
    const double dY = (def.m_nY + MAP_MARGIN_CELLS) * MAP_CELL + 16;
    hero.Init(m_nNextCharaNo++, def, dX, dY);
    if (g_PlayRecord.m_bStartPos) {
        def.m_nX = static_cast<int16_t>(g_PlayRecord.m_nStartX);
        def.m_nY = static_cast<int16_t>(g_PlayRecord.m_nStartY);
    }
    hero.SetCell(def.m_nX, def.m_nY, 1);
    const double dOfsX = def.GetOffsetX(0, def.m_nFacing), dOfsY = def.GetOffsetY(0, def.m_nFacing);
    hero.m_dX += dOfsX;
    hero.m_dRight += dOfsX;
    hero.m_dY += dOfsY;
    hero.m_dBottom += dOfsY;
    if (g_Stage.m_bLoadCarryOver) g_PlayRecord.GetCarriedValues(0, hero.m_nHp, hero.m_nSp);
    hero.m_AnimSeq.SetPattern(hero.m_bFly ? 2 : 0, 1);
}

void cPlayScene::CenterCamera()
{
    if (!g_Players.empty()) {
        const cPlayerChara& hero = g_Players.front();
        m_ScrollX.dPos = hero.m_dX - 320 + hero.m_nWidth / 2;
        m_ScrollY.dPos = hero.m_dY - 240 + hero.m_nHeight / 2;
    }
    m_ScrollX.Clamp();
    m_ScrollY.Clamp();
    if (g_Players.empty()) return;
    cPlayerChara& hero = g_Players.front();
    hero.UpdateHitRect();
    // A hero that sees only part of the screen gets its darkness masks.
    if (hero.m_Def.m_nViewMask != 0) MakeSightMask(&g_Picture[PICTURE_SIGHT_MASK], &g_Picture[PICTURE_SIGHT_CIRCLE]);
}

void cPlayScene::FillFactionLists()
{
    for (cPlayerChara& hero : g_Players) CheckedAt(m_vecFactionChara, hero.m_nFaction).push_back(&hero);
    for (cComChara& c : g_ComCharas) CheckedAt(m_vecFactionChara, c.m_nFaction).push_back(&c);
}

void cPlayScene::ClearScreenObjects()
{
    m_lstMessage.clear();
    m_lstEffect.clear();
    ClearPictures();
    ClearMessageSurfaces();
}

void cPlayScene::RunStartFlows()
{
    for (cPlayerChara& hero : g_Players) hero.InitLinks(nullptr);
    for (cComChara& c : g_ComCharas) c.InitLinks(nullptr);
    const bool bAll = g_System.m_nRule697 != 0;
    if (!bAll) UpdateActive();
    if (!g_Players.empty()) g_Players.front().FireTrigger(TRIGGER_STAGE_START);
    for (auto it = g_ComCharas.begin(); it != g_ComCharas.end();) {
        if (!bAll && !it->m_bExists) {
            ++it;
            continue;
        }
        it->FireTrigger(TRIGGER_STAGE_START);
        if (it->m_bVanish) {
            it = EraseComChara(it);
        } else if (it->m_nHp <= 0) {
            DefeatChara(*it);
            it = EraseComChara(it);
        } else {
            ++it;
        }
    }
    UpdateActive();
}

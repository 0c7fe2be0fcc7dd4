// One frame of the play screen, composed into the back buffer in its order:
// background layers, map blocks, the objects in one pass or in a pass per Z
// coordinate, the blocks and layers in front, the status bar, the time and
// the caption. The game logic that lives in the drawing (animation steps,
// the removal of characters whose death is over, the end of the hero's
// death) runs on every frame that reaches it, shown or not.
#include "actors/block_kind.h"
#include "actors/player_chara.h"
#include "data/stage_data.h"
#include "data/system_record.h"
#include "graphics/dd_display.h"
#include "graphics/dd_draw.h"
#include "graphics/dd_pictures.h"
#include "graphics/dd_sprite_queue.h"
#include "graphics/dd_trunc.h"
#include "shell/palette_services.h"
#include "stage/play_scene.h"

namespace {

constexpr int PICTURE_MARK = 43;
constexpr int PICTURE_SHOT_SHEET = 63;
constexpr int Z_PASSES = 8;
constexpr int VIEW_ROWS = 16;
constexpr int VIEW_COLUMNS = 21;

}  // namespace

void cPlayScene::DrawFrame(int bPlay, int bFrozen, int bTimeSound, int bCaption)
{
    DDSURFACEDATA* pBack = &g_BackBuffer;
    if (g_Picture[PICTURE_SHOT_SHEET].bLost || g_Picture[PICTURE_SHOT_SHEET + 1].bLost) {
        MakeShotSheets();
        g_Picture[PICTURE_SHOT_SHEET].bLost = 0;
        g_Picture[PICTURE_SHOT_SHEET + 1].bLost = 0;
    }
    if (m_ScreenEffect.nId != 0) DDSetVirBackBuffer(1);
    ScrollBgLayers();
    DrawBgLayers(pBack, 0);
    if (!bPlay && m_nState == PLAYSTATE_PAUSE && g_System.m_bPauseHideStage) {
        DrawBgLayers(pBack, 1);
        ApplyScreenColor(bFrozen);
        return;
    }
    DrawPictures(pBack, 0, bFrozen);
    DrawMapBlocks(pBack, 0);
    const int nPasses = g_Stage.m_bLayerMode ? Z_PASSES : 1;
    for (int i = 0; i < nPasses; ++i) {
        const bool bAll = nPasses == 1;
        if (!g_Players.empty() && (bAll || g_Players.front().m_Def.m_nZ == i)) DrawPlayer(bFrozen);
        DrawItems(bAll ? -1 : i, bFrozen);
        for (auto it = g_ComCharas.begin(); it != g_ComCharas.end();) {
            if (!bAll && it->m_Def.m_nZ != i) {
                ++it;
                continue;
            }
            it = DrawChara(*it, bFrozen) ? EraseComChara(it) : std::next(it);
        }
        DrawShots(pBack, bAll ? -1 : i, bFrozen);
    }
    DrawMapBlocks(pBack, 1);
    DrawBgLayers(pBack, 1);
    DrawConditionRanges(pBack);
    if (!g_Players.empty()) g_Players.front().DrawViewMask(pBack);
    DrawPictures(pBack, 1, bFrozen);
    DrawEffects(pBack, bFrozen);
    DrawMessages(pBack, bFrozen);
    RunScreenEffect(bFrozen);
    DrawStatusBar(pBack);
    DrawTimeLeft(pBack, bTimeSound);
    if (bCaption) DrawCaption(pBack);
    CyclePaletteColors();
    ApplyScreenColor(bFrozen);
}

void cPlayScene::DrawPlayer(int bFrozen)
{
    cPlayerChara& hero = g_Players.front();
    hero.UpdateHitRect();
    if (hero.m_bDying != 1) {
        hero.DrawWithHitBoxes(&g_BackBuffer, bFrozen);
        hero.DrawHpGauge(&g_BackBuffer);
        hero.DrawSpGauge(&g_BackBuffer);
        return;
    }
    // The continue menu and game over are this death's outcome, drawn over
    // the hero who is still dying, and so is a pause menu opened over them:
    // they show it without taking another life. Every other frame that
    // reaches an ended death, a pause opened during play included, goes on
    // to what follows the death.
    const int nShown = m_nState == PLAYSTATE_PAUSE ? m_nResumeState : m_nState;
    const bool bOutcomeShown = nShown == PLAYSTATE_CONTINUE || nShown == PLAYSTATE_GAMEOVER;
    if (hero.DrawDeath(&g_BackBuffer, bFrozen) && !bOutcomeShown) AfterHeroDeath();
}

int cPlayScene::DrawChara(cComChara& chara, int bFrozen)
{
    if (chara.m_bDying) {
        chara.UpdateScreenRect();
        return chara.DrawDeath(&g_BackBuffer, bFrozen) ? 1 : 0;
    }
    if (chara.m_bOnScreen) {
        chara.UpdateScreenRect();
        if (chara.m_Def.m_bTransparent) {
            chara.UpdateAttachedEffects(0);
            chara.StepCharaEffect(0);
        } else {
            chara.Draw(&g_BackBuffer, bFrozen);
        }
        chara.DrawHpGauge(&g_BackBuffer);
        chara.DrawSpGauge(&g_BackBuffer);
        if (!chara.m_Def.m_bTransparent) chara.DrawMark(&g_BackBuffer);
    } else if (chara.m_bActing) {
        chara.UpdateScreenRect();
        chara.UpdateAttachedEffects(0);
        chara.StepCharaEffect(0);
    }
    return 0;
}

void cPlayScene::DrawMapBlocks(DDSURFACEDATA* pSurface, int nLayer)
{
    DDBeginSpriteQueue(1);
    DDGetSpriteKey(&g_Picture[PICTURE_MARK]);
    const int sx = DDTruncToInt(m_ScrollX.dPos);
    const int sy = DDTruncToInt(m_ScrollY.dPos);
    for (int vr = 0; vr < VIEW_ROWS; ++vr) {
        const int row = sy / MAP_CELL + vr;
        if (row < 0 || row >= m_ScrollY.nCells) continue;
        for (int vc = 0; vc < VIEW_COLUMNS; ++vc) {
            const int col = sx / MAP_CELL + vc;
            if (col < 0 || col >= m_ScrollX.nCells) continue;
            const size_t nCell = static_cast<size_t>(col + (row << m_ScrollX.nShift));
            if (nCell >= g_BlockTable.size()) continue;
            cBlockKind& kind = g_BlockTable[nCell];
            if (kind.m_nGraphic == 0 || kind.m_nLayer != nLayer || !CheckBlockCond(kind) || kind.m_bHidden) continue;
            kind.DrawBlockCell(pSurface, MAP_CELL * vc - sx % MAP_CELL, MAP_CELL * vr - sy % MAP_CELL);
        }
    }
    DDFlushSpriteQueue();
}

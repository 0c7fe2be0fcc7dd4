// Pictures the play screen builds itself: the shot sheets padded to the
// 32-pixel cells of the other sprite sheets, and the sight mask with the
// hole the hero sees through.
#include "actors/player_chara.h"
#include "core/main_window_link.h"
#include "core/message_box.h"
#include "data/system_record.h"
#include "graphics/dd_draw.h"
#include "graphics/dd_palette.h"
#include "graphics/dd_pictures.h"
#include "graphics/dd_shape_blits.h"
#include "stage/play_scene.h"

#include <algorithm>

namespace {

constexpr int PICTURE_SHOT = 20;
// Sheets 63 and 64 are built from shot pictures 20 and 21, one pair for each pass of k.
constexpr int PICTURE_SHOT_SHEET = 63;
constexpr int SHOT_COLUMNS = 8;
constexpr int SHOT_ROWS = 30;
// The largest sight that still reaches every corner of the screen.
constexpr int SIGHT_MAX = 800;
constexpr int SIGHT_CIRCLE = 1;
constexpr int SIGHT_CIRCLE_AHEAD = 2;

}  // namespace

void cPlayScene::MakeShotSheets()
{
    for (int k = 0; k < 2; ++k) {
        DDSURFACEDATA* pSheet = &g_Picture[PICTURE_SHOT_SHEET + k];
        DDSURFACEDATA* pShot = &g_Picture[PICTURE_SHOT + k];
        DDFillSurface(pSheet, 0);
        for (int r = 0; r < SHOT_ROWS; ++r) {
            // Each 16 by 16 shot at (16c, 16r) is copied into the middle of a 32-pixel cell, 8
            // pixels in from its corner: shot (2, 1) lands at (72, 40).
            for (int c = 0; c < SHOT_COLUMNS; ++c) DDBlt(pSheet, 8 + 32 * c, 8 + 32 * r, 16, 16, pShot, 16 * c, 16 * r, 1);
        }
    }
}

void cPlayScene::MakeSightMask(DDSURFACEDATA* pMask, DDSURFACEDATA* pCircle)
{
    const cPlayerChara* pHero = g_Players.empty() ? nullptr : &g_Players.front();
    // With no hero the radius is 0, so the mask stays filled with 16 and gets no hole.
    const int r = std::clamp(pHero ? pHero->m_nSight : 0, 0, SIGHT_MAX);
    DDReleaseSurface(pMask);
    DDReleaseSurface(pCircle);
    // The mask is the screen plus the radius on every side: for r 100 it is 1480 by 1160, with the
    // hole cut at its centre.
    const int w = 1280 + 2 * r;
    const int h = 960 + 2 * r;
    if (!DDCreateSurface(pMask, w, h, 1, 0, 0, 0, 0)) {
        ReportOutOfMemory();
        PostMainWindowFailureClose();
        return;
    }
    DDFillSurface(pMask, 16);
    if (r == 0) return;
    const int nShape = pHero->m_Def.m_nViewMask;
    // Any sight shape other than the two circles gets a square hole of side 2r at the centre.
    if (nShape != SIGHT_CIRCLE && nShape != SIGHT_CIRCLE_AHEAD) {
        DDFillRect(pMask, w / 2 - r, h / 2 - r, 2 * r, 2 * r, 0);
        return;
    }
    if (!DDCreateSurface(pCircle, 2 * r, 2 * r, 1, 0, 0, 0, 0)) {
        ReportOutOfMemory();
        PostMainWindowFailureClose();
        return;
    }
    // The circle is cleared to the transparent colour on true-colour pictures, or to index 0
    // otherwise, before it is blitted at the mask's centre.
    if (g_System.m_bTrueColorPics) {
        DDFillRectColor(pCircle, 0, 0, 2 * r, 2 * r, g_dwTransmit);
    } else {
        DDFillRect(pCircle, 0, 0, 2 * r, 2 * r, 0);
    }
    DDBltCircle(pMask, w / 2, h / 2, w, h, r, 1, pCircle, r, r, 0);
}

// What the play screen shows of the hero besides its sprite: the hit boxes
// the stage asks to show, and the dark field outside its sight.
#include "actors/palette_cycle.h"
#include "actors/player_chara.h"
#include "graphics/dd_draw.h"
#include "graphics/dd_effects.h"
#include "graphics/dd_pictures.h"
#include "graphics/dd_surface.h"
#include "graphics/dd_trunc.h"
#include "stage/play_scene.h"

#include <algorithm>

namespace {

constexpr int SCREEN_W = 640;
constexpr int SCREEN_H = 480;
// The slot in g_Picture that holds the sight mask.
constexpr int PICTURE_SIGHT_MASK = 65;
// The mask is the screen twice over plus the sight on each side.
constexpr int MASK_BASE_W = 2 * SCREEN_W;
// The colour counter of a shown box wraps at 32; divided by 8, it steps through the four colours
// of the group.
constexpr int BOX_COLOR_CYCLE = 32;

enum HitRectMode : int { HITRECT_HIDDEN = 0, HITRECT_FILLED = 1, HITRECT_OUTLINE = 2 };
enum SightMode : int {
    SIGHT_ALL = 0,
    SIGHT_CIRCLE_AHEAD = 2,
    SIGHT_SQUARE_AHEAD = 4,
};

// The scaled offset of a shown box inside the visual box.
const cHitBox* BoxOfKind(const cPlayerChara& c, int nKind)
{
    // The visual box (kind 0) has no separate box, so it is drawn at the draw offset alone.
    switch (nKind) {
    case 1: return &c.m_BodyBox;
    case 2: return &c.m_ItemBox;
    case 3: return &c.m_AttackBox;
    default: return nullptr;
    }
}

int Truncated(double d) { return DDTruncToInt(d); }

}  // namespace

// With auto-scroll the position and the camera are truncated separately; otherwise only their
// difference is. For example, x 10.2 with camera 5.6 gives 10 - 5 = 5 in the first case but
// trunc(4.6) = 4 in the second.
void cChara::UpdateHitRect()
{
    const cScrollAxis& ax = g_pPlayScene->m_ScrollX;
    const cScrollAxis& ay = g_pPlayScene->m_ScrollY;
    m_rcScreen.left = ax.bAutoScroll ? Truncated(m_dX) - Truncated(ax.dPos) - m_nDrawOfsX
                                     : Truncated(m_dX - ax.dPos - m_nDrawOfsX);
    m_rcScreen.right = m_rcScreen.left + m_nDrawW - 1;
    m_rcScreen.top = ay.bAutoScroll ? Truncated(m_dY) - Truncated(ay.dPos) - m_nDrawOfsY
                                    : Truncated(m_dY - ay.dPos - m_nDrawOfsY);
    m_rcScreen.bottom = m_rcScreen.top + m_nDrawH - 1;
}

void cPlayerChara::DrawWithHitBoxes(DDSURFACEDATA* pSurface, int bFrozen)
{
    Draw(pSurface, bFrozen);
    const int bPaletteCycles = PaletteCycles();
    for (cHitRect& box : m_vecHitBoxView) {
        if (box.nMode == HITRECT_HIDDEN) continue;
        box.x = m_rcScreen.left + m_nDrawOfsX;
        box.y = m_rcScreen.top + m_nDrawOfsY;
        if (const cHitBox* pBox = BoxOfKind(*this, box.nKind)) {
            box.x += pBox->nOfsX;
            box.y += pBox->nOfsY;
        }
        // While the palette cycles, the group's base colour is used. Otherwise the colour steps
        // through the group's four colours, one step every 8 drawn frames.
        const DWORD dwColor = static_cast<DWORD>(bPaletteCycles ? box.nColor : box.nColor + box.nCounter / 8);
        if (box.nMode == HITRECT_FILLED) DDFillRect(pSurface, box.x, box.y, box.w, box.h, dwColor);
        else DDDrawFrame(pSurface, box.x, box.y, box.w, box.h, 1, dwColor);
        box.nCounter = (box.nCounter + 1) % BOX_COLOR_CYCLE;
    }
}

void cPlayerChara::DrawViewMask(DDSURFACEDATA* pSurface)
{
    const int nMode = m_Def.m_nViewMask;
    DDSURFACEDATA* pMask = &g_Picture[PICTURE_SIGHT_MASK];
    // Skipped when there is no target, when the sight is whole, or when the mask is smaller than
    // the screen.
    if (!pSurface || nMode == SIGHT_ALL || pMask->nWidth < SCREEN_W || pMask->nHeight < SCREEN_H) return;
    // The sight the mask was built for.
    const int r = std::max(0, (pMask->nWidth - MASK_BASE_W) / 2);
    int px = pMask->nWidth / 2 - m_nDrawW / 2 - m_rcScreen.left;
    const int py = pMask->nHeight / 2 - m_nDrawH / 2 - m_rcScreen.top;
    // In the look-ahead modes the mask moves toward the facing side by half the drawn width less
    // r.
    if (nMode == SIGHT_CIRCLE_AHEAD || nMode == SIGHT_SQUARE_AHEAD) px += FacingSign() * (m_nDrawW / 2 - r);
    // The source corner is clamped so the 640x480 copy stays inside the mask.
    DDBlt(pSurface, 0, 0, SCREEN_W, SCREEN_H, pMask, std::clamp(px, 0, pMask->nWidth - SCREEN_W),
          std::clamp(py, 0, pMask->nHeight - SCREEN_H), 1);
}

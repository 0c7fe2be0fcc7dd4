// A character on the play screen: its sprite, its death and its gauges.
#include "actors/chara.h"
#include "actors/chara_effect_draw.h"
#include "actors/sprite_lookup.h"
#include "data/database.h"
#include "data/system_record.h"
#include "graphics/dd_draw.h"
#include "graphics/dd_pictures.h"
#include "shell/game.h"
#include "shell/palette_services.h"

#include <algorithm>
#include <cmath>

namespace {

// The gauge strips are read from picture 49.
constexpr int PICTURE_ACCESSORY = 49;

// One gauge: background, the value bar of its width and the segment of the
// change it is animating; then one frame of the animation passes.
void DrawGauge(DDSURFACEDATA* pSurface, cChara& c, cGauge& g, int nItem, int nValue, int nMax, int nSrcX, int nUp)
{
    // With no frames left, or while dying, nothing is drawn and no frame passes.
    if (g.nFrames < 1 || c.m_bDying) return;
    DDSURFACEDATA* pPic = &g_Picture[PICTURE_ACCESSORY];
    // A sheet at least 209 high packs 2-pixel rows from 208, otherwise rows are 16 apart from 128;
    // row 3 is 214 or 176.
    const auto row = [pPic](int r) { return pPic->nHeight >= 209 ? 208 + 2 * r : 128 + 16 * r; };
    // The gauge is centred over the sprite, nUp pixels above its top.
    const int x = c.m_rcScreen.left + c.m_nDrawW / 2 - GAUGE_WIDTH / 2;
    const int y = c.m_rcScreen.top - nUp;
    const int w = std::clamp(g.nWidth, 0, GAUGE_WIDTH);
    DDBlt(pSurface, x, y, GAUGE_WIDTH, 2, pPic, nSrcX, row(0), 1);
    DDBlt(pSurface, x, y, w, 2, pPic, nSrcX, row(IsStatusLow(nItem, nValue, nMax) ? 2 : 1), 1);
    // A positive change is drawn inside the bar's right end (width 20, change 5 covers x+15 to
    // x+20). A negative change extends past the end, capped to the room left.
    if (g.dChange >= 0) {
        const int n = std::min(static_cast<int>(g.dChange), w);
        DDBlt(pSurface, x + w - n, y, n, 2, pPic, nSrcX, row(4), 1);
    } else {
        const int n = std::min(static_cast<int>(-g.dChange), GAUGE_WIDTH - w);
        DDBlt(pSurface, x + w, y, n, 2, pPic, nSrcX, row(3), 1);
    }
    --g.nFrames;
    // While more than 59 frames remain, the change shrinks by |dStep| toward 0 without crossing
    // it; the last frames show the bar alone.
    if (g.nFrames > 59) {
        const double d = std::fabs(g.dStep);
        g.dChange = g.dChange > 0 ? std::max(0.0, g.dChange - d) : std::min(0.0, g.dChange + d);
    } else {
        g.dChange = 0;
    }
}

// An invincible character drawn by the device with the colour animation on
// takes the animated colour its colour index names.
void SetInvincibleColor(const cChara& c, cDrawSource& src)
{
    const int n = c.m_Def.m_nProp18b;
    // This applies only to an invincible character, with the device present and colour cycling on.
    if (c.m_Def.m_nInvincible == 0 || !g_lpDTCon || !g_System.m_bColorCycle) return;
    // Index 0 keeps the sprite's colours, and so does an index that names no
    // animated colour.
    if (n < 1 || n >= ANIM_COLORS) return;
    src.bColorChange = 1;
    src.dwDrawColor = g_AnimColors[n].dwColor;
    src.dwColorOp = static_cast<DWORD>(g_AnimColors[n].nColorOp);
}

}  // namespace

// The offsets of the animation set are added for flying, being a block and invincibility, summed
// when several apply. A set index outside the database adds none.
int cChara::GetSpriteFrame() const
{
    int f = m_Def.m_nGraphicSub;
    const int16_t nSet = m_Def.m_nAnimeSet;
    if (nSet >= 0 && static_cast<size_t>(nSet) < g_Database.m_vecAnimeSet.size()) {
        const cEdAnimeSet& set = g_Database.m_vecAnimeSet[static_cast<size_t>(nSet)];
        if (m_Def.m_nFlying != 0) f += set.m_nCellOffsetC;
        if (IsBlockChara()) f += set.m_nCellOffsetB;
        if (m_Def.m_nInvincible != 0) f += set.m_nCellOffsetA;
    }
    return f;
}

void cChara::StepCharaEffect(int bFrozen)
{
    cDrawSource src;
    // The effect advances with no target; its id is cleared when it finishes.
    if (DrawCharaEffect(*this, nullptr, src, bFrozen, 0)) m_EffectRun.nId = 0;
}

void cChara::Draw(DDSURFACEDATA* pSurface, int bFrozen)
{
    const int v = UpdateAttachedEffects(bFrozen);
    // A hidden or transparent character still advances its effect but draws nothing.
    if (m_bHidden || m_Def.m_bTransparent) {
        StepCharaEffect(bFrozen);
        return;
    }
    UpdateScreenRect();
    // A pinned axis replaces the computed position and keeps the drawing size.
    if (m_bPinX) {
        m_rcScreen.left = m_nPinX;
        m_rcScreen.right = m_nPinX + m_nDrawW - 1;
    }
    if (m_bPinY) {
        m_rcScreen.top = m_nPinY;
        m_rcScreen.bottom = m_nPinY + m_nDrawH - 1;
    }
    cDrawSource src;
    const int f = GetSpriteFrame();
    // A sprite outside the sheets is not drawn; its effect runs on.
    if (SelectSprite(src, SPRITE_FACING, m_Def.m_nGraphicKind, m_nGraphic, f, this, v)) SetInvincibleColor(*this, src);
    if (DrawCharaEffect(*this, pSurface, src, bFrozen, 1)) m_EffectRun.nId = 0;
    // Marks are 32-pixel cells, 15 to a column: mark 17 is column 1 (x 32), row 2 (y 64). At scale
    // 2 or more the base-size cell is stretched to the drawing size from the scaled mark picture.
    if (m_Def.m_bShowMark == 1 && m_Def.m_nMark >= 0) {
        const int n = m_Def.m_nMark;
        if (Scale() < 2) {
            DDBlt(pSurface, m_rcScreen.left, m_rcScreen.top, 32, 32, &g_Picture[PICTURE_MARK], (n / 15) * 32,
                  (n % 15) * 32, 1);
        } else {
            DDBltStretch(pSurface, m_rcScreen.left, m_rcScreen.top, m_nDrawW, m_nDrawH, &g_Picture[g_nScaledMarkPic],
                         (n / 15) * 32, (n % 15) * 32, m_nBaseDrawW, m_nBaseDrawH, 1);
        }
    }
}

// Returns 1 when the death display is over. A player finishes at once without an effect, or when
// its effect ends. A computer character returns 0 while an effect runs, even on the frame it ends.
// After that it counts unfrozen frames and finishes once they pass the frame rate.
int cChara::DrawDeath(DDSURFACEDATA* pSurface, int bFrozen)
{
    cDrawSource src;
    if (SelectSprite(src, SPRITE_FACING, m_Def.m_nGraphicKind, m_nGraphic, GetSpriteFrame(), this, 0))
        SetInvincibleColor(*this, src);
    if (m_nControl == CONTROL_PLAYER) {
        if (m_EffectRun.Kind() == CHARAEFFECT_NONE) return 1;
        if (!DrawCharaEffect(*this, pSurface, src, bFrozen, 1)) return 0;
        m_EffectRun.nId = 0;
        return 1;
    }
    if (m_EffectRun.Kind() != CHARAEFFECT_NONE) {
        if (DrawCharaEffect(*this, pSurface, src, bFrozen, 1)) m_EffectRun.nId = 0;
        return 0;
    }
    if (!bFrozen) ++m_nDeathFrames;
    return m_nDeathFrames > g_Game.m_nFrameRate ? 1 : 0;
}

void cChara::DrawHpGauge(DDSURFACEDATA* pSurface)
{
    // HP and SP read different columns (0 and 64) and sit 3 and 7 pixels above the sprite, so the
    // two bars stack.
    DrawGauge(pSurface, *this, m_HpGauge, STATUS_HP, m_nHp, m_Def.m_nMaxHp, 0, 3);
}

void cChara::DrawSpGauge(DDSURFACEDATA* pSurface)
{
    DrawGauge(pSurface, *this, m_SpGauge, STATUS_SP, m_nSp, m_Def.m_nMaxSp, 64, 7);
}

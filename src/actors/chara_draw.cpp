// A character on the play screen: its sprite, its death and its gauges.
#include "actors/chara.h"
#include "actors/sprite_lookup.h"
#include "data/system_record.h"
#include "graphics/dd_draw.h"
#include "graphics/dd_pictures.h"
#include "shell/game.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int PICTURE_ACCESSORY = 49;

// The sprite of a filled draw source at the character's screen rectangle,
// stretched when the character is drawn at another size than its cell.
void BlitSprite(DDSURFACEDATA* pSurface, const cChara& c, const cDrawSource& src)
{
    const int nCell = 32 * std::max(1, src.nCellMul);
    if (c.m_nDrawW == nCell && c.m_nDrawH == nCell) {
        DDBlt(pSurface, c.m_rcScreen.left, c.m_rcScreen.top, nCell, nCell, src.apCand[0], src.nSrcX, src.nSrcY, 1);
    } else {
        DDBltStretch(pSurface, c.m_rcScreen.left, c.m_rcScreen.top, c.m_nDrawW, c.m_nDrawH,
                     src.apChosen[0] ? src.apChosen[0] : src.apCand[0], src.nSrcX, src.nSrcY, nCell, nCell, 1);
    }
}

// One gauge: background, the value bar of its width and the segment of the
// change it is animating; then one frame of the animation passes.
void DrawGauge(DDSURFACEDATA* pSurface, cChara& c, cGauge& g, int nItem, int nValue, int nMax, int nSrcX, int nUp)
{
    if (g.nFrames < 1 || c.m_bDying) return;
    DDSURFACEDATA* pPic = &g_Picture[PICTURE_ACCESSORY];
    const auto row = [pPic](int r) { return pPic->nHeight >= 209 ? 208 + 2 * r : 128 + 16 * r; };
    const int x = c.m_rcScreen.left + c.m_nDrawW / 2 - GAUGE_WIDTH / 2;
    const int y = c.m_rcScreen.top - nUp;
    const int w = std::clamp(g.nWidth, 0, GAUGE_WIDTH);
    DDBlt(pSurface, x, y, GAUGE_WIDTH, 2, pPic, nSrcX, row(0), 1);
    DDBlt(pSurface, x, y, w, 2, pPic, nSrcX, row(IsStatusLow(nItem, nValue, nMax) ? 2 : 1), 1);
    if (g.dChange >= 0) {
        const int n = std::min(static_cast<int>(g.dChange), w);
        DDBlt(pSurface, x + w - n, y, n, 2, pPic, nSrcX, row(4), 1);
    } else {
        const int n = std::min(static_cast<int>(-g.dChange), GAUGE_WIDTH - w);
        DDBlt(pSurface, x + w, y, n, 2, pPic, nSrcX, row(3), 1);
    }
    --g.nFrames;
    if (g.nFrames > 59) {
        const double d = std::fabs(g.dStep);
        g.dChange = g.dChange > 0 ? std::max(0.0, g.dChange - d) : std::min(0.0, g.dChange + d);
    } else {
        g.dChange = 0;
    }
}

}  // namespace

int cChara::StepAnimation(int bFrozen)
{
    return bFrozen ? m_AnimSeq.GetValue() : m_AnimSeq.Advance();
}

void cChara::Draw(DDSURFACEDATA* pSurface, int bFrozen)
{
    const int v = StepAnimation(bFrozen);
    if (m_bHidden || m_Def.m_bTransparent) return;
    UpdateScreenRect();
    if (m_bPinX) {
        m_rcScreen.left = m_nPinX;
        m_rcScreen.right = m_nPinX + m_nDrawW;
    }
    if (m_bPinY) {
        m_rcScreen.top = m_nPinY;
        m_rcScreen.bottom = m_nPinY + m_nDrawH;
    }
    cDrawSource src;
    if (!SelectSprite(src, SPRITE_FACING, m_Def.m_nGraphicKind, m_nGraphic, m_Def.m_nGraphicSub, this, v)) return;
    BlitSprite(pSurface, *this, src);
    if (m_Def.m_bShowMark == 1 && m_Def.m_nMark >= 0) {
        const int n = m_Def.m_nMark;
        DDSURFACEDATA* pMark = &g_Picture[PICTURE_MARK];
        if (Scale() < 2) {
            DDBlt(pSurface, m_rcScreen.left, m_rcScreen.top, 32, 32, pMark, (n / 15) * 32, (n % 15) * 32, 1);
        } else {
            DDBltStretch(pSurface, m_rcScreen.left, m_rcScreen.top, m_nDrawW, m_nDrawH, pMark, (n / 15) * 32,
                         (n % 15) * 32, m_nBaseDrawW, m_nBaseDrawH, 1);
        }
    }
}

int cChara::DrawDeath(DDSURFACEDATA* pSurface, int bFrozen)
{
    (void)pSurface;
    if (m_nControl == 0) return 1;
    if (!bFrozen) ++m_nDeathFrames;
    return m_nDeathFrames > g_Game.m_nFrameRate ? 1 : 0;
}

void cChara::DrawHpGauge(DDSURFACEDATA* pSurface)
{
    DrawGauge(pSurface, *this, m_HpGauge, STATUS_HP, m_nHp, m_Def.m_nMaxHp, 0, 3);
}

void cChara::DrawSpGauge(DDSURFACEDATA* pSurface)
{
    DrawGauge(pSurface, *this, m_SpGauge, STATUS_SP, m_nSp, m_Def.m_nMaxSp, 64, 7);
}

// An item on the play screen: its picture cell of this frame, stretched when
// it is drawn at another size than its cell, and its overlay icon.
#include "actors/item.h"
#include "actors/sprite_lookup.h"
#include "graphics/dd_draw.h"
#include "graphics/dd_pictures.h"

namespace {

// Overlay icons stand 15 to a column in 32-pixel cells.
constexpr int ICONS_PER_COLUMN = 15;
constexpr int ICON_CELL = 32;

}  // namespace

void cItem::Draw(DDSURFACEDATA* pSurface, int bFrozen)
{
    if (m_Def.m_bHidden) return;
    const int v = bFrozen ? m_AnimSeq.GetValue() : m_AnimSeq.Advance();
    const int nScale = Scale();
    const int x = m_rcScreen.left, y = m_rcScreen.top;
    cDrawSource src;
    if (SelectSprite(src, SPRITE_ITEM, m_Def.m_nGraphicKind, m_nGraphic, m_Def.m_nGraphicSub, this, v)) {
        const int k = src.nCellMul;
        const bool bStretch = src.bBigCell ? nScale != k : nScale > 1;
        if (bStretch) {
            DDBltStretch(pSurface, x, y, m_nDrawW, m_nDrawH, src.apChosen[0] ? src.apChosen[0] : src.apCand[0],
                         src.nSrcX, src.nSrcY, m_nBaseDrawW * k, m_nBaseDrawH * k, 1);
        } else {
            DDBlt(pSurface, x, y, m_nDrawW, m_nDrawH, src.apCand[0], src.nSrcX, src.nSrcY, 1);
        }
    }
    if (m_Def.m_bOverlay != 1) return;
    const int c = m_Def.m_nOverlay;
    const int sx = (c / ICONS_PER_COLUMN) * ICON_CELL, sy = (c % ICONS_PER_COLUMN) * ICON_CELL;
    if (nScale == 1) {
        DDBlt(pSurface, x, y, ICON_CELL, ICON_CELL, &g_Picture[PICTURE_MARK], sx, sy, 1);
    } else {
        DDBltStretch(pSurface, x, y, m_nDrawW, m_nDrawH, &g_Picture[g_nScaledMarkPic], sx, sy, m_nBaseDrawW,
                     m_nBaseDrawH, 1);
    }
}

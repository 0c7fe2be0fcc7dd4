// The mark of the item a computer character carries: its picture at half
// size above the character, shown for the last 32 frames of every 96.
#include "actors/com_chara.h"
#include "actors/sprite_lookup.h"

namespace {

constexpr int MARK_SHOW_FROM = 64;
constexpr int MARK_CYCLE_END = 95;

}  // namespace

void cComChara::DrawMark(DDSURFACEDATA* pSurface)
{
    const cItem& item = m_HeldItem;
    if (!item.m_bHeld || !m_bOnScreen || m_Def.m_bTransparent || item.m_Def.m_bHidden) return;
    if (m_nMarkCount >= MARK_SHOW_FROM) {
        const int x = m_rcScreen.left + m_nDrawW / 2 - item.m_nDrawW / 4;
        const int y = m_rcScreen.top - item.m_nDrawH / 2;
        DrawIcon(pSurface, x, y, item.m_Def.m_nGraphicKind, item.m_nGraphic, item.m_Def.m_nGraphicSub);
    }
    if (++m_nMarkCount > MARK_CYCLE_END) m_nMarkCount = 0;
}

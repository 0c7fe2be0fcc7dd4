// Where an actor stands relative to the screen, the map area and the map.
#include "actors/actor.h"

#include "data/stage_data.h"
#include "graphics/dd_trunc.h"
#include "stage/play_scene.h"

namespace {

// The screen size in pixels; the on-screen and out-of-area tests measure from the scroll position
// by these.
constexpr int SCREEN_W = 640;
constexpr int SCREEN_H = 480;

}  // namespace

// The map position minus the scroll position minus the drawing offset; right and bottom are
// inclusive, at size - 1. Example walking: m_dX 100.7, offset 4, scroll 10.5 give trunc(96.7 - 10)
// = 86.
void cActor::UpdateScreenRect()
{
    const cScrollAxis& ax = g_pPlayScene->m_ScrollX;
    const cScrollAxis& ay = g_pPlayScene->m_ScrollY;
    const double sx = ax.dPos;
    const double sy = ay.dPos;
    // The order of subtraction and truncation decides on which pixel a
    // fractional position lands; it differs by case.
    if (!m_bFly) {
        m_rcScreen.left = DDTruncToInt((m_dX - m_nDrawOfsX) - DDTruncToInt(sx));
    } else if (AxisScrolls(ax)) {
        m_rcScreen.left = m_bScrollSync ? DDTruncToInt(m_dX - sx) - m_nDrawOfsX
                                        : DDTruncToInt((m_dX - m_nDrawOfsX) - DDTruncToInt(sx));
    } else {
        // Example: m_dX 100.7, scroll 10.5, offset 4 give 100 - 10 - 4 = 86.
        m_rcScreen.left = DDTruncToInt(m_dX) - DDTruncToInt(sx) - m_nDrawOfsX;
    }
    m_rcScreen.right = m_rcScreen.left + m_nDrawW - 1;
    if (!m_bFly) {
        m_rcScreen.top = DDTruncToInt((m_dY - m_nDrawOfsY) - DDTruncToInt(sy));
    } else if (AxisScrolls(ay)) {
        m_rcScreen.top = DDTruncToInt(m_dY - sy) - m_nDrawOfsY + 1;
    } else {
        m_rcScreen.top = DDTruncToInt(m_dY) - DDTruncToInt(sy) - m_nDrawOfsY;
    }
    m_rcScreen.bottom = m_rcScreen.top + m_nDrawH - 1;
}

int cActor::IsOnScreen() const
{
    return IsOnScreenAxes(0, 0);
}

int cActor::IsOnScreenAxes(int bIgnoreX, int bIgnoreY) const
{
    const double sx = g_pPlayScene->m_ScrollX.dPos;
    const double sy = g_pPlayScene->m_ScrollY.dPos;
    // The inclusive right edge overlaps when it reaches the scroll position, and the left edge
    // when it is below the screen's far side.
    const bool bX = bIgnoreX || (m_dRight >= sx && sx + SCREEN_W > m_dX);
    const bool bY = bIgnoreY || (m_dBottom >= sy && sy + SCREEN_H > m_dY);
    return bX && bY;
}

int cActor::IsInside(int bWholeMap) const
{
    const cScrollAxis& ax = g_pPlayScene->m_ScrollX;
    const cScrollAxis& ay = g_pPlayScene->m_ScrollY;
    // The whole map runs from 0 to the extent; otherwise the scroll area runs from nBase up to,
    // but not including, nEnd.
    if (bWholeMap) return m_dX >= 0 && m_dRight < ax.nExtent && m_dY >= 0 && m_dBottom < ay.nExtent;
    return ax.nBase <= m_dX && m_dRight < ax.nEnd && ay.nBase <= m_dY && m_dBottom < ay.nEnd;
}

int cActor::IsOutOfArea(const cEdStageSub& margins) const
{
    // An actor marked on screen is never out of the area.
    if (m_bOnScreen) return 0;
    const cScrollAxis& ax = g_pPlayScene->m_ScrollX;
    const cScrollAxis& ay = g_pPlayScene->m_ScrollY;
    const double sx = ax.dPos;
    const double sy = ay.dPos;
    // The margins are whole cells of any stored size: scaled in double.
    const auto px = [](int32_t nCells) { return nCells * 32.0; };
    // Each enabled margin widens the screen by that many 32-pixel cells. Example: a left margin of
    // 2 with scroll 320 is out when the right edge is at or below 256.
    if (margins.m_bLeft && DDTruncToInt(sx - px(margins.m_nLeftMargin)) >= m_dRight) return 1;
    if (margins.m_bRight && !(DDTruncToInt(sx + px(margins.m_nRightMargin) + SCREEN_W) > m_dX)) return 1;
    if (margins.m_bBottom && !(DDTruncToInt(px(margins.m_nBottomMargin) + sy + SCREEN_H) > m_dY)) return 1;
    if (margins.m_bTop && DDTruncToInt(sy - px(margins.m_nTopMargin)) >= m_dBottom) return 1;
    // Touching or crossing any map edge also counts as out, since the tests are strict.
    return !(m_dX > 0) || !(m_dRight < ax.nExtent - 1) || !(m_dY > 0) || !(m_dBottom < ay.nExtent - 1);
}

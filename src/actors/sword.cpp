// A sword beside its owner: each part of its sword type in turn, placed by
// the part's anchor and offsets for the owner's facing, for the part's
// duration; the sword ends after its last part or when its owner has gone.
#include "actors/box_size.h"
#include "actors/chara.h"
#include "actors/target_search.h"
#include "actors/shot.h"
#include "data/database.h"
#include "data/database_sword.h"
#include "data/stage_data.h"
#include "stage/play_scene.h"

#include <cstdint>

namespace {

// Returns null for a type or part index out of range; FollowOwner takes a null part as the end of
// the sword.
const cEdSwordPart* SwordPart(int nType, int nPart)
{
    if (nType < 0 || static_cast<size_t>(nType) >= g_Database.m_vecSwordType.size()) return nullptr;
    const std::vector<cEdSwordPart>& parts = g_Database.m_vecSwordType[static_cast<size_t>(nType)].m_vecPart;
    if (nPart < 0 || static_cast<size_t>(nPart) >= parts.size()) return nullptr;
    return &parts[static_cast<size_t>(nPart)];
}

}  // namespace

// Returns 1 when the sword should end, which happens when the owner can no longer be found, the
// part is missing, or the last part has run out. Returns 0 otherwise.
int cShot::FollowOwner()
{
    cChara* pOwner = FindCharaByKey(m_nOwnerNo);
    if (!pOwner) return 1;
    const cEdSwordPart* pPart = SwordPart(m_Def.m_nTrajectory, m_nSwordPart);
    if (!pPart) return 1;
    // The owner's screen rectangle is refreshed first, because every anchor below is placed from
    // it.
    pOwner->UpdateScreenRect();
    m_nDir = pOwner->m_nDir;
    const int nScale = m_Def.m_nScale;
    // The size is set only on the first frame of each part, from the part's box scaled by
    // m_nScale.
    if (m_nTrajFrame == 0) {
        m_nBaseDrawW = m_nBaseWidth = m_nBaseHitW = BoxSide(pPart->m_nWidth);
        m_nBaseDrawH = m_nBaseHeight = m_nBaseHitH = BoxSide(pPart->m_nHeight);
        m_nDrawW = m_nWidth = m_nHitW = nScale * m_nBaseWidth;
        m_nDrawH = m_nHeight = m_nHitH = nScale * m_nBaseHeight;
    }
    const RECTI& rc = pOwner->m_rcScreen;
    const int w = pOwner->m_nDrawW, h = pOwner->m_nDrawH;
    const int W = m_nDrawW, H = m_nDrawH;
    // Adding the scroll positions turns the owner's screen coordinates into map coordinates.
    const double sx = g_pPlayScene->m_ScrollX.dPos;
    const double sy = g_pPlayScene->m_ScrollY.dPos;
    const bool bLeft = pOwner->m_nDir == 0;
    double x = m_dX, y = m_dY;
    switch (pPart->m_nAnchor) {
    case SWORDANCHOR_FRONT:
        // Facing left (m_nDir 0), the sword's right edge lies against the owner's left edge;
        // facing right, it starts one pixel past the owner's right edge.
        x = bLeft ? rc.left + sx - W : rc.right + sx + 1;
        y = rc.top + (h >> 1) + sy - (H >> 1);
        break;
    case SWORDANCHOR_BACK:
        // The back anchor also turns the sword to face away from the owner.
        m_nDir = 1 - m_nDir;
        x = bLeft ? rc.right + sx + 1 : rc.left + sx - W;
        y = rc.top + (h >> 1) + sy - (H >> 1);
        break;
    case SWORDANCHOR_ABOVE:
        x = rc.left + (w >> 1) + sx - (W >> 1);
        y = rc.top + sy - H;
        break;
    case SWORDANCHOR_BELOW:
        x = rc.left + (w >> 1) + sx - (W >> 1);
        y = rc.bottom + sy + 1;
        break;
    default:
        break;
    }
    const int ox = BoxOffset(pPart->m_nOffsetX) * nScale, oy = BoxOffset(pPart->m_nOffsetY) * nScale;
    // Offsets are mirrored only when the owner faces right and the part sets the flip for that
    // axis.
    x += !bLeft && pPart->m_bFlipX ? -ox : ox;
    y += !bLeft && pPart->m_bFlipY ? -oy : oy;
    m_dX = x;
    m_dY = y;
    ClampXToMap();
    ClampY(CLAMPMODE_MAP);
    // A part's duration of any stored size is compared without wrapping.
    if (++m_nTrajFrame > int64_t{pPart->m_nDuration} * g_Stage.m_nLogicSteps * 6) {
        m_nTrajFrame = 0;
        if (!SwordPart(m_Def.m_nTrajectory, ++m_nSwordPart)) return 1;
    }
    return 0;
}

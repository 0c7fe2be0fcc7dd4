// A shot or sword on the play screen: shots from the shot sheet of their
// facing, swords from the pictures of their sword type; stretched from the
// picture's cell when scaled.
#include "actors/shot.h"

#include "data/database.h"
#include "graphics/dd_display.h"
#include "graphics/dd_draw.h"
#include "graphics/dd_pictures.h"
#include "graphics/dd_surface_pools.h"
#include "shell/system_ini.h"

#include "actors/sprite_lookup.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr int PICTURE_SHOT_LEFT = 20;
constexpr int SHOT_CELL = 16;
constexpr int SHOTS_PER_COLUMN = 30;
constexpr int SWORD_PICS_PER_TYPE = 4;
// A sword part's cell lies within its picture; a damaged cell position is
// kept where clipping can take it without wrapping.
constexpr int32_t SWORD_CELL_MAX = 1 << 16;

// The blitter stretching in video memory draws from the first set.
bool VideoStretch() { return !g_bDirect3D && g_SystemIni.m_nDDVideoStretch; }

DDSURFACEDATA* SwordPicture(size_t n) { return n < g_SwordPics.size() ? &g_SwordPics[n] : nullptr; }

}  // namespace

void cShot::Draw(DDSURFACEDATA* pSurface, int bFrozen)
{
    if (m_Def.m_bHidden) return;
    const int x = m_rcScreen.left, y = m_rcScreen.top;
    const bool bStretch = m_Def.m_nScale >= 2;
    if (m_bShot) {
        const int nValue = bFrozen ? m_AnimSeq.GetValue() : m_AnimSeq.Advance();
        const int g = m_nGraphic;
        const int sx = (nValue + (g / SHOTS_PER_COLUMN) * 2) * SHOT_CELL;
        const int sy = (g % SHOTS_PER_COLUMN) * SHOT_CELL;
        if (!bStretch) {
            DDBlt(pSurface, x, y, m_nDrawW, m_nDrawH, &g_Picture[PICTURE_SHOT_LEFT + m_nDir], sx, sy, 1);
            return;
        }
        const int nPic = AltSheetIndex(PICTURE_SHOT_LEFT + m_nDir, VideoStretch() ? 0 : 1);
        DDBltStretch(pSurface, x, y, m_nDrawW, m_nDrawH, &g_Picture[nPic], sx, sy, m_nBaseDrawW, m_nBaseDrawH, 1);
        return;
    }
    const int nType = m_Def.m_nTrajectory;
    if (nType < 0 || static_cast<size_t>(nType) >= g_Database.m_vecSwordType.size()) return;
    const cEdSwordType& type = g_Database.m_vecSwordType[static_cast<size_t>(nType)];
    if (m_nSwordPart < 0 || static_cast<size_t>(m_nSwordPart) >= type.m_vecPart.size()) return;
    const cEdSwordPart& part = type.m_vecPart[static_cast<size_t>(m_nSwordPart)];
    const int sx = std::clamp(part.m_nSrcX, -SWORD_CELL_MAX, SWORD_CELL_MAX);
    const int sy = std::clamp(part.m_nSrcY, -SWORD_CELL_MAX, SWORD_CELL_MAX);
    const size_t nFirst = static_cast<size_t>(nType) * SWORD_PICS_PER_TYPE;
    if (!bStretch) {
        if (DDSURFACEDATA* pPic = SwordPicture(nFirst + static_cast<size_t>(m_nDir)))
            DDBlt(pSurface, x, y, m_nDrawW, m_nDrawH, pPic, sx, sy, 1);
        return;
    }
    const size_t nPic = nFirst + (VideoStretch() ? 0 : 2) + static_cast<size_t>(m_nDir);
    if (DDSURFACEDATA* pPic = SwordPicture(nPic))
        DDBltStretch(pSurface, x, y, m_nDrawW, m_nDrawH, pPic, sx, sy, m_nBaseDrawW, m_nBaseDrawH, 1);
}

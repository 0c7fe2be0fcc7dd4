/*
 * Runs the pictures shown by the picture command. Init stores the command's arguments and scales
 * the picture's size by the factor; any factor other than 100 marks the picture for stretching.
 * UpdateDraw is called once per drawn frame: it counts the frames of a frame-timed picture, then
 * places the picture by its mode and blits it. Under m_nRule833, a picture in an owner mode
 * follows its chara's centre and keeps the last centre seen once the chara has gone.
 */
#include "actors/picture.h"

#include "actors/chara.h"
#include "actors/screen_fix.h"
#include "actors/screen_object_size.h"
#include "actors/target_search.h"
#include "data/system_record.h"
#include "graphics/dd_draw.h"
#include "graphics/dd_trunc.h"
#include "stage/play_scene.h"

namespace {

constexpr int SCREEN_CX = 320, SCREEN_CY = 240;
// A factor of 100 draws the picture at its own size.
constexpr int FULL_SIZE = 100;

bool OwnerMode(int nMode) { return nMode == PICPOS_CHARA_CENTER || nMode == PICPOS_HERO_CENTER; }

}  // namespace

void cPicture::Init(int16_t nPicture, int nPosMode, int nBlockX, int nBlockY, int nOfsX, int nOfsY, int nPicWidth,
                    int nPicHeight, int bFixPos, int nLayer, int nFactor, int nTimeMode, int nFrames, int bCountFrozen,
                    int nOwner, int bIdentified, int nPicId)
{
    m_nPicture = nPicture;
    m_nPosMode = nPosMode;
    m_nBlockX = nBlockX;
    m_nBlockY = nBlockY;
    m_nOfsX = nOfsX;
    m_nOfsY = nOfsY;
    m_nWidth = PercentSize(nPicWidth, nFactor);
    m_nHeight = PercentSize(nPicHeight, nFactor);
    m_bFixPos = bFixPos;
    m_nLayer = nLayer;
    m_bStretch = nFactor != FULL_SIZE ? 1 : 0;
    m_nTimeMode = nTimeMode;
    m_nFramesLeft = nFrames;
    m_bCountFrozen = bCountFrozen;
    m_nOwner = nOwner;
    m_bIdentified = bIdentified;
    m_nPicId = nPicId;
    m_bPosSaved = 0;
}

void cPicture::SetPos(int& x, int& y)
{
    if (!OwnerMode(m_nPosMode)) return;
    if (const cChara* pOwner = FindCharaByKey(m_nOwner)) {
        // The owner's centre in stage pixels. Example: m_dX 100 and width 32 give 116.
        m_dOwnerCX = pOwner->m_dX + (pOwner->m_nWidth >> 1);
        m_dOwnerCY = pOwner->m_dY + (pOwner->m_nHeight >> 1);
    }
    // The picture is centred on the owner, then shifted by the offsets; Place subtracts the scroll
    // afterwards.
    x = DDTruncToInt(m_dOwnerCX - (m_nWidth >> 1)) + m_nOfsX;
    y = DDTruncToInt(m_dOwnerCY - (m_nHeight >> 1)) + m_nOfsY;
}

bool cPicture::Place(int* pX, int* pY)
{
    const cPlayScene& scene = *g_pPlayScene;
    const double sx = scene.m_ScrollX.dPos, sy = scene.m_ScrollY.dPos;
    int x = 0, y = 0;
    switch (m_nPosMode) {
    case PICPOS_SCREEN_CENTER:
        x = m_nOfsX - (m_nWidth >> 1) + SCREEN_CX;
        y = m_nOfsY - (m_nHeight >> 1) + SCREEN_CY;
        break;
    case PICPOS_CHARA_CENTER:
    case PICPOS_HERO_CENTER:
        // With the rule off, the block values are used directly as a stage pixel position.
        if (g_System.m_nRule833) {
            SetPos(x, y);
        } else {
            x = m_nBlockX;
            y = m_nBlockY;
        }
        x -= DDTruncToInt(sx);
        y -= DDTruncToInt(sy);
        break;
    case PICPOS_SCREEN:
        x = m_nBlockX * MAP_CELL + m_nOfsX;
        y = m_nBlockY * MAP_CELL + m_nOfsY;
        break;
    case PICPOS_STAGE:
        // The position is computed in double and truncated once, with the scroll margin cells
        // counted.
        x = DDTruncToInt((m_nBlockX + scene.m_ScrollX.nMarginCells) * MAP_CELL + m_nOfsX - sx);
        y = DDTruncToInt((m_nBlockY + scene.m_ScrollY.nMarginCells) * MAP_CELL + m_nOfsY - sy);
        break;
    default:
        // A mode outside these cases is not drawn.
        return false;
    }
    const bool bScreenMode = m_nPosMode == PICPOS_SCREEN_CENTER || m_nPosMode == PICPOS_SCREEN;
    cScreenFix{m_bPosSaved, m_nSavedX, m_nSavedY}.Apply(m_bFixPos, bScreenMode, sx, sy, &x, &y);
    *pX = x;
    *pY = y;
    return true;
}

int cPicture::UpdateDraw(DDSURFACEDATA* pTarget, DDSURFACEDATA* pSurface, int bFrozen)
{
    // Counted like a message window: paused while frozen unless bCountFrozen is set.
    if (m_nTimeMode == PICTIME_FRAMES && (!bFrozen || m_bCountFrozen) && --m_nFramesLeft < 0) return 1;
    int x = 0, y = 0;
    // A mode the command does not offer is not drawn.
    if (!Place(&x, &y) || !pSurface) return 0;
    if (m_bStretch) {
        // The whole source surface is stretched to the scaled size.
        DDBltStretch(pTarget, x, y, m_nWidth, m_nHeight, pSurface, 0, 0, pSurface->nWidth, pSurface->nHeight, 1);
    } else {
        DDBlt(pTarget, x, y, m_nWidth, m_nHeight, pSurface, 0, 0, 1);
    }
    // 0 keeps the picture for the next frame.
    return 0;
}

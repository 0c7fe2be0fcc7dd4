// The background layers of the play screen: their drift and their drawing
// behind or in front of the map.
#include "data/stage_data.h"
#include "graphics/dd_draw.h"
#include "graphics/dd_pictures.h"
#include "graphics/dd_sprite_queue.h"
#include "graphics/dd_trunc.h"
#include "stage/bg_layer_tiles.h"
#include "stage/play_scene.h"

namespace {

constexpr DWORD COLOR_BACKDROP = 16;

// The picture of layer i, or null when there is none to draw: a layer
// beyond the eight pictures, or one whose file is missing or not named.
// Such a picture is left released with the sizes of whatever it held
// before, so its surface, not its size, tells whether it is there.
DDSURFACEDATA* LayerPicture(size_t i)
{
    if (i >= static_cast<size_t>(PICTURE_BG_COUNT)) return nullptr;
    DDSURFACEDATA* pPic = &g_Picture[PICTURE_BG_FIRST + static_cast<int>(i)];
    return DDHasSurface(pPic) ? pPic : nullptr;
}

// One drift along an axis, wrapped once into 0 .. the picture size.
void Drift(double& dOffset, double dRate, int nSize)
{
    dOffset -= dRate;
    if (dOffset < 0) {
        dOffset += nSize;
    } else if (dOffset >= nSize) {
        dOffset -= nSize;
    }
}

}  // namespace

int BgLayerPhase(const cScrollAxis& axis, const cEdBgLayer& layer, int bHorizontal)
{
    const int nMargin = axis.nMarginCells * MAP_CELL;
    const int bDrift = bHorizontal ? layer.m_bDriftX : layer.m_bDriftY;
    if (bDrift) return DDTruncToInt(axis.dPos + (bHorizontal ? layer.m_dDriftX : layer.m_dDriftY) - nMargin);
    const int nCamera = DDTruncToInt(bHorizontal ? axis.dPos + 0.5 : axis.dPos);
    return DDTruncToInt((nCamera - nMargin) * (bHorizontal ? layer.m_dScrollX : layer.m_dScrollY));
}

void cPlayScene::ScrollBgLayers()
{
    if (m_nState == PLAYSTATE_PAUSE) return;
    for (size_t i = 0; i < g_Stage.m_vecBgLayer.size() && i < static_cast<size_t>(PICTURE_BG_COUNT); ++i) {
        cEdBgLayer& layer = g_Stage.m_vecBgLayer[i];
        // A layer without a picture has nothing to wrap around: it drifts
        // on as it does when no picture was ever loaded into its row.
        const DDSURFACEDATA* pPic = LayerPicture(i);
        if (layer.m_bDriftX) Drift(layer.m_dDriftX, layer.m_dScrollX, pPic ? pPic->nWidth : 0);
        if (layer.m_bDriftY) Drift(layer.m_dDriftY, layer.m_dScrollY, pPic ? pPic->nHeight : 0);
    }
}

void cPlayScene::DrawBgLayers(DDSURFACEDATA* pSurface, int bFront)
{
    int nDrawn = 0;
    const auto& layers = g_Stage.m_vecBgLayer;
    for (size_t i = 0; i < layers.size() && i < static_cast<size_t>(PICTURE_BG_COUNT); ++i) {
        const cEdBgLayer& layer = layers[i];
        if (!layer.m_bShow || layer.m_bFront != bFront) continue;
        if (layer.m_bFill) {
            DDFillRect(pSurface, 0, 0, 640, 480, static_cast<DWORD>(layer.m_nFillColor));
            ++nDrawn;
            continue;
        }
        DDSURFACEDATA* pPic = LayerPicture(i);
        if (!pPic || pPic->nWidth <= 0 || pPic->nHeight <= 0) continue;
        const int bColorKey = bFront || nDrawn > 0 ? 1 : 0;
        DDBeginSpriteQueue(0);
        ForEachBgTile(BgLayerPhase(m_ScrollX, layer, 1), BgLayerPhase(m_ScrollY, layer, 0), pPic->nWidth,
                      pPic->nHeight, [&](const cBgTile& t) {
                          DDBlt(pSurface, t.x, t.y, t.w, t.h, pPic, t.sx, t.sy, bColorKey);
                      });
        DDFlushSpriteQueue();
        ++nDrawn;
    }
    if (!bFront && nDrawn == 0) DDFillRect(pSurface, 0, 0, 640, 480, COLOR_BACKDROP);
}

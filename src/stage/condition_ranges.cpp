// The ranges of distance conditions drawn over the play screen, so that an
// author can see where a character's distance conditions hold: the
// appearance conditions of each character, then the start conditions of its
// flows.
#include "actors/distance_cond.h"
#include "actors/palette_cycle.h"
#include "actors/player_chara.h"
#include "data/test_play_flag.h"
#include "graphics/dd_draw.h"
#include "graphics/dd_sprite_queue.h"
#include "graphics/dd_surface.h"
#include "stage/play_scene.h"

#include <algorithm>

namespace {

constexpr int SCREEN_W = 640;
constexpr int SCREEN_H = 480;
// The counter runs from 0 to 31, and shifting it right by 3 gives steps 0 to 3, each held for 8
// frames.
constexpr int COLOR_CYCLE = 32;
// Each range colour is a group of four palette entries from 208 on; the
// cycle steps through the group.
constexpr int RANGE_COLOR_FIRST = 208;
// Group indices are clamped to 0..7, so the colours span entries 208 to 239.
constexpr int RANGE_COLOR_GROUPS = 8;

// Only distance conditions are drawn; those marked for test play appear only while g_bTestPlay is
// set.
int IsShown(const cEdCond& cond)
{
    if (cond.m_nKind != COND_DISTANCE) return 0;
    const int nDisplay = DistanceDisplay(cond);
    return nDisplay == RANGE_SHOWN || (nDisplay == RANGE_TEST_PLAY && g_bTestPlay);
}

void DrawRange(DDSURFACEDATA* pSurface, cChara& c, const cEdCond& cond, int nStep)
{
    if (!IsShown(cond)) return;
    // An absent character is drawn only when the condition asks for it, and its screen rectangle
    // is refreshed first.
    if (!c.m_bExists) {
        if (!DistanceShowAbsent(cond)) return;
        c.UpdateScreenRect();
    }
    if ((c.m_bHidden || c.m_Def.m_bTransparent) && !DistanceShowHidden(cond)) return;
    const int nGroup = std::clamp(DistanceColor(cond), 0, RANGE_COLOR_GROUPS - 1);
    // For example, group 2 at step 3 gives 208 + 8 + 3 = 219.
    const DWORD dwColor = static_cast<DWORD>(RANGE_COLOR_FIRST + 4 * nGroup + nStep);
    if (cond.m_nAxis == AXIS_CIRCLE) {
        DDCircle(pSurface, c.DrawCenterX(), c.DrawCenterY(), DistancePixels(cond), dwColor);
        return;
    }
    int nLeft, nRight, bVertical;
    if (!DistanceRange(c, cond, &nLeft, &nRight, &bVertical)) return;
    // Each edge of the range is a one-pixel line across the whole 640x480 screen; with bVertical
    // set, the two values are rows.
    for (const int n : {nLeft, nRight}) {
        if (bVertical) DDFillRect(pSurface, 0, n, SCREEN_W, 1, dwColor);
        else DDFillRect(pSurface, n, 0, 1, SCREEN_H, dwColor);
    }
}

}  // namespace

void cPlayScene::DrawConditionRanges(DDSURFACEDATA* pSurface)
{
    const int bPaletteCycles = PaletteCycles();
    // While the palette cycles, the counter stays put and the step is always 0.
    if (!bPaletteCycles) m_nRangeColorCounter = (m_nRangeColorCounter + 1) % COLOR_CYCLE;
    const int nStep = bPaletteCycles ? 0 : m_nRangeColorCounter >> 3;
    const auto eachChara = [this](auto draw) {
        for (std::list<cChara*>& faction : m_vecFactionChara) {
            for (cChara* pChara : faction) {
                if (!pChara->m_bDying && pChara->IsOnScreen()) draw(*pChara);
            }
        }
    };
    DDBeginRectBatch();
    eachChara([&](cChara& c) {
        // A once-only condition set is skipped after its latch is set.
        if (c.m_Def.m_bCondOnce && c.m_cCondLatch) return;
        for (const cEdCond& cond : c.m_Def.m_vecCond) DrawRange(pSurface, c, cond, nStep);
    });
    DDFlushRectBatch();
    // The appearance ranges are flushed before the flow ranges begin, so the flow ranges land on
    // top of them.
    DDBeginRectBatch();
    eachChara([&](cChara& c) {
        for (const cFlowRunner& runner : c.m_vecRunner) {
            if (!runner.pFlow || runner.bDeleted || (runner.pFlow->m_bCondOnce && c.m_cCondLatch)) continue;
            for (const cEdCond& cond : runner.pFlow->m_vecCond) DrawRange(pSurface, c, cond, nStep);
        }
    });
    DDFlushRectBatch();
}

// The shots of a logic step: each shot or sword runs its step and moves;
// those that ended, left their removal region or hit a block are removed in
// place. And their drawing in the object passes of the play screen.
#include "actors/shot.h"
#include "data/stage_data.h"
#include "graphics/dd_sprite_queue.h"
#include "stage/play_scene.h"

int cPlayScene::StepShots(int nStepNo)
{
    for (auto it = m_lstShot.begin(); it != m_lstShot.end();) {
        cShot& s = *it;
        if (s.Update()) {
            it = RemoveShot(m_lstShot, it);
            continue;
        }
        s.ApplyGravity();
        s.AccelerateY();
        s.AccelerateX();
        // Player shots have the first removal region, the others the second.
        const cEdStageSub& region = g_Stage.m_aOutRule[s.m_nControl == 0 ? OUTRULE_SHOT : OUTRULE_SHOT_ALT];
        if ((nStepNo == 1 && s.m_bShot && s.IsOutOfArea(region)) || s.HitsBlock()) {
            it = RemoveShot(m_lstShot, it);
            continue;
        }
        ++it;
    }
    return 0;
}

void cPlayScene::DrawShots(DDSURFACEDATA* pSurface, int nZ, int bFrozen)
{
    DDBeginSpriteQueue(0);
    for (cShot& s : m_lstShot) {
        if ((nZ >= 0 && s.m_Def.m_nZ != nZ) || !s.IsOnScreen()) continue;
        s.UpdateScreenRect();
        s.Draw(pSurface, bFrozen);
    }
    DDFlushSpriteQueue();
}

// Riding solid objects: a rider is carried by the change of position of the
// object it stands on, and keeps riding while that object, or another one,
// lies in the strip just under its feet. Also the squeeze test of a
// character whose corners are all covered by objects.
#include "actors/chara.h"
#include "stage/play_scene.h"
#include "stage/solid_geometry.h"

using namespace solid;

namespace {

// The strip of 5 pixels under the feet.
cRectD FeetStrip(const cChara& c) { return cRectD{c.m_dX, c.m_dBottom, c.m_dRight, c.m_dBottom + 5}; }

}  // namespace

cComChara* solid::FindByObjNo(int nObjNo)
{
    for (cComChara& q : g_ComCharas)
        if (q.m_nObjNo == nObjNo) return &q;
    return nullptr;
}

void solid::KeepRiding(cPlayScene& scene, cChara& p)
{
    if (p.m_dImpulseY < 0) {
        p.StandOnObject(1);
        return;
    }
    const cComChara* pObj = scene.IsOnRiddenObject(p) ? FindByObjNo(p.m_nOnObjNo) : scene.FindObjectBelow(p);
    if (!pObj) {
        p.StandOnObject(1);
        return;
    }
    p.m_nAirCount = 0;
    p.m_bImpulse = 0;
    p.m_nOnObjNo = pObj->m_nObjNo;
    p.m_rcWork = RectOf(*pObj);
}

int cPlayScene::RideObject(cChara& chara)
{
    if (chara.m_bFly) return 0;
    cComChara* pObj = FindByObjNo(chara.m_nOnObjNo);
    if (!pObj) return 0;
    chara.m_dSpeedX += pObj->m_dX - chara.m_rcWork.dLeft;
    if (pObj->m_bFly || pObj->m_bAirborne) chara.m_dSpeedY = pObj->m_dY - chara.m_rcWork.dTop;
    if (chara.m_nControl == 0) pObj->RunTriggeredFlows(TRIG_RIDDEN_BY_PLAYER, &chara, 0);
    pObj->RunTriggeredFlows(TRIG_RIDDEN_BY_CHARA, &chara, 0);
    return 0;
}

int cPlayScene::IsOnRiddenObject(const cChara& chara)
{
    const cRectD strip = FeetStrip(chara);
    for (const cComChara& q : g_ComCharas)
        if (q.m_nObjNo == chara.m_nOnObjNo && IsSolidFor(q, chara) && Touches(q, strip)) return 1;
    return 0;
}

cComChara* cPlayScene::FindObjectBelow(const cChara& chara)
{
    const cRectD strip = FeetStrip(chara);
    for (cComChara& q : g_ComCharas)
        if (IsSolidFor(q, chara) && Touches(q, strip)) return &q;
    return nullptr;
}

int cPlayScene::TouchesSolidObjectExcept(const cChara& chara, const cRectD& rc, int nObjNo)
{
    if (PassesSolids(chara)) return 0;
    for (const cComChara& q : g_ComCharas)
        if (IsSolidFor(q, chara) && q.m_nObjNo != nObjNo && Touches(q, rc)) return 1;
    return 0;
}

int cPlayScene::IsSqueezedByObjects(const cChara& chara, const cRectD& rc)
{
    if (PassesSolids(chara)) return 0;
    const cRectD now = RectOf(chara);
    // Each corner, now or in the other rectangle, must lie inside an object.
    for (int i = 0; i < 4; ++i) {
        const bool bRight = i & 1, bBottom = i & 2;
        const double x0 = bRight ? now.dRight : now.dLeft, y0 = bBottom ? now.dBottom - 1 : now.dTop;
        const double x1 = bRight ? rc.dRight : rc.dLeft, y1 = bBottom ? rc.dBottom - 1 : rc.dTop;
        bool bCovered = false;
        for (const cComChara& q : g_ComCharas) {
            if (!IsSolidFor(q, chara)) continue;
            const cRectD body = RectOf(q);
            if (Contains(body, x0, y0) || Contains(body, x1, y1)) {
                bCovered = true;
                break;
            }
        }
        if (!bCovered) return 0;
    }
    return 1;
}

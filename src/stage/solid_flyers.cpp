// Flying characters against solid objects: a flyer that stops at blocks is
// pushed out of the objects it overlaps, along the axis of the shallower
// overlap, unless the object moves away from it; a flyer that dies on blocks
// dies on touching one.
#include "actors/chara.h"
#include "stage/play_scene.h"
#include "stage/solid_geometry.h"

using namespace solid;

namespace {

// The side lines that judge the flyer; the ends of each line stay clear of
// the corners.
cRectD LeftLine(const cRectD& rc) { return VLine(rc.dLeft, rc.dTop + 1, rc.dBottom - 1); }
cRectD RightLine(const cRectD& rc) { return VLine(rc.dRight, rc.dTop + 1, rc.dBottom - 1); }
cRectD TopLine(const cRectD& rc) { return HLine(rc.dTop, rc.dLeft + 1, rc.dRight - 1); }
cRectD BottomLine(const cRectD& rc) { return HLine(rc.dBottom, rc.dLeft + 1, rc.dRight - 1); }

// Moves the flyer onto a side candidate; a ridden object does not count as
// a landing.
void TakeSideCand(cChara& p, const cCand& cand)
{
    if (!(cand.nObjNo == p.m_nOnObjNo && p.m_bOnObj)) p.m_bLandedOnObj = 1;
    p.m_dX = cand.v;
    p.ClampXToMap();
}

}  // namespace

int solid::JudgeFlyer(cPlayScene& scene, cChara& p)
{
    if (p.m_cBlockHit == 0) return STEP_GOON;
    const cRectD rc = RectOf(p);
    cCand left, right, top, bottom;
    bool bTouched = false;
    for (cComChara& q : g_ComCharas) {
        if (!IsSolidFor(q, p)) continue;
        const cOverlap o = OverlapSize(rc, RectOf(q));
        if (o.w == 0) continue;
        bTouched = true;
        if (o.w <= o.h) {
            if (Touches(q, LeftLine(rc))) {
                p.m_bHitLeft = 1;
                left.OfferMax(q.m_dRight + 1, q, q.m_dSpeedX);
            }
            if (Touches(q, RightLine(rc))) {
                p.m_bHitRight = 1;
                right.OfferMin(q.m_dX - p.m_nWidth, q, q.m_dSpeedX);
            }
        } else {
            if (Touches(q, TopLine(rc))) {
                p.m_bHitUp = 1;
                top.OfferMax(q.m_dBottom + 1, q, q.m_dSpeedY);
            }
            if (Touches(q, BottomLine(rc))) {
                p.m_bHitDown = 1;
                bottom.OfferMin(q.m_dY - p.m_nHeight, q, q.m_dSpeedY);
            }
        }
    }
    if (bTouched) p.FireTrigger(TRIG_TOUCH_BLOCKCHARA);
    if (p.m_cBlockHit == 2) return left.bSet || right.bSet || top.bSet || bottom.bSet ? STEP_DEATH : STEP_GOON;
    // An object pushes the flyer when it comes towards it or the flyer runs
    // into it; one that moves away only lets the flyer out across the axis.
    const auto resolve = [&](const cCand& cand, bool bPushes, int& bContact, bool bAxisX) {
        if (!cand.bSet) return;
        (bAxisX ? p.m_dAccelX : p.m_dAccelY) = 0;
        if (!bPushes) {
            bContact = 0;
            scene.PushOutOfSolidObjects(p, bAxisX ? 1 : 0);
        } else if (bAxisX) {
            p.m_dX = cand.v;
            p.m_bLandedOnObj = 1;
            p.ClampXToMap();
        } else {
            p.m_dY = cand.v;
            p.ClampYToMap();
        }
    };
    resolve(left, left.dSpeed >= 0 || p.m_dSpeedX < 0, p.m_bHitLeft, true);
    resolve(right, right.dSpeed <= 0 || p.m_dSpeedX > 0, p.m_bHitRight, true);
    resolve(top, top.dSpeed >= 0 || p.m_dSpeedY < 0, p.m_bHitUp, false);
    resolve(bottom, bottom.dSpeed <= 0 || p.m_dSpeedY > 0, p.m_bHitDown, false);
    return STEP_GOON;
}

void cPlayScene::PushOutOfSolidObjects(cChara& chara, int bVertical)
{
    const cRectD rc = RectOf(chara);
    cCand left, right, top, bottom;
    for (cComChara& q : g_ComCharas) {
        if (!IsSolidFor(q, chara) || OverlapSize(rc, RectOf(q)).w == 0) continue;
        if (bVertical) {
            if (Touches(q, TopLine(rc))) {
                chara.m_bHitUp = 1;
                top.OfferMax(q.m_dBottom + 1, q, q.m_dSpeedY);
            }
            if (Touches(q, HLine(rc.dBottom, rc.dLeft, rc.dRight))) {
                chara.m_bHitDown = 1;
                bottom.OfferMin(q.m_dY - chara.m_nHeight, q, q.m_dSpeedY);
            }
        } else {
            if (Touches(q, LeftLine(rc))) {
                chara.m_bHitLeft = 1;
                left.OfferMax(q.m_dRight + 1, q, q.m_dSpeedX);
            }
            if (Touches(q, VLine(rc.dRight, rc.dTop, rc.dBottom))) {
                chara.m_bHitRight = 1;
                right.OfferMin(q.m_dX - chara.m_nWidth, q, q.m_dSpeedX);
            }
        }
    }
    for (const cCand* pCand : {&top, &bottom}) {
        if (!pCand->bSet) continue;
        chara.m_dY = pCand->v;
        chara.ClampYToMap();
    }
    for (const cCand* pCand : {&left, &right})
        if (pCand->bSet) TakeSideCand(chara, *pCand);
}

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

struct cFlyerCands {
    cCand left, right, top, bottom;
};

// The candidates of an object touching the left or right line.
void OfferSides(cChara& p, cComChara& q, const cRectD& lineL, const cRectD& lineR, cFlyerCands& k)
{
    if (Touches(q, lineL)) {
        p.m_bHitLeft = 1;
        k.left.OfferMax(q.m_dRight + 1, q, q.m_dSpeedX);
    }
    if (Touches(q, lineR)) {
        p.m_bHitRight = 1;
        k.right.OfferMin(q.m_dX - p.m_nWidth, q, q.m_dSpeedX);
    }
}

// The candidates of an object touching the top or bottom line.
void OfferEnds(cChara& p, cComChara& q, const cRectD& lineT, const cRectD& lineB, cFlyerCands& k)
{
    if (Touches(q, lineT)) {
        p.m_bHitUp = 1;
        k.top.OfferMax(q.m_dBottom + 1, q, q.m_dSpeedY);
    }
    if (Touches(q, lineB)) {
        p.m_bHitDown = 1;
        k.bottom.OfferMin(q.m_dY - p.m_nHeight, q, q.m_dSpeedY);
    }
}

}  // namespace

void solid::TakeSideCand(cChara& p, const cCand& cand)
{
    if (!(cand.nObjNo == p.m_nOnObjNo && p.m_bOnObj)) p.m_bLandedOnObj = 1;
    p.m_dX = cand.v;
    p.ClampXToMap();
}

int solid::JudgeFlyer(cPlayScene& scene, cChara& p)
{
    if (p.m_cBlockHit == 0) return STEP_GOON;
    const cRectD rc = RectOf(p);
    cFlyerCands k;
    bool bTouched = false;
    for (cComChara& q : g_ComCharas) {
        if (!IsSolidFor(q, p)) continue;
        const cOverlap o = OverlapSize(rc, RectOf(q));
        if (o.w == 0) continue;
        bTouched = true;
        if (o.w <= o.h)
            OfferSides(p, q, LeftLine(rc), RightLine(rc), k);
        else
            OfferEnds(p, q, TopLine(rc), BottomLine(rc), k);
    }
    if (bTouched) p.FireTrigger(TRIG_TOUCH_BLOCKCHARA);
    if (p.m_cBlockHit == 2) return k.left.bSet || k.right.bSet || k.top.bSet || k.bottom.bSet ? STEP_DEATH : STEP_GOON;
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
    resolve(k.left, k.left.dSpeed >= 0 || p.m_dSpeedX < 0, p.m_bHitLeft, true);
    resolve(k.right, k.right.dSpeed <= 0 || p.m_dSpeedX > 0, p.m_bHitRight, true);
    resolve(k.top, k.top.dSpeed >= 0 || p.m_dSpeedY < 0, p.m_bHitUp, false);
    resolve(k.bottom, k.bottom.dSpeed <= 0 || p.m_dSpeedY > 0, p.m_bHitDown, false);
    return STEP_GOON;
}

void cPlayScene::PushOutOfSolidObjects(cChara& chara, int bVertical)
{
    const cRectD rc = RectOf(chara);
    cFlyerCands k;
    for (cComChara& q : g_ComCharas) {
        if (!IsSolidFor(q, chara) || OverlapSize(rc, RectOf(q)).w == 0) continue;
        if (bVertical)
            OfferEnds(chara, q, TopLine(rc), HLine(rc.dBottom, rc.dLeft, rc.dRight), k);
        else
            OfferSides(chara, q, LeftLine(rc), VLine(rc.dRight, rc.dTop, rc.dBottom), k);
    }
    for (const cCand* pCand : {&k.top, &k.bottom}) {
        if (!pCand->bSet) continue;
        chara.m_dY = pCand->v;
        chara.ClampYToMap();
    }
    for (const cCand* pCand : {&k.left, &k.right})
        if (pCand->bSet) TakeSideCand(chara, *pCand);
}

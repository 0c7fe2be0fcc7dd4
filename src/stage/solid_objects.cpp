// A walking character against the solid objects (block characters): it
// lands on them and rides them, bumps its head on them, is pushed sideways by
// them and is crushed between them or between one and the map. Every object
// offers candidate positions first; the vertical ones are settled before the
// horizontal ones.
#include "actors/chara.h"
#include "actors/player_chara.h"
#include "data/stage_data.h"
#include "data/system_record.h"
#include "stage/play_scene.h"
#include "stage/solid_geometry.h"

using namespace solid;

namespace {

struct cCands {
    cCand left, right, ceiling, stand;
};

// The character's geometry at the start of the judge.
struct cEntry {
    cRectD rc;
    cRectD upper;   // the upper half
    cRectD lower3;  // the lower third, one pixel in from each side
};

cEntry EntryOf(const cChara& p)
{
    const cRectD rc = RectOf(p);
    const int h = p.m_nHeight;
    return {rc, cRectD{rc.dLeft, rc.dTop, rc.dRight, rc.dTop + h / 2},
            cRectD{rc.dLeft + 1, rc.dBottom - h / 3, rc.dRight - 1, rc.dBottom}};
}

bool IsPlayer(const cChara& p) { return p.m_nControl == 0; }

void ClearHeroNoJump()
{
    if (!g_Players.empty()) g_Players.front().m_bNoJump = 0;
}

// The stand candidate of an object under the feet; the object is recorded
// as the one ridden whenever its candidate is taken.
void OfferLanding(cChara& p, cComChara& q, cCands& k)
{
    if (q.m_dSpeedY < 0) p.m_bHitDown = 1;
    if (k.stand.OfferMin(q.m_dY - p.m_nHeight, q, q.m_dSpeedY)) {
        p.m_nOnObjNo = q.m_nObjNo;
        p.m_rcWork = RectOf(q);
    }
}

void OfferHeadBump(cChara& p, cComChara& q, cCands& k)
{
    if (q.m_dSpeedY > 0) p.m_bHitUp = 1;
    k.ceiling.OfferMax(q.m_dBottom + 1, q, q.m_dSpeedY);
    if (p.m_bOnObj && p.m_dSpeedY < 0) p.m_bHitDown = 1;
}

// A side candidate when the object touches the line: 1 when it does. The
// candidates keep 1.5 pixels from the object for the block nudging.
bool OfferSide(cChara& p, cComChara& q, cCands& k, const cRectD& line, bool bLeft)
{
    if (!Touches(q, line)) return false;
    if (bLeft) {
        p.m_bHitLeft = 1;
        k.left.OfferMax(q.m_dRight + 1.5, q, q.m_dSpeedX);
    } else {
        p.m_bHitRight = 1;
        k.right.OfferMin(q.m_dX - p.m_nWidth - 0.5, q, q.m_dSpeedX);
    }
    return true;
}

// What one object overlapping the character offers.
void JudgeObject(cChara& p, cComChara& q, const cEntry& e, cCands& k)
{
    const double S = g_Stage.m_dSpeedScale;
    const double dTol = 2.0 / S, dSmall = 0.4 / S;
    const bool bCompat = g_System.m_nRule839 != 0;
    const cRectD body = RectOf(q);
    const cOverlap u = OverlapSize(e.upper, body);
    if (u.w == 0) {
        const cOverlap o = OverlapSize(e.rc, body);
        if (o.h > o.w) {
            OfferSide(p, q, k, VLine(e.rc.dRight, e.rc.dTop, e.rc.dBottom), false);
            OfferSide(p, q, k, VLine(e.rc.dLeft, e.rc.dTop, e.rc.dBottom), true);
        } else if (Touches(q, e.lower3)) {
            OfferLanding(p, q, k);
        }
        return;
    }
    const cRectD& prev = p.m_rcPrev;
    const cRectD& qPrev = q.m_rcPrev;
    const double ow = OverlapSize(cRectD{prev.dLeft, e.rc.dTop, prev.dRight, e.rc.dBottom}, qPrev).w;
    const double pw = OverlapSize(prev, body).w;
    // Falling fast from above the object: a landing even deep in the upper
    // half.
    if (p.m_dSpeedY > dTol && ow != 0 && prev.dTop < qPrev.dTop && (bCompat || prev.dBottom < qPrev.dBottom)) {
        OfferLanding(p, q, k);
        return;
    }
    const bool bWideFromBelow = u.w - u.h > dSmall && e.rc.dBottom > body.dBottom && (bCompat || e.rc.dTop > body.dTop);
    const bool bCameFromBelow = ow != 0 && prev.dTop > qPrev.dTop && pw == 0;
    if (bWideFromBelow || bCameFromBelow) {
        OfferHeadBump(p, q, k);
        return;
    }
    const double dMid = e.rc.dTop + p.m_nHeight / 2;
    const cRectD lineL = VLine(e.rc.dLeft, e.rc.dTop, dMid), lineR = VLine(e.rc.dRight, e.rc.dTop, dMid);
    if (p.m_dSpeedX < 0) {
        if (!OfferSide(p, q, k, lineL, true)) OfferSide(p, q, k, lineR, false);
    } else if (!OfferSide(p, q, k, lineR, false)) {
        OfferSide(p, q, k, lineL, true);
    }
}

// Stopped by an object above: the rise ends and the character moves with it.
void PutUnder(cChara& p, double y, double dSpeedY)
{
    p.m_dAccelY = 0;
    p.m_bHitCeiling = p.m_bFalling = p.m_bJumpLock = 1;
    if (!g_System.m_nRule808) p.m_dImpulseY = 0;
    p.m_dSpeedY = dSpeedY;
    p.m_dY = y;
    p.ClampYToMap();
}

// The first object that reaches into the upper half.
const cComChara* FirstInUpper(const cChara& p, const cEntry& e)
{
    for (const cComChara& q : g_ComCharas)
        if (IsSolidFor(q, p) && OverlapSize(e.upper, RectOf(q)).w != 0) return &q;
    return nullptr;
}

void Stand(cChara& p, const cCand& stand)
{
    p.m_dAccelY = 0;
    if (!p.m_bOnObj) {
        p.m_bOnObj = 1;
        cComChara& q = *stand.pObj;
        if (IsPlayer(p)) q.RunTriggeredFlows(TRIG_RIDDEN_BY_PLAYER, &p, 0);
        q.RunTriggeredFlows(TRIG_RIDDEN_BY_CHARA, &p, 0);
    }
    p.m_dY = stand.v;
    p.ClampYToMap();
    p.m_dSpeedY = 0;
    p.m_nAirCount = 0;
    p.m_bHitCeiling = p.m_bFalling = 0;
    if (!IsPlayer(p)) p.m_bJumpLock = 0;
    p.m_bImpulse = 0;
    p.m_bAirborne = 0;
    if (IsPlayer(p)) ClearHeroNoJump();
}

// Small steps out of the map's blocks, back towards the object that set the
// candidate.
void Nudge(cChara& p, bool bOn, double d, bool bAxisX)
{
    for (int i = 0; bOn && i < 15 && p.TouchesSolidBlock(); ++i) {
        if (bAxisX) {
            p.m_dX += d;
            p.ClampXToMap();
        } else {
            p.m_dY += d;
            p.ClampYToMap();
        }
    }
}

}  // namespace

int cPlayScene::JudgeSolidObjects(cChara& p)
{
    if (p.m_bFly) return JudgeFlyer(*this, p);
    const cEntry e = EntryOf(p);
    cCands k;
    bool bTouched = false;
    for (cComChara& q : g_ComCharas) {
        if (!IsSolidFor(q, p) || !Touches(q, e.rc)) continue;
        bTouched = true;
        JudgeObject(p, q, e, k);
    }

    bool bLanded = false, bSides = true;
    if (k.ceiling.bSet && !k.stand.bSet) {
        // An object rising from below does not push the character up into a
        // block or into another object.
        const cRectD moved{e.rc.dLeft, k.ceiling.v, e.rc.dRight, e.rc.dBottom};
        const bool bRefused =
            k.ceiling.dSpeed < 0 && (p.TouchesSolidBlock() || TouchesSolidObjectExcept(p, moved, k.ceiling.nObjNo));
        if (!bRefused) {
            PutUnder(p, k.ceiling.v, k.ceiling.dSpeed);
            RecheckMapY(p);
        }
    } else if (k.left.bSet && k.right.bSet && !k.stand.bSet) {
        // Between two objects with nothing to stand on: out under the first
        // one that reaches into the upper half, no longer held by the sides.
        if (const cComChara* q = FirstInUpper(p, e)) PutUnder(p, q->m_dBottom + 1, q->m_dSpeedY);
        p.m_bHitLeft = p.m_bHitRight = 0;
        k.left = k.right = cCand();
        bSides = false;
    } else if (k.stand.bSet && !(k.left.bSet && k.right.bSet)) {
        if (k.stand.dSpeed > 0 && p.TouchesSolidBlock()) {
            p.m_bOnObj = 0;
        } else {
            Stand(p, k.stand);
            bLanded = true;
        }
    }

    if (bSides) {
        for (const cCand* pCand : {&k.left, &k.right}) {
            if (!pCand->bSet) continue;
            p.m_dAccelX = 0;
            TakeSideCand(p, *pCand);
        }
        if (k.left.bSet && k.right.bSet && !k.stand.bSet) {
            p.m_dX = e.rc.dLeft;
            p.ClampXToMap();
            if (const cComChara* q = FirstInUpper(p, e)) {
                PutUnder(p, q->m_dBottom + 1, q->m_dSpeedY);
                if (q->m_dSpeedY > 0) p.m_bHitUp = 1;
            }
        }
    }

    if (bTouched) p.FireTrigger(TRIG_TOUCH_BLOCKCHARA);
    if (p.m_bOnObj) {
        if (IsPlayer(p)) ClearHeroNoJump();
        if (!bTouched) p.FireTrigger(TRIG_TOUCH_BLOCKCHARA);
        p.FireTrigger(TRIG_ON_BLOCKCHARA);
    }

    if ((p.m_bHitLeft && p.m_bHitRight) || (p.m_bHitUp && p.m_bHitDown) || IsSqueezedByObjects(p, e.rc))
        return STEP_DEATH;

    const bool bByContact = g_System.m_nRule818a != 0;
    Nudge(p, bByContact ? p.m_bHitLeft : k.left.bSet, -0.1, true);
    Nudge(p, bByContact ? p.m_bHitRight : k.right.bSet, 0.1, true);
    Nudge(p, bByContact ? p.m_bHitUp : k.ceiling.bSet, -0.1, false);
    Nudge(p, bByContact ? p.m_bHitDown : k.stand.bSet, 0.1, false);

    if (p.m_bOnObj && !bLanded) KeepRiding(*this, p);
    return STEP_GOON;
}

#pragma once
// The geometry the solid-object rules share: body rectangles, the overlap
// size of a character with an object, the lines of a rectangle's edges and
// which computer characters count as solid objects for a character.
#include "actors/com_chara.h"
#include "actors/rect_d.h"

class cPlayScene;

namespace solid {

// The body rectangle of an actor.
inline cRectD RectOf(const cActor& a) { return cRectD{a.m_dX, a.m_dY, a.m_dRight, a.m_dBottom}; }

// How far rectangle a reaches into rectangle b on each axis: 0 x 0 when they
// do not overlap. On an axis where b's near edge lies inside a, the depth is
// measured from that edge; otherwise from a's near edge to b's far edge.
struct cOverlap {
    double w = 0;
    double h = 0;
};
inline cOverlap OverlapSize(const cRectD& a, const cRectD& b)
{
    if (!a.Overlaps(b)) return {};
    cOverlap o;
    o.w = b.dLeft > a.dLeft && b.dLeft <= a.dRight ? a.dRight - b.dLeft + 1 : b.dRight - a.dLeft + 1;
    o.h = b.dTop > a.dTop && b.dTop <= a.dBottom ? a.dBottom - b.dTop + 1 : b.dBottom - a.dTop + 1;
    return o;
}

// Whether an object overlaps the rectangle, edges inclusive.
inline bool Touches(const cActor& q, const cRectD& rc) { return q.OverlapsBox(rc.dLeft, rc.dTop, rc.dRight, rc.dBottom) != 0; }

inline bool Contains(const cRectD& rc, double x, double y)
{
    return rc.dLeft <= x && x <= rc.dRight && rc.dTop <= y && y <= rc.dBottom;
}

// A block character that takes part in this step and is not the character
// itself (told apart by object number).
inline bool IsSolidFor(const cComChara& q, const cChara& p)
{
    return q.IsBlockChara() && q.m_bExists && !q.m_bDying && q.m_nObjNo != p.m_nObjNo;
}

// A flyer that passes through blocks meets no solid object either.
inline bool PassesSolids(const cChara& p) { return p.m_bFly && p.m_cBlockHit == 0; }

// The edge lines of a rectangle: a vertical line at x from y0 to y1, a
// horizontal one at y from x0 to x1.
inline cRectD VLine(double x, double y0, double y1) { return cRectD{x, y0, x, y1}; }
inline cRectD HLine(double y, double x0, double x1) { return cRectD{x0, y, x1, y}; }

// The best candidate position of one side: the largest or the smallest
// value offered, with the speed and the object that offered it.
struct cCand {
    bool bSet = false;
    double v = 0;
    double dSpeed = 0;
    cComChara* pObj = nullptr;
    int nObjNo = 0;
    // Each returns whether the value was taken.
    bool OfferMax(double x, cComChara& q, double dSpeedQ)
    {
        if (bSet && x <= v) return false;
        Take(x, q, dSpeedQ);
        return true;
    }
    bool OfferMin(double x, cComChara& q, double dSpeedQ)
    {
        if (bSet && x >= v) return false;
        Take(x, q, dSpeedQ);
        return true;
    }

private:
    void Take(double x, cComChara& q, double dSpeedQ)
    {
        bSet = true;
        v = x;
        dSpeed = dSpeedQ;
        pObj = &q;
        nObjNo = q.m_nObjNo;
    }
};

// The computer character of an object number, or null.
cComChara* FindByObjNo(int nObjNo);

// Moves the character onto a side candidate; pushed by an object other
// than the one it rides, it counts as landed on an object.
void TakeSideCand(cChara& p, const cCand& cand);

// The judge of a flying character against the solid objects.
int JudgeFlyer(cPlayScene& scene, cChara& p);
// The end of a walker's judge: a rider that did not land in this step keeps
// riding while an object lies under its feet, and leaves otherwise.
void KeepRiding(cPlayScene& scene, cChara& p);

}  // namespace solid

// The conditions a character judges for itself: on/off states, facing,
// footing, presence, and distances to the hero or a target.
#include "actors/chara.h"
#include "actors/distance_cond.h"
#include "actors/player_chara.h"
#include "actors/target_search.h"
#include "core/report_log.h"
#include "data/game_modes.h"
#include "data/replay_log.h"
#include "data/stage_data.h"
#include "data/system_record.h"
#include "graphics/dd_trunc.h"
#include "shell/game.h"

#include <cmath>
#include <cstdint>

namespace {

// Subject 5 reads the stage's scroll modes instead of a character. Subjects 1 to 4 name target
// slots. For the status conditions any other subject is the character itself.
constexpr int SUBJECT_SYSTEM = 5;
// Replays of this data version or older measured the other character's
// screen rectangle as it stood.
constexpr int32_t REPLAY_STALE_RANGE_RECT = 781;

// STATE_VANISH has no case in CharaStateValue, so a status condition on a character's kind 0
// returns 0 whatever its operator.
enum CharaStateKind : int {
    STATE_VANISH = 0,
    STATE_TRANSPARENT = 1,
    STATE_FIXED_FACING = 2,
    STATE_FLYING = 3,
    STATE_INVINCIBLE = 4,
    STATE_SCALE = 5,
    STATE_SCROLL_SYNC = 6,
};

// Facts 0 to 3 need a character to read. FACT_EXISTS is the only fact that gives an answer for an
// empty target slot.
enum FactKind : int {
    FACT_FACING_LEFT = 0,
    FACT_FACING_RIGHT = 1,
    FACT_ON_BLOCK = 2,
    FACT_ON_SCREEN = 3,
    FACT_EXISTS = 4,
};

// The state of a character as the condition compares it, and whether the
// kind can be true at all. The state bytes hold signed values, except the
// transparency and the scroll synchronisation, which compare as 0 to 255.
bool CharaStateValue(const cChara& c, int nKind, int* pValue)
{
    switch (nKind) {
    case STATE_TRANSPARENT: *pValue = c.m_Def.m_bTransparent; return true;
    // The int8_t casts make a stored byte of 200 compare as -56. Transparency and scroll sync are
    // read without a cast.
    case STATE_FIXED_FACING: *pValue = static_cast<int8_t>(c.m_Def.m_bFixedFacing); return true;
    case STATE_FLYING: *pValue = static_cast<int8_t>(c.m_Def.m_nFlying); return true;
    case STATE_INVINCIBLE: *pValue = static_cast<int8_t>(c.m_Def.m_nInvincible); return true;
    case STATE_SCALE: *pValue = static_cast<int8_t>(c.m_Def.m_nScale); return true;
    case STATE_SCROLL_SYNC: *pValue = c.m_Def.m_bScrollSync; return true;
    default: return false;
    }
}

// Target slot n (1 to 4) of the character; null when it is empty.
cChara* TargetOf(const cChara& c, int nSubject)
{
    // Subject 0 or below wraps to a huge size_t, so it fails the size check and gives null, as
    // does a slot past the end of the vector.
    const size_t n = static_cast<size_t>(nSubject - 1);
    return n < c.m_vecTarget.size() ? c.m_vecTarget[n] : nullptr;
}

int IsTargetSubject(int nSubject) { return nSubject >= 1 && nSubject <= 4; }

}  // namespace

// Takes the compared value from the stage (subject 5, items 0 and 1) or from a character's state,
// then passes it, the operator and the condition's index to CompareVar. An unknown item or an
// empty target slot returns 0 before any comparison, so no operator can make it true.
int cChara::EvalStatusCondition2(const cEdCond& cond)
{
    int nState = 0;
    if (cond.m_nSubject == SUBJECT_SYSTEM) {
        if (cond.m_nItem == 0) nState = g_Stage.m_nScrollModeX;
        else if (cond.m_nItem == 1) nState = g_Stage.m_nScrollModeY;
        else return 0;
    } else {
        const cChara* pWho = this;
        if (IsTargetSubject(cond.m_nSubject)) {
            pWho = TargetOf(*this, cond.m_nSubject);
            if (!pWho) return 0;
        }
        if (!CharaStateValue(*pWho, cond.m_nItem, &nState)) return 0;
    }
    return CompareVar(nState, cond.m_nOp, cond.m_nIndex) ? 1 : 0;
}

// Yes/no facts about the character or a target, where operator 1 negates. The early return for an
// empty slot comes before the negation, so that case stays 0.
int cChara::EvalStatusCondition3(const cEdCond& cond)
{
    const cChara* pWho = this;
    if (IsTargetSubject(cond.m_nSubject)) {
        pWho = TargetOf(*this, cond.m_nSubject);
        // An empty slot fails the facts about the target, negated or not.
        if (!pWho && cond.m_nItem <= FACT_ON_SCREEN) return 0;
    }
    int r = 0;
    switch (cond.m_nItem) {
    case FACT_FACING_LEFT: r = pWho->m_nDir == 0; break;
    case FACT_FACING_RIGHT: r = pWho->m_nDir == 1; break;
    case FACT_ON_BLOCK:
        // On a block means not flying, and either standing on an object or neither falling nor
        // airborne.
        r = pWho->m_Def.m_nFlying == 0 && (pWho->m_bOnObj || (!pWho->m_bFalling && !pWho->m_bAirborne));
        break;
    // A player character's visibility is computed now, while any other character uses its stored
    // m_bOnScreen flag.
    case FACT_ON_SCREEN: r = pWho->m_nControl == CONTROL_PLAYER ? pWho->IsOnScreen() : pWho->m_bOnScreen; break;
    // The character itself is always present; a target is while it is set
    // and not dying.
    case FACT_EXISTS: r = IsTargetSubject(cond.m_nSubject) ? pWho && !pWho->m_bDying : 1; break;
    default: r = 0; break;
    }
    // Only operator 1 negates; any other operator keeps the plain result.
    if (cond.m_nOp == 1) r = !r;
    return r ? 1 : 0;
}

namespace {

// The lengths of the judge range on each side for axes 0 to 5; 0 for the
// circle and axes outside the table.
int DistanceLengths(const cChara& c, const cEdCond& cond, int* pLenLeft, int* pLenRight, int* pFromEdges,
                    int* pVertical)
{
    // For a character facing right (m_nDir 1), AXIS_FRONT puts the length d on the right and
    // AXIS_BACK puts it on the left. Facing left swaps them.
    const int d = DistancePixels(cond);
    // Ahead is right (or down) for a character facing right.
    const int nAhead = c.m_nDir == 1;
    int nLeft = 0, nRight = 0, bEdges = 0, bVertical = 0;
    switch (cond.m_nAxis) {
    case AXIS_SIDE: nLeft = nRight = d; bEdges = 1; break;
    case AXIS_FRONT: (nAhead ? nRight : nLeft) = d; break;
    case AXIS_BACK: (nAhead ? nLeft : nRight) = d; break;
    case AXIS_VERTICAL: nLeft = nRight = d; bEdges = 1; bVertical = 1; break;
    case AXIS_FRONT_Y: (nAhead ? nRight : nLeft) = d; bVertical = 1; break;
    case AXIS_BACK_Y: (nAhead ? nLeft : nRight) = d; bVertical = 1; break;
    default: return 0;
    }
    *pLenLeft = nLeft;
    *pLenRight = nRight;
    *pFromEdges = bEdges;
    *pVertical = bVertical;
    return 1;
}

}  // namespace

// Gives the judge range in screen coordinates, along y for the vertical axes and x otherwise. For
// the circle or an unknown axis it returns 0 and writes none of the outputs, *pVertical included.
int DistanceRange(const cChara& c, const cEdCond& cond, int* pLeft, int* pRight, int* pVertical)
{
    int nLenL, nLenR, bEdges;
    if (!DistanceLengths(c, cond, &nLenL, &nLenR, &bEdges, pVertical)) return 0;
    const int nStart = *pVertical ? c.m_rcScreen.top : c.m_rcScreen.left;
    const int nSize = *pVertical ? c.m_nDrawH : c.m_nDrawW;
    cChara::JudgeRange(pLeft, pRight, nStart, nSize, nLenL, nLenR, bEdges);
    return 1;
}

// The other character is the first player for subject 0 or a target slot for subjects 1 to 4. Any
// other subject, or an empty slot, returns 0 whatever the operator.
int cChara::EvalDistanceCondition(const cEdCond& cond)
{
    cChara* pOther = nullptr;
    if (cond.m_nSubject == 0) pOther = g_Players.empty() ? nullptr : &g_Players.front();
    else if (IsTargetSubject(cond.m_nSubject)) pOther = TargetOf(*this, cond.m_nSubject);
    if (!pOther) return 0;
    // This character's rectangle is always refreshed. Under rule 782, or in a replay of data
    // version 781 or older, the other's rectangle is used as last stored.
    UpdateScreenRect();
    const bool bStaleReplay =
        g_Game.m_nPlayType == PLAY_REPLAY && g_ReplayLog.m_nFileVersion <= REPLAY_STALE_RANGE_RECT;
    if (!g_System.m_nRule782 && !bStaleReplay) pOther->UpdateScreenRect();
    int bInside;
    if (cond.m_nAxis == AXIS_CIRCLE) {
        // The circle uses the world positions' centres, not the screen rectangles. Centres 30 and
        // 40 pixels apart are 50 apart, so a length of 50 is inside and 49 is not.
        const double dx = (pOther->m_dX + (pOther->m_nWidth >> 1)) - (m_dX + (m_nWidth >> 1));
        const double dy = (pOther->m_dY + (pOther->m_nHeight >> 1)) - (m_dY + (m_nHeight >> 1));
        bInside = DistancePixels(cond) >= std::sqrt(dx * dx + dy * dy);
    } else {
        int nLenL, nLenR, bEdges, bVertical;
        const RECTI& o = pOther->m_rcScreen;
        if (!DistanceLengths(*this, cond, &nLenL, &nLenR, &bEdges, &bVertical)) {
            // An axis outside the table counts as outside, so operator 1 then returns 1.
            bInside = 0;
        } else if (bVertical) {
            bInside = JudgeCollision(m_rcScreen.top, m_nDrawH, o.top, o.bottom, pOther->m_nDrawOfsY, nLenL, nLenR,
                                     bEdges, 1, pOther);
        } else {
            bInside = JudgeCollision(m_rcScreen.left, m_nDrawW, o.left, o.right, pOther->m_nDrawOfsX, nLenL, nLenR,
                                     bEdges, 0, pOther);
        }
    }
    // Operators other than 0 and 1 always return 0.
    if (cond.m_nOp == 0) return bInside ? 1 : 0;
    if (cond.m_nOp == 1) return bInside ? 0 : 1;
    return 0;
}

// With left 100 and size 32, half is 16 and the centre is 116. A left length of 20 gives 80, and a
// right length of 10 gives 116+16+10=142. A zero length stops that side at the centre, unless both
// are zero with bFromEdges, which gives 100 to 132. The sums run in 64 bits and are clamped into
// int.
void cChara::JudgeRange(int* pJudgeLeft, int* pJudgeRight, int nBltLeft, int nBltSize, int nLenghLeft,
                        int nLenghRight, int bFromEdges)
{
    const int64_t nHalf = nBltSize >> 1;
    const int64_t nCentre = int64_t{nBltLeft} + nHalf;
    int64_t l = nCentre, r = nCentre;
    if (nLenghLeft != 0) l = int64_t{nBltLeft} - nLenghLeft;
    if (nLenghRight != 0) r = nCentre + nHalf + nLenghRight;
    if (bFromEdges && nLenghLeft == 0 && nLenghRight == 0) {
        l = nBltLeft;
        r = nCentre + nHalf;
    }
    *pJudgeLeft = static_cast<int>(std::clamp<int64_t>(l, INT_MIN, INT_MAX));
    *pJudgeRight = static_cast<int>(std::clamp<int64_t>(r, INT_MIN, INT_MAX));
}

// The target overlaps when its right end reaches the judge left and its left end plus the offset
// reaches no further than the judge right. The right end loses the offset horizontally or under
// rule 733. Vertically it loses it only when body height + offset + 1 is less than the draw
// height, e.g. 24+4+1=29 < 32.
int cChara::JudgeCollision(int nBltLeft, int nBltSize, int nTargetBltLeft, int nTargetBltRight, int nTargetTrueToX,
                           int nLenghLeft, int nLenghRight, int bFromEdges, int bVertical, const cChara* pTarget) const
{
    int nJudgeLeft, nJudgeRight;
    JudgeRange(&nJudgeLeft, &nJudgeRight, nBltLeft, nBltSize, nLenghLeft, nLenghRight, bFromEdges);
    // The log line is written only for computer characters, and the address is cut to unsigned.
    if (m_nControl == CONTROL_COMPUTER && IsDebugLogEnabled()) {
        WriteDebugLogF("Addr = %u\nnJudgeLeft(Up) = %d, nJudgeRight(Down) = %d\nnTargetBltLeft(Up) = %d, "
                       "nTargetBltRight(Down) = %d, nTargetTrueToX(Y) = %d\nnLenghLeft(Up) = %d, "
                       "nLenghRight(Down) = %d",
                       static_cast<unsigned>(reinterpret_cast<uintptr_t>(this)), nJudgeLeft, nJudgeRight,
                       nTargetBltLeft, nTargetBltRight, nTargetTrueToX, nLenghLeft, nLenghRight);
    }
    int64_t nTargetRight = nTargetBltRight;
    if (!bVertical || g_System.m_nRule733) {
        nTargetRight -= nTargetTrueToX;
    } else if (pTarget) {
        // The drawing reaches below the body: its lower part is not body.
        const int64_t nBody = DDTruncToInt(pTarget->m_dBottom - pTarget->m_dY);
        if (nBody + nTargetTrueToX + 1 < pTarget->m_nDrawH) nTargetRight -= nTargetTrueToX;
    }
    return nTargetRight >= nJudgeLeft && int64_t{nTargetBltLeft} + nTargetTrueToX <= nJudgeRight ? 1 : 0;
}

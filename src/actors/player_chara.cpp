/*
 * Builds and runs the hero. Init sets up the body, boxes and input from the editor definition.
 * SetFlight rebuilds the visual, body, attack and item boxes from the stage presets whenever the
 * flying state is set, and RebuildHitBoxView refreshes the list of those boxes shown on screen.
 * UpdateFlows runs the hero's flows, and Jump receives the instance of a flow command. MoveX and
 * MoveY move the body and finish in ClampXToMap/ClampYToMap, which also drag the camera unless it
 * scrolls by itself. The jump fields are shared between Jump and UpdateFlows: a step in which Jump
 * did not run resets them, and a scale change starts a wait that ApplySavedPos uses to put back a
 * saved rectangle.
 */
#include "actors/player_chara.h"

#include "actors/block_kind.h"
#include "actors/box_size.h"
#include "actors/chara_step.h"
#include "actors/key_match.h"
#include "core/requests.h"
#include "data/stage_data.h"
#include "data/system_record.h"
#include "graphics/dd_trunc.h"
#include "input/input_state.h"
#include "shell/game.h"
#include "stage/play_scene.h"

#include <algorithm>
#include <array>

std::deque<cPlayerChara> g_Players;

namespace {

// The speed a riding player's jump is stronger by.
constexpr double RIDING_JUMP = 1.0199999809265137;
// The rising speed kept when the jump key is let go early.
constexpr double JUMP_CUT = 0.3;
// The colour groups a displayed hit box can take.
constexpr int HIT_BOX_GROUPS = 8;

// The stage's box setting at index n, read as stored; the code uses it for flags and show modes,
// while sizes go through BoxSize.
int Box(int n) { return g_Stage.m_anBox[static_cast<size_t>(n)]; }

// The visual box of a ground or flying player: size and offsets.
void VisualBox(int bFly, int* pW, int* pH, int* pOfsX, int* pOfsY)
{
    *pW = BoxSize(bFly ? BOX_PLAYER_B_W : BOX_PLAYER_A_W);
    *pH = BoxSize(bFly ? BOX_PLAYER_B_H : BOX_PLAYER_A_H);
    *pOfsX = (32 - *pW) >> 1;
    *pOfsY = Box(bFly ? BOX_PLAYER_B_BOTTOM : BOX_PLAYER_A_BOTTOM) ? 32 - *pH : (32 - *pH) >> 1;
}

// The camera follows the player along one axis unless it scrolls by itself.
void FollowCamera(cScrollAxis& axis, double dPos, int nSize)
{
    // An axis that scrolls by itself keeps its own position, so the player never drags it.
    if (axis.bAutoScroll) return;
    // Centres the object in the view: the camera is the object's position less half the view plus
    // half the object. For example, view 640, size 32 and position 1000 give 1000 - (320 - 16) =
    // 696.
    double d = dPos - ((axis.nView >> 1) - (nSize >> 1));
    // The upper clamp comes first, then the lower. When the map is shorter than the view, nMax -
    // nView falls below nMin and the lower bound wins, so the camera sits at nMin.
    if (d > axis.nMax - axis.nView) d = axis.nMax - axis.nView;
    if (d < axis.nMin) d = axis.nMin;
    axis.dPos = d;
}

}  // namespace

void cPlayerChara::Init(int nKey, cEdChara& def, double dX, double dY)
{
    // def is taken by non-const reference, so a zero scale is written back into the caller's
    // definition as 1.
    if (def.m_nScale == 0) def.m_nScale = 1;
    SetUp(&def, dX, dY, 0);
    int w, h, ox, oy;
    VisualBox(def.m_nFlying != 0, &w, &h, &ox, &oy);
    const int nInput = def.m_nInputNo;
    cActor::Init(nKey, def.m_nControl, nInput, def.m_nSide, def.m_nGraphic, nullptr, 0, ox, oy, w, h, 32, 32, 1,
                 def.m_nFlying, 0);
    // A player number outside g_InputStates leaves the hero without input, and JumpKeyHeld then
    // reports no key held.
    m_pInput = nInput < static_cast<int>(g_InputStates.size()) ? &g_InputStates[static_cast<size_t>(nInput)] : nullptr;
    // The boxes are built here at unscaled size, and SetScale follows to scale them.
    SetFlight(def.m_nFlying, 0, 0, 0);
    SetScale(def.m_nScale, 1, 0);
    // Any nonzero facing becomes 1, and the previous facing starts equal to the current one.
    m_nDir = m_nPrevFacing = def.m_nFacing ? 1 : 0;
    // The base acceleration is 4 divided by the stage speed scale, so a scale of 2 gives 2. A
    // non-positive scale falls back to 4 rather than dividing by it.
    m_dBaseAccel = g_Stage.m_dSpeedScale > 0 ? 4 / g_Stage.m_dSpeedScale : 4;
    m_bJumpReady = 1;
    m_nJumpHold = m_bNoJump = m_bJumpDone = 0;
    m_nStepValue1 = m_nStepValue2 = 0;
    m_bSavedPos = m_bResizePending = m_nStepCount = 0;
    m_nBlockEffect = m_nBlockEffectSteps = 0;
    m_dBlockEffect = 0;
    // Rebuilt once more after scaling, so the shown box sizes match the current boxes.
    RebuildHitBoxView();
    m_listTouched.clear();
    LoadFlows(m_Def.m_vecFlow, 0, 0);
}

void cPlayerChara::SetFlight(int s, int bScaleNow, int bSaveRect, int bRestoreLater)
{
    const int nOld = m_Def.m_nFlying;
    m_Def.m_nFlying = static_cast<uint8_t>(s);
    SetFlyMode(s);
    if (bSaveRect) {
        m_bSavedPos = 1;
        m_SavedRect = cRectD{m_dX, m_dY, m_dRight, m_dBottom};
    }
    // Only an actual change of state starts the resize wait of 2. While that wait is positive
    // ApplySavedPos returns 1, and it restores the saved rectangle only if bRestoreLater also set
    // m_bResizePending.
    if (s != nOld) {
        m_nScaleWait = 2;
        if (bRestoreLater) m_bResizePending = 1;
    }
    // Going from flying to not flying drops all speed and acceleration at once.
    if (nOld != 0 && s == 0) m_dSpeedX = m_dSpeedY = m_dAccelX = m_dAccelY = 0;
    // Unless rule 818b is set, a flying hero counts as airborne, with its air counter set to the
    // stage's logic steps.
    if (m_bFly && !g_System.m_nRule818b) {
        m_bAirborne = 1;
        m_nAirCount = g_Stage.m_nLogicSteps;
    }
    int w, h, ox, oy;
    VisualBox(m_bFly, &w, &h, &ox, &oy);
    // The current and base sizes are both reset, so any earlier scaling is discarded before
    // bScaleNow applies it again.
    m_nDrawOfsX = m_nBaseDrawOfsX = ox;
    m_nDrawOfsY = m_nBaseDrawOfsY = oy;
    m_nWidth = m_nBaseWidth = w;
    m_nHeight = m_nBaseHeight = h;
    m_nDrawW = m_nBaseDrawW = 32;
    m_nDrawH = m_nBaseDrawH = 32;
    // Hit range 1 uses the attack-box preset, 2 the size of the hero's shots and 3 the whole 32x32
    // cell. Any other value picks the flying or ground body preset together with its
    // bottom-alignment flag.
    switch (m_Def.m_nHitRange) {
    case 1: SetCellBox(m_BodyBox, BoxSize(BOX_PLAYER_E_W), BoxSize(BOX_PLAYER_E_H), ox, oy, 0); break;
    // The shots' range against characters: the size of the hero's own shots.
    case 2: SetCellBox(m_BodyBox, BoxSize(BOX_SHOT_A_W), BoxSize(BOX_SHOT_A_H), ox, oy, 0); break;
    case 3: SetCellBox(m_BodyBox, 32, 32, ox, oy, 0); break;
    default:
        if (m_bFly) SetCellBox(m_BodyBox, BoxSize(BOX_PLAYER_D_W), BoxSize(BOX_PLAYER_D_H), ox, oy, Box(BOX_PLAYER_D_BOTTOM));
        else SetCellBox(m_BodyBox, BoxSize(BOX_PLAYER_C_W), BoxSize(BOX_PLAYER_C_H), ox, oy, Box(BOX_PLAYER_C_BOTTOM));
        break;
    }
    // The attack box takes the same preset in every flying state and hit range.
    SetCellBox(m_AttackBox, BoxSize(BOX_PLAYER_E_W), BoxSize(BOX_PLAYER_E_H), ox, oy, 0);
    // The pick-up box is the hero's own; the item box preset is the items' size.
    SetCellBox(m_ItemBox, BoxSize(BOX_PLAYER_F_W), BoxSize(BOX_PLAYER_F_H), ox, oy, 0);
    // Multiplies the freshly reset sizes and offsets by the integer scale; for example, scale 2
    // turns a 24-wide box with offset 4 into 48 with offset 8.
    if (bScaleNow) {
        const int n = Scale();
        m_nWidth *= n;
        m_nHeight *= n;
        m_nDrawOfsX *= n;
        m_nDrawOfsY *= n;
        m_nDrawW *= n;
        m_nDrawH *= n;
        ScaleHitBoxes(n);
    }
    RebuildHitBoxView();
}

// Adds one shown entry for each box kind. Each entry takes its show mode from BOX_PLAYER_LIST_1 +
// n and its colour group from BOX_PLAYER_LIST_5 + n.
void cPlayerChara::RebuildHitBoxView()
{
    m_vecHitBoxView.clear();
    const auto add = [this](int nKind, int nList, int w, int h) {
        const int nMode = Box(BOX_PLAYER_LIST_1 + nList);
        // Each colour group is four palette colours from 208 on.
        const int nGroup = std::clamp(Box(BOX_PLAYER_LIST_5 + nList), 0, HIT_BOX_GROUPS - 1);
        m_vecHitBoxView.push_back(cHitRect{nKind, nMode, 208 + 4 * nGroup, 0, 0, w, h, 0});
    };
    add(0, 0, m_nWidth, m_nHeight);
    add(2, 1, m_ItemBox.nW, m_ItemBox.nH);
    add(1, 2, m_BodyBox.nW, m_BodyBox.nH);
    add(3, 3, m_AttackBox.nW, m_AttackBox.nH);
    // Sorts by largest area first, so when DrawWithHitBoxes draws them in order the smaller boxes
    // land on top of the larger ones. stable_sort keeps the order of adding for equal areas, and
    // the int64 products keep w*h from overflowing.
    std::stable_sort(m_vecHitBoxView.begin(), m_vecHitBoxView.end(),
                     [](const cHitRect& a, const cHitRect& b) { return int64_t{a.w} * a.h > int64_t{b.w} * b.h; });
}

// Only the three hit boxes are scaled here; SetFlight scales the visual size itself before it
// calls this.
void cPlayerChara::ScaleHitBoxes(int nScale)
{
    ScaleBox(m_BodyBox, nScale);
    ScaleBox(m_AttackBox, nScale);
    ScaleBox(m_ItemBox, nScale);
    // The boxes take their new size on the map and the camera follows the
    // resized body.
    ClampXToMap();
    ClampYToMap();
    RebuildHitBoxView();
}

// Repositions all three boxes from m_dX, each box keeping its own offset inside the body.
void cPlayerChara::UpdateHitBoxX()
{
    PlaceBoxX(m_BodyBox, m_dX);
    PlaceBoxX(m_AttackBox, m_dX);
    PlaceBoxX(m_ItemBox, m_dX);
}

void cPlayerChara::UpdateHitBoxY()
{
    PlaceBoxY(m_BodyBox, m_dY);
    PlaceBoxY(m_AttackBox, m_dY);
    PlaceBoxY(m_ItemBox, m_dY);
}

// The camera follows first, using the position before clamping. The body is then clamped to the
// scroll area when flying or to the area otherwise, and the inclusive right edge x + w - 1 is
// recomputed.
int cPlayerChara::ClampXToMap()
{
    FollowCamera(g_pPlayScene->m_ScrollX, m_dX, m_nWidth);
    const int r = ClampX(m_bFly ? CLAMPMODE_SCROLL : CLAMPMODE_AREA);
    m_dRight = m_dX + m_nWidth - 1;
    return r;
}

int cPlayerChara::ClampYToMap()
{
    FollowCamera(g_pPlayScene->m_ScrollY, m_dY, m_nHeight);
    const int r = ClampY(m_bFly ? CLAMPMODE_SCROLL : CLAMPMODE_AREA);
    m_dBottom = m_dY + m_nHeight - 1;
    return r;
}

// An impulse replaces the horizontal speed outright. Without one, acceleration is added after
// friction, adjusted by a speed block if the hero stands on one.
int cPlayerChara::MoveX()
{
    if (m_dImpulseX != 0) {
        m_dSpeedX = m_dImpulseX;
    } else if (m_dAccelX != 0) {
        ApplyFriction(&m_dAccelX, m_nAccelCountX);
        if (OnSpeedBlock()) {
            // The block's factor strengthens or weakens the acceleration
            // without turning it round.
            const double S = g_Stage.m_dSpeedScale > 0 ? g_Stage.m_dSpeedScale : 1;
            const double dSign = m_dAccelX > 0 ? 1 : m_dAccelX < 0 ? -1 : 0;
            // For example, factor 1.5, speed scale 2 (base acceleration 2) and S 2 add 0.5 * 2 / 2
            // / 60 ≈ 0.0083 in the direction of travel. A factor below 1 subtracts in the same
            // way.
            const double a = m_dAccelX + dSign * (m_dBlockEffect - 1) * m_dBaseAccel / S / 60;
            // When the change would flip the sign or reach zero, the acceleration becomes 0
            // instead.
            m_dAccelX = a * m_dAccelX > 0 ? a : 0;
        }
        m_dSpeedX += m_dAccelX;
    }
    const double dLimit = g_Stage.m_dStepSpeedLimit;
    // A non-positive limit leaves the speed uncapped.
    if (dLimit > 0) m_dSpeedX = std::clamp(m_dSpeedX, -dLimit, dLimit);
    m_dX += m_dSpeedX;
    ClampXToMap();
    // The clamp result is not passed on; MoveX returns 0 in every case.
    return 0;
}

int cPlayerChara::OnSpeedBlock() const
{
    // Needs both the remembered effect and the current floor to be speed blocks; a hero with no
    // floor gives 0.
    return m_nBlockEffect == BLOCKACT_SPEED && m_pFloor && m_pFloor->m_nAction == BLOCKACT_SPEED ? 1 : 0;
}

// The vertical impulse is applied first. Friction and acceleration are added only for a flying
// hero without an impulse, and a ground hero's vertical speed is left to cActor::MoveY.
int cPlayerChara::MoveY()
{
    ApplyImpulseY();
    if (m_dImpulseY == 0 && m_bFly) {
        ApplyFriction(&m_dAccelY, m_nAccelCountY);
        m_dSpeedY += m_dAccelY;
    }
    // A flying hero moves within the scroll area and any other within the map; MoveYCode turns the
    // raw result into the return code.
    const int r = cActor::MoveY(m_bFly ? CLAMPMODE_SCROLL : CLAMPMODE_MAP);
    ClampYToMap();
    return MoveYCode(*this, r, 0);
}

// Returns 1 when StepFlows ends the character or its hp is 0 or less.
int cPlayerChara::UpdateFlows(int bDying)
{
    BeginCharaStep(*this);
    // Under rule 214 the carried speed is reset each call: zero on the ground, and for a flying
    // hero the scroll speed unless that axis is at its limit.
    if (g_System.m_nRule214) {
        const cPlayScene& scene = *g_pPlayScene;
        if (!m_bFly) m_dSpeedX = 0;
        else {
            m_dSpeedX = scene.m_ScrollX.bAtLimit ? 0 : scene.m_ScrollX.dSpeed;
            m_dSpeedY = scene.m_ScrollY.bAtLimit ? 0 : scene.m_ScrollY.dSpeed;
        }
    }
    // Cleared so that Jump can mark whether it ran during this call's flows.
    m_bJumpDone = 0;
    m_nStepValue1 = m_nStepValue2 = 0;
    // A pending restore is dropped once the resize wait is over.
    if (m_nScaleWait == 0) m_bResizePending = 0;
    if (StepFlows(bDying)) return 1;
    ++m_nStepCount;
    ChooseBasePattern(*this);
    // When no jump command ran, the key-hold state resets so the next jump starts fresh.
    if (!m_bJumpDone) {
        m_nJumpHold = 0;
        m_bJumpReady = 1;
        m_bJumpLock = 0;
    }
    return m_nHp <= 0 ? 1 : 0;
}

int cPlayerChara::JumpKeyHeld() const
{
    const cFlowRunner* pRunner = g_pPlayScene->m_pCurRunner;
    // Reads the play scene's current runner, so the answer refers to whichever flow is running at
    // the time of the call.
    if (!m_pInput || !pRunner || !pRunner->pFlow || pRunner->pFlow->m_vecKeyCond.empty()) return 0;
    return KeyCondHoldsNow(*m_pInput, pRunner->pFlow->m_vecKeyCond.back());
}

// One call of a jump command. The first eligible call sets the rising speed. Holding the key for L
// calls counts as a full jump, while letting it go earlier cuts the rise.
void cPlayerChara::Jump(cFlowCmdInst* pInst)
{
    // A flying hero never jumps, and a second jump command within the same flow step does nothing.
    if (m_bFly || m_bJumpDone) return;
    cFlowCmdInst& inst = *pInst;
    const cEdCommand& cmd = *inst.pCmd;
    const auto param = [&cmd](size_t i) { return i < cmd.m_vecParam.size() ? cmd.m_vecParam[i] : 0; };
    const int nMode = param(0);
    const cFlowRunner* pRunner = g_pPlayScene->m_pCurRunner;
    const bool bKeyFlow = pRunner && pRunner->pFlow && !pRunner->pFlow->m_vecKeyCond.empty();
    // Mode 0 acts as if the key were always held.
    const int bHeld = nMode == 0 ? 1 : JumpKeyHeld();
    const double S = g_Stage.m_dSpeedScale > 0 ? g_Stage.m_dSpeedScale : 1;
    // Mode 2 picks the height from the horizontal acceleration: param 2 at T1 or above, param 4 at
    // T3 or below, and a ratio of a/T1 between them. For example, param 2 = 6, param 4 = 2, T1 =
    // 0.5 and a = 0.25 give 2 + 4 * 0.5 = 4, so 64.0 goes to JumpSpeedForHeight.
    if (nMode == 2) {
        const double a = std::abs(m_dAccelX);
        const double T1 = param(1) / (S * 10), T3 = param(3) / (S * 10);
        int nHeight;
        if (a >= T1) nHeight = param(2);
        else if (a <= T3) nHeight = param(4);
        else nHeight = DDTruncToInt(param(4) + (param(2) - param(4)) * a / T1);
        inst.dSpeed = JumpSpeedForHeight(nHeight * 16.0);
    }
    // L is the number of frames the speed takes to reach the top; the hold count is compared
    // against it.
    const int L = FramesToApex(inst.dSpeed);
    // A non-positive number of logic steps counts as 1.
    const int nSteps = g_Stage.m_nLogicSteps > 0 ? g_Stage.m_nLogicSteps : 1;
    if (bHeld && !m_bNoJump) {
        ++m_nJumpHold;
        // Held for L calls or more: the rise counts as complete, and setting m_bHitCeiling while
        // clearing m_bJumpReady blocks a restart until the key resets.
        if (m_nJumpHold >= L && m_bJumpReady && !m_bJumpLock && (!m_bHitCeiling || m_bOnObj) &&
            (m_dSpeedY < 0 || m_bOnObj)) {
            m_bHitCeiling = 1;
            m_bJumpReady = 0;
        } else if (!m_bAirborne && m_nJumpHold <= nSteps && (!m_bHitCeiling || m_bOnObj) && m_bJumpReady &&
                   !m_bJumpLock && !m_bImpulse && !inst.bStarted) {
            m_bFalling = 1;
            // While riding an object, the jump waits until the scene's step number equals nSteps.
            // It then leaves the object at RIDING_JUMP times the speed.
            if (!m_bOnObj) {
                m_dSpeedY = inst.dSpeed;
                inst.bStarted = 1;
                RequestDataSound(cmd.m_nSound);
            } else if (g_pPlayScene->m_nStepNo == nSteps) {
                m_bOnObj = 0;
                m_dSpeedY = RIDING_JUMP * inst.dSpeed;
                inst.bStarted = 1;
                RequestDataSound(cmd.m_nSound);
            }
        }
    } else {
        // Let go before L calls: a hero that is still rising keeps 30% of its upward speed, so -6
        // becomes -1.8.
        if (m_nJumpHold > 0 && m_nJumpHold < L && !m_bHitCeiling && !m_bJumpLock && !m_bNoJump && !m_bImpulse) {
            m_bOnObj = 0;
            if (m_dSpeedY < 0) m_dSpeedY *= JUMP_CUT;
            m_bHitCeiling = 1;
        }
        m_nJumpHold = 0;
        m_bJumpReady = 1;
        m_bJumpLock = 0;
    }
    // Standing on the ground with no upward speed ends the jump; in a flow with key conditions
    // this happens only once the key is released.
    if (StandsOnGround() && m_dSpeedY >= 0 && (!bKeyFlow || !bHeld)) {
        m_nJumpHold = 0;
        m_bJumpReady = 1;
        m_bJumpLock = m_bImpulse = 0;
        // Without key conditions the instance may jump again; with them the
        // command ends.
        if (!bKeyFlow) inst.bStarted = 0;
        else inst.nRemain = 0;
    }
    m_bJumpDone = 1;
}

// Returns 1 for as long as the resize wait runs. The saved rectangle is put back at most once,
// because restoring clears m_bResizePending.
int cPlayerChara::ApplySavedPos()
{
    if (m_nScaleWait <= 0) return 0;
    if (m_bResizePending && m_bSavedPos) {
        m_bResizePending = 0;
        m_dX = m_SavedRect.dLeft;
        m_dY = m_SavedRect.dTop;
        m_dRight = m_SavedRect.dRight;
        m_dBottom = m_SavedRect.dBottom;
    }
    return 1;
}

int cPlayerChara::IsNewTouch(int nItemNo) const
{
    // Linear search; returns 1 when the item is not yet in the touched list.
    return std::find(m_listTouched.begin(), m_listTouched.end(), nItemNo) == m_listTouched.end() ? 1 : 0;
}

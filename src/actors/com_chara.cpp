/*
 * Sets up a flow-driven character from its definition and keeps it running each frame. Activation
 * takes two passes: CheckActiveRange over all characters raises the group flags, then UpdateActive
 * reads them, so a character off screen still acts when another member of its group is in range.
 * The body and attack boxes follow position and scale, and movement applies impulse or accelerated
 * speed before clamping to the map. Jump starts a jump command once the character is free to jump.
 */
#include "actors/com_chara.h"

#include "actors/box_size.h"
#include "actors/chara_step.h"
#include "core/requests.h"
#include "data/stage_data.h"
#include "data/system_record.h"
#include "shell/game.h"
#include "stage/play_scene.h"

std::list<cComChara> g_ComCharas;

namespace {

// Reads a box setting of the stage by index.
int Box(int n) { return g_Stage.m_anBox[static_cast<size_t>(n)]; }

enum ActiveArea : int { AREA_SCREEN = 0, AREA_X_ONLY = 1, AREA_Y_ONLY = 2, AREA_ANYWHERE = 3 };
// In this active mode a character that has once become active ignores the screen range on both
// axes from then on.
constexpr int ACTIVE_ONCE = 1;

}  // namespace

void cComChara::Init(int nKey, cEdChara& def, double dX, double dY, int nMember, const cItem* pHeld)
{
    // A scale of 0 is written back into the definition as 1 before SetUp reads it.
    if (def.m_nScale == 0) def.m_nScale = 1;
    SetUp(&def, dX, dY, nMember);
    const bool bBlock = def.m_bNoHitBox != 0;
    const int bFly = def.m_nFlying != 0;
    int w = 32, h = 32, ox = 0, oy = 0;
    if (!bBlock) {
        w = BoxSize(bFly ? BOX_CHARA_B_W : BOX_CHARA_A_W);
        h = BoxSize(bFly ? BOX_CHARA_B_H : BOX_CHARA_A_H);
        // Boxes are centred across the cell and, when the stage's bottom setting is non-zero,
        // stand on its bottom: a 24 by 24 box gets an X offset of 4 and a Y offset of 8 at the
        // bottom or 4 when centred.
        ox = (32 - w) >> 1;
        oy = Box(bFly ? BOX_CHARA_B_BOTTOM : BOX_CHARA_A_BOTTOM) ? 32 - h : (32 - h) >> 1;
    }
    cActor::Init(nKey, def.m_nControl, def.m_nInputNo, def.m_nSide, def.m_nGraphic, nullptr, 0, ox, oy, w, h, 32, 32,
                 def.m_nFacing ? 1 : 0, def.m_nFlying, nMember);
    // A character without its own hit box uses the whole 32 by 32 cell for both boxes.
    if (bBlock) {
        SetCellBox(m_BodyBox, 32, 32, 0, 0, 0);
        SetCellBox(m_AttackBox, 32, 32, 0, 0, 0);
    } else {
        switch (def.m_nHitRange) {
        case 1: SetBodyHitBox(0, BoxSize(BOX_CHARA_E_W), BoxSize(BOX_CHARA_E_H)); break;
        case 2: SetBodyHitBox(0, BoxSize(BOX_SHOT_B_W), BoxSize(BOX_SHOT_B_H)); break;
        case 3: SetBodyHitBox(0, 32, 32); break;
        default:
            if (m_bFly) SetBodyHitBox(Box(BOX_CHARA_D_BOTTOM), BoxSize(BOX_CHARA_D_W), BoxSize(BOX_CHARA_D_H));
            else SetBodyHitBox(Box(BOX_CHARA_C_BOTTOM), BoxSize(BOX_CHARA_C_W), BoxSize(BOX_CHARA_C_H));
            break;
        }
        SetCellBox(m_AttackBox, BoxSize(BOX_CHARA_E_W), BoxSize(BOX_CHARA_E_H), ox, oy, 0);
    }
    SetScale(def.m_nScale, 1, 0);
    m_bActing = 0;
    m_nMarkCount = 0;
    if (pHeld) m_HeldItem = *pHeld;
    else m_HeldItem.m_nGraphic = 0;
    // An area limited to one axis ignores the other axis in the range test; AREA_ANYWHERE ignores
    // both.
    m_bRangeIgnoreX = def.m_nActiveArea == AREA_Y_ONLY || def.m_nActiveArea == AREA_ANYWHERE;
    m_bRangeIgnoreY = def.m_nActiveArea == AREA_X_ONLY || def.m_nActiveArea == AREA_ANYWHERE;
    m_bActivated = 0;
    m_AnimSeq.SetPattern(m_bFly ? 0 : 1, 1);
    LoadFlows(m_Def.m_vecFlow, 0, 0);
}

void cComChara::PlaceAtCell(int nCol, int nRow)
{
    const cPlayScene& scene = *g_pPlayScene;
    m_dX = (nCol + scene.m_ScrollX.nMarginCells) * 32 + m_nBaseDrawOfsX + 0.5;
    m_dY = m_nBaseDrawOfsY + (nRow + scene.m_ScrollY.nMarginCells) * 32;
    m_dRight = m_dX + m_nWidth - 1;
    m_dBottom = m_dY + m_nHeight - 1;
    ScaleX(Scale(), 1, 0);
    ClampXToMap();
    ClampYToMap();
}

char* cComChara::GroupFlag(std::vector<char>& vecGroupFlag) const
{
    const int n = m_Def.m_nActiveGroup;
    // A group of 0 or below, or one past the flag vector, means none.
    if (n <= 0 || n >= static_cast<int>(vecGroupFlag.size())) return nullptr;
    return &vecGroupFlag[static_cast<size_t>(n)];
}

int cComChara::CheckActiveRange(std::vector<char>& vecGroupFlag)
{
    if (!IsOnScreenAxes(m_bRangeIgnoreX, m_bRangeIgnoreY)) {
        m_bInRange = 0;
        return 0;
    }
    m_bInRange = 1;
    // The raised flag lets every member of the same group become active in UpdateActive.
    if (char* p = GroupFlag(vecGroupFlag)) *p = 1;
    return 1;
}

int cComChara::UpdateActive(const std::vector<char>& vecGroupFlag)
{
    const char* p = GroupFlag(const_cast<std::vector<char>&>(vecGroupFlag));
    bool bActive = m_bInRange || (p && *p);
    // A non-flying character that is falling, or airborne after it was activated, stays active out
    // of range.
    if (!m_bFly && (m_bFalling || (m_bAirborne && m_bActivated))) bActive = true;
    if (!bActive) return 0;
    m_bActivated = 1;
    if (m_Def.m_nActiveMode == ACTIVE_ONCE) m_bRangeIgnoreX = m_bRangeIgnoreY = 1;
    UpdateScreenRect();
    return 1;
}

void cComChara::ScaleHitBoxes(int nScale)
{
    // A block character's boxes cover its whole current size, whatever the scale.
    if (IsBlockChara()) {
        for (cHitBox* p : {&m_BodyBox, &m_AttackBox}) {
            p->nOfsX = p->nOfsY = 0;
            p->nW = m_nWidth;
            p->nH = m_nHeight;
        }
    } else {
        ScaleBox(m_BodyBox, nScale);
        ScaleBox(m_AttackBox, nScale);
    }
    ClampXToMap();
    ClampYToMap();
}

void cComChara::UpdateHitBoxX()
{
    PlaceBoxX(m_BodyBox, m_dX);
    PlaceBoxX(m_AttackBox, m_dX);
}

void cComChara::UpdateHitBoxY()
{
    PlaceBoxY(m_BodyBox, m_dY);
    PlaceBoxY(m_AttackBox, m_dY);
}

int cComChara::ClampXToMap() { return ClampX(CLAMPMODE_MAP); }

int cComChara::ClampYToMap() { return ClampY(CLAMPMODE_MAP); }

int cComChara::MoveX()
{
    // An impulse replaces the speed outright; otherwise the acceleration, reduced by friction, is
    // added to it.
    if (m_dImpulseX != 0) {
        m_dSpeedX = m_dImpulseX;
    } else if (m_dAccelX != 0) {
        ApplyFriction(&m_dAccelX, m_nAccelCountX);
        m_dSpeedX += m_dAccelX;
    }
    const int r = cActor::MoveX(CLAMPMODE_MAP);
    ClampXToMap();
    // Reaching the map edge is reported as 4.
    return r == CLAMP_MAP_EDGE ? 4 : r;
}

int cComChara::MoveY()
{
    ApplyImpulseY();
    if (m_dImpulseY == 0 && m_bFly && m_dAccelY != 0) {
        ApplyFriction(&m_dAccelY, m_nAccelCountY);
        m_dSpeedY += m_dAccelY;
    }
    const int r = cActor::MoveY(CLAMPMODE_MAP);
    ClampYToMap();
    return MoveYCode(*this, r, 1);
}

int cComChara::UpdateFlows(int bDying)
{
    BeginCharaStep(*this);
    if (StepFlows(bDying)) return 1;
    ChooseBasePattern(*this);
    // The character is finished (1) when its flows end it or its HP is 0 or below.
    return m_nHp <= 0 ? 1 : 0;
}

void cComChara::Jump(cFlowCmdInst* pInst)
{
    cFlowCmdInst& inst = *pInst;
    const cEdCommand& cmd = *inst.pCmd;
    const bool bBusy = m_bAirborne || m_bJumpLock || m_bImpulse || m_nAirCount;
    const auto end = [this, &inst] {
        inst.nRemain = 0;
        m_bJumpLock = m_bImpulse = 0;
    };
    // Without g_System.m_nRule749 a busy character waits: after 4 logic steps per frame step of
    // waiting the command counts as started without jumping and ends once the character stands on
    // the ground.
    if (!g_System.m_nRule749) {
        if (inst.bStarted) {
            if (StandsOnGround()) end();
            return;
        }
        if (bBusy) {
            // The executor counts the steps waited.
            const int nSteps = g_Stage.m_nLogicSteps > 0 ? g_Stage.m_nLogicSteps : 1;
            if (inst.nStepCount >= 4 * nSteps) {
                inst.bStarted = 1;
                if (StandsOnGround()) end();
            }
            return;
        }
        inst.bStarted = 1;
        // A sound restricted to active characters plays only while the character is on screen.
        if (!cmd.m_bSoundIfActive || m_bOnScreen) RequestDataSound(cmd.m_nSound);
    } else {
        if (bBusy) return;
        inst.bStarted = 1;
        RequestDataSound(cmd.m_nSound);
    }
    m_dSpeedY = inst.dSpeed;
    m_bFalling = m_bHitCeiling = 1;
    m_bOnObj = 0;
}

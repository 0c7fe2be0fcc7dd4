#pragma once
// The character base shared by computer and player characters: its own copy
// of its definition (statuses, flows), HP and SP with their gauges, targets,
// parent and referrers, variables, flow runners and groups, the motion state
// of jumps, impulses and contacts, hit boxes, invincibility, the running
// character effect and the animations attached to it.
#include "actors/actor.h"
#include "actors/flow_runner.h"
#include "actors/rect_d.h"
#include "data/chara_def.h"
#include "data/effect_state.h"

#include <cstdint>
#include <list>
#include <vector>

class cBlockKind;
class cInputState;
class cItem;
class cShot;
class cEdMove;
class cEdCond;
struct DDSURFACEDATA;

// A character that refers to another: nSlot 0 to 3 means pWho's target
// nSlot + 1 is the referred one, REF_CHILD that pWho is its child.
struct cCharaRef {
    cChara* pWho;
    int nSlot;
};
constexpr int REF_CHILD = 4;
constexpr int TARGET_SLOTS = 4;

// A shot that refers to a character: kind 0 the character is its target,
// REF_CHILD (4) the character is its owner.
struct cShotRef {
    cShot* pShot;
    int nKind;
};

// The animation of a change of HP or SP on its gauge.
struct cGauge {
    int nFrames = 0;
    double dChange = 0;
    double dStep = 0;
    int nWidth = 0;
};

// A box of the character at the current scale and at scale 1.
struct cHitBox {
    cRectD rc;
    int nOfsX = 0;
    int nOfsY = 0;
    int nW = 0;
    int nH = 0;
    int nBaseOfsX = 0;
    int nBaseOfsY = 0;
    int nBaseW = 0;
    int nBaseH = 0;
};

// Invincibility against one attacker (its object number).
struct cGuardEntry {
    int nKey;
    int nFrames;
};

// An animation attached to the character by a command or a lead-in.
struct cAttachedEffect {
    cAnimSeq seq;
    int bPriority = 0;
    int nAge = 0;
    int nReserve = 0;
    int nKey = -1;
    int bHidden = 0;
};

// Flow groups 1 to 26; entry 0 is unused.
constexpr int FLOW_GROUPS = 27;
constexpr int CHARA_VARS = 9;
// Frames a gauge animation runs, and its width in pixels.
constexpr int GAUGE_FRAMES = 120;
constexpr int GAUGE_WIDTH = 50;

// The impulse speeds of strength s (half-blocks) shared out by the
// direction (dx, dy).
void ImpulseSpeeds(double* pIX, double* pIY, int s, double dx, double dy);
// Logic steps from the starting speed v to the top of a jump.
int FramesToApex(double v);

class cChara : public cActor {
public:
    cChara();
    cChara(const cChara& other);
    cChara& operator=(const cChara& other);
    ~cChara() override;

    void AlignYOnScale(int nNew, int nOld, int bKeepDrawBottom) override;
    void SetCenter(int nCX, int nCY) override;
    void SetCenter(int nCX, int nCY, cFlowCmdInst* pInst) override;
    void SetCenterX(int nCX) override;
    void SetCenterX(int nCX, cFlowCmdInst* pInst) override;
    void SetCenterY(int nCY) override;
    void SetCenterY(int nCY, cFlowCmdInst* pInst) override;
    // The whole character state except m_bNoUnlink; the runners are
    // re-pointed at this character's own flows.
    virtual void CopyFrom(const cChara& other);
    virtual cItem* GetHeldItem();
    virtual int ClampXToMap();
    virtual int ClampYToMap();
    virtual int MoveX();
    virtual int MoveY();
    virtual int UpdateFlows(int bDying);

    // Drawing on the play screen: the sprite of this frame (its animation
    // advances unless bFrozen), the death (1 once it is over) and the HP and
    // SP gauges above the character.
    void Draw(DDSURFACEDATA* pSurface, int bFrozen);
    int DrawDeath(DDSURFACEDATA* pSurface, int bFrozen);
    void DrawHpGauge(DDSURFACEDATA* pSurface);
    void DrawSpGauge(DDSURFACEDATA* pSurface);
    // The screen rectangle of a player character, truncated the way the
    // camera that follows it is.
    void UpdateHitRect();
    // The block stood on in this step becomes the one of the step before.
    void SavePrevFloor() { m_pFloorPrev = m_pFloorCur; }
    // The animation value of this frame: the character's own animation or
    // the attached one that shows; they advance unless bFrozen.
    int UpdateAttachedEffects(int bFrozen);
    // The running character effect advanced without drawing; it is cleared
    // once it has finished.
    void StepCharaEffect(int bFrozen);
    // The sheet column of the sprite before the animation value: the frame
    // base and the animation set's offsets of the character's states.
    int GetSpriteFrame() const;
    virtual void Jump(cFlowCmdInst* pInst);

    // The set-up from a definition that the concrete classes run before Init.
    void SetUp(const cEdChara* pDef, double dHomeX, double dHomeY, int nCloneNo);
    void SetBodyHitBox(int bBottomAligned, int w, int h);
    // Target 1 is the hero; the parent is recorded with its child entry.
    void InitLinks(cChara* pParent);
    // Target slot n (0 to 3) points at pTarget with the back-references
    // kept; a null target empties the slot only with bClear.
    void SetTargetSlot(int nSlot, cChara* pTarget, int bClear);
    // Every reference between this character and others removed.
    void UnlinkAll();
    // This character entered in the referrer lists of its targets and parent.
    void LinkBack();

    int ChangeHp(int nDelta, int bForce, int bShowGauge);
    void ChangeSp(int nDelta, int bShowGauge);
    void StartHpGauge(int nDelta);
    void StartSpGauge(int nDelta);

    void SetCell(int nCol, int nRow, int bKeepDrawBottom);
    void SetCellX(int nCol);
    void SetCellY(int nRow, int bKeepDrawBottom);
    void SetAnimSet(int16_t nSet, int bForce);
    static int HblToPixels(int8_t n) { return n * 16; }
    static double FrictionFromStop(int16_t n);
    void SavePrevRect();
    void RestorePrevRect();

    // The state 巨大化: the scale factor, at least 1.
    int Scale() const { return m_Def.m_nScale > 0 ? m_Def.m_nScale : 1; }
    int IsBlockChara() const { return m_Def.m_bNoHitBox != 0; }
    int IsPlacedMirrored() const { return m_Def.m_nFacing != 0; }

    // Character physics.
    void ApplyGravity();
    int StandsOnGround() const;
    void LandOnBlock();
    void HitCeiling();
    void StandOnObject(int bLanded);
    void ClearContactFlags();
    void ApplyImpulse(int8_t nStrength, double dDirX, double dDirY);
    void ImpulseFromChara(const cChara* pAttacker);
    void ApplyImpulseY();
    void DecayImpulseX();
    void DecayImpulseY();
    double JumpSpeedForHeight(double h) const;
    double JumpSpeedForHbl(int8_t n) const { return JumpSpeedForHeight(n * 16.0); }
    int JumpTimeTenths(int8_t n) const;

    // The movement operations of the move commands: the step speeds
    // (x, y) and facing request of a command instance, and their use.
    void InitMoveAngle(cFlowCmdInst& inst) const;
    void InitMoveTarget(cFlowCmdInst& inst) const;
    int ResolveDirection(int nDir, int bFromKeys, int nInputDir, int bFly) const;
    void DirectionSpeed(double* pX, double* pY, int* pFaceReq, double v, int nDir) const;
    void AngleSpeed(double* pX, double* pY, int* pFaceReq, double v, int nDir, int nAngle) const;
    void TargetPointSpeed(double* pX, double* pY, int* pFaceReq, double v, int nOfsX, int nOfsY, const cEdMove& move,
                          int* pRemain) const;
    void GroundTurnSpeed(cFlowCmdInst& inst, const cEdMove& move);
    void SteerToPoint(cFlowCmdInst& inst, const cEdMove& move, cChara* pTarget, double x, double y);
    void AvoidOffscreenSpeed(cFlowCmdInst& inst, const cEdMove& move) const;
    int ApplyMove(double x, double y, int nFaceReq, const cFlowCmdInst& inst, const cEdMove& move, int bForce);
    int HasFixedFacing() const { return m_Def.m_bFixedFacing != 0; }
    // Character conditions: on/off states and the system's auto-scroll
    // switches, facing and footing and presence, and the distance to the
    // hero or a target along an axis or in a circle.
    int EvalStatusCondition2(const cEdCond& cond);
    int EvalStatusCondition3(const cEdCond& cond);
    int EvalDistanceCondition(const cEdCond& cond);
    // The range nBltLeft..nBltLeft + nBltSize extended by the lengths on
    // each side; with bFromEdges and no lengths it is the whole extent.
    static void JudgeRange(int* pJudgeLeft, int* pJudgeRight, int nBltLeft, int nBltSize, int nLenghLeft,
                           int nLenghRight, int bFromEdges);
    // Whether the target's body extent (its drawing extent less its drawing
    // offset) meets that range.
    int JudgeCollision(int nBltLeft, int nBltSize, int nTargetBltLeft, int nTargetBltRight, int nTargetTrueToX,
                       int nLenghLeft, int nLenghRight, int bFromEdges, int bVertical, const cChara* pTarget) const;
    // Invincibility: in general after a hit, and against one attacker (its
    // object number); the times count logic steps.
    void StartInvincible();
    void StartInvincibleAgainst(int nKey);
    void TickInvincible();
    int IsInvincible() const { return m_nInvincible > 0; }
    int IsInvincibleAgainst(int nKey) const;
    // A body attack by another character: damage, knock-back; 1 when HP
    // reached 0. The triggers follow separately.
    int ReceiveBodyAttack(const cChara& attacker);
    void FireBodyAttackTriggers(cChara& attacker);
    // Shot hits: damage and knock-back of a shot or sword (1 when HP reached
    // 0), its triggers, and the knock-back alone.
    int ReceiveShot(const cShot& shot);
    void FireShotTriggers(const cShot& shot);
    void ImpulseFromShot(const cShot* pShot);
    // Death: the death trigger, the defeat score, then the character is cut
    // loose and plays its death effect. 1 when the stage has ended on the way.
    int Die();

    // Flows at run time.
    int LoadFlows(std::vector<cEdFlow>& flows, int bAdd, unsigned nPos);
    void DeleteFlow(int i);
    // Removes the flows of a flow group (1 to 26; 0 removes every flow) with
    // their runners and animations; gives where the first removed flow stood
    // (-1 when the group had none), the place a flow change loads its set.
    int SwitchFlowSet(uint8_t nGroup);
    void RelinkFlowRunners();
    void CopyRunners(const std::vector<cFlowRunner>& other);
    void ResetFlowFrameFlags();
    void FireTrigger(int nTrigger) { RunTriggeredFlows(nTrigger, nullptr, 0); }
    void RunTriggeredFlows(int nTrigger, cChara* pPartner, int nFlowId);
    // The animations that lead into their commands from the frame each
    // running flow has reached (a paused flow, or one stopped for good,
    // makes none); and those of one flow.
    void StartLeadIns();
    void StartLeadIns(cFlowRunner& runner);
    // The flow part of a character's step; 1 when it ended early.
    int StepFlows(int bDying);
    // One of the character's flows is running its stage-start commands: they
    // walk its flow list, which must keep its flows where they are until
    // they are done.
    int FlowsInStartRun() const;
    // The attached animations of the runner with key nKey removed.
    void RemoveFlowAnimes(int nKey);
    // Pausing and resuming a flow: its attached animations hide (those that
    // have not yet led into their command go) and show again.
    void PauseFlowAnimes(int nKey);
    void ResumeFlowAnimes(int nKey);
    // The input state the character's flows read at their start.
    const cInputState& FlowInputState() const;
    // Items: the flow changes a character keeps for the end of its flow
    // update (the hero's queue) and the status condition (ステータス条件).
    virtual void RunQueuedFlowChanges() {}
    int EvalStatusCondition(cEdCond& cond);

    int m_bNoUnlink = 0;
    std::vector<cChara*> m_vecTarget;
    cChara* m_pParent = nullptr;
    std::vector<cCharaRef> m_vecRef;
    std::vector<cShotRef> m_vecRef2;
    int m_bReportToParent = 0;
    uint8_t m_nReportFlowId = 0;
    cEdChara m_Def;
    int m_nRunnerSerial = 0;
    std::vector<cFlowRunner> m_vecRunner;
    std::vector<uint8_t> m_vecGroupRunning;
    std::vector<uint8_t> m_vecGroupFinished;
    std::vector<uint8_t> m_vecGroupStarted;
    int m_bGroupRelease = 0;
    int m_bFlowDelete = 0;
    double m_dHomeX = 0;
    double m_dHomeY = 0;
    int m_bAnimReq = 0;
    int m_nAnimReq = 0;
    int m_nAnimPriority = 0;
    double m_dImpulseX = 0;
    double m_dImpulseY = 0;
    int m_bImpulse = 0;
    double m_dPrevImpulseY = 0;
    int m_bNoGravity = 0;
    int m_nLastHitSide = -1;
    int m_bAirborne = 1;
    int m_bHitCeiling = 0;
    int m_bFalling = 0;
    int m_nJumpWork = 0;
    int m_bJumpLock = 0;
    int m_nAirCount = 0;
    cBlockKind* m_pFloor = nullptr;
    cBlockKind* m_pFloorCur = nullptr;
    cBlockKind* m_pFloorPrev = nullptr;
    int m_nScaleWait = 0;
    int m_bPinX = 0;
    int m_bPinY = 0;
    int m_nPinX = 0;
    int m_nPinY = 0;
    int m_bDying = 0;
    int m_nDeathFrames = 0;
    int m_bHitLeft = 0;
    int m_bHitRight = 0;
    int m_bHitUp = 0;
    int m_bHitDown = 0;
    int m_bLandedOnObj = 0;
    int m_bOnObj = 0;
    int m_nOnObjNo = 0;
    cRectD m_rcWork;
    cRectD m_rcPrev;
    int m_nHp = 0;
    cGauge m_HpGauge;
    int m_nSp = 0;
    cGauge m_SpGauge;
    std::vector<int> m_vecVar;
    int m_nInvincible = 0;
    std::list<cGuardEntry> m_listGuard;
    std::list<cAttachedEffect> m_listAttached;
    cCharaEffect m_EffectRun;
    int m_bVanish = 0;
    int m_bActive = 0;
    int m_nSight = 0;
    int m_bHidden = 0;
    cHitBox m_BodyBox;
    cHitBox m_AttackBox;

private:
    // Every field of cChara from other, m_bNoUnlink aside.
    void CopyCharaFields(const cChara& other);
};

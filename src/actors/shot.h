#pragma once
// Shots and swords at run time. A shot flies along its trajectory with its
// own velocity on top of the carrier speeds that follow the scroll; a sword
// is placed beside its owner, part after part of its sword type. Both live
// by value in the play scene's shot list and by pointer in the list of
// their faction; characters know the shots that target them or that they
// own through their shot-reference lists, and a shot leaving unlinks itself.
#include "actors/actor.h"
#include "actors/rect_d.h"
#include "data/shot.h"

#include <cstdint>
#include <list>

class cChara;
struct DDSURFACEDATA;

// The parameters of one emitted unit, filled by a volley and its formation.
struct cUnitParams {
    int16_t nIndex = 0;
    // Tenths already applied; divided by the speed scale when a shot takes it.
    double dSpeed = 0;
    int nAngle = 0;
    // Half-blocks and tenths of a second.
    int nRange = 0;
    int nLife = 0;
    double dVX = 0;
    double dVY = 0;
    int nX = 0;
    int nY = 0;
    int nOriginX = 0;
    int nOriginY = 0;
    int nRowStepX = 0;
    int nRowStepY = 0;
    int nColStepX = 0;
    int nColStepY = 0;
    int nW = 0;
    int nH = 0;
    int nOfsX = 0;
    int nOfsY = 0;
    int nCode = 0;
};

// Command kinds that make a shot object.
enum : int { SHOTKIND_SHOT = 11, SHOTKIND_SWORD = 12 };

class cShot : public cActor {
public:
    cShot();
    cShot(const cShot& other);
    cShot& operator=(const cShot&) = delete;
    ~cShot() override;

    void ScaleHitBoxes(int nScale) override;
    void AlignYOnScale(int nNew, int nOld, int bKeepDrawBottom) override;
    void UpdateHitBoxX() override;
    void UpdateHitBoxY() override;

    // nKind SHOTKIND_SHOT makes a shot, SHOTKIND_SWORD a sword. A scale of 0
    // in the definition is written back as 1.
    void Init(int nObjNo, cChara* pOwner, int nKind, cEdShot* pDef, const cUnitParams& unit);
    // One logic step of the trajectory or of the sword; 1 when it ends.
    int Update();
    void ApplyGravity();
    int AccelerateX();
    int AccelerateY();
    // CLAMP_MAP_EDGE when the shot was moved back onto the map.
    int ClampXToMap();
    // 1 when the shot touches a cell that is solid for its faction.
    int HitsBlock();
    // A sword beside its owner; 1 when it ends.
    int FollowOwner();
    void SetAccelAlong(double* pAx, double* pAy, double dx, double dy) const;
    void Draw(DDSURFACEDATA* pSurface, int bFrozen);
    // Out of the shot-reference lists of its target and owner, both cleared.
    void ReleaseRefs();

    // Aiming at a character at the trajectory speed into (*pVX, *pVY).
    void AimAt(const cChara& target, double* pVX, double* pVY);
    // Turns the acceleration along the velocity when the shot accelerates.
    void TurnAccel();
    // One step toward a character of a homing trajectory.
    void HomeStep(const cChara* pTarget);
    // The character in the hit list already.
    int HasHit(int nObjNo) const;

    int m_nOwnerNo = 0;
    int m_bShot = 1;
    int m_nRangeCount = 0;
    int m_nLifeCount = 0;
    int m_nTrajFrame = 0;
    int m_nSwordPart = 0;
    double m_dAccel = 0;
    double m_dTrajSpeed = 0;
    double m_dVX = 0;
    double m_dVY = 0;
    int m_bAccel = 0;
    int m_nStartFrame = 0;
    int m_nEndFrame = 0;
    int m_bTrajDone = 0;
    double m_dWavePhase = 0;
    double m_dWaveSin = 0;
    double m_dWaveCos = 0;
    cRectD m_rcHit;
    int m_nHitOfsX = 0;
    int m_nHitOfsY = 0;
    int m_nHitW = 0;
    int m_nHitH = 0;
    int m_nBaseHitOfsX = 0;
    int m_nBaseHitOfsY = 0;
    int m_nBaseHitW = 0;
    int m_nBaseHitH = 0;
    // Object numbers of the characters this shot has hit.
    std::list<int> m_listHit;
    cEdShot m_Def;
    cChara* m_pTarget = nullptr;
    cChara* m_pOwner = nullptr;
    int m_bFinished = 0;
    int m_bAttack = 0;
    uint8_t m_nFlowId = 0;
};

// The trajectories of shots by number.
using ShotMoveFunc = void (*)(cShot& shot);
constexpr int TRAJECTORY_COUNT = 10;
extern const ShotMoveFunc g_ShotTrajectoryTable[TRAJECTORY_COUNT];
// Trajectory n of a shot; a number outside the table does nothing.
void RunTrajectory(cShot& shot, int nTrajectory);

// The shot stored at the end of the list, its pointer at the end of its
// faction's list; the stored copy.
cShot& AppendShot(std::list<cShot>& list, const cShot& shot);
// Out of its faction's list (the first pointer to it) and out of the shot
// list, destroyed; the next position.
std::list<cShot>::iterator RemoveShot(std::list<cShot>& list, std::list<cShot>::iterator it);
// The shot taken out at once: every pointer to it leaves its faction's list.
void TakeOutShot(std::list<cShot>& list, cShot* pShot);
// A shot that a command removes: only marked finished while the contact
// judge walks the shot lists (the judge removes it), otherwise taken out at
// once.
void VanishShot(cShot* pShot);
// The entry {shot, nKind} appended to the character's shot references
// unless it is there.
void AddShotRef(cChara& chara, cShot* pShot, int nKind);

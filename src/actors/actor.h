#pragma once
// The root of every object that acts on a stage: characters, items, shots
// and swords. It holds the geometry they share (position and size in map
// pixels, the cells covered, speeds, the drawing rectangle on the screen),
// the animation sequencer and the per-step flags of the play rules, and
// offers the clamps, moves and area tests against the camera and the map.
#include "actors/anim_seq.h"

#include <cstdint>

class cChara;
class cFlowCmdInst;
class cScrollAxis;

class cEdStageSub;

struct RECTI {
    int32_t left;
    int32_t top;
    int32_t right;
    int32_t bottom;
};

// Results of ClampX and ClampY: where the object stood.
enum ClampResult : int {
    CLAMP_INSIDE = 0,
    CLAMP_OUT_SCROLL = 1,
    CLAMP_OUT_AREA = 2,
    CLAMP_MAP_EDGE = 3,
    // ClampY only: beyond the lower scroll limit, the area end, the map bottom.
    CLAMP_BELOW_SCROLL = 4,
    CLAMP_BELOW_AREA = 5,
    CLAMP_MAP_BOTTOM = 6,
};

// Modes of ClampX and ClampY.
enum ClampMode : int {
    CLAMPMODE_SCROLL = 0,
    CLAMPMODE_AREA = 1,
    CLAMPMODE_MAP = 2,
    // Keeps the coordinate where it was put: only the edge, the hit boxes
    // and the cells of the axis follow it.
    CLAMPMODE_NONE = 3,
};

class cActor {
public:
    cActor();
    cActor(const cActor& other) = default;
    virtual ~cActor();

    virtual void CopyState(const cActor& other);
    virtual void SetScale(int nNew, int nOld, int bKeepDrawBottom);
    virtual void ScaleHitBoxes(int nScale);
    virtual void AlignYOnScale(int nNew, int nOld, int bKeepDrawBottom);
    virtual void UpdateHitBoxX();
    virtual void UpdateHitBoxY();
    virtual void SetCenter(int nCX, int nCY);
    virtual void SetCenter(int nCX, int nCY, cFlowCmdInst* pInst);
    virtual void SetCenterX(int nCX);
    virtual void SetCenterX(int nCX, cFlowCmdInst* pInst);
    virtual void SetCenterY(int nCY);
    virtual void SetCenterY(int nCY, cFlowCmdInst* pInst);

    // The set-up every concrete class runs: numbers, the animation patterns
    // (a null-terminated list, or null to keep the table) with the start
    // pattern, the drawing rectangle and body size (current and at scale 1),
    // facing, flying mode and clone value; lifetime unlimited, speeds 0.
    void Init(int nObjNo, int nControl, int nPlayerNo, int nFaction, int nGraphic, const int* const* pAnimPatterns,
              int nStartPattern, int nDrawOfsX, int nDrawOfsY, int nWidth, int nHeight, int nDrawW, int nDrawH,
              int nDir, int nFlyMode, int nCloneNo);
    // 0 walks, 1 flies through blocks, 2 flies and stops at blocks, 3 flies
    // and dies on blocks; other modes change nothing.
    void SetFlyMode(int nMode);

    int ClampX(int nMode);
    int ClampY(int nMode);
    // The speed of the axis limited to the stage's bound, added, clamped.
    int MoveX(int nMode);
    int MoveY(int nMode);
    // Moves *pSpeed toward 0 by the friction without crossing 0.
    void ApplyFriction(double* pSpeed, int bOn) const;
    int FacingSign() const { return m_nDir ? 1 : -1; }

    void UpdateScreenRect();
    int IsOnScreen() const;
    int IsOnScreenAxes(int bIgnoreX, int bIgnoreY) const;
    int IsInside(int bWholeMap) const;
    int IsOutOfArea(const cEdStageSub& margins) const;
    int TouchesSolidBlock() const;
    int OverlapsBox(double l, double t, double r, double b) const;
    void GetObjNo(int* pObjNo) const { *pObjNo = m_nObjNo; }

    void ScaleX(int nNew, int nOld, int bKeepDrawBottom);
    void KeepCenterX(int nNew, int nOld);

    // Aiming, steering and the sprite lookup of every actor.
    void OffsetPoint(double* pX, double* pY, const cFlowCmdInst& inst) const;
    int AimVector(double* pVX, double* pVY, int* pFaceReq, const cChara* pTarget, double x0, double y0, double x1,
                  double y1, double v, int bSelfSync, int bNoFlee, int bSnap) const;
    int AimVectorX(double* pVX, double* pVY, int* pFaceReq, const cChara* pTarget, double x0, double x1, double v,
                   int bSelfSync, int bSnap) const;
    int AimVectorY(double* pVX, double* pVY, int* pFaceReq, const cChara* pTarget, double y0, double y1, double v,
                   int bSelfSync, int bSnap) const;
    void SteerXY(cFlowCmdInst& inst, cChara* pTarget, double x, double y, int bSelfSync, int bSnap);
    void SteerX(cFlowCmdInst& inst, cChara* pTarget, double x, int bSelfSync, int bSnap);
    void SteerY(cFlowCmdInst& inst, cChara* pTarget, double y, int bSelfSync, int bSnap);
    // The centre of the drawing rectangle on the screen.
    int DrawCenterX() const { return m_rcScreen.left + (m_nDrawW >> 1); }
    int DrawCenterY() const { return m_rcScreen.top + (m_nDrawH >> 1); }

    int m_nObjNo = 0;
    int m_nLifetime = 0;
    int m_nDir = 0;
    int16_t m_sCloneNo = 0;
    int m_nGraphic = 0;
    cAnimSeq m_AnimSeq;
    RECTI m_rcScreen{};
    int m_nDrawOfsX = 0;
    int m_nDrawOfsY = 0;
    int m_nDrawW = 0;
    int m_nDrawH = 0;
    int m_nBaseDrawOfsX = 0;
    int m_nBaseDrawOfsY = 0;
    int m_nBaseDrawW = 0;
    int m_nBaseDrawH = 0;
    int m_nControl = 0;
    int m_nPlayerNo = 0;
    int m_nFaction = 0;
    double m_dX = 0;
    double m_dY = 0;
    double m_dRight = 0;
    double m_dBottom = 0;
    int m_nCellL = 0;
    int m_nCellT = 0;
    int m_nCellR = 0;
    int m_nCellB = 0;
    double m_dSpeedX = 0;
    double m_dSpeedY = 0;
    double m_dAccelX = 0;
    double m_dAccelY = 0;
    double m_dFriction = 0;
    int m_nAccelCountX = 0;
    int m_nAccelCountY = 0;
    int m_bScrollSync = 0;
    int m_nWidth = 0;
    int m_nHeight = 0;
    int m_nBaseWidth = 0;
    int m_nBaseHeight = 0;
    int m_bFly = 0;
    uint8_t m_cBlockHit = 0;
    int m_bExists = 0;
    int m_bOnScreen = 0;
    uint8_t m_cCondLatch = 0;

protected:
    // Every field above; CopyState's work.
    cActor& operator=(const cActor& other) = default;
};

// 1 when the axis moves by itself this step: it has a speed and is not held
// at a limit.
int AxisScrolls(const cScrollAxis& axis);

// sqrt(2) and its inverse.
extern const double g_dSqrt2;
extern const double g_dInvSqrt2;
// sqrt(0.5), the share of each axis in a diagonal move; it is one bit above
// 1 / sqrt(2), and replays depend on that bit.
inline constexpr double g_dSqrtHalf = 0.70710678118654757;

#pragma once
// Characters driven by a player's input. The play scene keeps exactly one,
// the hero, as element 0 of g_Players.
#include "actors/chara.h"

#include <deque>
#include <list>
#include <vector>

class cInputState;

// One of the hero's boxes as shown on the screen.
struct cHitRect {
    int nKind = 0;     // 0 visual, 1 against characters, 2 items, 3 against shots
    int nMode = 0;     // 0 not shown, 1 filled, 2 outline
    int nColor = 0;    // palette colour
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    int nCounter = 0;  // 0..31
};

class cPlayerChara : public cChara {
public:
    // The set-up at the start of an attempt: nKey the object number, the
    // position the one of the definition's cell centre.
    void Init(int nKey, cEdChara& def, double dX, double dY);
    // The 飛行 state s with its boxes; bScaleNow scales them at once,
    // bSaveRect keeps the body rectangle, bRestoreLater restores it when the
    // resize wait runs.
    void SetFlight(int s, int bScaleNow, int bSaveRect, int bRestoreLater);
    void RebuildHitBoxView();

    void ScaleHitBoxes(int nScale) override;
    void UpdateHitBoxX() override;
    void UpdateHitBoxY() override;
    int ClampXToMap() override;
    int ClampYToMap() override;
    int MoveX() override;
    int MoveY() override;
    int UpdateFlows(int bDying) override;
    void Jump(cFlowCmdInst* pInst) override;

    void SavePrevFacing() { m_nPrevFacing = m_nDir; }
    int ApplySavedPos();
    // Whether the player stands on a speed-change block, the last block
    // effect being a speed change.
    int OnSpeedBlock() const;
    // Items touched over several steps are taken once.
    int IsNewTouch(int nItemNo) const;
    void ForgetTouch(int nItemNo) { m_listTouched.remove(nItemNo); }
    // Whether the key of the running flow's last key condition is held; a
    // flow without key conditions, or a player without input, holds none.
    int JumpKeyHeld() const;
    // Items: the queued フローの変更 commands, run after the flows.
    void RunQueuedFlowChanges() override;

    // The hero drawn with the hit boxes the stage shows, and the dark field
    // outside its sight.
    void DrawWithHitBoxes(DDSURFACEDATA* pSurface, int bFrozen);
    void DrawViewMask(DDSURFACEDATA* pSurface);

    // The input state of the character's player; null when the player
    // number has none.
    cInputState* m_pInput = nullptr;
    int m_nJumpHold = 0;
    int m_bJumpReady = 1;
    int m_bNoJump = 0;
    double m_dBaseAccel = 0;
    int m_bJumpDone = 0;
    int m_nStepValue1 = 0;
    int m_nStepValue2 = 0;
    int m_nPrevFacing = 0;
    int m_bSavedPos = 0;
    cRectD m_SavedRect;
    // The block effect: the action of the block stood on (speed change or
    // conveyor), its amount and the logic steps it still runs.
    int m_nBlockEffect = 0;
    double m_dBlockEffect = 0;
    int m_nBlockEffectSteps = 0;
    std::list<int> m_listTouched;
    int m_bResizePending = 0;
    int m_nStepCount = 0;
    cHitBox m_ItemBox;
    std::vector<cHitRect> m_vecHitBoxView;
    // Arrange entries stored by item commands, for the next item command.
    std::list<cArrangeEntry> m_listPendingArrange;
    std::vector<cEdCommand> m_vecQueuedCmd;
    // Logic steps before an item block gives its item again.
    int m_nItemCooldown = 0;
};

// A deque: other characters hold the hero by address, and it must stay put
// whatever the container does.
extern std::deque<cPlayerChara> g_Players;

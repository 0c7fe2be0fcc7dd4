#pragma once
// Characters driven by their flows alone.
#include "actors/chara.h"
#include "actors/item.h"

#include <list>

class cComChara : public cChara {
public:
    // The set-up of a placed or summoned character: nKey its object number,
    // nMember its place in its group (the clone value), pHeld the item it
    // carries (a copy is kept) or null.
    void Init(int nKey, cEdChara& def, double dX, double dY, int nMember, const cItem* pHeld = nullptr);
    // Stands the character on stage cell (col, row).
    void PlaceAtCell(int nCol, int nRow);

    // The two halves of activation: the range test of every character
    // first (it raises the group flags), then whether each one acts.
    int CheckActiveRange(std::vector<char>& vecGroupFlag);
    int UpdateActive(const std::vector<char>& vecGroupFlag);

    void ScaleHitBoxes(int nScale) override;
    void UpdateHitBoxX() override;
    void UpdateHitBoxY() override;
    int ClampXToMap() override;
    int ClampYToMap() override;
    int MoveX() override;
    int MoveY() override;
    int UpdateFlows(int bDying) override;
    void Jump(cFlowCmdInst* pInst) override;

    // The carried item: always there; an empty one (graphic 0) gives nothing.
    cItem* GetHeldItem() override { return &m_HeldItem; }
    // The carried item's mark above the character, shown 32 frames of 96.
    void DrawMark(DDSURFACEDATA* pSurface);

    int m_bInRange = 0;
    int m_bActing = 0;
    int m_nMarkCount = 0;
    int m_bRangeIgnoreX = 0;
    int m_bRangeIgnoreY = 0;
    int m_bActivated = 0;
    cItem m_HeldItem;

private:
    // The group flag the character raises and reads; null without a group.
    char* GroupFlag(std::vector<char>& vecGroupFlag) const;
};

extern std::list<cComChara> g_ComCharas;

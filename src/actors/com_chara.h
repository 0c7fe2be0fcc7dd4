#pragma once
// Characters driven by their flows alone.
#include "actors/chara.h"

#include <list>

class cComChara : public cChara {
public:
    // The set-up of a placed or summoned character: nKey its object number,
    // nMember its place in its group (the clone value).
    void Init(int nKey, cEdChara& def, double dX, double dY, int nMember);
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

    int m_bInRange = 0;
    int m_bActing = 0;
    int m_nMarkCount = 0;
    int m_bRangeIgnoreX = 0;
    int m_bRangeIgnoreY = 0;
    int m_bActivated = 0;

private:
    // The group flag the character raises and reads; null without a group.
    char* GroupFlag(std::vector<char>& vecGroupFlag) const;
};

extern std::list<cComChara> g_ComCharas;

#pragma once
// Items: an item lying on the stage, summoned during play, carried by a
// computer character, or built for a moment to hand the hero the item of a
// block, a shot or a defeated character. Each keeps its own copy of its
// definition, conditions and command list included.
#include "actors/actor.h"
#include "data/item_def.h"

#include <list>

struct DDSURFACEDATA;

class cItem : public cActor {
public:
    cItem() = default;
    cItem(const cItem& other) = default;
    cItem& operator=(const cItem& other) = default;

    // An enlarged item grows upward from its cell's bottom.
    void AlignYOnScale(int nNew, int nOld, int bKeepDrawBottom) override;

    // Prepares the item from a definition: a placed item, a palette item or
    // the item a placed character carries (bHeld). A definition with scale 0
    // is set to 1 in place.
    void Init(int nObjNo, cEdItem* pDef, int bHeld);
    // Puts the item on stage cell (col, row), cells counted without the
    // margin, so that its unscaled picture covers the cell.
    void PlaceAtCell(int nCol, int nRow, int bFlag);
    // The item at its screen rectangle; the animation advances unless bFrozen.
    void Draw(DDSURFACEDATA* pSurface, int bFrozen);

    // The scale the item is drawn and placed at: at least 1.
    int Scale() const { return m_Def.m_nScale > 0 ? m_Def.m_nScale : 1; }

    cEdItem m_Def;
    int m_bHeld = 0;
};

extern std::list<cItem> g_Items;

class cPlayerChara;
// Gives the item to the player: its sound, then its command list. 0 for a
// missing item, one without a graphic, one that cannot be taken or one that
// is not present; else the list's result (1 the stage was cleared, 2 the
// player's HP ran out).
int ApplyItemEffect(cItem* pItem, cPlayerChara& player);

// Items handed to the hero: those it touches on the stage, the item of the
// block it stands on, and the one routine that gives an item (also used for
// the item a defeated character carried).
#include "actors/block_kind.h"
#include "actors/item.h"
#include "actors/item_commands.h"
#include "actors/player_chara.h"
#include "core/requests.h"
#include "data/stage_data.h"
#include "stage/play_scene.h"

namespace {

// The flow trigger アイテムに当たった時.
constexpr int TRIGGER_TOUCHED_ITEM = 8;
// An item block gives its item again after one second of play.
constexpr int ITEM_BLOCK_FRAMES = 60;

}  // namespace

// Returns 0 without a sound when there is no item, it has no graphic, it can never be picked up or
// it is absent; otherwise it plays the item's sound and returns the result of its commands.
int ApplyItemEffect(cItem* pItem, cPlayerChara& player)
{
    if (!pItem || pItem->m_nGraphic == 0 || pItem->m_Def.m_nPickUp == PICKUP_NEVER || !pItem->m_bExists) return 0;
    RequestDataSound(pItem->m_Def.m_nSound);
    return ExecItemCommands(player, pItem->m_Def.m_vecCommand);
}

int cPlayScene::JudgeItems(cChara& hero)
{
    // Only a player character picks up items.
    cPlayerChara* pPlayer = dynamic_cast<cPlayerChara*>(&hero);
    if (!pPlayer) return STEP_GOON;
    cPlayerChara& p = *pPlayer;
    for (auto it = g_Items.begin(); it != g_Items.end();) {
        cItem& item = *it;
        const int nMode = item.m_Def.m_nPickUp;
        if (!item.m_bExists || item.m_bHeld || nMode == PICKUP_NEVER) {
            ++it;
            continue;
        }
        const cRectD& box = p.m_ItemBox.rc;
        if (!item.OverlapsBox(box.dLeft, box.dTop, box.dRight, box.dBottom)) {
            // An always-pickable item forgets the touch once the box leaves it, so touching it
            // again gives it again.
            if (nMode == PICKUP_ALWAYS) p.ForgetTouch(item.m_nObjNo);
            ++it;
            continue;
        }
        // The trigger fires on every overlapping step, even when the touch is not new.
        p.FireTrigger(TRIGGER_TOUCHED_ITEM);
        if (nMode == PICKUP_ALWAYS) {
            if (!p.IsNewTouch(item.m_nObjNo)) {
                ++it;
                continue;
            }
            p.m_listTouched.push_back(item.m_nObjNo);
        }
        const int r = ApplyItemEffect(&item, p);
        // A once-only item is erased before the early return, so it is gone even when its commands
        // end the step; erase hands back the next iterator.
        it = nMode == PICKUP_ONCE ? g_Items.erase(it) : std::next(it);
        if (r != STEP_GOON) return r;
    }
    return STEP_GOON;
}

int cPlayScene::ApplyBlockItem(cChara& hero)
{
    cPlayerChara* pPlayer = dynamic_cast<cPlayerChara*>(&hero);
    if (!pPlayer || pPlayer->m_bFly) return STEP_GOON;
    cPlayerChara& p = *pPlayer;
    bool bGiven = false;
    cBlockKind* pFloor = p.m_pFloor;
    // A floor block gives its item only when it has an item source, the cooldown is zero and the
    // block hits the player's faction.
    if (pFloor && pFloor->m_nItemSource != 0 && p.m_nItemCooldown == 0 && pFloor->GetBlockHit(p.m_nFaction) != 0) {
        if (const cEdItem* pDef = GetPaletteItem(pFloor->m_nItemSource, pFloor->m_nItemIndex)) {
            cEdItem def = *pDef;
            cItem item;
            item.Init(0, &def, 0);
            item.m_bExists = 1;
            // A nonzero result returns before the cooldown is set.
            if (const int r = ApplyItemEffect(&item, p)) return r;
            // For example, with 2 logic steps per frame the cooldown is 120 decrements.
            p.m_nItemCooldown = ITEM_BLOCK_FRAMES * g_Stage.m_nLogicSteps;
            bGiven = true;
        }
    }
    if (p.m_nItemCooldown > 0) {
        if (p.m_bAirborne) {
            p.m_nItemCooldown = 0;
        } else {
            --p.m_nItemCooldown;
            // Stepping onto another floor clears the cooldown, unless the item was given during
            // this call.
            if (p.m_pFloorCur != p.m_pFloorPrev && !bGiven) p.m_nItemCooldown = 0;
        }
    }
    return STEP_GOON;
}

// The items of one Z pass of the play screen, through the sorted sprite
// queue with the mark sheet registered first.
#include "actors/item.h"
#include "actors/sprite_lookup.h"
#include "graphics/dd_display.h"
#include "graphics/dd_pictures.h"
#include "graphics/dd_sprite_queue.h"
#include "stage/play_scene.h"

void cPlayScene::DrawItems(int nPass, int bFrozen)
{
    DDBeginSpriteQueue(1);
    DDGetSpriteKey(&g_Picture[PICTURE_MARK]);
    for (cItem& item : g_Items) {
        if (nPass >= 0 && item.m_Def.m_nLayer != nPass) continue;
        if (!item.m_bOnScreen || item.m_bHeld) continue;
        item.UpdateScreenRect();
        item.Draw(&g_BackBuffer, bFrozen);
    }
    DDFlushSpriteQueue();
}

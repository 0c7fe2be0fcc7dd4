// Which items are present in a logic step: those whose appearance
// conditions hold for the hero.
#include "actors/item.h"
#include "stage/play_scene.h"

void cPlayScene::UpdateActiveItems()
{
    for (cItem& item : g_Items) {
        if (CheckItemCond(item)) {
            item.m_bExists = 1;
            item.m_bOnScreen = item.IsOnScreen();
        } else {
            item.m_bExists = 0;
            item.m_bOnScreen = 0;
        }
    }
}

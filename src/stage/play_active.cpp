// Who takes part in a logic step: the hero always; a computer character
// while its appearance conditions hold, acting when it or its group is in
// its activation range.
#include "actors/com_chara.h"
#include "actors/player_chara.h"
#include "stage/play_scene.h"

#include <algorithm>

void cPlayScene::UpdateActive()
{
    if (!g_Players.empty()) {
        cPlayerChara& hero = g_Players.front();
        hero.m_bExists = 1;
        hero.m_bOnScreen = 1;
        hero.m_bActive = 1;
    }
    std::fill(m_vecGroupFlag.begin(), m_vecGroupFlag.end(), 0);
    for (cComChara& c : g_ComCharas) {
        if (CheckCharaCond(c)) {
            c.m_bExists = 1;
            c.m_bOnScreen = c.IsOnScreen();
            c.CheckActiveRange(m_vecGroupFlag);
        } else {
            c.m_bExists = 0;
            c.m_bOnScreen = 0;
        }
    }
    // A second pass, so the whole group of a character that came into range
    // acts in the same step.
    for (cComChara& c : g_ComCharas) c.m_bActing = c.m_bExists && c.UpdateActive(m_vecGroupFlag) ? 1 : 0;
    UpdateActiveItems();
    for (cShot& s : m_lstShot) {
        s.m_bExists = 1;
        s.m_bOnScreen = s.IsOnScreen();
    }
}

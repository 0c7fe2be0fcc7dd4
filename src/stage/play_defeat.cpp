// Defeats: a character whose HP ran out dies, a defeated hero ends the
// attempt, and the characters that vanished or died leave the stage.
#include "actors/com_chara.h"
#include "actors/player_chara.h"
#include "stage/play_scene.h"

int cPlayScene::HeroDie() { return g_Players.empty() ? 0 : g_Players.front().Die(); }

int cPlayScene::JudgeDefeat(cChara& chara)
{
    if (chara.m_nControl == 0) return STEP_DEATH;
    return chara.m_bDying ? STEP_GOON : chara.Die();
}

int cPlayScene::DefeatChara(cChara& chara)
{
    const int r = JudgeDefeat(chara);
    if (r == STEP_CLEAR) TakeClearPath();
    if (r == STEP_DEATH) TakeDeathPath(0);
    return r;
}

int cPlayScene::JudgeDeaths()
{
    if (!g_Players.empty() && g_Players.front().m_nHp <= 0) {
        TakeDeathPath(0);
        return 1;
    }
    for (auto it = g_ComCharas.begin(); it != g_ComCharas.end();) {
        if (it->m_bVanish) {
            it = EraseComChara(it);
        } else if (it->m_nHp <= 0 && !it->m_bDying) {
            if (DefeatByFlows(it)) return 1;
        } else {
            ++it;
        }
    }
    return 0;
}

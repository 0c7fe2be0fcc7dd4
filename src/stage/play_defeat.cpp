// Defeats: a character whose HP ran out dies, a defeated hero ends the
// attempt, and the characters that vanished or died leave the stage.
#include "actors/com_chara.h"
#include "actors/player_chara.h"
#include "core/requests.h"
#include "data/system_record.h"
#include "stage/play_scene.h"

namespace {

constexpr int SOUND_DEFEATED = 9;

}  // namespace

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
    // A character already dying goes through the defeat again: it does not
    // die twice, but with the death effect its defeat sound plays again.
    for (auto it = g_ComCharas.begin(); it != g_ComCharas.end();) {
        if (it->m_bVanish) {
            it = EraseComChara(it);
            continue;
        }
        if (it->m_nHp > 0) {
            ++it;
            continue;
        }
        const int r = DefeatChara(*it);
        if (g_System.m_nRule272) {
            // With the death effect only a clear ends the judgement: a hero
            // that died through this character still lets the walk go on.
            if (r == STEP_CLEAR) {
                EraseComChara(it);
                return 1;
            }
            RequestSound(SOUND_DEFEATED);
            ++it;
            continue;
        }
        it = EraseComChara(it);
        if (r != STEP_GOON) return 1;
    }
    return 0;
}

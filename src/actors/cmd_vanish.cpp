// Vanishing: the characters of a faction, or the summoned children of the
// acting character down their chains.
#include "actors/cmd_vanish.h"

#include "actors/chara.h"
#include "actors/cmd_executors.h"
#include "actors/cmd_params.h"
#include "data/command.h"
#include "stage/play_scene.h"

int g_nVanishDepthLimit = 1000;
int g_bVanishWithShots = 0;

namespace {

// Parameters of 消滅.
enum : int { VANISH_P_SCOPE = 0, VANISH_P_FACTION = 1, VANISH_P_OFF_SCREEN_TOO = 2 };

enum VanishScope : int {
    VANISH_CHARAS = 0,
    VANISH_SHOTS,
    VANISH_CHILDREN,
    VANISH_CHILD_SHOTS,
    VANISH_CHILDREN_AND_SHOTS,
    VANISH_CHILDREN_AND_GRANDCHILD_SHOTS,
};

void VanishFaction(cChara& acting, int nFaction, int bOffScreenToo)
{
    std::vector<std::list<cChara*>>& lists = g_pPlayScene->m_vecFactionChara;
    if (nFaction < 0 || static_cast<size_t>(nFaction) >= lists.size()) return;
    for (cChara* c : lists[static_cast<size_t>(nFaction)]) {
        if (c && c->m_bExists && (bOffScreenToo || c->m_bOnScreen)) VanishChara(*c, &acting);
    }
}

}  // namespace

void VanishChara(cChara& c, const cChara* pActing)
{
    if (c.m_nControl == CONTROL_PLAYER)
        c.m_nHp = 0;
    else
        c.m_bVanish = 1;
    if (&c != pActing) g_pPlayScene->m_bCheckDeaths = 1;
}

void VanishChildren(cChara& c, int nDepth)
{
    if (nDepth > g_nVanishDepthLimit) return;
    // Vanishing removes nothing from the referrer lists, so the walk keeps
    // its place; it goes by index all the same.
    for (size_t i = 0; i < c.m_vecRef.size(); ++i) {
        const cCharaRef ref = c.m_vecRef[i];
        if (ref.nSlot != REF_CHILD || !ref.pWho || !ref.pWho->m_bExists) continue;
        VanishChildren(*ref.pWho, nDepth + 1);
        VanishChara(*ref.pWho, &c);
    }
}

int ExecVanish(cChara* pChara, cFlowCmdInst& inst)
{
    if (!pChara || !inst.pCmd) return 0;
    const cEdCommand& cmd = *inst.pCmd;
    g_nVanishDepthLimit = 1000;
    switch (CmdParam(cmd, VANISH_P_SCOPE)) {
    case VANISH_CHARAS:
        VanishFaction(*pChara, CmdParam(cmd, VANISH_P_FACTION), CmdParam(cmd, VANISH_P_OFF_SCREEN_TOO));
        break;
    case VANISH_CHILDREN:
        g_bVanishWithShots = 0;
        VanishChildren(*pChara, 0);
        break;
    case VANISH_CHILDREN_AND_SHOTS:
    case VANISH_CHILDREN_AND_GRANDCHILD_SHOTS:
        g_bVanishWithShots = 1;
        VanishChildren(*pChara, 0);
        break;
    default:
        break;
    }
    return 0;
}

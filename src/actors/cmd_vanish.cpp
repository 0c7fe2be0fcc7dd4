// Vanishing: the characters or shots of a faction, or the summoned children
// of the acting character down their chains, with their shots.
#include "actors/cmd_vanish.h"

#include "actors/chara.h"
#include "actors/cmd_executors.h"
#include "actors/cmd_params.h"
#include "actors/shot.h"
#include "data/command.h"
#include "stage/play_scene.h"

#include <algorithm>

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

void VanishFactionShots(int nFaction, int bOffScreenToo)
{
    std::vector<std::list<cShot*>>& lists = g_pPlayScene->m_vecFactionShot;
    if (nFaction < 0 || static_cast<size_t>(nFaction) >= lists.size()) return;
    // The list loses every pointer to a shot that goes, so the shots are
    // chosen first, each once.
    std::vector<cShot*> vecGoing;
    for (cShot* s : lists[static_cast<size_t>(nFaction)]) {
        const bool bChosen = s && s->m_bExists && (bOffScreenToo || s->m_bOnScreen);
        if (bChosen && std::find(vecGoing.begin(), vecGoing.end(), s) == vecGoing.end()) vecGoing.push_back(s);
    }
    for (cShot* s : vecGoing) VanishShot(s);
}

}  // namespace

void VanishChildShots(cChara& c)
{
    // A shot taken out at once leaves c's list, so the walk stays where it is.
    for (size_t i = 0; i < c.m_vecRef2.size();) {
        const cShotRef ref = c.m_vecRef2[i];
        if (ref.nKind != REF_CHILD || !ref.pShot || !ref.pShot->m_bExists || ref.pShot->m_bFinished) {
            ++i;
            continue;
        }
        const size_t nBefore = c.m_vecRef2.size();
        VanishShot(ref.pShot);
        if (c.m_vecRef2.size() == nBefore) ++i;
    }
}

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
        if (g_bVanishWithShots) VanishChildShots(*ref.pWho);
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
    case VANISH_SHOTS:
        VanishFactionShots(CmdParam(cmd, VANISH_P_FACTION), CmdParam(cmd, VANISH_P_OFF_SCREEN_TOO));
        break;
    case VANISH_CHILDREN:
        g_bVanishWithShots = 0;
        VanishChildren(*pChara, 0);
        break;
    case VANISH_CHILD_SHOTS:
        VanishChildShots(*pChara);
        break;
    case VANISH_CHILDREN_AND_SHOTS:
        VanishChildShots(*pChara);
        g_bVanishWithShots = 1;
        VanishChildren(*pChara, 0);
        break;
    case VANISH_CHILDREN_AND_GRANDCHILD_SHOTS:
        g_bVanishWithShots = 1;
        VanishChildren(*pChara, 0);
        break;
    default:
        break;
    }
    return 0;
}

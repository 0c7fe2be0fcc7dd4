// The message command: a text window shown, re-shown in place or closed by
// its ID, and, when it stops the game, the wait until its key or its time.
#include "actors/cmd_executors.h"
#include "actors/cmd_show_params.h"
#include "actors/flow_runner.h"
#include "actors/message_codes.h"
#include "actors/player_chara.h"
#include "core/requests.h"
#include "stage/play_scene.h"

#include <algorithm>

namespace {

enum MessageParam : int {
    MSGP_POS = 0,
    MSGP_BLOCK_X = 1,
    MSGP_BLOCK_Y = 2,
    MSGP_OFS_X = 3,
    MSGP_OFS_Y = 4,
    MSGP_KEEP_ON_SCREEN = 5,
    MSGP_TIME_MODE = 6,
    MSGP_TIME = 7,
    MSGP_STOP_GAME = 8,
    MSGP_CODES = 9,
    MSGP_FIX_POS = 10,
    MSGP_REFRESH = 11,
    MSGP_IDENTIFIED = 12,
    MSGP_ID = 13,
    MSGP_WINDOW = 14,
    MSGP_CLOSE = 15,
    MSGP_REFRESH_FRAMES = 16,
    MSGP_ONE_FRAME = 17,
};

// The time parameter is given in tenths: a time of 15 gives 90 frames. The one-frame flag
// overrides it with 1.
constexpr int FRAMES_PER_TENTH = 6;
constexpr int SOUND_MESSAGE = 11;

// The message continues an earlier one: the flow's flag, or for an item's
// command list whether an earlier message of the list was shown.
int MessageContinues(const cEdCommand& cmd, const cPlayScene& scene)
{
    // For an item's command list the scene's flag is used; otherwise the running flow's bMsgOpen,
    // or 0 when no flow is running.
    if (cmd.IsItemCommand()) return scene.m_bMsgContinue;
    return scene.m_pCurRunner ? scene.m_pCurRunner->bMsgOpen : 0;
}

int MessageOwner(int nPos, const cChara* pChara)
{
    // The hero positions take the first player's object number and the self positions the
    // character's. Any other position, or a missing player or character, gives 0.
    if (nPos >= MSGPOS_HERO_ABOVE && nPos <= MSGPOS_HERO_CENTER && !g_Players.empty())
        return g_Players.front().m_nObjNo;
    if (nPos >= MSGPOS_SELF_ABOVE && nPos <= MSGPOS_SELF_CENTER && pChara) return pChara->m_nObjNo;
    return 0;
}

}  // namespace

int ExecMessage(cChara* pChara, cFlowCmdInst& inst)
{
    cPlayScene& scene = *g_pPlayScene;
    if (scene.m_bAbort.load() || !inst.pCmd) return 0;
    const cEdCommand& cmd = *inst.pCmd;
    const auto P = [&](int i) { return ShowParam(cmd, i); };
    const int k = MessageContinues(cmd, scene);
    std::list<cMessageWnd>& list = scene.m_lstMessage;
    auto itPlace = list.end();
    cMessageWnd* pWnd = nullptr;
    if (P(MSGP_IDENTIFIED)) {
        const int nId = P(MSGP_ID);
        auto it = std::find_if(list.begin(), list.end(),
                               [&](const cMessageWnd& w) { return w.m_bIdentified && w.m_nMsgId == nId; });
        if (it == list.end() && P(MSGP_CLOSE)) return 0;
        if (it != list.end()) {
            if (P(MSGP_CLOSE)) {
                scene.EraseMessage(it);
                return 0;
            }
            // The new text is expanded and laid out as the window would be. The same size keeps
            // the window in place, and Init is told it is reused. Any other size erases it, and
            // the new window takes its place in the list.
            std::string strText = cmd.m_strText;
            if (P(MSGP_CODES)) ExpandMessageCodes(strText);
            int w = 0, h = 0;
            cMessageWnd::Layout(strText, &w, &h);
            if (w == it->m_nWidth && h == it->m_nHeight) pWnd = &*it;
            else itPlace = scene.EraseMessage(it);
        }
    } else if (P(MSGP_CLOSE)) {
        // Closing without an ID does nothing.
        return 0;
    }
    const int bReuse = pWnd ? 1 : 0;
    const int t = P(MSGP_ONE_FRAME) ? 1 : P(MSGP_TIME) * FRAMES_PER_TENTH;
    if (!pWnd) pWnd = &*list.insert(itPlace, cMessageWnd());
    pWnd->Init(MSGWND_TEXT, cmd.m_strText.c_str(), 0, 0, 0, P(MSGP_POS), P(MSGP_BLOCK_X), P(MSGP_BLOCK_Y),
               P(MSGP_OFS_X), P(MSGP_OFS_Y), P(MSGP_KEEP_ON_SCREEN), P(MSGP_FIX_POS), P(MSGP_TIME_MODE), t,
               P(MSGP_STOP_GAME), MessageOwner(P(MSGP_POS), pChara), k, P(MSGP_CODES), P(MSGP_REFRESH),
               P(MSGP_REFRESH_FRAMES), P(MSGP_WINDOW), P(MSGP_IDENTIFIED), P(MSGP_ID), bReuse);
    if (!P(MSGP_STOP_GAME)) return 0;
    // A window shown until the stage ends does not stop the game.
    const int nTimeMode = P(MSGP_TIME_MODE);
    if (nTimeMode == MSGTIME_UNTIL_KEY) {
        // The message sound plays only when this message does not continue an earlier one.
        scene.m_PauseWait.Set(PAUSEWAIT_MESSAGE, 1, 0, k);
        if (!k) RequestSound(SOUND_MESSAGE);
    } else if (nTimeMode == MSGTIME_FRAMES) {
        scene.m_PauseWait.Set(PAUSEWAIT_MESSAGE, 0, t, k);
    } else {
        return 0;
    }
    // The window is erased by pointer once the wait is over.
    scene.RunPauseWait();
    scene.EraseMessage(pWnd);
    return 0;
}

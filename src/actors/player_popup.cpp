// The pop-up of an item the player takes: the item's picture as an icon
// window above the player for half a second.
#include "actors/message_wnd.h"
#include "actors/player_chara.h"
#include "stage/play_scene.h"

namespace {

constexpr int POPUP_FRAMES = 30;

}  // namespace

void cPlayerChara::ShowPopupMessage(int nSheetKind, int nGraphic, int nFrame)
{
    cMessageWnd wnd;
    wnd.Init(MSGWND_ITEM_ICON, nullptr, nSheetKind, nGraphic, nFrame, MSGPOS_HERO_ABOVE, 0, 0, 0, 0, 0, 1, MSGTIME_FRAMES,
             POPUP_FRAMES, 0, m_nObjNo, 0, 0, 0, 0, 0, 0, 0, 0);
    g_pPlayScene->m_lstMessage.push_back(wnd);
}

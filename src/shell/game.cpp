/*
 * Keeps the scene factory: subsystems register one maker per scene type, and cGame creates the
 * scene of the current type on demand, storing it in one of six pointer slots that SlotOf picks.
 * Unless m_bKeepScenes is set, creating a scene first deletes every other live scene in the fixed
 * order of s_anDeleteOrder, so normally only one scene object exists. The stage slot is filled by
 * its own maker, which also sets g_pPlayScene, and every deletion of that slot clears
 * g_pPlayScene. The file also polls the first input state, forwards music requests to the window
 * thread and averages frame work times for the FPS display.
 */
#include "shell/game.h"

#include "core/checked_access.h"
#include "core/frame_rate.h"
#include "core/message_box.h"
#include "core/report_log.h"
#include "core/thread.h"
#include "core/timing.h"
#include "core/window_messages.h"
#include "input/input_state.h"
#include "input/key_config.h"

#include <array>
#include <new>

cGame g_Game;
cPlayScene* g_pPlayScene = nullptr;

namespace {

// Indexed by scene type; the stage entry always stays empty because the stage has its own maker.
std::array<SceneMaker, SCENE_COUNT> s_aMaker;
std::function<cScene*(cPlayScene*&)> s_PlayMaker;

// The factory deletes the scenes that were left in this order.
constexpr int s_anDeleteOrder[] = {SCENE_TITLE, SCENE_WORLDMAP_MENU, SCENE_WORLDMAP, SCENE_CHALLENGE, SCENE_STAGE,
                                   SCENE_OPTION};

}  // namespace

void RegisterSceneMaker(int nType, SceneMaker maker)
{
    // An out-of-range type is ignored without notice.
    if (nType >= 0 && nType < SCENE_COUNT && nType != SCENE_STAGE) s_aMaker[static_cast<size_t>(nType)] = std::move(maker);
}

void RegisterPlaySceneMaker(std::function<cScene*(cPlayScene*&)> maker) { s_PlayMaker = std::move(maker); }

cGame::~cGame() { DeleteScenes(); }

cScene*& cGame::SlotOf(int nType)
{
    switch (nType) {
    case SCENE_TITLE: return m_pTitle;
    case SCENE_WORLDMAP: return m_pWorldMap;
    case SCENE_WORLDMAP_MENU: return m_pWorldMapMenu;
    case SCENE_CHALLENGE: return m_pChallenge;
    case SCENE_STAGE: return m_pPlay;
    // Every unmatched type, out-of-range ones included, lands in the option slot, which is why
    // SceneOf range-checks first.
    default: return m_pOption;
    }
}

cScene* cGame::SceneOf(int nType) const
{
    if (nType < 0 || nType >= SCENE_COUNT) return nullptr;
    return const_cast<cGame*>(this)->SlotOf(nType);
}

void cGame::DeleteScenes()
{
    for (int nType : s_anDeleteOrder) {
        cScene*& p = SlotOf(nType);
        delete p;
        p = nullptr;
    }
    g_pPlayScene = nullptr;
}

void cGame::CreateScene(unsigned nType)
{
    if (!m_bKeepScenes) {
        for (int nOther : s_anDeleteOrder) {
            if (static_cast<unsigned>(nOther) == nType) continue;
            cScene*& p = SlotOf(nOther);
            if (!p) continue;
            delete p;
            p = nullptr;
            if (nOther == SCENE_STAGE) g_pPlayScene = nullptr;
        }
    }
    // Checked after the deletions, so an out-of-range type still clears the other scenes but
    // creates nothing.
    if (nType >= static_cast<unsigned>(SCENE_COUNT)) return;
    cScene*& slot = SlotOf(static_cast<int>(nType));
    // An existing scene is kept as it is, and its state is not reset.
    if (slot) return;
    try {
        if (nType == SCENE_STAGE) {
            if (s_PlayMaker) slot = s_PlayMaker(g_pPlayScene);
        } else if (s_aMaker[nType]) {
            slot = s_aMaker[nType]();
        }
    } catch (const std::bad_alloc&) {
        ReportOutOfMemory();
        slot = nullptr;
    }
    // Only a freshly made scene gets state -1.
    if (slot) slot->m_nState = -1;
}

void cGame::UpdateInput(std::vector<cInputState>& vecInput)
{
    cInputState& input = CheckedAt(vecInput, 0);
    if (g_KeyConfig.bUse)
        input.PollInputByKeyConfig(1, 60);
    else
        input.PollInput(0, 3, 60);
}

void cGame::RequestSceneBgm(int nBgm, uint8_t bLoop, int nSlot)
{
    // A looping tune already requested keeps playing undisturbed.
    if (nBgm != 0 && bLoop != 0 && nBgm == m_nBgm && m_bBgmLoop != 0) return;
    m_nBgm = nBgm;
    m_bBgmLoop = bLoop;
    // Only the slot travels in the message; m_nBgm and m_bBgmLoop record the request for the next
    // comparison.
    SendMessageA(g_hWnd, WM_PLAYBGM, static_cast<WPARAM>(nSlot), 0);
}

unsigned cFpsMeter::Add(unsigned nWorkMs)
{
    m_anRing[m_nIndex] = nWorkMs;
    // The mean is recomputed once per 16 frames; for example, work times summing to 160 give 160
    // >> 4 = 10, and calls in between return the old mean.
    if (++m_nIndex >= 16) {
        m_nIndex = 0;
        unsigned nSum = 0;
        for (unsigned n : m_anRing) nSum += n;
        m_nMean = nSum >> 4;
    }
    return m_nMean;
}

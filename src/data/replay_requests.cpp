#include "data/replay_requests.h"

#include "core/requests.h"
#include "core/timing.h"
#include "core/window_messages.h"
#include "data/game_link.h"
#include "data/game_modes.h"
#include "data/replay_log.h"
#include "data/system_record.h"

std::atomic<int> g_bRequestDone{0};
std::atomic<int> g_bRequestResult{0};
int g_nReplayKeyWait = 0;

namespace {

constexpr int VK_F1 = 0x70;
constexpr int VK_F2 = 0x71;
// System sounds of the replay keys.
constexpr int SOUND_REPLAY_SAVE = 1;
constexpr int SOUND_REPLAY_EMPTY = 3;
constexpr int REPLAY_KEY_WAIT_FRAMES = 60;

bool IsDown(int nVirtKey) { return (GetGameLink().GetAsyncKeyState(nVirtKey) & 0x8000) != 0; }

// Sends the request and waits until the window thread has answered it. The
// wait also ends when there is no main window any more or this thread has
// been told to quit, so a closing program never waits for an answer that
// cannot come.
void SendRequest(UINT uMsg, WPARAM wParam)
{
    g_bRequestDone = 0;
    SendMessageA(g_hWnd, uMsg, wParam, 0);
    while (!g_bRequestDone.load()) {
        MSG msg;
        if (g_hWnd.load() == 0 || PeekMessageA(&msg, 0, WM_QUIT, WM_QUIT, PM_NOREMOVE)) return;
        Sleep(1);
    }
}

}  // namespace

int CheckReplayKeys()
{
    if (GetGameLink().GetPlayType() == PLAY_REPLAY || g_System.m_bReplay == 0) return 0;
    if (g_nReplayKeyWait > 0) --g_nReplayKeyWait;
    const cReplayLog* pLog = nullptr;
    WPARAM nRequest = 0;
    if (IsDown(VK_F1)) {
        pLog = &g_ReplayLog;
    } else if (IsDown(VK_F2)) {
        pLog = &g_PrevReplayLog;
        nRequest = 1;
    } else {
        return 0;
    }
    if (pLog->m_vecDir.empty()) {
        if (g_nReplayKeyWait <= 0) {
            RequestSound(SOUND_REPLAY_EMPTY);
            g_nReplayKeyWait = REPLAY_KEY_WAIT_FRAMES;
        }
        return 0;
    }
    RequestSound(SOUND_REPLAY_SAVE);
    SendRequest(WM_SAVEREPLAY, nRequest);
    return 1;
}

int OpenReplay()
{
    g_bRequestResult = 0;
    SendRequest(WM_OPENREPLAY, 0);
    return g_bRequestDone.load() && g_bRequestResult.load() ? 1 : 0;
}

/*
 * Runs the two waits that keep drawing the frozen play screen while play is stopped. The pause
 * wait ends on a fresh decide press or when its frames run out. The ranking display ends on decide
 * and steps through the ranking kinds on button 8. Each frame of either loop paces itself,
 * restores lost surfaces, reads input, draws through DrawFrame and presents; while the window is
 * inactive, the loop only sleeps. The pause loop reads the state that cPauseWait::Set left in the
 * scene, and the thread procedures give each loop a check that drains the thread's message queue.
 */
#include "stage/pause_wait.h"

#include "core/checked_access.h"
#include "core/main_window_link.h"
#include "core/requests.h"
#include "core/timing.h"
#include "data/play_record.h"
#include "data/ranking.h"
#include "data/replay_requests.h"
#include "data/system_record.h"
#include "graphics/dd_display.h"
#include "graphics/ranking_draw.h"
#include "input/input_state.h"
#include "platform/win/clock.h"
#include "shell/game.h"
#include "shell/shell_state.h"
#include "stage/play_scene.h"

namespace {

// System sounds of the waits.
enum : int { SOUND_DECIDE = 1, SOUND_KIND = 6, SOUND_MESSAGE_END = 12 };
// Bit masks of wButton.
enum : uint16_t { BUTTON_DECIDE = 1, BUTTON_KIND = 8 };

WaitRunner s_Runner;

// The start message and anything else are dropped; WM_QUIT ends the loop.
int TakeThreadMessages()
{
    MSG msg;
    while (PeekMessageA(&msg, 0, 0, 0, PM_REMOVE))
        if (msg.message == WM_QUIT) return 1;
    return 0;
}

// The frame's start common to both loops: pacing, lost surfaces, input.
void BeginWaitFrame(std::vector<cInputState>& vecInput)
{
    WaitNextFrame();
    // If restoring fails, the main window is asked to close, and the frame still goes on.
    if (!g_Game.RestoreLostSurfaces()) PostMainWindowFailureClose();
    g_Game.UpdateInput(vecInput);
}

}  // namespace

void cPauseWait::Set(int32_t nNewKind, int32_t bNewWaitKey, int32_t nNewFrames, int32_t bNoDelay)
{
    nKind = nNewKind;
    bWaitKey = bNewWaitKey;
    nFrames = nNewFrames;
    nCount = 0;
    // Only a message with a key wait and no bNoDelay gets the 10-frame delay.
    nKeyDelay = bNewWaitKey && nNewKind == PAUSEWAIT_MESSAGE && !bNoDelay ? PAUSEWAIT_KEY_DELAY : 0;
}

int PauseWaitLoop(cPlayScene& scene, const WaitQuitCheck& quit)
{
    if (scene.m_bAbort.load()) return 0;
    // The wait reads its own copy, so the play state's input bookkeeping
    // resumes as it was.
    std::vector<cInputState> vecInput = g_InputStates;
    // Only the first player's input ends the wait.
    cInputState& input = CheckedAt(vecInput, 0);
    // Cleared, so that a press from before the wait cannot count as a fresh one.
    input.ClearHistory();
    input.TrimCommandHistory();
    input.ClearDir();
    input.ClearButtons();
    cPauseWait& wait = scene.m_PauseWait;
    bool bAbortSeen = false;
    DWORD dwAbortStart = 0;
    for (;;) {
        if (quit()) break;
        if (!g_bActive.load()) {
            Sleep(1);
            continue;
        }
        if (scene.m_bAbort.load()) {
            // The program is closing: nothing more is drawn, and the wait
            // gives up on its own if nobody tells it to quit in time.
            if (!bAbortSeen) {
                bAbortSeen = true;
                dwAbortStart = timeGetTime();
            } else if (platform::ClockDiff(dwAbortStart, timeGetTime()) >= static_cast<int32_t>(PAUSEWAIT_ABORT_MS)) {
                break;
            }
            Sleep(1);
            continue;
        }
        BeginWaitFrame(vecInput);
        input.PushHistory();
        input.LatchButtons(0);
        // A frame that handled a replay key skips both the wait check and the drawing.
        if (CheckReplayKeys()) continue;
        if (wait.nKeyDelay > 0) {
            --wait.nKeyDelay;
        } else if (wait.bWaitKey) {
            // A key already held when the wait began must be let go first.
            if (!(input.GetHistory(1, 1) & BUTTON_DECIDE) && (input.wButton & BUTTON_DECIDE)) {
                RequestSound(wait.nKind == PAUSEWAIT_MESSAGE ? SOUND_MESSAGE_END : SOUND_DECIDE);
                scene.m_bHoldButtons = 1;
                break;
            }
        } else if (--wait.nFrames < 0) {
            break;
        }
        scene.DrawFrame(0, 1, 0, 1);
        g_Game.Present();
    }
    return 1;
}

int RankingLoop(cPlayScene& scene, const WaitQuitCheck& quit)
{
    const int nMode = g_Game.m_nGameMode;
    g_PlayRecord.StepRankingKind(nMode, 0);
    for (;;) {
        if (quit()) return 1;
        if (!g_bActive.load()) {
            Sleep(1);
            continue;
        }
        // Unlike the pause wait, this loop works on the shared g_InputStates.
        BeginWaitFrame(g_InputStates);
        cInputState& input = CheckedAt(g_InputStates, 0);
        input.LatchButtons(0);
        input.AutoRepeat();
        if (input.wButton & BUTTON_DECIDE) {
            RequestSound(SOUND_DECIDE);
            return 1;
        }
        // Button 8 changes the kind only when the mode has at least two ranking kinds.
        if ((input.wButton & BUTTON_KIND) && g_System.CountRankingKinds(nMode) >= 2) {
            RequestSound(SOUND_KIND);
            g_PlayRecord.StepRankingKind(nMode, 1);
        }
        scene.DrawFrame(0, 1, 0, 1);
        const int nKind = g_PlayRecord.m_nRankKind;
        // Each ranking kind is drawn at its own position, taken from the scene's m_vecRankPos.
        DrawRanking(g_Ranking, &g_BackBuffer, g_PlayMenuPos[2].x, g_PlayMenuPos[2].y, nKind,
                    CheckedAt(scene.m_vecRankPos, nKind));
        g_Game.Present();
    }
}

unsigned PauseThreadProc(void* pScene)
{
    return static_cast<unsigned>(PauseWaitLoop(*static_cast<cPlayScene*>(pScene), TakeThreadMessages));
}

unsigned RankingThreadProc(void* pScene)
{
    return static_cast<unsigned>(RankingLoop(*static_cast<cPlayScene*>(pScene), TakeThreadMessages));
}

void SetWaitRunner(WaitRunner runner) { s_Runner = std::move(runner); }

const WaitRunner& GetWaitRunner() { return s_Runner; }

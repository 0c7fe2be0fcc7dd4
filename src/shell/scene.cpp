/*
 * Runs a scene as a table of state handlers. SetStates wraps the scene's own handlers between
 * Enter and Leave. Each frame runs Init once, then the handler at m_nState. GoToLeave records the
 * next scene and jumps to the last entry, whose fade ends in FinishLeave switching the game's
 * scene.
 */
#include "shell/scene.h"

#include "core/checked_access.h"
#include "core/report_log.h"
#include "graphics/dd_display.h"
#include "graphics/dd_effects.h"
#include "graphics/dd_palette.h"
#include "graphics/dd_surface.h"
#include "input/input_state.h"
#include "shell/game.h"

#include <exception>

// m_nState goes back to -1, so the next RunInitAndState runs Init again. With two own states the
// table is Enter, own 0, own 1, Leave, and LeaveState gives 3.
void cScene::SetStates(std::vector<std::function<void()>> vecOwn)
{
    m_vecState.clear();
    m_vecState.push_back([this] { Enter(); });
    for (auto& f : vecOwn) m_vecState.push_back(std::move(f));
    m_vecState.push_back([this] { Leave(); });
    m_nState = -1;
}

void cScene::SetState(int nState)
{
    m_nState = nState;
    m_nStep = 0;
}

void cScene::GoToLeave(int nNextScene)
{
    g_Game.m_nNextScene = nNextScene;
    SetState(LeaveState());
}

void cScene::RunInitAndState()
{
    if (m_nState == -1) {
        try {
            // A text thrown by Init goes to WriteDebugLogClose; otherwise state 0, Enter, runs
            // next.
            Init();
        } catch (const char* szText) {
            WriteDebugLogClose("%s", szText);
        }
        m_nState = 0;
    }
    if (m_vecState.empty()) return;
    CheckedAt(m_vecState, m_nState)();
}

void cScene::FrontEndFrame(int nLatchMask)
{
    cInputState& input = CheckedAt(g_InputStates, 0);
    input.AutoRepeat();
    input.LatchButtons(nLatchMask);
    RunInitAndState();
}

int cScene::StepFadeIn()
{
    return DDFadeIn(g_PalCur, 0, 255, 0, 0, 0, static_cast<double>(g_Game.m_nFadeStep), g_PalBase, 0) ? 1 : 0;
}

int cScene::StepFadeOut()
{
    return DDFadeOut(g_PalCur, 0, 255, 0, 0, 0, static_cast<double>(g_Game.m_nFadeStep), g_PalBase, 0) ? 1 : 0;
}

void cScene::FinishLeave(int nOwnType)
{
    DDFillRect(&g_BackBuffer, 0, 0, 640, 480, 16);
    g_Game.m_nScene = g_Game.m_nNextScene;
    g_Game.m_nPrevScene = nOwnType;
}

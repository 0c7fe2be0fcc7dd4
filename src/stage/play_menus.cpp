// The pause, continue and game-over menus of the play scene.
#include "stage/play_menus.h"

#include "audio/ds_sound.h"
#include "core/checked_access.h"
#include "core/main_window_link.h"
#include "core/requests.h"
#include "core/sjis.h"
#include "data/game_modes.h"
#include "data/play_record.h"
#include "data/replay_requests.h"
#include "data/stage_data.h"
#include "data/system_record.h"
#include "data/system_texts.h"
#include "graphics/dd_draw.h"
#include "graphics/dd_display.h"
#include "graphics/dd_pictures.h"
#include "graphics/font.h"
#include "graphics/text_list.h"
#include "input/input_source.h"
#include "input/input_state.h"
#include "shell/shell_state.h"
#include "stage/play_pictures_used.h"
#include "stage/play_scene.h"
#include "stage/play_scene_links.h"

#include <algorithm>

namespace {

constexpr int VK_SPACE = 0x20;
enum : int { SOUND_DECIDE = 1, SOUND_CANCEL = 2, SOUND_PAUSE = 4 };
enum : uint16_t { BUTTON_DECIDE = 1, BUTTON_CANCEL = 2 };
// Both menus are centred on x 320 with their top at y 272; lines are 16
// pixels apart and the cursor sound follows up and down.
constexpr int MENU_CENTER_X = 320;
constexpr int MENU_ROW_H = 16;
constexpr int AXES_VERTICAL = 2;
constexpr int GAMEOVER_X = 248, GAMEOVER_Y = 224, GAMEOVER_W = 144, GAMEOVER_H = 32;
constexpr int GAMEOVER_SX = 0, GAMEOVER_SY = 96;
// The pause menu's steps: 0 opens it, 1 runs it; the step of a program
// whose end was chosen takes no input and leaves the last frame shown until
// the close arrives.
enum : int { PAUSESTEP_OPEN = 0, PAUSESTEP_RUN = 1, PAUSESTEP_ENDING = 2 };

// When an optional entry of the pause menu is shown.
enum PauseShow : int {
    SHOW_NEVER,
    SHOW_ALWAYS,
    // The switch is set and the current world is cleared on the world map.
    SHOW_STORY_CLEARED,
    // The switch is set and the current challenge world has been cleared.
    SHOW_CHALLENGE_CLEARED,
};
struct cPauseShowRule {
    PauseShow nShow;
    int32_t cEdSystem::*pSwitch;
};
struct cPauseModeRules {
    cPauseShowRule retry;
    cPauseShowRule toMap;
};
// By game mode: the retry entry and the entry back to the world map.
const cPauseModeRules c_aPauseRules[GAME_MODES] = {
    {{SHOW_STORY_CLEARED, &cEdSystem::m_bStoryRetry}, {SHOW_STORY_CLEARED, &cEdSystem::m_bStoryToMap}},
    {{SHOW_CHALLENGE_CLEARED, &cEdSystem::m_bChallengeRetry}, {SHOW_NEVER, nullptr}},
    {{SHOW_ALWAYS, nullptr}, {SHOW_NEVER, nullptr}},
    {{SHOW_ALWAYS, nullptr}, {SHOW_NEVER, nullptr}},
};

int32_t StoryWorldCleared()
{
    const cPlayRecord& rec = g_PlayRecord;
    const int32_t n = rec.m_nWorld;
    return n >= 0 && static_cast<size_t>(n) < rec.m_vecWorldClear.size() && rec.m_vecWorldClear[static_cast<size_t>(n)];
}

int32_t ChallengeWorldCleared()
{
    const cPlayRecord& rec = g_PlayRecord;
    const int32_t n = rec.m_nWorld - 1;
    return n >= 0 && static_cast<size_t>(n) < rec.m_vecWorldResult.size() &&
           rec.m_vecWorldResult[static_cast<size_t>(n)].m_bCleared;
}

int32_t IsShown(const cPauseShowRule& rule)
{
    switch (rule.nShow) {
    case SHOW_ALWAYS: return 1;
    case SHOW_STORY_CLEARED: return g_System.*rule.pSwitch && StoryWorldCleared();
    case SHOW_CHALLENGE_CLEARED: return g_System.*rule.pSwitch && ChallengeWorldCleared();
    case SHOW_NEVER: break;
    }
    return 0;
}

// The widest shown text in characters.
int MenuWidth(const std::vector<cCmd>& vecCmd)
{
    int w = 0;
    for (const cCmd& cmd : vecCmd)
        if (cmd.m_bEnabled) w = std::max(w, CountSjisChars(cmd.m_strText.c_str()));
    return w;
}

void DrawMenuCursor()
{
    const cPlayMenuCursor cur = GetMenuCursor();
    DDBlt(&g_BackBuffer, cur.nX, cur.nY, 16, 16, &g_Picture[PLAYPIC_ACCESSORY], CURSOR_SX, CURSOR_SY, 1);
}

// Player 0's input with the menu filters: buttons reported once per press,
// directions repeated while held.
cInputState& MenuInput()
{
    cInputState& input = CheckedAt(g_InputStates, 0);
    input.LatchButtons(0);
    input.AutoRepeat();
    return input;
}

}  // namespace

void BuildPauseCmds(std::vector<cCmd>& vecCmd, int nMode)
{
    vecCmd.resize(PAUSE_CMDS);
    for (int i = 0; i < PAUSE_CMDS; ++i) {
        cCmd& cmd = vecCmd[static_cast<size_t>(i)];
        cmd.m_bEnabled = 1;
        cmd.m_strText = CheckedAt(g_System.m_vecText, TEXT_PAUSE_MENU + i);
    }
    const bool bKnown = nMode >= 0 && nMode < GAME_MODES;
    vecCmd[PAUSECMD_RETRY].m_bEnabled = bKnown && IsShown(c_aPauseRules[nMode].retry);
    vecCmd[PAUSECMD_TO_MAP].m_bEnabled = bKnown && IsShown(c_aPauseRules[nMode].toMap);
}

void DrawCmdMenu(DDSURFACEDATA* lpDst, int x, int y, const std::vector<cCmd>& vecCmd)
{
    const int w = MenuWidth(vecCmd);
    if (w == 0) return;
    Font& font = g_Font[1];
    font.DrawWindow(lpDst, x, y, (w + 1) * MENU_ROW_H, CountEnabledCmds(vecCmd) * MENU_ROW_H);
    int k = 0;
    for (const cCmd& cmd : vecCmd) {
        if (!cmd.m_bEnabled) continue;
        font.DrawText(lpDst, x + MENU_ROW_H, y + MENU_ROW_H * k, cmd.m_strText.c_str());
        ++k;
    }
}

int CenterCmdMenuX(int cx, const std::vector<cCmd>& vecCmd)
{
    const int w = MenuWidth(vecCmd);
    return w == 0 ? cx : cx - ((w + 1) * MENU_ROW_H) / 2;
}

int cPlayScene::CheckPauseKey()
{
    if (!g_System.m_bPauseKey || !(GetAsyncKeyState(VK_SPACE) & 0x8000)) return 0;
    RequestSound(SOUND_PAUSE);
    m_nResumeState = m_nState;
    m_nResumeStep = m_nStep;
    return 1;
}

void cPlayScene::PauseMenu()
{
    if (CheckReplayKeys()) return;
    BuildPauseCmds(m_vecPauseCmd, g_Game.m_nGameMode);
    if (m_nStep == PAUSESTEP_OPEN) {
        SetMenuCursorRow(PAUSECMD_CONTINUE);
        m_nStep = PAUSESTEP_RUN;
    }
    if (m_nStep != PAUSESTEP_RUN) return;
    cInputState& input = MenuInput();
    PLAYMENUPOS& pos = g_PlayMenuPos[0];
    pos.x = CenterCmdMenuX(MENU_CENTER_X, m_vecPauseCmd);
    MoveMenuCursorGrid(&input.wDir, pos.x, pos.y, 0, MENU_ROW_H, 0, CountEnabledCmds(m_vecPauseCmd));
    DSPlayCursorSound(&input.wDir, AXES_VERTICAL, 0);
    if (input.wButton & BUTTON_DECIDE) {
        RequestSound(SOUND_DECIDE);
        switch (cCmd::GetCmdNum(GetMenuCursor().nRow, m_vecPauseCmd)) {
        case PAUSECMD_END:
            if (g_FreeStageStart.load()) {
                // A stage named at start has no title to go back to: the
                // person has chosen to end the program, and is not asked
                // again. Leaving the scene would land at the title still
                // playing as a stage named at start.
                m_nStep = PAUSESTEP_ENDING;
                PostMainWindowChosenClose();
            } else {
                SetMenuCursorRow(g_Game.m_nPlayType);
                GoToLeave(SCENE_TITLE);
            }
            return;
        case PAUSECMD_CONTINUE:
            m_bHoldButtons = 1;
            m_nState = m_nResumeState;
            m_nStep = m_nResumeStep;
            return;
        case PAUSECMD_RETRY:
            m_bHoldButtons = 1;
            g_PlayRecord.RestoreSnapshot(1);
            PutBackTotalsAtStart();
            SetStage(1, 0);
            SetState(PLAYSTATE_READY);
            return;
        default:
            m_bHoldButtons = 1;
            g_PlayRecord.RestoreSnapshot(0);
            g_PlayRecord.m_bReturnToMap = 1;
            GoToLeave(SCENE_WORLDMAP);
            return;
        }
    }
    if (input.wButton & BUTTON_CANCEL) {
        RequestSound(SOUND_CANCEL);
        m_bHoldButtons = 1;
        m_nState = m_nResumeState;
        m_nStep = m_nResumeStep;
        return;
    }
    DrawFrame(0, 1, 0, 1);
    DrawCmdMenu(&g_BackBuffer, pos.x, pos.y, m_vecPauseCmd);
    DrawMenuCursor();
}

void cPlayScene::ContinueMenu()
{
    if (CheckReplayKeys()) return;
    if (m_nStep == 0) {
        SetMenuCursorRow(0);
        m_nStep = 1;
    }
    if (m_nStep != 1) return;
    cInputState& input = MenuInput();
    PLAYMENUPOS& pos = g_PlayMenuPos[1];
    pos.x = GetTextBlockLeft(MENU_CENTER_X, TEXT_CONTINUE_MENU, 2, 1);
    MoveMenuCursorGrid(&input.wDir, pos.x, pos.y, 0, MENU_ROW_H, 0, 2);
    DSPlayCursorSound(&input.wDir, AXES_VERTICAL, 0);
    if (input.wButton & BUTTON_DECIDE) {
        RequestSound(SOUND_DECIDE);
        if (GetMenuCursor().nRow == 0) {
            SetStage(1, 0);
            SetState(PLAYSTATE_READY);
        } else {
            g_PlayRecord.m_bReturnToMap = 1;
            GoToLeave(SCENE_WORLDMAP);
        }
        return;
    }
    DrawFrame(0, 1, 0, 1);
    DrawTextList(pos.x, pos.y, TEXT_CONTINUE_MENU, 2, 1);
    DrawMenuCursor();
}

void cPlayScene::GameOver()
{
    if (CheckPauseKey()) {
        SetState(PLAYSTATE_PAUSE);
        return;
    }
    if (CheckReplayKeys()) return;
    // The raw buttons: a button held since the death leaves at once. Back
    // from the pause menu, the button that closed it reads as released until
    // every button has been let go, as when play resumes.
    const uint16_t wButton = CheckedAt(g_InputStates, 0).wButton;
    if (wButton == 0) m_bHoldButtons = 0;
    if (!m_bHoldButtons && (wButton & BUTTON_DECIDE)) {
        RequestSound(SOUND_DECIDE);
        GoToLeave(SCENE_TITLE);
        return;
    }
    DrawFrame(0, 1, 0, 1);
    if (g_Stage.m_bShowGameOver)
        DDBlt(&g_BackBuffer, GAMEOVER_X, GAMEOVER_Y, GAMEOVER_W, GAMEOVER_H, &g_Picture[PLAYPIC_WORD], GAMEOVER_SX,
              GAMEOVER_SY, 1);
}

/*
 * Runs the title as a state machine: Init builds the list of shown commands and a menu surface,
 * Enter fades in, Menu moves the cursor and calls the chosen command's handler through s_aCommand,
 * and Leave fades out. New game and continue push the menu cursor and open the save-slot list,
 * which pops it again on cancel. The chosen command number, not the row, becomes the play type.
 */
#include "frontend/title_scene.h"

#include "audio/ds_sound.h"
#include "core/checked_access.h"
#include "core/main_window_link.h"
#include "core/requests.h"
#include "core/sjis.h"
#include "data/play_record.h"
#include "data/replay_requests.h"
#include "data/save_slots.h"
#include "frontend/cursor_stack.h"
#include "frontend/menu_pictures.h"
#include "frontend/run_start.h"
#include "frontend/stage_file_request.h"
#include "graphics/dd_display.h"
#include "graphics/dd_draw.h"
#include "graphics/dd_effects.h"
#include "graphics/dd_pictures.h"
#include "graphics/font.h"
#include "graphics/save_slots_draw.h"
#include "input/input_state.h"
#include "shell/game.h"
#include "shell/palette_services.h"

#include <algorithm>

// Fixed corners, except the menu's x, which Init sets each time the scene starts.
MENUPOS g_TitleMenuPos[2] = {{192, 240}, {160, 160}};

namespace {

constexpr int s_anPictures[] = {PIC_WINDOW, PIC_TITLE, PIC_GAMEMODE, PIC_ACCESSORY};

// Menu rows are 32 pixels apart and slot rows 16, with at most 10 slots shown.
constexpr int MENU_ROW = 32;
constexpr int MENU_X_TEXT = 192, MENU_CENTER_X = 288;
constexpr int SLOT_ROW = 16, SLOT_ROWS_SHOWN = 10;

int SlotCount() { return static_cast<int>(g_SaveSlots.size()); }

}  // namespace

// Indexed by command number, so the rows must stay in TitleCommand order.
const cTitleScene::cCommand cTitleScene::s_aCommand[TITLE_CMDS] = {
    {MODE_STORY, &cTitleScene::ChooseNewGame},       {MODE_STORY, &cTitleScene::ChooseContinue},
    {MODE_CHALLENGE, &cTitleScene::ChooseChallenge}, {MODE_FREE, &cTitleScene::ChooseFree},
    {MODE_REPLAY, &cTitleScene::ChooseReplay},       {-1, &cTitleScene::ChooseOptions},
    {-1, &cTitleScene::ChooseQuit},
};

cTitleScene::cTitleScene()
{
    // One handler each for the menu, the new-game slot list and the continue slot list.
    SetStates({[this] { Menu(); }, [this] { NewGameSlot(); }, [this] { ContinueSlot(); }});
}

cTitleScene::~cTitleScene()
{
    ReleaseScenePictures(s_anPictures, static_cast<int>(std::size(s_anPictures)));
}

void cTitleScene::Frame() { FrontEndFrame(LATCH_MENU); }

void cTitleScene::Init()
{
    RequestSceneMusic(SCENEBGM_TITLE);
    LoadScenePictures(s_anPictures, static_cast<int>(std::size(s_anPictures)));
    g_CursorStack.Reset();
    BuildMenuItems();
    // The cursor starts on the mode played last.
    g_CursorStack.pCur->nRow = g_Game.m_nPlayType;
    // If the last command is not shown, the row stays at the raw command number.
    for (int i = 0; i < m_nItems; ++i)
        if (m_aItem[i] == g_Game.m_nPlayType) g_CursorStack.pCur->nRow = i;
    // With picture labels the menu is centred on x 288, so a 256-pixel PIC_GAMEMODE gives x 160.
    g_TitleMenuPos[0].x =
        g_System.m_bTitleMenuPicWidth ? MENU_CENTER_X - g_Picture[PIC_GAMEMODE].nWidth / 2 : MENU_X_TEXT;
    // Without a menu surface the title cannot be shown, so the program is closed.
    if (!BuildMenuPicture()) PostMainWindowFailureClose();
    m_nStep = 0;
}

void cTitleScene::BuildMenuItems() { m_nItems = BuildShownItems(g_System.m_vecTitleCmd, TITLE_CMDS, m_aItem); }

bool cTitleScene::BuildMenuPicture()
{
    DDReleaseSurfaceVector(g_MenuPics);
    g_MenuPics.clear();
    g_MenuPicInfos.clear();
    int nWidth = 0;
    if (g_System.m_bTitleMenuPicWidth) {
        nWidth = g_Picture[PIC_GAMEMODE].nWidth + 32;
    } else {
        int nChars = 0;
        for (int i = 0; i < m_nItems; ++i)
            nChars = std::max(nChars, CountSjisChars(CheckedAt(g_System.m_vecTitleCmd, m_aItem[i]).m_strText.c_str()));
        // For text labels, a longest label of 6 characters gives 32 * 6 + 34 = 226 pixels, with
        // the text starting at x 32.
        nWidth = 32 * nChars + 34;
    }
    // Two pixels more than the rows, for the frame drawn one pixel in on each side: 5 items give
    // 162.
    const int nHeight = MENU_ROW * m_nItems + 2;
    if (!DDCreateSurfaceInVector(g_MenuPics, g_MenuPicInfos, nWidth, nHeight, 1, 1, 1, 0)) return false;
    DrawMenuPicture();
    return true;
}

void cTitleScene::DrawMenuPicture()
{
    if (g_MenuPics.empty()) return;
    DDSURFACEDATA* lpMenu = &g_MenuPics[0];
    if (g_System.m_bTitleMenuPicWidth) {
        DDFillSurface(lpMenu, 0);
        DDSURFACEDATA* lpModes = &g_Picture[PIC_GAMEMODE];
        for (int i = 0; i < m_nItems; ++i)
            DDBlt(lpMenu, 32, MENU_ROW * i, lpModes->nWidth, MENU_ROW, lpModes, 0, MENU_ROW * m_aItem[i], 0);
        return;
    }
    DDBltFramed(lpMenu, 1, 1, lpMenu->nWidth - 2, lpMenu->nHeight - 2, &g_Picture[PIC_WINDOW], 1, FRAME_PAL);
    // The rows are 32 pixels high and sized for 32-pixel characters.
    for (int i = 0; i < m_nItems; ++i)
        g_Font[2].DrawText(lpMenu, 32, MENU_ROW * i, CheckedAt(g_System.m_vecTitleCmd, m_aItem[i]).m_strText.c_str());
}

void cTitleScene::DrawScreen()
{
    DDBlt(&g_BackBuffer, 0, 0, 640, 480, &g_Picture[PIC_TITLE], 0, 0, 0);
    if (!g_MenuPics.empty()) {
        DDSURFACEDATA* lpMenu = &g_MenuPics[0];
        // A lost surface has lost its contents, so it is redrawn before it is blitted.
        if (lpMenu->bLost) {
            DrawMenuPicture();
            lpMenu->bLost = 0;
        }
        DDBlt(&g_BackBuffer, g_TitleMenuPos[0].x, g_TitleMenuPos[0].y, lpMenu->nWidth, lpMenu->nHeight, lpMenu, 0, 0,
              1);
    }
    CyclePaletteColors();
}

void cTitleScene::Enter()
{
    // 8-bit blitter pictures hold palette numbers that the fade has turned.
    if (PicturesFollowFades()) DrawMenuPicture();
    // Runs every frame: the screen is drawn under the fade, and the menu takes over once the
    // fade-in completes.
    DrawScreen();
    if (StepFadeIn()) SetState(STATE_MENU);
}

void cTitleScene::Leave()
{
    // Nothing else happens until the fade-out completes.
    if (!StepFadeOut()) return;
    g_CursorStack.Reset();
    FinishLeave(SCENE_TITLE);
}

void cTitleScene::Menu()
{
    cInputState& input = MenuInput();
    g_CursorStack.MoveGrid(&input.wDir, g_TitleMenuPos[0].x, g_TitleMenuPos[0].y, 0, MENU_ROW, 1, m_nItems);
    DSPlayCursorSound(&input.wDir, AXIS_VERTICAL, SOUND_CURSOR);
    if (input.wButton & BUTTON_DECIDE) {
        RequestSound(SOUND_DECIDE);
        // The row is mapped to its command: with continue hidden, row 1 holds challenge and the
        // play type becomes 2.
        g_Game.m_nPlayType = m_aItem[g_CursorStack.pCur->nRow];
        const cCommand& cmd = s_aCommand[g_Game.m_nPlayType];
        // Options and quit carry -1, so they keep the previous game mode and ranking switch.
        if (cmd.nGameMode >= 0) {
            g_Game.m_nGameMode = cmd.nGameMode;
            g_Game.m_bRankingOn = CheckedAt(g_System.m_vecRankingSetting, cmd.nGameMode).m_bRanking;
        }
        (this->*cmd.pfnChoose)();
        // A handler that changed the state has started another screen, so the menu is not drawn
        // over it.
        if (m_nState != STATE_MENU) return;
    }
    DrawScreen();
    DrawBigCursor(g_CursorStack.pCur->nX, g_CursorStack.pCur->nY);
}

void cTitleScene::ChooseNewGame()
{
    // The menu cursor is saved on the stack, and the slot list's cancel pops back to it.
    g_CursorStack.Push(CURSORPUSH_ZERO);
    SetState(STATE_NEWGAME_SLOT);
}

void cTitleScene::ChooseContinue()
{
    g_CursorStack.Push(CURSORPUSH_ZERO);
    SetState(STATE_CONTINUE_SLOT);
}

void cTitleScene::ChooseChallenge()
{
    // Without a readable challenge record a fresh one is made, with its world results sized.
    if (!g_PlayRecord.LoadChallenge()) {
        g_PlayRecord.ResetForNewGame();
        g_PlayRecord.SizeWorldResults();
    }
    GoToLeave(SCENE_CHALLENGE);
}

void cTitleScene::ChooseFree()
{
    // Waits on the window thread's file choice; a cancelled or failed choice keeps the menu.
    if (OpenStageFile()) GoToLeave(SCENE_STAGE);
}

void cTitleScene::ChooseReplay()
{
    if (OpenReplay()) GoToLeave(SCENE_STAGE);
}

void cTitleScene::ChooseOptions() { GoToLeave(SCENE_OPTION); }

void cTitleScene::ChooseQuit() { PostMainWindowClose(); }

void cTitleScene::NewGameSlot()
{
    // Without story slots the slot list is skipped and the new story starts at once.
    if (m_nStep == 0 && !g_System.m_bStorySlots) {
        StartStoryGame();
        GoToLeave(SCENE_WORLDMAP);
        return;
    }
    SlotList(true);
}

void cTitleScene::ContinueSlot() { SlotList(false); }

void cTitleScene::SlotList(bool bForNewGame)
{
    // First frame only: the slots are rescanned, and the cursor and scroll start at the top.
    if (m_nStep == 0) {
        ScanSaveSlots(g_SaveSlots);
        *g_CursorStack.pCur = cCursorPos{};
        m_nSlotScroll = 0;
        m_nStep = 1;
    }
    cInputState& input = MenuInput();
    const int nVisible = std::min(SlotCount(), SLOT_ROWS_SHOWN);
    g_CursorStack.MoveList(&input.wDir, 1, &m_nSlotScroll, g_TitleMenuPos[1].y, SLOT_ROW, g_TitleMenuPos[1].x,
                           nVisible, SlotCount(), 1);
    DSPlayCursorSound(&input.wDir, AXIS_BOTH, SOUND_CURSOR);
    if (input.wButton & BUTTON_DECIDE) {
        const int nSlot = g_CursorStack.pCur->nRow;
        const bool bUsed = nSlot >= 0 && nSlot < SlotCount() && g_SaveSlots[static_cast<size_t>(nSlot)].m_bExists;
        // A new story needs an empty slot and a continue needs a used one. A new story on a used
        // slot gives bUsed true, equal to bForNewGame, so it is refused; rows past the last slot
        // are refused too.
        if (bUsed == bForNewGame || nSlot >= SlotCount()) {
            RequestSound(SOUND_REFUSED);
        } else if (bForNewGame) {
            RequestSound(SOUND_DECIDE);
            StartStoryGame();
            g_PlayRecord.m_bAutoSave = 1;
            g_PlayRecord.m_nSaveSlot = nSlot;
            GoToLeave(SCENE_WORLDMAP);
            return;
        } else if (!g_PlayRecord.LoadFromSlot(nSlot)) {
            // A save that cannot be read is refused; the run stays as it was.
            RequestSound(SOUND_REFUSED);
        } else {
            RequestSound(SOUND_DECIDE);
            GoToLeave(SCENE_WORLDMAP);
            return;
        }
    } else if (input.wButton & BUTTON_CANCEL) {
        RequestSound(SOUND_CANCEL);
        g_CursorStack.Pop(CURSORPOP_KEEP);
        SetState(STATE_MENU);
        return;
    }
    DrawSlotList();
}

void cTitleScene::DrawSlotList()
{
    DDBlt(&g_BackBuffer, 0, 0, 640, 480, &g_Picture[PIC_TITLE], 0, 0, 0);
    CyclePaletteColors();
    DrawSaveSlots(&g_BackBuffer, g_TitleMenuPos[1].x, g_TitleMenuPos[1].y, g_SaveSlots, m_nSlotScroll,
                  std::min(SlotCount(), SLOT_ROWS_SHOWN));
    DrawSmallCursor(g_CursorStack.pCur->nX, g_CursorStack.pCur->nY);
}

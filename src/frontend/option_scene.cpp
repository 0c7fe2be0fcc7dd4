/*
 * Runs the options menu. Init lists the enabled option commands and draws them with their current
 * values into one screen picture. Editing has two steps: choosing a row with a wrapping cursor,
 * then stepping the chosen number with up and down. Each step writes straight into g_OptionData
 * and applies a palette or volume change at once; cancel restores the value saved on entry. The
 * name option hands over to the window thread's name dialog and waits for it. Leaving starts or
 * stops the music manager to match the music option, then saves the options to their file.
 */
#include "frontend/option_scene.h"

#include "audio/bgm_manager.h"
#include "audio/ds_sound.h"
#include "audio/sound_volume.h"
#include "core/checked_access.h"
#include "core/format.h"
#include "core/main_window_link.h"
#include "core/requests.h"
#include "core/sjis.h"
#include "core/window_messages.h"
#include "data/path_table.h"
#include "frontend/cursor_stack.h"
#include "frontend/menu_common.h"
#include "frontend/menu_pictures.h"
#include "frontend/request_wait.h"
#include "graphics/dd_display.h"
#include "graphics/font.h"
#include "input/input_state.h"
#include "shell/game.h"
#include "shell/palette_services.h"
#include "shell/shell_state.h"
#include "shell/system_ini.h"
#include "shell/user_records.h"

#include <algorithm>

namespace {

constexpr int s_anPictures[] = {PIC_ACCESSORY, PIC_WINDOW};
// Geometry in pixels: rows are 16 apart from y 96, the list cursor is at x 48, labels at 64,
// values at 208 and the value cursor at 192.
constexpr int LIST_X = 48, LIST_Y = 96, ROW = 16;
constexpr int LABEL_X = 64, VALUE_X = 208, VALUE_CURSOR_X = 192;

// The options edited by stepping a number: the option, its value and the
// largest value.
struct cOptionRange {
    int nOption;
    // A pointer to member, so one table entry reaches its field of g_OptionData once the option is
    // chosen.
    int32_t cOptionData::*pValue;
    int32_t nMax;
};
// Each value runs from 0 to its maximum and wraps: music 0..1, volume 0..10, rank entry 0..3,
// palette 0..23.
const cOptionRange s_aRange[] = {
    {OPTIONCMD_BGM, &cOptionData::m_bBgm, 1},
    {OPTIONCMD_VOLUME, &cOptionData::m_nSeVolume, 10},
    {OPTIONCMD_RANK_ENTRY, &cOptionData::m_nRankEntryMode, 3},
    {OPTIONCMD_PALETTE, &cOptionData::m_nPaletteSet, 23},
};

// Options missing from the table, the name among them, give null and are handled apart in
// ChooseItem.
const cOptionRange* FindRange(int nOption)
{
    for (const cOptionRange& r : s_aRange)
        if (r.nOption == nOption) return &r;
    return nullptr;
}

const std::string& OptionLabel(int nOption) { return CheckedAt(g_System.m_vecOptionCmd, nOption).m_strText; }

void DrawOptionsPicture(DDSURFACEDATA* lpPic, const cOptionScene& scene)
{
    g_Font[2].DrawWindow(lpPic, 1, 1, 638, 478);
    const std::string& strTitle = CheckedAt(g_System.m_vecTitleCmd, 5).m_strText;
    g_Font[2].DrawText(lpPic, 320 - 16 * CountSjisChars(strTitle.c_str()), 32, strTitle.c_str());
    Font& font = g_Font[1];
    // Row i shows entry i of the shown-item list, so disabled options leave no gap.
    for (int i = 0; i < scene.m_nItems; ++i) {
        const int nOption = scene.m_aItem[i];
        const int y = LIST_Y + ROW * i;
        font.DrawText(lpPic, LABEL_X, y, OptionLabel(nOption).c_str());
        // The name shows exactly as typed, letters and all.
        const bool bPlain = nOption == OPTIONCMD_NAME && g_System.m_bFontSymbols;
        if (bPlain) font.bSymbols = 0;
        font.DrawText(lpPic, VALUE_X, y, OptionValueText(nOption).c_str());
        if (bPlain) font.bSymbols = 1;
    }
}

}  // namespace

std::string OptionValueText(int nOption)
{
    std::string s;
    switch (nOption) {
    // Palette set and volume print as plain numbers, music as ON or OFF, rank entry as the system
    // record's text for its mode and the name as typed; any other option gives an empty string.
    case OPTIONCMD_PALETTE: FormatNumber(s, g_OptionData.m_nPaletteSet, 1, 0, 0); break;
    case OPTIONCMD_BGM: s = g_OptionData.m_bBgm ? "ON" : "OFF"; break;
    case OPTIONCMD_VOLUME: FormatNumber(s, g_OptionData.m_nSeVolume, 1, 0, 0); break;
    case OPTIONCMD_RANK_ENTRY: s = CheckedAt(g_System.m_vecRankRegMode, g_OptionData.m_nRankEntryMode); break;
    case OPTIONCMD_NAME: s = g_OptionData.m_strPlayerName; break;
    default: break;
    }
    return s;
}

cOptionScene::cOptionScene()
{
    SetStates({[this] { Edit(); }});
}

cOptionScene::~cOptionScene() { ReleaseScenePictures(s_anPictures, static_cast<int>(std::size(s_anPictures))); }

void cOptionScene::Frame() { FrontEndFrame(LATCH_MENU); }

void cOptionScene::Init()
{
    RequestSceneMusic(SCENEBGM_OPTION);
    LoadScenePictures(s_anPictures, static_cast<int>(std::size(s_anPictures)));
    g_CursorStack.Reset();
    // Only the enabled commands among the first OPTION_CMDS are listed.
    m_nItems = BuildShownItems(g_System.m_vecOptionCmd, OPTION_CMDS, m_aItem);
    if (!CreateScreenPicture([this](DDSURFACEDATA* lpPic) { DrawOptionsPicture(lpPic, *this); }))
        PostMainWindowFailureClose();
    m_nStep = STEP_START;
}

void cOptionScene::Redraw()
{
    if (!g_MenuPics.empty()) DrawOptionsPicture(&g_MenuPics[0], *this);
}

void cOptionScene::DrawScreen()
{
    ShowScreenPicture([this](DDSURFACEDATA* lpPic) { DrawOptionsPicture(lpPic, *this); });
}

void cOptionScene::Enter()
{
    if (PicturesFollowFades()) Redraw();
    DrawScreen();
    if (StepFadeIn()) SetState(STATE_EDIT);
}

void cOptionScene::Edit()
{
    // The first frame of editing after Init puts the cursor on the first row.
    if (m_nStep == STEP_START) {
        *g_CursorStack.pCur = cCursorPos{};
        m_nStep = STEP_CHOOSE;
    }
    if (m_nStep == STEP_CHOOSE)
        ChooseItem();
    else
        EditValue();
}

void cOptionScene::DrawCursor() { DrawSmallCursor(g_CursorStack.pCur->nX, g_CursorStack.pCur->nY); }

void cOptionScene::ChooseItem()
{
    cInputState& input = MenuInput();
    // One column and m_nItems rows, wrapping at both ends; dx is 0 because there is only one
    // column.
    g_CursorStack.MoveGrid(&input.wDir, LIST_X, LIST_Y, 0, ROW, 1, m_nItems);
    DSPlayCursorSound(&input.wDir, AXIS_VERTICAL, SOUND_CURSOR);
    if (input.wButton & BUTTON_DECIDE) {
        RequestSound(SOUND_DECIDE);
        // The cursor row is turned into the option number through the shown-item list.
        m_nChosen = m_aItem[g_CursorStack.pCur->nRow];
        if (const cOptionRange* pRange = FindRange(m_nChosen)) {
            // m_pValue points into g_OptionData, so each step changes the option itself; the value
            // at this moment is kept for cancel.
            m_pValue = &(g_OptionData.*pRange->pValue);
            m_nMin = 0;
            m_nMax = pRange->nMax;
            m_nSaved = *m_pValue;
            // A new level keeps the list row in pPrev, where EditValue finds the row for the
            // chosen sign.
            g_CursorStack.Push(CURSORPUSH_ZERO);
            m_nStep = STEP_VALUE;
            return;
        }
        if (m_nChosen == OPTIONCMD_NAME) {
            // The window thread runs the name dialog. The flag is cleared before the message, and
            // the scene waits until it is set again before drawing the new name.
            g_bNameEntryDone = 0;
            SendMessageA(g_hWnd, WM_NAMEENTRY, 0, 0);
            WaitForWindowThread(g_bNameEntryDone);
            Redraw();
            DrawScreen();
            DrawCursor();
            return;
        }
        // Any other decided option leaves for the title.
        GoToLeave(SCENE_TITLE);
        return;
    }
    if (input.wButton & BUTTON_CANCEL) {
        RequestSound(SOUND_CANCEL);
        GoToLeave(SCENE_TITLE);
        return;
    }
    DrawScreen();
    DrawCursor();
}

void cOptionScene::EditValue()
{
    cInputState& input = MenuInput();
    // Up past the maximum wraps to 0 and down past 0 wraps to the maximum, so volume 10 stepped up
    // gives 0.
    if (input.wDir & INPUT_UP) {
        *m_pValue = *m_pValue + 1 > m_nMax ? m_nMin : *m_pValue + 1;
        ApplyValue();
    } else if (input.wDir & INPUT_DOWN) {
        *m_pValue = *m_pValue - 1 < m_nMin ? m_nMax : *m_pValue - 1;
        ApplyValue();
    }
    DSPlayCursorSound(&input.wDir, AXIS_VERTICAL, SOUND_CURSOR);
    if (input.wButton & BUTTON_DECIDE) {
        RequestSound(SOUND_DECIDE);
        // Decide keeps the new value and uncovers the list level unchanged.
        g_CursorStack.Pop(CURSORPOP_KEEP);
        m_nStep = STEP_CHOOSE;
        return;
    }
    // Cancel writes back the value from when editing began and applies it, undoing a previewed
    // palette or volume.
    if (input.wButton & BUTTON_CANCEL) {
        RequestSound(SOUND_CANCEL);
        *m_pValue = m_nSaved;
        ApplyValue();
        g_CursorStack.Pop(CURSORPOP_KEEP);
        m_nStep = STEP_CHOOSE;
        return;
    }
    DrawScreen();
    // pPrev is the list level under the value level, so the sign marks the chosen row and the
    // value cursor sits on the same line.
    const cCursorPos& list = *g_CursorStack.pPrev;
    DrawChosenSign(list.nX, list.nY);
    DrawSmallCursor(VALUE_CURSOR_X, list.nY);
}

void cOptionScene::ApplyValue()
{
    if (m_nChosen == OPTIONCMD_PALETTE) {
        // Palette and volume take effect while stepping, the volume on every sound in the list;
        // other options are only redrawn.
        LoadHbtPalette(g_OptionData.m_nPaletteSet);
    } else if (m_nChosen == OPTIONCMD_VOLUME) {
        const int nVolume = GetSeVolume(g_OptionData.m_nSeVolume);
        for (DSSOUNDDATA& sound : g_SoundList) DSSetVolume(sound, 0, nVolume, 0);
    }
    Redraw();
}

void cOptionScene::Leave()
{
    if (!StepFadeOut()) return;
    // The music manager keeps its own lock: the window thread may be
    // starting a tune while it is let go of or set up here.
    if (g_BgmManager.m_bInit && !g_OptionData.m_bBgm) {
        // Turning music off stops the manager, and turning it on releases it and starts it again
        // with the system's MIDI setting; either way the game's current tune number is cleared.
        g_BgmManager.Release();
        g_Game.m_nBgm = 0;
    } else if (!g_BgmManager.m_bInit && g_OptionData.m_bBgm) {
        g_BgmManager.Release();
        InitBgmManager(g_SystemIni.m_nMidiDirectMusic);
        g_Game.m_nBgm = 0;
    }
    // The options are saved on every leave, whether or not anything changed.
    g_OptionData.SaveToFile(g_PathTable[PATH_OPTION].c_str());
    g_CursorStack.Reset();
    FinishLeave(SCENE_OPTION);
}

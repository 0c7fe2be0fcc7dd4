/*
 * Runs the world map's pause menu. Menu moves the cursor over the shown map commands and turns the
 * chosen command into a state, pushing the menu cursor first. Save lists the slots and asks
 * whether to save to the chosen one. AutoSave switches saving on or off, or only reports that
 * there is no slot. ToTitle asks before leaving to the title, and Back returns to the map. Each
 * question resets or pushes the cursor, and CloseQuestion pops back to the menu.
 */
#include "frontend/world_map_menu_scene.h"

#include "audio/ds_sound.h"
#include "core/checked_access.h"
#include "core/format.h"
#include "core/requests.h"
#include "core/sjis.h"
#include "data/play_record.h"
#include "data/save_slots.h"
#include "data/system_texts.h"
#include "frontend/cursor_stack.h"
#include "graphics/dd_display.h"
#include "graphics/dd_effects.h"
#include "graphics/dd_pictures.h"
#include "graphics/font.h"
#include "graphics/save_slots_draw.h"
#include "graphics/text_list.h"
#include "input/input_state.h"
#include "shell/game.h"
#include "shell/palette_services.h"

#include <algorithm>

// Indexed by the POS_ values; the entries with x 0 get their x worked out from x 320 when they are
// shown.
MENUPOS g_WorldMapMenuPos[7] = {{264, 192}, {0, 260}, {152, 160}, {0, 400}, {0, 224}, {0, 232}, {0, 224}};

namespace {

constexpr int s_anPictures[] = {PIC_WINDOW, PIC_ACCESSORY};
// Rows are 16 pixels apart, and at most 10 slots are shown.
constexpr int ROW = 16, SLOT_ROWS_SHOWN = 10;
enum : int { POS_MENU = 0, POS_TOTAL = 1, POS_SLOTS = 2, POS_SAVE = 3, POS_AUTOSAVE = 4, POS_NO_SLOT = 5, POS_TITLE = 6 };

int SlotCount() { return static_cast<int>(g_SaveSlots.size()); }

void FillBackground() { DDFillRect(&g_BackBuffer, 0, 0, 640, 480, BACKGROUND_PAL); }

// A two-line question of texts nFirst and nFirst + 1 at its place: the
// cursor moves on it; returns the button that answered it (0 none). Button
// 2 answers with the cancel sound; the caller sounds button 1.
uint16_t AskQuestion(MENUPOS& pos, int nFirst)
{
    // The left edge of the two texts' block is worked out from x 320, and the cursor moves over
    // its two rows.
    pos.x = GetTextBlockLeft(320, nFirst, 2, 1);
    cInputState& input = MenuInput();
    g_CursorStack.MoveGrid(&input.wDir, pos.x, pos.y, 0, ROW, 1, 2);
    DSPlayCursorSound(&input.wDir, AXIS_VERTICAL, SOUND_CURSOR);
    // Decide is checked first, so pressing both buttons answers as decide.
    if (input.wButton & BUTTON_DECIDE) return BUTTON_DECIDE;
    if (input.wButton & BUTTON_CANCEL) RequestSound(SOUND_CANCEL);
    // Returns BUTTON_CANCEL when cancel was pressed, otherwise 0.
    return input.wButton & BUTTON_CANCEL;
}

void DrawQuestion(const MENUPOS& pos, int nFirst)
{
    DrawTextList(pos.x, pos.y, nFirst, 2, 1);
    DrawSmallCursor(g_CursorStack.pCur->nX, g_CursorStack.pCur->nY);
}

}  // namespace

cWorldMapMenuScene::cWorldMapMenuScene()
{
    // One handler each for the menu, save, auto-save, back and to-title states.
    SetStates({[this] { Menu(); }, [this] { Save(); }, [this] { AutoSave(); }, [this] { Back(); },
               [this] { ToTitle(); }});
}

cWorldMapMenuScene::~cWorldMapMenuScene()
{
    ReleaseScenePictures(s_anPictures, static_cast<int>(std::size(s_anPictures)));
}

void cWorldMapMenuScene::Frame() { FrontEndFrame(LATCH_MENU); }

void cWorldMapMenuScene::Init()
{
    // The map's tune plays on when it loops.
    RequestSceneMusic(SCENEBGM_WORLDMAP);
    LoadScenePictures(s_anPictures, static_cast<int>(std::size(s_anPictures)));
    // m_aItem lists the map commands the system record shows, and m_nItems gives their count.
    m_nItems = BuildShownItems(g_System.m_vecMapCmd, MAP_CMDS, m_aItem);
    g_CursorStack.Reset();
}

void cWorldMapMenuScene::DrawMenuScreen()
{
    FillBackground();
    const MENUPOS& menu = g_WorldMapMenuPos[POS_MENU];
    int nChars = 0;
    // The window fits the longest label plus one 16-pixel column before the text: 4 characters
    // give 80 pixels, with the text at x + 16.
    for (int i = 0; i < m_nItems; ++i)
        nChars = std::max(nChars, CountSjisChars(CheckedAt(g_System.m_vecMapCmd, m_aItem[i]).m_strText.c_str()));
    DDBltFramed(&g_BackBuffer, menu.x, menu.y, 16 * (nChars + 1), ROW * m_nItems, &g_Picture[PIC_WINDOW], 1, FRAME_PAL);
    for (int i = 0; i < m_nItems; ++i)
        g_Font[1].DrawText(&g_BackBuffer, menu.x + 16, menu.y + ROW * i,
                           CheckedAt(g_System.m_vecMapCmd, m_aItem[i]).m_strText.c_str());
    const int32_t nTotal = g_PlayRecord.m_nTotal;
    // The total is shown only when the system record enables it and it is above 0.
    if (g_System.m_bMapShowTotal && nTotal > 0) {
        const std::string& strLabel = CheckedAt(g_System.m_vecText, TEXT_TOTAL_SCORE);
        // Sized at 16 pixels per character and digit, then centred: a 5-character label with 12345
        // gives 160 pixels at x 240.
        const int w = 16 * (CountSjisChars(strLabel.c_str()) + CountDigits(nTotal));
        MENUPOS& total = g_WorldMapMenuPos[POS_TOTAL];
        total.x = 320 - w / 2;
        g_Font[1].DrawWindow(&g_BackBuffer, total.x, total.y, w, 16);
        g_Font[1].DrawTextF(&g_BackBuffer, total.x, total.y, "%s%d", strLabel.c_str(), nTotal);
    }
    CyclePaletteColors();
}

void cWorldMapMenuScene::Enter()
{
    DrawMenuScreen();
    // The cursor is drawn at the first row while the screen fades in.
    DrawSmallCursor(g_WorldMapMenuPos[POS_MENU].x, g_WorldMapMenuPos[POS_MENU].y);
    if (StepFadeIn()) SetState(STATE_MENU);
}

void cWorldMapMenuScene::Menu()
{
    cInputState& input = MenuInput();
    const MENUPOS& menu = g_WorldMapMenuPos[POS_MENU];
    g_CursorStack.MoveGrid(&input.wDir, menu.x, menu.y, 0, ROW, 1, m_nItems);
    DSPlayCursorSound(&input.wDir, AXIS_VERTICAL, SOUND_CURSOR);
    if (input.wButton & BUTTON_DECIDE) {
        RequestSound(SOUND_DECIDE);
        // Commands map to states in order: command 0 opens STATE_SAVE, and each later one the
        // state after it.
        SetState(m_aItem[g_CursorStack.pCur->nRow] + STATE_SAVE);
        // The menu cursor is pushed after the state is chosen, so the sub-screen starts on a fresh
        // cursor that CloseQuestion pops.
        g_CursorStack.Push(CURSORPUSH_ZERO);
        return;
    }
    if (input.wButton & BUTTON_CANCEL) {
        RequestSound(SOUND_CANCEL);
        // Cancel goes to the back state, which returns to the world map.
        SetState(STATE_BACK);
        return;
    }
    DrawMenuScreen();
    DrawSmallCursor(g_CursorStack.pCur->nX, g_CursorStack.pCur->nY);
}

void cWorldMapMenuScene::CloseQuestion()
{
    // Restores the menu cursor pushed by Menu.
    g_CursorStack.Pop(CURSORPOP_KEEP);
    SetState(STATE_MENU);
}

void cWorldMapMenuScene::Save()
{
    if (m_nStep == STEP_START) {
        *g_CursorStack.pCur = cCursorPos{};
        g_CursorStack.pCur->nRow = g_PlayRecord.m_nSaveSlot;
        // Slots are rescanned each time the list opens, so a save just written shows.
        ScanSaveSlots(g_SaveSlots);
        m_nSlotVisible = std::min(SlotCount(), SLOT_ROWS_SHOWN);
        // The list opens with the run's slot on its first row.
        m_nSlotScroll = g_CursorStack.pCur->nRow;
        m_nStep = STEP_LIST;
    }
    if (m_nStep == STEP_LIST)
        SaveList();
    else
        SaveQuestion();
}

void cWorldMapMenuScene::DrawSlotList()
{
    FillBackground();
    const MENUPOS& slots = g_WorldMapMenuPos[POS_SLOTS];
    DrawSaveSlots(&g_BackBuffer, slots.x, slots.y, g_SaveSlots, m_nSlotScroll, m_nSlotVisible);
}

void cWorldMapMenuScene::SaveList()
{
    cInputState& input = MenuInput();
    const MENUPOS& slots = g_WorldMapMenuPos[POS_SLOTS];
    g_CursorStack.MoveList(&input.wDir, 1, &m_nSlotScroll, slots.y, ROW, slots.x, m_nSlotVisible, SlotCount(), 1);
    DSPlayCursorSound(&input.wDir, AXIS_BOTH, SOUND_CURSOR);
    if (input.wButton & BUTTON_DECIDE) {
        RequestSound(SOUND_DECIDE);
        g_CursorStack.Push(CURSORPUSH_ZERO);
        // The question opens on its second line, so deciding at once does not save.
        g_CursorStack.pCur->nRow = 1;
        m_nStep = STEP_QUESTION;
        return;
    }
    if (input.wButton & BUTTON_CANCEL) {
        RequestSound(SOUND_CANCEL);
        CloseQuestion();
        return;
    }
    DrawSlotList();
    DrawSmallCursor(g_CursorStack.pCur->nX, g_CursorStack.pCur->nY);
}

void cWorldMapMenuScene::SaveQuestion()
{
    MENUPOS& pos = g_WorldMapMenuPos[POS_SAVE];
    const uint16_t wButton = AskQuestion(pos, TEXT_SAVE);
    if (wButton & BUTTON_DECIDE) {
        if (g_CursorStack.pCur->nRow == 0) {
            cPlayRecord& rec = g_PlayRecord;
            // The slot is the list row, one cursor level down; it becomes the run's slot even if
            // writing fails.
            rec.m_nSaveSlot = g_CursorStack.pPrev->nRow;
            // A save that could not be written does not sound as if it was.
            RequestSound(rec.SaveToSlot(rec.m_nSaveSlot) ? SOUND_SAVED : SOUND_REFUSED);
        } else {
            RequestSound(SOUND_DECIDE);
        }
    }
    if (wButton) {
        // Any answer pops back to the list cursor.
        g_CursorStack.Pop(CURSORPOP_KEEP);
        m_nStep = STEP_LIST;
        return;
    }
    DrawSlotList();
    // The list stays under the question, with the chosen row marked.
    DrawChosenSign(g_CursorStack.pPrev->nX, g_CursorStack.pPrev->nY);
    DrawQuestion(pos, TEXT_SAVE);
}

void cWorldMapMenuScene::AutoSave()
{
    cPlayRecord& rec = g_PlayRecord;
    if (m_nStep == STEP_START) {
        *g_CursorStack.pCur = cCursorPos{};
        // The question opens on the current setting: row 0 when auto-save is on, row 1 when it is
        // off.
        g_CursorStack.pCur->nRow = rec.m_bAutoSave ? 0 : 1;
        // A run without a slot (-1) gets the no-slot message instead of the question; here
        // STEP_LIST is the question's step.
        m_nStep = rec.m_nSaveSlot == -1 ? STEP_QUESTION : STEP_LIST;
        return;
    }
    if (m_nStep == STEP_QUESTION) {
        // No slot to save to yet: only the message, which either button
        // closes.
        const cInputState& input = MenuInput();
        MENUPOS& pos = g_WorldMapMenuPos[POS_NO_SLOT];
        pos.x = GetTextBlockLeft(320, TEXT_AUTOSAVE_NO_SLOT, 1, 0);
        if (input.wButton & (BUTTON_DECIDE | BUTTON_CANCEL)) {
            RequestSound((input.wButton & BUTTON_DECIDE) ? SOUND_DECIDE : SOUND_CANCEL);
            CloseQuestion();
            return;
        }
        FillBackground();
        DrawTextList(pos.x, pos.y, TEXT_AUTOSAVE_NO_SLOT, 1, 0);
        return;
    }
    MENUPOS& pos = g_WorldMapMenuPos[POS_AUTOSAVE];
    const uint16_t wButton = AskQuestion(pos, TEXT_AUTOSAVE_ON);
    if (wButton & BUTTON_DECIDE) {
        if (g_CursorStack.pCur->nRow == 0) {
            // Switching auto-save on saves at once.
            RequestSound(rec.SaveToSlot(rec.m_nSaveSlot) ? SOUND_DECIDE : SOUND_REFUSED);
            // Auto-save is switched on even when the save failed.
            rec.m_bAutoSave = 1;
        } else {
            RequestSound(SOUND_DECIDE);
            rec.m_bAutoSave = 0;
        }
    }
    if (wButton) {
        CloseQuestion();
        return;
    }
    FillBackground();
    DrawQuestion(pos, TEXT_AUTOSAVE_ON);
}

void cWorldMapMenuScene::Back() { GoToLeave(SCENE_WORLDMAP); }

void cWorldMapMenuScene::ToTitle()
{
    // First frame: the question opens on its second line.
    if (m_nStep == 0) {
        *g_CursorStack.pCur = cCursorPos{};
        g_CursorStack.pCur->nRow = 1;
        m_nStep = 1;
    }
    MENUPOS& pos = g_WorldMapMenuPos[POS_TITLE];
    const uint16_t wButton = AskQuestion(pos, TEXT_TO_TITLE);
    if (wButton & BUTTON_DECIDE) {
        RequestSound(SOUND_DECIDE);
        // Deciding on row 1 only closes the question below, as cancel does.
        if (g_CursorStack.pCur->nRow == 0) {
            GoToLeave(SCENE_TITLE);
            return;
        }
    }
    if (wButton) {
        CloseQuestion();
        return;
    }
    FillBackground();
    DrawQuestion(pos, TEXT_TO_TITLE);
}

void cWorldMapMenuScene::Leave()
{
    // Leaving waits for the fade-out to complete.
    if (!StepFadeOut()) return;
    // The next scene's set-up resets the cursor stack.
    FinishLeave(SCENE_WORLDMAP_MENU);
}

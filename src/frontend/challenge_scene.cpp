/*
 * Runs the challenge world list. Init sizes the play record's world results and restores the
 * cursor row and scroll kept in the game object. It then reads the play record and ranking of the
 * world under the cursor and draws the whole list once into a screen picture. Each frame of the
 * select state moves the cursor through g_CursorStack and recounts the rows; a move re-reads the
 * new world's record and ranking and redraws the picture. Deciding loads the world's first stage,
 * fills the play record for a challenge series and leaves for stage play, saving row and scroll
 * for the next visit; cancel leaves for the title.
 */
#include "frontend/challenge_scene.h"

#include "audio/ds_sound.h"
#include "core/checked_access.h"
#include "core/format.h"
#include "core/main_window_link.h"
#include "core/message_box.h"
#include "core/requests.h"
#include "core/sjis.h"
#include "data/path_table.h"
#include "data/play_record.h"
#include "data/ranking.h"
#include "data/stage_data.h"
#include "data/stage_loader.h"
#include "data/system_record.h"
#include "data/system_texts.h"
#include "frontend/cursor_stack.h"
#include "frontend/menu_common.h"
#include "frontend/menu_pictures.h"
#include "frontend/run_start.h"
#include "graphics/dd_display.h"
#include "graphics/dd_draw.h"
#include "graphics/dd_pictures.h"
#include "graphics/font.h"
#include "graphics/ranking_draw.h"
#include "input/input_state.h"
#include "shell/game.h"

#include <algorithm>

// Screen position at which DrawListPicture draws the ranking table.
MENUPOS g_ChallengePos = {292, 108};

namespace {

constexpr int s_anPictures[] = {PIC_ACCESSORY, PIC_WINDOW};
// List geometry in pixels: rows start at y 160 and are 32 apart, the cursor sits at x 32, and ten
// rows show at once, so the fifth shown row (i = 4) is drawn at 160 + 32 * 4 = 288.
constexpr int LIST_X = 32, LIST_Y = 160, ROW = 32, ROWS_SHOWN = 10;

// True when the system record's ranking setting for challenge mode is non-zero, read through
// CheckedAt.
bool RankingShown() { return CheckedAt(g_System.m_vecRankingSetting, MODE_CHALLENGE).m_bRanking != 0; }

// System text n, looked up through CheckedAt.
const std::string& Text(int n) { return CheckedAt(g_System.m_vecText, n); }

}  // namespace

// Joins the path table's challenge prefix, the world number padded to two digits, the fixed stage
// number 1 and the stage extension, so world 3 gives the prefix followed by 03-1. and the
// extension.
std::string ChallengeStageFile(int nWorld)
{
    std::string s;
    Format(s, "%s%02d-1.%s", g_PathTable[PATH_CHALLENGE_STAGE_PREFIX].c_str(), nWorld, g_ExtTable[EXT_STG4].c_str());
    return s;
}

cChallengeScene::cChallengeScene()
{
    // Hands the scene base its list of state handlers, which here holds SelectWorld alone.
    SetStates({[this] { SelectWorld(); }});
}

// Releases the pictures Init loaded, and with them every menu screen picture in g_MenuPics.
cChallengeScene::~cChallengeScene() { ReleaseScenePictures(s_anPictures, static_cast<int>(std::size(s_anPictures))); }

// Uses the ranking latch mask, so buttons 3 and 4 are latched here as well as decide and cancel.
void cChallengeScene::Frame() { FrontEndFrame(LATCH_RANKING_MENU); }

void cChallengeScene::Count()
{
    // With all worlds open the system's world count is listed; otherwise only the worlds the play
    // record has unlocked are listed.
    const int nListed = g_System.m_bAllWorldsOpen ? g_System.m_nChallengeWorlds : g_PlayRecord.m_nUnlockedWorlds;
    // Every world listed has its result (one per world of the system);
    // never more rows than results.
    m_nWorlds = std::clamp(nListed, 0, static_cast<int>(g_PlayRecord.m_vecWorldResult.size()));
    // Rows shown are those left below the scroll, at most ten: 13 worlds with scroll 5 give 8,
    // with scroll 0 they give 10, and a scroll past the end gives 0.
    m_nVisible = std::clamp(m_nWorlds - m_nScroll, 0, ROWS_SHOWN);
}

void cChallengeScene::Init()
{
    RequestSceneMusic(SCENEBGM_CHALLENGE);
    LoadScenePictures(s_anPictures, static_cast<int>(std::size(s_anPictures)));
    // The stack is reset to one level, then the row and scroll saved by StartWorld on the last
    // visit are restored onto it.
    g_CursorStack.Reset();
    g_CursorStack.pCur->nRow = g_Game.m_nChallengeRow;
    m_nScroll = g_Game.m_nChallengeScroll;
    // Sizing the world results first lets Count clamp the listed worlds against them.
    g_PlayRecord.SizeWorldResults();
    Count();
    // Only a row that holds a world sets up that world's play record and ranking; an empty list
    // leaves them as they are.
    if (g_CursorStack.pCur->nRow < m_nWorlds) SetUpWorld(g_CursorStack.pCur->nRow + 1);
    // The list is drawn once into the screen picture here; if the picture cannot be made, a close
    // is posted to the main window.
    if (!CreateScreenPicture([this](DDSURFACEDATA* lpPic) { DrawListPicture(lpPic); })) PostMainWindowFailureClose();
    m_nStep = 0;
}

void cChallengeScene::SetUpWorld(int nWorld)
{
    cPlayRecord& rec = g_PlayRecord;
    // Names the play record after the world's first stage file, with the three trailing arguments
    // zero; when rankings are on, the ranking for that file and the record's course settings is
    // then loaded.
    rec.SetStageFile(ChallengeStageFile(nWorld).c_str(), 0, 0, 0);
    if (g_Game.m_bRankingOn)
        g_Ranking.LoadFile(g_Game.m_nGameMode, rec.m_strStageFile.c_str(), rec.m_bCourse, rec.m_nCourseA,
                           rec.m_nCourseB);
}

void cChallengeScene::DrawListPicture(DDSURFACEDATA* lpPic) const
{
    const cPlayRecord& rec = g_PlayRecord;
    Font& big = g_Font[2];
    // A full-screen window, then the title centred on x 320 at 32 pixels per character: a
    // 6-character title starts at 320 - 96 = 224.
    big.DrawWindow(lpPic, 1, 1, 638, 478);
    const std::string& strTitle = CheckedAt(g_System.m_vecTitleCmd, 2).m_strText;
    big.DrawText(lpPic, 320 - 16 * CountSjisChars(strTitle.c_str()), 32, strTitle.c_str());
    // The total appears only when the system asks for it and it is positive. Its width counts the
    // text's characters plus the total's digits at 16 pixels each, so 5 characters and 1234 start
    // at 320 - 8 * 9 = 248.
    if (g_System.m_bChallengeShowTotal && rec.m_nTotal > 0) {
        const int nChars = CountSjisChars(Text(TEXT_TOTAL_SCORE).c_str()) + CountDigits(rec.m_nTotal);
        g_Font[1].DrawTextF(lpPic, 320 - 8 * nChars, 88, "%s%d", Text(TEXT_TOTAL_SCORE).c_str(), rec.m_nTotal);
    }
    // The best-score heading appears only while the ranking panel is hidden and best scores are
    // shown.
    if (!rec.m_bShowRanking && g_System.m_bChallengeShowBest)
        big.DrawTextF(lpPic, 32, 128, "         %s", Text(TEXT_HISCORE).c_str());
    // Label width in 32-pixel characters, used to place the cleared sign and the best score after
    // it.
    const int nLabelChars = CountSjisChars(Text(TEXT_WORLD).c_str());
    for (int i = 0; i < m_nVisible; ++i) {
        // Row i shows world m_nScroll + i + 1, whose result is entry nWorld - 1.
        const int nWorld = m_nScroll + i + 1;
        const int y = LIST_Y + ROW * i;
        const cWorldResult& result = CheckedAt(rec.m_vecWorldResult, nWorld - 1);
        big.DrawTextF(lpPic, 64, y, "%s%d", Text(TEXT_WORLD).c_str(), nWorld);
        // The cleared sign is cut from the accessory picture at x 96 and drawn four characters
        // past the label's start; a 2-character label puts it at x 192.
        if (result.m_bCleared)
            DDBlt(lpPic, 32 * (nLabelChars + 4), y, 32, 32, &g_Picture[PIC_ACCESSORY], 96, 0, 1);
        // The best score sits at 32 * label + 192, which is x 256 for a 2-character label.
        if (g_System.m_bChallengeShowBest) big.DrawTextF(lpPic, 32 * nLabelChars + 192, y, "%d", result.m_nBest);
    }
    // The ranking table shows only when the mode keeps rankings and the player turned the panel
    // on, in the record's current ranking kind.
    if (RankingShown() && rec.m_bShowRanking)
        DrawRanking(g_Ranking, lpPic, g_ChallengePos.x, g_ChallengePos.y, rec.m_nRankKind, -1);
}

void cChallengeScene::Redraw()
{
    // Draws again into the existing screen picture; before one is made, nothing is drawn.
    if (!g_MenuPics.empty()) DrawListPicture(&g_MenuPics[0]);
}

void cChallengeScene::DrawScreen()
{
    ShowScreenPicture([this](DDSURFACEDATA* lpPic) { DrawListPicture(lpPic); });
}

void cChallengeScene::Enter()
{
    // On such a display the picture is drawn again on each frame of the fade, so its palette
    // numbers follow the fade.
    if (PicturesFollowFades()) Redraw();
    DrawScreen();
    // The select state begins only once the fade-in reports it is done.
    if (StepFadeIn()) SetState(STATE_SELECT);
}

void cChallengeScene::SelectWorld()
{
    cInputState& input = MenuInput();
    // Counted before the move so MoveList sees the current list size, and again after so the shown
    // row count follows the new scroll.
    Count();
    // Up and down step the row; right and left turn a page of nine rows (ten shown minus one). The
    // cursor is drawn at x 32 and y 160 plus 32 per row below the scroll.
    g_CursorStack.MoveList(&input.wDir, 1, &m_nScroll, LIST_Y, ROW, LIST_X, m_nVisible, m_nWorlds, 1);
    DSPlayCursorSound(&input.wDir, AXIS_BOTH, SOUND_CURSOR);
    Count();
    const int nWorld = g_CursorStack.pCur->nRow + 1;
    // An empty list has no world to set up or to start.
    const bool bWorld = nWorld <= m_nWorlds;
    // Any direction, even one clamped at the list's end, re-reads the world under the cursor and
    // redraws the list.
    if ((input.wDir & (INPUT_LEFT | INPUT_RIGHT | INPUT_UP | INPUT_DOWN)) && bWorld) {
        SetUpWorld(nWorld);
        Redraw();
    }
    if ((input.wButton & BUTTON_DECIDE) && bWorld) {
        StartWorld(nWorld);
        // Drawing goes on only while the scene is still selecting, as after a stage that failed to
        // load.
        if (m_nState != STATE_SELECT) return;
    } else if (input.wButton & BUTTON_CANCEL) {
        RequestSound(SOUND_CANCEL);
        GoToLeave(SCENE_TITLE);
        return;
    } else if (RankingPanelKeys(input.wButton, RankingShown(), g_Game.m_nGameMode)) {
        Redraw();
    }
    DrawScreen();
    // The cursor is drawn after the screen picture so that it lies on top.
    DrawBigCursor(g_CursorStack.pCur->nX, g_CursorStack.pCur->nY);
}

void cChallengeScene::StartWorld(int nWorld)
{
    const std::string strFile = ChallengeStageFile(nWorld);
    // A stage that cannot be loaded plays the refusal sound, shows an error box naming the file
    // and keeps the player on the list.
    if (!LoadStage(strFile.c_str(), 1, &g_StageInfo, &g_PlayerChara)) {
        RequestSound(SOUND_REFUSED);
        ShowErrorBoxF("ステージファイル %s が読み込めません！", strFile.c_str());
        return;
    }
    RequestSound(SOUND_DECIDE);
    cPlayRecord& rec = g_PlayRecord;
    // A challenge is entered through no world-map node.
    rec.SetMapStage(nullptr);
    // The play record takes the loaded stage's own file name, then the world, stage 1 and the
    // starting lives of challenge mode.
    rec.SetStageFile(g_Stage.m_strFileName.c_str(), 0, 0, 0);
    rec.m_nWorld = nWorld;
    rec.m_nStageNo = 1;
    SetStartLives(rec, MODE_CHALLENGE, false);
    // Marks the run as a series of stages rather than a single stage.
    rec.m_bStageSeries = 1;
    // Saved so that Init puts the cursor back on this world after the stage.
    g_Game.m_nChallengeRow = g_CursorStack.pCur->nRow;
    g_Game.m_nChallengeScroll = m_nScroll;
    GoToLeave(SCENE_STAGE);
}

void cChallengeScene::Leave()
{
    // Waits for the fade-out to end before resetting the cursor stack and handing over.
    if (!StepFadeOut()) return;
    g_CursorStack.Reset();
    FinishLeave(SCENE_CHALLENGE);
}

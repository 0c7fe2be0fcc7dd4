/*
 * Runs the story world map as a scene with two working states: Cursor walks the walker over the
 * map and reads buttons, and EnterNode asks whether to start the stage of the node underfoot. Init
 * restores the walker's cell and facing from the play record, loads the pictures, builds the
 * ranking panel surface and draws the map view. Enter fades in and may start a stage at once, and
 * Leave fades out. The map view surface is redrawn only when the scroll changes or the surface is
 * lost; each frame copies it to the back buffer and draws the walker, the lives and the stage
 * information over it. The cursor stack's current entry holds the walker's cell, and the question
 * pushes its own entry over it.
 */
#include "frontend/world_map_scene.h"

#include "audio/ds_sound.h"
#include "core/checked_access.h"
#include "core/format.h"
#include "core/main_window_link.h"
#include "core/message_box.h"
#include "core/requests.h"
#include "core/sjis.h"
#include "data/play_record.h"
#include "data/ranking.h"
#include "data/stage_data.h"
#include "data/stage_loader.h"
#include "data/system_record.h"
#include "data/system_texts.h"
#include "frontend/menu_pictures.h"
#include "graphics/dd_display.h"
#include "graphics/dd_draw.h"
#include "graphics/dd_pictures.h"
#include "graphics/dd_sprite_queue.h"
#include "graphics/font.h"
#include "graphics/ranking_draw.h"
#include "graphics/text_list.h"
#include "input/input_state.h"
#include "shell/game.h"

#include <algorithm>
#include <cstdio>

MENUPOS g_WorldMapPos[2] = {{0, 260}, {367, 64}};

namespace {

// Init loads and the destructor releases this same list, so both always cover the same pictures.
constexpr int s_anPictures[] = {PIC_WORLD_BACK, PIC_WORLD_CHIP, PIC_WORLD_EVENT, PIC_ACCESSORY, PIC_WINDOW, PIC_MAP_VIEW};
// 20 columns by 15 rows of 32-pixel cells make the 640x480 view that DrawMapView fills and
// DrawScreen copies.
constexpr int CELL = 32, VIEW_COLS = 20, VIEW_ROWS = 15;
// WALKER_X is WALKER_COL * CELL (9 * 32 = 288) and WALKER_Y is WALKER_ROW * CELL (7 * 32 = 224),
// so the walker drawn at this fixed pixel sits on the cell that ScrollToWalker places there.
constexpr int WALKER_X = 288, WALKER_Y = 224, WALKER_COL = 9, WALKER_ROW = 7;
constexpr int PANEL_W = 272, PANEL_H = 352;
constexpr int INFO_CENTER_X = 304, QUESTION_ROW = 16;
// The animation counter runs 0..79, and the second pose is drawn while it is above 40, so it shows
// for frames 41 to 79.
constexpr int ANIM_SECOND_POSE = 40, ANIM_FRAMES = 80;
constexpr int32_t LIVES_INFINITE = 999999;

// One step of the walker, in the order the directions are tried.
struct cWalkStep {
    uint16_t wBit;
    int32_t nDir;
    int dx, dy;
};
// Walk takes only the first entry whose bit is held, so with left and up both held the walker goes
// left.
constexpr cWalkStep s_aWalkStep[] = {
    {INPUT_LEFT, WALK_LEFT, -1, 0},
    {INPUT_RIGHT, WALK_RIGHT, 1, 0},
    {INPUT_UP, WALK_UP, 0, -1},
    {INPUT_DOWN, WALK_DOWN, 0, 1},
};
// The walker's first pose in Accessory.bmp by facing: down, up, left, right.
constexpr MENUPOS s_aWalkerPose[] = {{0, 64}, {64, 64}, {64, 96}, {0, 96}};

bool StoryRanking() { return CheckedAt(g_System.m_vecRankingSetting, MODE_STORY).m_bRanking != 0; }

// An index that is negative or past the end reads as 0, so an entry whose clear flag has no slot
// counts as not cleared.
int32_t FlagAt(const std::vector<int32_t>& vec, int32_t n)
{
    return (n >= 0 && static_cast<size_t>(n) < vec.size()) ? vec[static_cast<size_t>(n)] : 0;
}

// A cell with no tile counts as open; Walk's own bounds check keeps the walker on the map.
bool TileBlocked(int32_t x, int32_t y)
{
    const cEdWorldTile* pTile = g_WorldMap.GetTileAt(x, y);
    return pTile && pTile->m_bBlocked;
}

const cEdWorldStage* ValidEntry(const cEdWorldNode& node)
{
    const cPlayRecord& rec = g_PlayRecord;
    return node.SelectStage(rec.m_vecWorldClear, rec.m_vecVar, rec.m_nTotal);
}

bool SameCell(const cCursorPos& a, const cCursorPos& b) { return a.nCol == b.nCol && a.nRow == b.nRow; }

void ReportUnloadable(const std::string& strFile)
{
    ShowErrorBoxF("ステージファイル %s が読み込めません！", strFile.c_str());
}

}  // namespace

bool IsWorldCleared(const cEdWorldStage& entry) { return FlagAt(g_PlayRecord.m_vecWorldClear, entry.m_nClearFlag) != 0; }

bool NeedsButton(const cEdWorldStage& entry) { return entry.m_bManualEntry || IsWorldCleared(entry); }

// Registers Cursor and EnterNode as the handlers, in the order of STATE_CURSOR and STATE_CONFIRM.
cWorldMapScene::cWorldMapScene()
{
    SetStates({[this] { Cursor(); }, [this] { EnterNode(); }});
}

cWorldMapScene::~cWorldMapScene() { ReleaseScenePictures(s_anPictures, static_cast<int>(std::size(s_anPictures))); }

void cWorldMapScene::Frame() { FrontEndFrame(LATCH_RANKING_MENU); }

void cWorldMapScene::Init()
{
    cPlayRecord& rec = g_PlayRecord;
    RequestSceneMusic(SCENEBGM_WORLDMAP);
    // The map's own background file name goes into the picture table before LoadScenePictures
    // reads it; snprintf cuts a name that is too long for the field.
    std::snprintf(g_BmpFileTable[PIC_WORLD_BACK].szFileName, sizeof g_BmpFileTable[PIC_WORLD_BACK].szFileName, "%s",
                  g_WorldMap.m_strBackPicture.c_str());
    LoadScenePictures(s_anPictures, static_cast<int>(std::size(s_anPictures)));
    // The stack is reset before the cell is restored, so the walker's cell is written into the
    // bottom entry.
    g_CursorStack.Reset();
    // The total is recounted before FindEntry, because the node's choice of entry depends on it.
    rec.RecountTotal();
    cCursorPos& cur = *g_CursorStack.pCur;
    cur.nCol = rec.m_nMapX;
    cur.nRow = rec.m_nMapY;
    cur.nX = WALKER_X;
    cur.nY = WALKER_Y;
    ScrollToWalker();
    // A stored facing outside 0..3 is clamped, so 7 becomes WALK_RIGHT.
    m_nWalkDir = std::clamp(rec.m_nMapState, int32_t{WALK_DOWN}, int32_t{WALK_RIGHT});
    FindEntry();
    // m_PrevPos starts on the walker's own cell, so Walk does not undo a refused cell the walker
    // was placed on.
    m_PrevPos = cur;
    // The ranking panel is a 272x352 surface in g_MenuPics, rebuilt on each Init; if it cannot be
    // created, the main window is asked to close.
    DDReleaseSurfaceVector(g_MenuPics);
    g_MenuPics.clear();
    g_MenuPicInfos.clear();
    if (!DDCreateSurfaceInVector(g_MenuPics, g_MenuPicInfos, PANEL_W, PANEL_H, 1, 1, 1, 0))
        PostMainWindowFailureClose();
    DrawPanel();
    if (IsStageEntry()) SetUpInfo();
    // A save that could not be written sounds as the menu's own save does;
    // SaveToSlot has named the file in the report log.
    if (rec.m_bAutoSave && g_Game.m_nPrevScene == SCENE_STAGE && !rec.SaveToSlot(rec.m_nSaveSlot))
        RequestSound(SOUND_REFUSED);
    // DrawMapView also records the scroll it drew, which Walk compares to decide whether to
    // redraw.
    DrawMapView();
    // Step 0 makes EnterNode load the stage on its first frame.
    m_nStep = 0;
}

void cWorldMapScene::ScrollToWalker()
{
    // For example, a walker at column 12, row 3 gives a scroll of (3, -4), which puts the walker
    // on view cell (9, 7).
    m_nScrollX = g_CursorStack.pCur->nCol - WALKER_COL;
    m_nScrollY = g_CursorStack.pCur->nRow - WALKER_ROW;
}

void cWorldMapScene::FindEntry()
{
    const cCursorPos& cur = *g_CursorStack.pCur;
    m_pNode = g_WorldMap.FindNode(cur.nCol, cur.nRow);
    // m_pStage is null when no node sits on the cell or none of the node's entries has its
    // conditions met.
    m_pStage = m_pNode ? ValidEntry(*m_pNode) : nullptr;
}

bool cWorldMapScene::IsStageEntry() const { return m_pStage && m_pStage->m_nKind == WORLDSTAGE_STAGE; }

void cWorldMapScene::Walk()
{
    cPlayRecord& rec = g_PlayRecord;
    cCursorPos& cur = *g_CursorStack.pCur;
    const uint16_t wDir = MenuInput().wDir;
    // Any direction press stores the current cell as the previous position and as the return
    // point, even if the step is later refused.
    if (wDir & (INPUT_LEFT | INPUT_RIGHT | INPUT_UP | INPUT_DOWN)) {
        m_PrevPos = cur;
        rec.m_nReturnX = cur.nCol;
        rec.m_nReturnY = cur.nRow;
    }
    for (const cWalkStep& step : s_aWalkStep) {
        if (!(wDir & step.wBit)) continue;
        m_nWalkDir = step.nDir;
        const int32_t x = cur.nCol + step.dx, y = cur.nRow + step.dy;
        // A step off the map's edge leaves the cell as it is but still turns the walker.
        if (x >= 0 && y >= 0 && x < g_WorldMap.m_nWidth && y < g_WorldMap.m_nHeight) {
            cur.nCol = x;
            cur.nRow = y;
        }
        break;
    }
    FindEntry();
    // On a node the entry decides, and only a wall entry refuses; elsewhere the tile's blocked
    // flag decides, so a node on a blocked tile can still be entered.
    const bool bRefused = m_pStage ? m_pStage->m_nKind == WORLDSTAGE_WALL : TileBlocked(cur.nCol, cur.nRow);
    // A refused cell equal to m_PrevPos is kept, so a walker already standing there, for example
    // after Init, is not sent back.
    if (bRefused && !SameCell(cur, m_PrevPos)) {
        cur = m_PrevPos;
    } else {
        ScrollToWalker();
        // The facing is stored only when the step stands; a refused step turns the walker without
        // storing it.
        rec.m_nMapState = m_nWalkDir;
        // The view surface is redrawn only when the scroll has moved since the last draw.
        if (m_nScrollX != m_nViewX || m_nScrollY != m_nViewY) DrawMapView();
    }
    cur.nX = WALKER_X;
    cur.nY = WALKER_Y;
}

void cWorldMapScene::DrawMapView()
{
    DDSURFACEDATA* lpView = &g_Picture[PIC_MAP_VIEW];
    DDFillSurface(lpView, static_cast<DWORD>(g_WorldMap.m_nBackColor));
    // The scroll is turned into pixels: a positive scroll moves the source and a negative one
    // moves the destination. For a scroll of (-4, 2), the background is drawn to x 128 and taken
    // from y 64.
    if (g_WorldMap.m_bBackPicture)
        DDBlt(lpView, std::max(0, -m_nScrollX * CELL), std::max(0, -m_nScrollY * CELL), 640, 480,
              &g_Picture[PIC_WORLD_BACK], std::max(0, m_nScrollX * CELL), std::max(0, m_nScrollY * CELL), 0);
    DDBeginSpriteQueue(0);
    DDSURFACEDATA* lpChips = &g_Picture[PIC_WORLD_CHIP];
    for (int r = 0; r < VIEW_ROWS; ++r) {
        for (int c = 0; c < VIEW_COLS; ++c) {
            const cEdWorldTile* pTile = g_WorldMap.GetTileAt(m_nScrollX + c, m_nScrollY + r);
            if (!pTile) continue;
            // Chip n is taken from column n % WORLD_CHIP_COLUMNS and row n / WORLD_CHIP_COLUMNS of
            // the chip sheet.
            const int nChip = pTile->m_nCell;
            DDBlt(lpView, c * CELL, r * CELL, CELL, CELL, lpChips, nChip % WORLD_CHIP_COLUMNS * CELL,
                  nChip / WORLD_CHIP_COLUMNS * CELL, 1);
        }
    }
    // Each node whose conditions select an entry draws that entry's icon from row m_nIcon of the
    // event sheet, in the left column if not cleared and the right one if cleared.
    for (const cEdWorldNode& node : g_WorldMap.m_vecNode) {
        const cEdWorldStage* pEntry = ValidEntry(node);
        if (!pEntry) continue;
        DDBlt(lpView, (node.m_nX - m_nScrollX) * CELL, (node.m_nY - m_nScrollY) * CELL, CELL, CELL,
              &g_Picture[PIC_WORLD_EVENT], IsWorldCleared(*pEntry) ? CELL : 0, pEntry->m_nIcon * CELL, 1);
    }
    DDFlushSpriteQueue();
    m_nViewX = m_nScrollX;
    m_nViewY = m_nScrollY;
}

void cWorldMapScene::DrawPanel()
{
    // Does nothing when the panel surface could not be created in Init.
    if (g_MenuPics.empty()) return;
    DDSURFACEDATA* lpPanel = &g_MenuPics[0];
    DDFillSurface(lpPanel, 0);
    DrawRanking(g_Ranking, lpPanel, 0, 0, g_PlayRecord.m_nRankKind, -1);
}

void cWorldMapScene::SetUpInfo()
{
    cPlayRecord& rec = g_PlayRecord;
    // Needs m_pStage to be set; every caller checks IsStageEntry first.
    const cEdWorldStage& e = *m_pStage;
    rec.SetStageFile(e.m_strStageFile.c_str(), e.m_bCourse, e.m_nCourseA, e.m_nCourseB);
    // The best score is looked up by the stage key that SetStageFile has just set.
    m_nBest = rec.GetStageBest(rec.m_strStageKey);
    // Rankings are loaded, and the panel redrawn, only when ranking is on.
    if (!g_Game.m_bRankingOn) return;
    g_Ranking.LoadFile(g_Game.m_nGameMode, rec.m_strStageFile.c_str(), rec.m_bCourse, rec.m_nCourseA, rec.m_nCourseB);
    rec.StepRankingKind(g_Game.m_nGameMode, 0);
    DrawPanel();
}

void cWorldMapScene::PrepareStageStart()
{
    cPlayRecord& rec = g_PlayRecord;
    const cEdWorldStage& e = *m_pStage;
    rec.SetMapStage(m_pStage);
    // The file name comes from g_Stage rather than the entry, so the stage must already be loaded.
    rec.SetStageFile(g_Stage.m_strFileName.c_str(), e.m_bCourse, e.m_nCourseA, e.m_nCourseB);
    rec.m_nWorld = e.m_nClearFlag;
    rec.m_nStageNo = 1;
    // For starting lives, unlimited wins, then kept lives add one to the current count, and
    // otherwise the story mode's start count applies; for example, kept lives with 3 left start
    // the stage with 4.
    if (CheckedAt(g_System.m_vecNoLivesLimit, MODE_STORY) != 0)
        rec.m_nLivesStart = LIVES_UNLIMITED;
    else if (g_System.m_bKeepLives)
        rec.m_nLivesStart = rec.m_nLives + 1;
    else
        rec.m_nLivesStart = CheckedAt(g_System.m_vecStartLives, MODE_STORY);
}

void cWorldMapScene::DrawLives()
{
    const int32_t nLives = g_PlayRecord.m_nLives;
    // The box is right-aligned and grows 16 pixels per digit: 3 lives give x 589, and 120 lives
    // give x 557.
    const int n = nLives == LIVES_INFINITE ? 1 : CountDigits(nLives);
    const int x = 605 - 16 * n;
    Font& font = g_Font[1];
    font.DrawWindow(&g_BackBuffer, x, 17, 16 * (n + 1), 20);
    DDBlt(&g_BackBuffer, x, 19, 16, 16, &g_Picture[PIC_ACCESSORY], 0, 48, 1);
    if (nLives == LIVES_INFINITE)
        font.DrawText(&g_BackBuffer, x + 16, 19, "∞");
    else
        font.DrawTextF(&g_BackBuffer, x + 16, 19, "%d", nLives);
}

void cWorldMapScene::DrawInfo()
{
    // The panel appears only when story rankings exist, the player has it shown, and the surface
    // exists.
    if (StoryRanking() && g_PlayRecord.m_bShowRanking && !g_MenuPics.empty()) {
        DDSURFACEDATA* lpPanel = &g_MenuPics[0];
        // A lost panel surface is redrawn before it is copied.
        if (lpPanel->bLost) {
            DrawPanel();
            lpPanel->bLost = 0;
        }
        DDBlt(&g_BackBuffer, g_WorldMapPos[1].x, g_WorldMapPos[1].y, PANEL_W, PANEL_H, lpPanel, 0, 0, 1);
    }
    const bool bBest = g_System.m_bMapShowHiScore && m_nBest > 0;
    // With the best score shown, the caption moves up 20 pixels so both lines fit: the caption is
    // drawn at 184 and the score at 204; without it, the caption sits at 204.
    const int y = bBest ? 184 : 204;
    const std::string& strCaption = m_pStage->m_strExtra;
    Font& font = g_Font[1];
    if (!strCaption.empty()) {
        // Text is centred on x 304 at 8 pixels per half of a 16-pixel character, so a 5-character
        // caption starts at 264 and is 80 wide.
        const int n = CountSjisChars(strCaption.c_str());
        font.DrawWindowText(&g_BackBuffer, INFO_CENTER_X - 8 * n, y, 16 * n, 16, strCaption.c_str(), 0);
    }
    if (bBest) {
        const std::string& strLabel = CheckedAt(g_System.m_vecText, TEXT_MAP_SCORE);
        // The width counts the label's characters plus the score's digits, because both sit on one
        // line.
        const int n = CountSjisChars(strLabel.c_str()) + CountDigits(m_nBest);
        font.DrawWindowTextF(&g_BackBuffer, INFO_CENTER_X - 8 * n, y + 20, 16 * n, 16, "%s%d", strLabel.c_str(),
                             m_nBest);
    }
}

void cWorldMapScene::DrawScreen(bool bInfo)
{
    DDSURFACEDATA* lpView = &g_Picture[PIC_MAP_VIEW];
    // A lost view surface is redrawn before it is copied.
    if (lpView->bLost) {
        DrawMapView();
        lpView->bLost = 0;
    }
    DDBlt(&g_BackBuffer, 0, 0, 640, 480, lpView, 0, 0, 0);
    // The facing is clamped so the pose index stays within the four poses.
    const MENUPOS& pose = s_aWalkerPose[std::clamp(m_nWalkDir, int32_t{WALK_DOWN}, int32_t{WALK_RIGHT})];
    DDBlt(&g_BackBuffer, WALKER_X, WALKER_Y, CELL, CELL, &g_Picture[PIC_ACCESSORY],
          pose.x + (m_nAnim > ANIM_SECOND_POSE ? CELL : 0), pose.y, 1);
    if (++m_nAnim >= ANIM_FRAMES) m_nAnim = 0;
    if (g_System.m_bMapShowLives) DrawLives();
    if (bInfo && IsStageEntry()) DrawInfo();
}

void cWorldMapScene::Enter()
{
    cPlayRecord& rec = g_PlayRecord;
    if (PicturesFollowFades()) DrawPanel();
    // The stage information stays hidden while fading back in from an abandoned stage.
    DrawScreen(!rec.m_bReturnToMap);
    // Everything below runs only once the fade-in has finished.
    if (!StepFadeIn()) return;
    if (IsStageEntry()) {
        if (rec.m_bReturnToMap) {
            // An abandoned stage puts the walker back where it came from.
            rec.m_bReturnToMap = 0;
            if (!IsWorldCleared(*m_pStage)) {
                cCursorPos& cur = *g_CursorStack.pCur;
                cur.nCol = rec.m_nReturnX;
                cur.nRow = rec.m_nReturnY;
                m_PrevPos = cur;
                ScrollToWalker();
                FindEntry();
                DrawMapView();
            }
        } else if (g_Game.m_nPrevScene != SCENE_WORLDMAP_MENU && !NeedsButton(*m_pStage)) {
            if (LoadStage(m_pStage->m_strStageFile.c_str(), 1, &g_StageInfo, &g_PlayerChara)) {
                PrepareStageStart();
                // The return point becomes the node itself.
                rec.m_nReturnX = g_CursorStack.pCur->nCol;
                rec.m_nReturnY = g_CursorStack.pCur->nRow;
                GoToLeave(SCENE_STAGE);
                return;
            }
            // If the load fails, the error is shown and the window is asked to close, and the
            // scene still moves on to the walking state.
            ReportUnloadable(m_pStage->m_strStageFile);
            PostMainWindowFailureClose();
        }
    }
    SetState(STATE_CURSOR);
}

void cWorldMapScene::RankingKeys()
{
    if (RankingPanelKeys(MenuInput().wButton, StoryRanking(), g_Game.m_nGameMode)) DrawPanel();
}

void cWorldMapScene::Cursor()
{
    cInputState& input = MenuInput();
    cPlayRecord& rec = g_PlayRecord;
    Walk();
    DSPlayCursorSound(&input.wDir, AXIS_BOTH, SOUND_CURSOR);
    // Walk's own FindEntry may have looked at a refused cell before the walker was sent back, so
    // the entry is found again for the cell actually stood on.
    FindEntry();
    cCursorPos& cur = *g_CursorStack.pCur;
    if (IsStageEntry()) {
        // The information is set up once per cell rather than every frame.
        if (!SameCell(cur, m_InfoPos)) {
            SetUpInfo();
            m_InfoPos = cur;
        }
        // A node that starts on arrival opens the question without waiting for a button.
        if (!NeedsButton(*m_pStage)) {
            OpenQuestion();
            return;
        }
        if (input.wButton & BUTTON_DECIDE) {
            // A cleared stage that cannot be played again takes no button.
            if (!m_pStage->m_bReenterable && IsWorldCleared(*m_pStage)) return;
            OpenQuestion();
            return;
        }
        // Ranking keys are read only over a stage entry.
        RankingKeys();
    }
    if (input.wButton & BUTTON_CANCEL) {
        RequestSound(SOUND_OPEN_MENU);
        // The cell is saved so Init can put the walker back here after the menu.
        rec.m_nMapX = cur.nCol;
        rec.m_nMapY = cur.nRow;
        GoToLeave(SCENE_WORLDMAP_MENU);
        return;
    }
    DrawScreen(true);
}

void cWorldMapScene::OpenQuestion()
{
    g_PlayRecord.m_nMapX = g_CursorStack.pCur->nCol;
    g_PlayRecord.m_nMapY = g_CursorStack.pCur->nRow;
    // The question gets its own cursor entry on top of the walker's; CloseQuestion pops it.
    g_CursorStack.Push(CURSORPUSH_ZERO);
    SetState(STATE_CONFIRM);
}

void cWorldMapScene::CloseQuestion()
{
    // The pop must come first, so that restoring m_PrevPos writes into the walker's entry and not
    // the question's.
    g_CursorStack.Pop(CURSORPOP_KEEP);
    // A stage that starts on arrival lets the walker step back off it.
    if (m_pStage && !NeedsButton(*m_pStage)) *g_CursorStack.pCur = m_PrevPos;
    SetState(STATE_CURSOR);
}

void cWorldMapScene::EnterNode()
{
    // With no entry there is nothing to ask, so the question closes at once.
    if (!m_pStage) {
        CloseQuestion();
        return;
    }
    if (m_nStep == 0) {
        RequestSound(SOUND_DECIDE);
        // The stage is loaded before the answer, so a file that cannot be loaded is reported as
        // the question opens.
        m_bLoaded = LoadStage(m_pStage->m_strStageFile.c_str(), 1, &g_StageInfo, &g_PlayerChara);
        if (!m_bLoaded) ReportUnloadable(m_pStage->m_strStageFile);
        // The cursor starts on row 1, the second of the two lines.
        g_CursorStack.pCur->nRow = 1;
        m_nStep = 1;
    }
    cInputState& input = MenuInput();
    MENUPOS& pos = g_WorldMapPos[0];
    // The x is recomputed each frame so the two-line text is centred on 304.
    pos.x = GetTextBlockLeft(INFO_CENTER_X, TEXT_ENTER_STAGE, 2, 1);
    g_CursorStack.MoveGrid(&input.wDir, pos.x, pos.y, 0, QUESTION_ROW, 1, 2);
    DSPlayCursorSound(&input.wDir, AXIS_VERTICAL, SOUND_CURSOR);
    if (input.wButton & BUTTON_DECIDE) {
        RequestSound(SOUND_DECIDE);
        // Only row 0 with a loaded stage starts the stage; any other choice, or a failed load,
        // just closes the question.
        if (g_CursorStack.pCur->nRow == 0 && m_bLoaded) {
            g_PlayRecord.m_nMapState = m_nWalkDir;
            PrepareStageStart();
            GoToLeave(SCENE_STAGE);
            return;
        }
        CloseQuestion();
        return;
    }
    if (input.wButton & BUTTON_CANCEL) {
        RequestSound(SOUND_CANCEL);
        CloseQuestion();
        return;
    }
    RankingKeys();
    DrawScreen(true);
    DrawTextList(pos.x, pos.y, TEXT_ENTER_STAGE, 2, 1);
    DrawSmallCursor(g_CursorStack.pCur->nX, g_CursorStack.pCur->nY);
}

void cWorldMapScene::Leave()
{
    DrawScreen(true);
    if (!StepFadeOut()) return;
    // The stack is reset so the next scene starts from a single cursor entry.
    g_CursorStack.Reset();
    FinishLeave(SCENE_WORLDMAP);
}

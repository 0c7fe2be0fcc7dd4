/*
 * Runs the play scene's life: the constructor registers the six state handlers, Init runs the
 * set-up and closes the main window if it throws, Enter fades in, Ready shows the start labels and
 * then starts play, and Leave fades out and hands over to the next scene. The first entry from
 * another scene loads every play picture and resets the run; an entry from the stage itself
 * reloads only the background pictures. ResetGame, UseLife and AfterHeroDeath all act on
 * g_PlayRecord, and m_bSetUpFailed stops Frame and Enter after a failed set-up.
 */
#include "stage/play_scene.h"

#include "actors/com_chara.h"
#include "actors/item.h"
#include "actors/player_chara.h"
#include "actors/sprite_lookup.h"

#include "core/checked_access.h"
#include "core/main_window_link.h"
#include "core/report_log.h"
#include "data/game_modes.h"
#include "data/play_record.h"
#include "data/ranking.h"
#include "data/replay_log.h"
#include "data/stage_data.h"
#include "data/system_record.h"
#include "data/test_play_flag.h"
#include "graphics/dd_draw.h"
#include "graphics/dd_effects.h"
#include "graphics/dd_pictures.h"
#include "graphics/dd_surface.h"
#include "graphics/dd_surface_pools.h"
#include "shell/shell_state.h"
#include "stage/play_scene_links.h"

#include <array>
#include <cstdio>
#include <iterator>

// Entry 0 is the pause menu's place and entry 1 the continue menu's; both have x 320 and top 272,
// and those menus rewrite x each frame to centre themselves.
PLAYMENUPOS g_PlayMenuPos[3] = {{320, 272}, {320, 272}, {184, 64}};

// When this holds, ResetGame keeps the record's totals and SetUpScene takes no life, because the
// replay file's record already reflects its attempt.
bool ReplayKeepsStartRecord() { return g_Game.m_nPlayType == PLAY_REPLAY && g_ReplayLog.HoldsStartRecord(); }

namespace {

// Built-in pictures of stage play.
enum : int { PIC_ACCESSORY = 49, PIC_WORD = 51, PIC_BG_FIRST = 55 };

// The pictures loaded on the first entry: blocks, characters, shots, items,
// marks, the window, the title, the accessories, the words, the background
// layers and the work pictures.
constexpr std::array<int, 64> s_anPlayPictures = [] {
    // Filled as 46 pictures (2 to 47), then the accessory and word pictures, then 16 pictures (55
    // to 70), which makes exactly 64 entries.
    std::array<int, 64> a{};
    size_t n = 0;
    for (int i = 2; i <= 47; ++i) a[n++] = i;
    a[n++] = PIC_ACCESSORY;
    a[n++] = PIC_WORD;
    for (int i = PIC_BG_FIRST; i <= 70; ++i) a[n++] = i;
    return a;
}();
// The background pictures, loaded again on every later entry.
constexpr std::array<int, 8> s_anBgPictures = {55, 56, 57, 58, 59, 60, 61, 62};

// Frames each start label is shown (the last one starts play).
constexpr int32_t START_LABEL_FRAMES = 80;
// One entry per ranking kind, so m_vecRankPos and m_vecRankValue match the five values of
// RunRankingValues.
constexpr int RANK_KINDS = 5;

}  // namespace

cPlayScene::cPlayScene()
{
    SetStates({[this] { Ready(); }, [this] { Play(); }, [this] { PauseMenu(); }, [this] { StageEnd(); },
               [this] { ContinueMenu(); }, [this] { GameOver(); }});
    m_vecFactionChara.resize(PLAY_FACTIONS);
    m_vecFactionShot.resize(PLAY_FACTIONS);
    g_PlayRecord.m_nCurBgm = 0;
    // -1 means no state has been entered yet; Leave sets it back to -1 when the scene is handed
    // over.
    m_nState = -1;
}

cPlayScene::~cPlayScene()
{
    // The objects of the last attempt go with the scene.
    g_ComCharas.clear();
    g_Items.clear();
    g_Players.clear();
    // The background pictures 55 to 62 are part of this set, so each picture of stage play is
    // released.
    for (int i : s_anPlayPictures) DDReleaseSurface(&g_Picture[i]);
    DDReleaseSurfaceVector(g_CharaExcPics);
    DDReleaseSurfaceVector(g_SwordPics);
    DDReleaseSurfaceVector(g_EffectPics);
    DDReleaseSurfaceList(g_SurfaceList);
    g_SurfaceList.clear();
}

void cPlayScene::Frame()
{
    // Once set-up has failed and a state has been entered, the frame does nothing more while the
    // fault close is pending.
    if (m_bSetUpFailed && m_nState >= 0) return;
    RunInitAndState();
}

void cPlayScene::Init()
{
    m_bSetUpFailed = 0;
    // Set-up failures arrive as thrown text.
    try {
        SetUpScene();
    } catch (const char* szText) {
        // The scene cannot go on from half a set-up: the close asks nobody.
        WriteDebugLogF("%s", szText ? szText : "");
        m_bSetUpFailed = 1;
        PostMainWindowFaultClose();
    }
}

void cPlayScene::SetUpScene()
{
    // Sized before anything can fail, so RegisterRanking's indexing stays in range.
    m_vecRankPos.resize(RANK_KINDS);
    m_vecRankValue.resize(RANK_KINDS);
    SelectSpriteSheets();
    for (size_t i = 0; i < s_anBgPictures.size(); ++i) {
        DDSURFACEINFO& info = g_BmpFileTable[s_anBgPictures[i]];
        // A layer beyond the stage's list, or a filled layer, gets an empty file name and
        // therefore has no picture.
        const cEdBgLayer* pLayer = i < g_Stage.m_vecBgLayer.size() ? &g_Stage.m_vecBgLayer[i] : nullptr;
        if (pLayer && !pLayer->m_bFill) {
            snprintf(info.szFileName, sizeof(info.szFileName), "%s", pLayer->m_strPicture.c_str());
            // The memory kind is passed by pointer, so this check against the 640 x 480 screen may
            // change it.
            DDCheckBitmapSize(&info.nDDMemType, info.szFileName, 640, 480);
        } else {
            info.szFileName[0] = '\0';
        }
    }
    // Leave marks the previous scene as the stage. On such an entry only the eight background
    // pictures are loaded again, using the file names just set from the new stage.
    const bool bFromStage = g_Game.m_nPrevScene == SCENE_STAGE;
    if (!bFromStage) {
        if (!DDLoadPictures(g_Picture, s_anPlayPictures.data(), static_cast<int>(s_anPlayPictures.size()))) {
            m_bSetUpFailed = 1;
            PostMainWindowFaultClose();
            return;
        }
        MakeShotSheets();
        LoadPlayPictures();
        ResetGame();
        // The record of a replay's file has the life its attempt took out already.
        if (!ReplayKeepsStartRecord()) UseLife(g_PlayRecord);
    } else if (!DDLoadPictures(g_Picture, s_anBgPictures.data(), static_cast<int>(s_anBgPictures.size()))) {
        m_bSetUpFailed = 1;
        PostMainWindowFaultClose();
        return;
    }
    SetStage(bFromStage ? 1 : 0, 1);
    ResetMenuCursor();
    m_nStep = 0;
}

void cPlayScene::Enter()
{
    if (m_bSetUpFailed) return;
    DrawFrame(0, 1, 0, 1);
    if (StepFadeIn()) SetState(PLAYSTATE_READY);
}

int cPlayScene::ShowStartLabel(int32_t& nCounter, int sx, int sy, int w, int x)
{
    // Starting from 0, the label is drawn while the counter runs 1 to 79, and on the 80th call it
    // returns 0 instead.
    if (++nCounter >= START_LABEL_FRAMES) return 0;
    DDBlt(&g_BackBuffer, x, 224, w, 32, &g_Picture[PIC_WORD], sx, sy, 1);
    return 1;
}

void cPlayScene::Ready()
{
    DrawFrame(0, 1, 0, 1);
    const bool bStageFileTest = g_bTestPlay && g_FreeStageStart.load();
    if (!bStageFileTest) {
        if (g_Game.m_nPlayType == PLAY_REPLAY) {
            if (ShowStartLabel(m_nCounter, 0, 32, 128, 256)) return;
        } else {
            // Testing m_nCounter first stops the stage number after its 80 frames without
            // advancing the counter again. The start label then runs on its own counter.
            if (g_Stage.m_bShowStageNumber && m_nCounter < START_LABEL_FRAMES &&
                ShowStartLabel(m_nCounter, 0, 0, 128, 256)) {
                DDDrawNumber(&g_BackBuffer, 384, 224, 32, 32, &g_Picture[PIC_WORD], 0, 128, 1,
                             g_PlayRecord.m_nStageNo, 1, 0);
                return;
            }
            if (g_Stage.m_bShowStart && ShowStartLabel(m_nCounter2, 160, 0, 80, 280)) return;
        }
    }
    StartHeroPattern();
    m_nCounter = 0;
    SetState(PLAYSTATE_PLAY);
}

void cPlayScene::Leave()
{
    if (!StepFadeOut()) return;
    DDFillRect(&g_BackBuffer, 0, 0, 640, 480, 16);
    // A single free stage, or a stage named at start, reloads its file before the scene changes;
    // if the reload fails, the window closes.
    if ((g_Game.m_nPlayType == PLAY_FREE && !g_PlayRecord.m_bStageSeries) || g_FreeStageStart.load()) {
        g_PlayRecord.m_bStageSeries = 0;
        if (!StartStageFileAgain(g_Stage.m_strFileName.c_str(), 0)) PostMainWindowFailureClose();
    }
    g_Game.m_nFrameRate = 60;
    g_Game.m_nScene = g_Game.m_nNextScene;
    g_Game.m_nPrevScene = SCENE_STAGE;
    m_nState = -1;
}

void cPlayScene::ResetGame()
{
    const bool bReplay = g_Game.m_nPlayType == PLAY_REPLAY;
    // A course sets its variable (index m_nCourseA) to the course value; a replay leaves the
    // variables as its file set them.
    if (!bReplay && g_PlayRecord.m_bCourse)
        CheckedAt(g_PlayRecord.m_vecVar, g_PlayRecord.m_nCourseA) = g_PlayRecord.m_nCourseB;
    if (!ReplayKeepsStartRecord()) {
        g_PlayRecord.m_nStageScore = 0;
        g_PlayRecord.m_nLives = g_PlayRecord.m_nLivesStart;
        g_PlayRecord.m_nScore = 0;
        g_PlayRecord.m_nTimeLeftSum = g_PlayRecord.m_nClearTimeSum = 0;
        g_PlayRecord.m_nHpLeftSum = g_PlayRecord.m_nSpLeftSum = 0;
        g_PlayRecord.m_bStartPos = 0;
    }
    m_ScrollX.dPos = m_ScrollY.dPos = 0;
    m_nStep = m_nCounter = m_nCounter2 = 0;
    // Clearing m_bRanked lets the new attempt register in the ranking once.
    m_bHoldButtons = m_nTimeLeft = m_bRanked = 0;
    m_lstMessage.clear();
    if (!bReplay) {
        g_ReplayLog.Clear();
        g_PrevReplayLog.Clear();
    }
    if (g_FreeStageStart.load()) g_PlayRecord.m_nStageNo = 1;
    if (g_Game.m_bRankingOn)
        g_Ranking.LoadFile(g_Game.m_nGameMode, g_PlayRecord.m_strStageFile.c_str(), g_PlayRecord.m_bCourse,
                           g_PlayRecord.m_nCourseA, g_PlayRecord.m_nCourseB);
}

int cPlayScene::UseLife(cPlayRecord& record)
{
    // A stage named at start and unlimited lives never spend a life. Otherwise 3 lives become 2,
    // and 0 lives returns 0, which leads to game over.
    if (g_FreeStageStart.load()) return 1;
    if (record.m_nLives == LIVES_UNLIMITED) return 1;
    if (record.m_nLives >= 1) {
        --record.m_nLives;
        return 1;
    }
    return 0;
}

void cPlayScene::AfterHeroDeath()
{
    // A replay's death restarts the replay from its start snapshot, without spending a life.
    if (g_Game.m_nPlayType == PLAY_REPLAY) {
        g_PlayRecord.RestoreSnapshot(1);
        SetStage(1, 1);
        SetState(PLAYSTATE_READY);
        return;
    }
    if (!UseLife(g_PlayRecord)) {
        // A button held since the death leaves game over, whatever hold the
        // play state still kept.
        m_bHoldButtons = 0;
        SetState(PLAYSTATE_GAMEOVER);
        return;
    }
    // The carry-over is dropped before the snapshot is restored, so the retry starts without it.
    if (g_Stage.m_bLoadCarryOver) g_PlayRecord.ClearCarryOver();
    g_PlayRecord.RestoreSnapshot(0);
    // The continue menu's first row then runs the same SetStage and READY as the path below.
    if (g_Game.m_nGameMode == MODE_STORY && g_System.m_bStoryContinue) {
        SetState(PLAYSTATE_CONTINUE);
        return;
    }
    SetStage(1, 0);
    SetState(PLAYSTATE_READY);
}

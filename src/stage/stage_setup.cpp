/*
 * Sets up one attempt of a stage for play. SetStage runs SetUpStage and turns any std::bad_alloc
 * into an error box, the m_bSetUpFailed flag and a close request. SetUpStage resets the scene,
 * loads the stage (from the replay file when replaying), seeds the random generator, sizes both
 * scroll axes and builds the block grid from them, and places the hero before centring the camera
 * and placing the computer characters. It then records the run totals in m_anTotalsAtStart so that
 * PutBackTotalsAtStart can restore them, and runs the start flows last.
 */
#include "core/main_window_link.h"
#include "core/message_box.h"
#include "core/random.h"
#include "core/report_log.h"
#include "core/requests.h"
#include "core/timing.h"
#include "data/game_modes.h"
#include "data/play_record.h"
#include "data/replay_log.h"
#include "data/stage_data.h"
#include "data/system_record.h"
#include "data/test_play_flag.h"
#include "graphics/dd_display.h"
#include "graphics/dd_palette.h"
#include "input/input_state.h"
#include "platform/gfx/blit_device.h"
#include "shell/shell_state.h"
#include "stage/play_scene.h"
#include "stage/play_scene_links.h"
#include "stage/shot_judge.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <new>

namespace {

// Where the play record holds the run's totals besides the score.
constexpr std::array<int32_t cPlayRecord::*, RUN_TOTALS> c_apRunTotals = {
    &cPlayRecord::m_nTimeLeftSum, &cPlayRecord::m_nClearTimeSum, &cPlayRecord::m_nHpLeftSum,
    &cPlayRecord::m_nSpLeftSum};

// A removal region is in use when any of its sides is switched on.
int RegionInUse(const cEdStageSub& region)
{
    // Returns 1 if at least one side is on; a region with only m_bBottom set is in use.
    return region.m_bLeft || region.m_bRight || region.m_bTop || region.m_bBottom ? 1 : 0;
}

// The stage music of a new attempt: bKeep asks to keep a tune the stage
// wants kept; a retry (bKeep clear) only changes a different tune.
void RequestStageBgm(int bKeep)
{
    // m_nCurBgm is the tune now playing. When bKeep is set, the stage continues its tune and the
    // tunes match, no request is made, except that tune 0 is requested again with the loop flag.
    const int nPlaying = g_PlayRecord.m_nCurBgm;
    if (bKeep) {
        if (g_Stage.m_bBgmContinue && g_Stage.m_nBgm == nPlaying) {
            if (g_Stage.m_nBgm == 0) RequestBgm(0, g_Stage.m_bBgmLoop);
            return;
        }
        RequestBgm(g_Stage.m_nBgm, g_Stage.m_bBgmLoop);
    } else if (g_Stage.m_nBgm != nPlaying) {
        RequestBgm(g_Stage.m_nBgm, g_Stage.m_bBgmLoop);
    }
}

}  // namespace

void cPlayScene::SetStage(int bLoadStage, int bKeep)
{
    try {
        // SetUpStage also throws std::bad_alloc for an oversized stage or grid, so those cases end
        // here too.
        SetUpStage(bLoadStage, bKeep);
    } catch (const std::bad_alloc&) {
        ShowErrorBoxF("メモリ不足により、ステージの初期設定に失敗しました！");
        m_bSetUpFailed = 1;
        PostMainWindowFaultClose();
    }
}

void cPlayScene::PutBackTotalsAtStart()
{
    // Copies back in the order of c_apRunTotals, which matches the order the values were saved in
    // SetUpStage.
    for (size_t i = 0; i < c_apRunTotals.size(); ++i) g_PlayRecord.*c_apRunTotals[i] = m_anTotalsAtStart[i];
}

void cPlayScene::SetUpStage(int bLoadStage, int bKeep)
{
    WriteDebugLogF("In SetStage bLoadStage = %d", bLoadStage);
    m_nFrame = 0;
    m_vecFactionShot.assign(PLAY_FACTIONS, {});
    m_lstShot.clear();
    m_bInContactJudge = 0;
    m_vecFactionChara.assign(PLAY_FACTIONS, {});
    ClearObjects();

    const bool bReplay = g_Game.m_nPlayType == PLAY_REPLAY;
    // If ReadReplay fails, only a close request is posted; the set-up still runs to its end.
    if (bLoadStage) {
        if (bReplay) {
            cEdStage settings;
            if (!g_ReplayLog.ReadReplay(g_Stage.m_strFileName.c_str(), g_Stage, settings, g_PlayRecord))
                PostMainWindowFailureClose();
        }
        g_Stage.CopySettingsFrom(g_StageInfo);
        // Outside replays, and unless rule 827 is on, g_PlayerChara replaces the stage's placed
        // player definition.
        if (!bReplay && !g_System.m_nRule827) {
            const int nPlayer = g_Stage.FindPlayerChara();
            if (nPlayer >= 0) g_Stage.m_vecChara[static_cast<size_t>(nPlayer)] = g_PlayerChara;
        }
    }

    // A replay rewinds its log and reuses the recorded seed, so the random sequence repeats. Other
    // plays seed from the clock and, when replays are recorded, shift the play records back one
    // place, keep the old log and start a new one with this seed.
    if (bReplay) {
        g_ReplayLog.RewindPlayback();
        m_dwSeed = g_ReplayLog.m_nSeed;
    } else {
        m_dwSeed = static_cast<int32_t>(timeGetTime());
        if (g_System.m_bReplay) {
            g_PlayRecord3 = g_PlayRecord2;
            g_PlayRecord2 = g_PlayRecord;
            g_PrevReplayLog.CopyFrom(g_ReplayLog);
            g_ReplayLog.Clear();
            g_ReplayLog.m_nSeed = m_dwSeed;
        }
    }
    SeedRandom(static_cast<uint32_t>(m_dwSeed));

    if (g_Stage.m_bLoadCarryOver) ApplyCarryOverToPlayer();
    RequestStageBgm(bKeep);
    g_Game.m_nBgm = 0;
    m_nNextCharaNo = m_nNextItemNo = m_nNextShotNo = 0;
    g_Stage.SetJudgeLevel(g_Stage.m_nJudgeLevel);

    // A stage larger than play can hold is a failed set-up, like a grid
    // that cannot be allocated.
    if (g_Stage.m_nWidth > MAX_STAGE_BLOCKS || g_Stage.m_nHeight > MAX_STAGE_BLOCKS) throw std::bad_alloc();
    // Must come before BuildBlockGrid, which reads nCells, nStride and nShift. A negative stage
    // size is passed as 0.
    m_ScrollX.SetGeometry(0, std::max(g_Stage.m_nWidth, 0), g_Stage.m_nCameraX);
    m_ScrollX.SetSpeed(g_Stage.m_nScrollModeX == SCROLL_AUTO, g_Stage.m_nAutoScrollX);
    m_ScrollX.SetRange(g_Stage.m_nScrollLeft, g_Stage.m_nScrollRight, g_Stage.m_bScrollLimitLeft,
                       g_Stage.m_bScrollLimitRight);
    m_ScrollY.SetGeometry(1, std::max(g_Stage.m_nHeight, 0), g_Stage.m_nCameraY);
    m_ScrollY.SetSpeed(g_Stage.m_nScrollModeY == SCROLL_AUTO, g_Stage.m_nAutoScrollY);
    m_ScrollY.SetRange(g_Stage.m_nScrollTop, g_Stage.m_nScrollBottom, g_Stage.m_bScrollLimitTop,
                       g_Stage.m_bScrollLimitBottom);
    BuildBlockGrid();

    // PlacePlayer must run before CenterCamera, which reads the hero's position.
    m_nPlayers = 1;
    WriteDebugLog("A");
    PlacePlayer();
    WriteDebugLog("B");
    CenterCamera();
    m_vecStageVar.assign(STAGE_VARS, 0);
    WriteDebugLog("10");
    PlaceComCharas();
    WriteDebugLog("11");
    WriteDebugLog("12");
    WriteDebugLog("C");
    WriteDebugLog("D");
    FillFactionLists();

    m_bRegionChara = RegionInUse(g_Stage.m_aOutRule[OUTRULE_CHARA]);
    m_bRegionSolid = RegionInUse(g_Stage.m_aOutRule[OUTRULE_CHARA_ALT]);
    m_bRegionItem = RegionInUse(g_Stage.m_aOutRule[OUTRULE_ITEM]);
    ClearScreenObjects();
    ResetScreenEffect();
    m_ScreenColor = cScreenColor();
    m_PauseWait.nCount = 0;
    // For example, 2 judges over 4 logic steps gives {1,0,1,0}.
    m_vecShotJudgeStep = BuildShotJudgeSteps(g_Stage.m_nContactJudges, g_Stage.m_nLogicSteps);
    m_nGoal = m_nCounter = m_nCounter2 = 0;
    if (g_Stage.m_bTimeLimit) {
        m_nTimeLeft = g_Stage.m_nTimeLimit;
        m_bNoTimeLimit = 0;
    } else {
        // Without a time limit, 999 is used and m_bNoTimeLimit is set.
        m_nTimeLeft = 999;
        m_bNoTimeLimit = 1;
    }
    m_nPlayFrames = m_nPlayTime = 0;
    m_vecGroupFlag.assign(GROUP_FLAGS, 0);
    m_nNextStage = m_nStepNo = m_nStepTotal = 0;
    g_PlayRecord.m_nStageScore = 0;
    // A replay whose file holds its start record shows the run's totals as
    // they stood when its attempt began.
    if ((bReplay && !ReplayKeepsStartRecord()) || (g_bTestPlay && g_FreeStageStart.load())) {
        g_PlayRecord.m_nScore = 0;
        g_PlayRecord.m_nTimeLeftSum = g_PlayRecord.m_nClearTimeSum = 0;
        g_PlayRecord.m_nHpLeftSum = g_PlayRecord.m_nSpLeftSum = 0;
    }
    // The snapshot and the saved totals are taken after the possible zeroing above, so they hold
    // the values this attempt starts with.
    g_PlayRecord.SaveSnapshot();
    for (size_t i = 0; i < c_apRunTotals.size(); ++i) m_anTotalsAtStart[i] = g_PlayRecord.*c_apRunTotals[i];
    for (cInputState& input : g_InputStates) input.Reset();
    ResetMenuCursor();
    CountEveryN(0, static_cast<unsigned>(g_Stage.m_nFps));
    // Every attempt starts with the layers where the stage drew them first.
    for (cEdBgLayer& layer : g_Stage.m_vecBgLayer) layer.m_dDriftX = layer.m_dDriftY = 0;
    // In 8-bit mode the palette is reset from g_PalBase and sent to the device palette when one
    // exists.
    if (g_nBpp == 8) {
        std::memcpy(g_PalCur, g_PalBase, sizeof(g_PalCur));
        if (g_lpDDPal) g_lpDDPal->SetEntries(0, 256, reinterpret_cast<const platform::gfx::PaletteEntry*>(g_PalCur));
    }
    g_Game.m_nFrameRate = g_Stage.m_nFps;
    // Runs after every object and faction list exists, because the start flows act on them.
    RunStartFlows();
    m_nHudMode = g_Stage.m_bShowStatus;
    DDSetVirBackBuffer(0);
    WriteDebugLog("Out SetStage");
}

// The stage clear, which names the stage that follows and where the hero
// starts there, and the game wait, which stops the game for a while.
#include "actors/chara.h"
#include "actors/cmd_executors.h"
#include "actors/cmd_params.h"
#include "actors/player_chara.h"
#include "core/message_box.h"
#include "core/path_util.h"
#include "data/command.h"
#include "data/play_record.h"
#include "data/world_map.h"
#include "actors/message_wnd.h"
#include "stage/play_scene.h"

#include <algorithm>

namespace {

// Parameters of ステージクリア.
enum : int {
    CLEAR_P_MODE = 0,
    CLEAR_P_STAGE_NO = 1,
    CLEAR_P_SET_MAP_POS = 2,
    CLEAR_P_MAP_X = 3,
    CLEAR_P_MAP_Y = 4,
    CLEAR_P_SET_START = 5,
    CLEAR_P_START_X = 6,
    CLEAR_P_START_Y = 7,
    CLEAR_P_START_DIR = 8,
};

enum ClearMode : int { CLEAR_NEXT = 0, CLEAR_BY_NUMBER, CLEAR_BY_PATH, CLEAR_WORLD };

// The start facing that keeps the hero's facing at the clear.
constexpr int START_DIR_AS_NOW = 2;

// Parameter of ゲームウエイト: the time in tenths of a second.
constexpr int WAIT_P_TIME = 0;

// Where the next stage is: its number and, for a stage given by its file,
// the file's name without extension and ending in a dot. A mode outside the
// table leaves both as they are.
void SetNextStage(cPlayScene& scene, const cEdCommand& cmd)
{
    const int nStageNo = g_PlayRecord.m_nStageNo;
    const int nMode = CmdParam(cmd, CLEAR_P_MODE);
    if (nMode < CLEAR_NEXT || nMode > CLEAR_WORLD) return;
    scene.m_strNextStage.clear();
    switch (nMode) {
    case CLEAR_NEXT: scene.m_nNextStage = ClampTo<int32_t>(int64_t{nStageNo} + 1); return;
    case CLEAR_BY_NUMBER: scene.m_nNextStage = CmdParam(cmd, CLEAR_P_STAGE_NO); return;
    case CLEAR_BY_PATH:
        scene.m_nNextStage = nStageNo;
        if (cmd.m_strText.empty()) {
            ShowErrorBoxF("ステージファイル %s が不正です。\nステージファイルとして認識できません。", "");
            return;
        }
        scene.m_strNextStage = cmd.m_strText;
        RemoveExtensionStr(scene.m_strNextStage);
        scene.m_strNextStage += '.';
        return;
    case CLEAR_WORLD:
    default: scene.m_nNextStage = 0; return;
    }
}

// A world-map coordinate on the map: a value beyond either end takes the
// cell at that end.
int32_t OnMap(int nValue, int32_t nCells)
{
    return std::clamp<int32_t>(nValue, 0, std::max<int32_t>(nCells - 1, 0));
}

}  // namespace

int ExecStageClear(cChara*, cFlowCmdInst& inst)
{
    if (!inst.pCmd) return 0;
    const cEdCommand& cmd = *inst.pCmd;
    cPlayScene& scene = *g_pPlayScene;
    SetNextStage(scene, cmd);
    cPlayRecord& record = g_PlayRecord;
    if (CmdParam(cmd, CLEAR_P_SET_MAP_POS)) {
        record.m_nMapX = OnMap(CmdParam(cmd, CLEAR_P_MAP_X), g_WorldMap.m_nWidth);
        record.m_nMapY = OnMap(CmdParam(cmd, CLEAR_P_MAP_Y), g_WorldMap.m_nHeight);
        record.m_nMapState = 0;
    }
    if (CmdParam(cmd, CLEAR_P_SET_START)) {
        record.m_bStartPos = 1;
        record.m_nStartX = CmdParam(cmd, CLEAR_P_START_X);
        record.m_nStartY = CmdParam(cmd, CLEAR_P_START_Y);
        record.m_nStartDir = CmdParam(cmd, CLEAR_P_START_DIR);
        if (record.m_nStartDir == START_DIR_AS_NOW) record.m_nStartDir = g_Players.empty() ? 1 : g_Players.front().m_nDir;
    } else {
        record.m_bStartPos = 0;
    }
    // A flow's clear ends the stage from the hero's step; an item's command
    // list ends on the result.
    if (!cmd.IsItemCommand()) scene.m_nGoal = STEP_CLEAR;
    return 1;
}

int ExecGameWait(cChara*, cFlowCmdInst& inst)
{
    if (!inst.pCmd) return 0;
    cPlayScene& scene = *g_pPlayScene;
    const int nFrames = std::max(ClampTo<int32_t>(int64_t{CmdParam(*inst.pCmd, WAIT_P_TIME)} * 6), 0);
    // An empty window that counts the wait's frames, frozen ones too.
    cMessageWnd wnd;
    wnd.Init(MSGWND_TIMER, nullptr, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, MSGTIME_FRAMES, nFrames, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    scene.m_PauseWait.Set(PAUSEWAIT_GAME, 0, nFrames, 0);
    scene.RunPauseWaitWith(wnd);
    return 0;
}

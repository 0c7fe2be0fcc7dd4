#include "core/checked_access.h"
#include "core/main_window_link.h"
#include "core/requests.h"
#include "data/game_modes.h"
#include "data/play_record.h"
#include "data/replay_log.h"
#include "data/replay_requests.h"
#include "data/stage_data.h"
#include "data/system_record.h"
#include "input/input_state.h"
#include "stage/play_scene.h"

namespace {

constexpr int SOUND_HERO_DEATH = 8;

}  // namespace

void cPlayScene::Play()
{
    if (m_bAbort.load()) {
        PostMainWindowClose();
        return;
    }
    if (CheckPauseKey()) {
        SetState(PLAYSTATE_PAUSE);
        return;
    }
    if (CheckReplayKeys()) return;
    ++m_nFrame;
    if (!TakeFrameInput()) return;
    CountPlayTime();
    // Time is up: the hero dies even when no flow reacts, and the frame is
    // not drawn. A hero already dying goes on with its frame as usual.
    if (CountDownTime(-1) && !IsHeroDying()) {
        RequestSound(SOUND_HERO_DEATH);
        if (HeroDie()) TakeClearPath();
        return;
    }
    ResetFrameFlags();
    for (int k = 1; k <= g_Stage.m_nLogicSteps; ++k)
        if (RunLogicStep(k)) return;
    DrawFrame(1, 0, 1, 1);
}

int cPlayScene::TakeFrameInput()
{
    cInputState& input = CheckedAt(g_InputStates, 0);
    if (g_Game.m_nPlayType == PLAY_REPLAY) {
        input.ClearDir();
        input.ClearButtons();
        uint16_t awWords[2] = {0, 0};
        if (g_ReplayLog.Playback(awWords)) {
            // The log is over: the replay starts again from its beginning.
            g_PlayRecord.RestoreSnapshot(1);
            SetStage(1, 1);
            SetState(PLAYSTATE_READY);
            return 0;
        }
        input.wDir = awWords[0];
        input.wButton = awWords[1];
        input.nDirCode = cInputState::DirCodeFromBits(&input.wDir);
        input.PushHistory();
        input.UpdateCommandHistory();
        return 1;
    }
    if (input.wButton == 0)
        m_bHoldButtons = 0;
    else if (m_bHoldButtons)
        input.ClearButtons();
    input.PushHistory();
    input.UpdateCommandHistory();
    if (g_System.m_bReplay) {
        const uint16_t awWords[2] = {input.wDir, input.wButton};
        g_ReplayLog.Record(awWords);
    }
    return 1;
}

int cPlayScene::RunLogicStep(int k)
{
    m_nStepNo = k;
    ++m_nStepTotal;
    UpdateActive();
    // "Unless the hero is dying" is asked again before each walk: a walk may
    // start the hero's death.
    if (!IsHeroDying() && StepLifetimes()) return 1;
    StepPrepareCharas();
    m_ScrollX.Advance();
    m_ScrollY.Advance();
    if (!IsHeroDying() && StepSolidObjects()) return 1;
    if (!IsHeroDying() && StepHero()) return 1;
    if (!IsHeroDying() && StepComCharas()) return 1;
    if (StepShots(k)) return 1;
    if (k == 1 && !IsHeroDying()) StepRemoveOutside();
    if (!IsHeroDying() && StepBlockItemsAndContacts()) return 1;
    if (!IsHeroDying() && StepItems()) return 1;
    return 0;
}

void cPlayScene::TakeClearPath()
{
    StageClear();
    SetState(PLAYSTATE_STAGEEND);
}

void cPlayScene::TakeDeathPath(int bSoundDone)
{
    if (!bSoundDone) RequestSound(SOUND_HERO_DEATH);
    if (HeroDie()) TakeClearPath();
}

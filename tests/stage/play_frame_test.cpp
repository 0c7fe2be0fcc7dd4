/*
 * Tests the order of one play frame on a recording scene whose rules log their names and return
 * the answers a test sets. Each frame runs the frame-start checks, then the logic steps, then the
 * draw. The fixture resets the stage at judge level 2, which the traces show as two steps per
 * frame, and Frame polls the scripted keys through the game object before Play. Other tests check
 * rule results that cut a frame short, time running out, the hold rule applied before recording,
 * and replay playback that starts over.
 */
#include "data/game_modes.h"
#include "data/play_record.h"
#include "data/replay_log.h"
#include "data/stage_data.h"
#include "data/system_record.h"
#include "input/input_state.h"
#include "input/scripted_input.h"
#include "recording_scene.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

namespace {

using stagetest::cRecordingScene;
using Trace = std::vector<std::string>;

// Only the first logic step of a frame includes Outside; the later steps skip it.
const Trace STEP_1 = {"UpdateActive", "Lifetimes", "Prepare", "Solid", "Hero",
                      "Charas",       "Shots",     "Outside", "Contacts", "Items"};
const Trace STEP_N = {"UpdateActive", "Lifetimes", "Prepare", "Solid", "Hero", "Charas", "Shots", "Contacts", "Items"};
// Every frame that is not stopped at once starts with these four, in this order.
const Trace FRAME_START = {"CheckPauseKey", "CountPlayTime", "CountDownTime", "FrameFlags"};

// Concatenates the traces in the order given.
Trace Join(std::initializer_list<Trace> parts)
{
    Trace t;
    for (const Trace& p : parts) t.insert(t.end(), p.begin(), p.end());
    return t;
}

class PlayFrame : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_Stage = cEdStage();
        g_Stage.SetJudgeLevel(2);
        g_System = cEdSystem();
        g_PlayRecord = cPlayRecord();
        g_ReplayLog.Clear();
        g_Game.m_nPlayType = PLAY_NEWGAME;
        g_InputStates[0] = cInputState();
        m_Scene.m_nState = PLAYSTATE_PLAY;
        // The scene also becomes the global play scene; TearDown clears the pointer again before
        // m_Scene is destroyed.
        g_pPlayScene = &m_Scene;
    }
    void TearDown() override
    {
        g_Game.m_nPlayType = PLAY_NEWGAME;
        g_pPlayScene = nullptr;
    }

    // Polls the scripted keys as the game object does, then plays a frame.
    void Frame()
    {
        g_Game.UpdateInput(g_InputStates);
        m_Scene.Play();
    }

    testenv::cTempDir m_Dir;
    testenv::cFakeWindow m_Fake;
    testenv::cScriptedInput m_Keys;
    stagetest::cSoundWindow m_Window;
    cRecordingScene m_Scene;
};

TEST_F(PlayFrame, RunsTheStagesLogicStepsInOrderThenDraws)
{
    Frame();
    // DrawFrame1011 is the recording's name for a draw with bPlay 1, bFrozen 0, bTimeSound 1 and
    // bCaption 1.
    EXPECT_EQ(m_Scene.m_vecTrace, Join({FRAME_START, STEP_1, STEP_N, {"DrawFrame1011"}}));
    EXPECT_EQ(m_Scene.m_nFrame, 1);
    // After two steps the step number and the total are both 2; the total keeps counting across
    // frames while the frame count goes up by one.
    EXPECT_EQ(m_Scene.m_nStepNo, 2);
    EXPECT_EQ(m_Scene.m_nStepTotal, 2);
    Frame();
    EXPECT_EQ(m_Scene.m_nFrame, 2);
    EXPECT_EQ(m_Scene.m_nStepTotal, 4);
}

TEST_F(PlayFrame, NoLogicStepsStillDrawsTheFrame)
{
    g_Stage.m_nLogicSteps = 0;
    Frame();
    EXPECT_EQ(m_Scene.m_vecTrace, Join({FRAME_START, {"DrawFrame1011"}}));
}

TEST_F(PlayFrame, AWalkThatEndsTheFrameStopsTheStepsAndTheDrawing)
{
    // Each walk gets a fresh scene so that answers do not carry over. A walk answering 1 ends the
    // trace at that walk in the first step, with no later step and no draw, and the total counts
    // just that step.
    for (const char* szWalk : {"Lifetimes", "Solid", "Hero", "Charas", "Shots", "Contacts", "Items"}) {
        cRecordingScene scene;
        scene.m_nState = PLAYSTATE_PLAY;
        scene.Answer(szWalk, {1});
        scene.Play();
        Trace want = FRAME_START;
        for (const std::string& s : STEP_1) {
            want.push_back(s);
            if (s == szWalk) break;
        }
        EXPECT_EQ(scene.m_vecTrace, want) << szWalk;
        EXPECT_EQ(scene.m_nStepTotal, 1) << szWalk;
    }
}

TEST_F(PlayFrame, ADyingHeroLeavesOnlyTheShotsMoving)
{
    // While the hero is dying, each step shrinks to UpdateActive, Prepare and Shots.
    m_Scene.m_bDying = 1;
    Frame();
    EXPECT_EQ(m_Scene.m_vecTrace, Join({FRAME_START, {"UpdateActive", "Prepare", "Shots"},
                                        {"UpdateActive", "Prepare", "Shots"}, {"DrawFrame1011"}}));
}

TEST_F(PlayFrame, PauseKeyAndAbortEndTheFrameFirst)
{
    // The pause key answering 1 switches to the pause state, resets m_nStep from 7 to 0 and counts
    // no frame, with nothing else traced.
    m_Scene.Answer("CheckPauseKey", {1});
    m_Scene.m_nStep = 7;
    Frame();
    EXPECT_EQ(m_Scene.m_vecTrace, Trace{"CheckPauseKey"});
    EXPECT_EQ(m_Scene.m_nState, PLAYSTATE_PAUSE);
    EXPECT_EQ(m_Scene.m_nStep, 0);
    EXPECT_EQ(m_Scene.m_nFrame, 0);

    cRecordingScene aborted;
    aborted.m_nState = PLAYSTATE_PLAY;
    // An aborted scene runs no rule; the fake window sees one close and no failure close.
    aborted.m_bAbort = 1;
    aborted.Play();
    EXPECT_TRUE(aborted.m_vecTrace.empty());
    EXPECT_EQ(m_Fake.m_nCloses, 1);
    // It follows a close already decided, and decides nothing itself.
    EXPECT_EQ(m_Fake.m_nFailureCloses, 0);
}

TEST_F(PlayFrame, TimeUpKillsTheHeroUnlessDyingAndAPendingClearWins)
{
    struct Case {
        int bDying, nDieAnswer;
        Trace tail;
        std::vector<int> sounds;
        int nState;
    } cases[] = {
        {0, 0, {"HeroDie"}, {8}, PLAYSTATE_PLAY},
        {0, 1, {"HeroDie", "StageClear"}, {8}, PLAYSTATE_STAGEEND},
        // A hero already dying: the time changes nothing and the frame runs
        // its steps and is drawn.
        {1, 0, Join({{"FrameFlags"}, {"UpdateActive", "Prepare", "Shots"}, {"UpdateActive", "Prepare", "Shots"},
                     {"DrawFrame1011"}}),
         {}, PLAYSTATE_PLAY},
    };
    // The countdown answers 1 in every case. For a living hero the frame calls HeroDie, plays one
    // sound and stops; if HeroDie answers 1 it also calls StageClear and enters the stage-end
    // state. A dying hero skips all of this and the frame goes on.
    for (const Case& c : cases) {
        cRecordingScene scene;
        scene.m_nState = PLAYSTATE_PLAY;
        scene.m_bDying = c.bDying;
        scene.Answer("CountDownTime", {1});
        scene.Answer("HeroDie", {c.nDieAnswer});
        m_Window.m_vecSounds.clear();
        scene.Play();
        EXPECT_EQ(scene.m_vecTrace, Join({{"CheckPauseKey", "CountPlayTime", "CountDownTime"}, c.tail}));
        EXPECT_EQ(m_Window.m_vecSounds, c.sounds);
        EXPECT_EQ(scene.m_nState, c.nState);
    }
}

TEST_F(PlayFrame, LiveInputIsRecordedAfterTheHoldRule)
{
    // Replay recording is on, and buttons must be let go before they count.
    g_System.m_bReplay = 1;
    m_Scene.m_bHoldButtons = 1;
    // Z (button 1) still held from the pause menu, then let go, then
    // pressed again with the right arrow.
    m_Keys.Hold({'Z'});
    Frame();
    // Z is held over from before, so the button reads 0.
    EXPECT_EQ(g_InputStates[0].wButton, 0);
    m_Keys.Hold({});
    Frame();
    // A frame with no keys clears the hold flag.
    EXPECT_EQ(m_Scene.m_bHoldButtons, 0);
    m_Keys.Hold({'Z', 0x27});
    Frame();
    EXPECT_EQ(g_InputStates[0].wButton, 1);
    // Runs are stored per change: two frames with no direction and no button, then one frame with
    // right and button 1.
    EXPECT_EQ(g_ReplayLog.m_vecDir, (std::vector<uint16_t>{0, INPUT_RIGHT}));
    EXPECT_EQ(g_ReplayLog.m_vecDirRun, (std::vector<int32_t>{2, 1}));
    EXPECT_EQ(g_ReplayLog.m_vecButton, (std::vector<uint16_t>{0, 1}));
    EXPECT_EQ(g_ReplayLog.m_vecButtonRun, (std::vector<int32_t>{2, 1}));

    // Without replays nothing is kept.
    g_System.m_bReplay = 0;
    Frame();
    // With replays off, the log stays exactly as it was.
    EXPECT_EQ(g_ReplayLog.m_vecDirRun, (std::vector<int32_t>{2, 1}));
}

TEST_F(PlayFrame, PlaybackFeedsTheLogAndStartsOverWhenItEnds)
{
    // A replay file of a one-character stage with a two-frame log.
    g_Stage.m_nWidth = 20;
    g_Stage.m_nHeight = 15;
    g_Stage.m_vecChara.resize(1);
    g_Stage.m_vecChara[0].m_nControl = CONTROL_PLAYER;
    g_Stage.m_vecChara[0].m_nGraphic = 3;
    g_StageInfo.CopySettingsFrom(g_Stage);
    // Two recorded frames: left with no button, then left and up with button 2.
    const uint16_t aFrame1[2] = {INPUT_LEFT, 0}, aFrame2[2] = {INPUT_LEFT | INPUT_UP, 2};
    g_ReplayLog.Record(aFrame1);
    g_ReplayLog.Record(aFrame2);
    g_ReplayLog.m_nSeed = 1234;
    // The replay is written into the temporary folder, and the stage's file name then points at
    // it.
    const std::string strPath = (m_Dir.Path() / "a.rpl4_844").string();
    ASSERT_EQ(g_ReplayLog.WriteReplay(strPath.c_str(), g_Stage, g_StageInfo, g_PlayRecord), 1);
    g_Stage.m_strFileName = strPath;
    g_Game.m_nPlayType = PLAY_REPLAY;

    m_Keys.Hold({'X', 0x27});  // live keys do not count in a replay
    Frame();
    EXPECT_EQ(g_InputStates[0].wDir, INPUT_LEFT);
    EXPECT_EQ(g_InputStates[0].wButton, 0);
    EXPECT_EQ(g_InputStates[0].nDirCode, 4);
    Frame();
    EXPECT_EQ(g_InputStates[0].wDir, INPUT_LEFT | INPUT_UP);
    EXPECT_EQ(g_InputStates[0].wButton, 2);
    EXPECT_EQ(g_InputStates[0].nDirCode, 1);
    // Two frames of two steps each.
    EXPECT_EQ(m_Scene.m_nStepTotal, 4);

    // A third frame runs past the two-frame log. The scene goes back to ready with the step total
    // reset and the recorded seed restored, and the window is not closed.
    Frame();
    EXPECT_EQ(m_Scene.m_nState, PLAYSTATE_READY);
    EXPECT_EQ(m_Scene.m_nStepTotal, 0);
    EXPECT_EQ(m_Scene.m_dwSeed, 1234);
    EXPECT_EQ(m_Fake.m_nCloses, 0);
    // The log plays again from its first frame.
    m_Scene.m_nState = PLAYSTATE_PLAY;
    Frame();
    EXPECT_EQ(g_InputStates[0].wDir, INPUT_LEFT);
}

}  // namespace

// The pause menu, the continue menu after a death in the story, and game
// over, played through the harness.
#include "play_fixture.h"

#include "actors/player_chara.h"
#include "data/game_modes.h"
#include "data/system_record.h"
#include "frontend/cursor_stack.h"
#include "shell/shell_state.h"

namespace {

using playtest::cPlayFixture;
using PauseMenus = cPlayFixture;

TEST_F(PauseMenus, PauseThenContinueWithTheButtonHeldUntilReleased)
{
    EnterPlain(PLAY_FREE, MODE_FREE, LIVES_UNLIMITED, 0);
    playharness::cDigest d = Frame({"SPACE"});
    EXPECT_EQ(d.Get("state"), "3");
    EXPECT_EQ(Count(Sounds(d), 4), 1);
    const int nPlayFrame = g_pPlayScene->m_nFrame;
    for (int i = 0; i < 5; ++i) Frame();
    // The game stands still while the menu is open.
    EXPECT_EQ(g_pPlayScene->m_nFrame, nPlayFrame);
    EXPECT_EQ(State(), "3");
    // The cursor starts on continue.
    d = Frame({"Z"});
    EXPECT_EQ(d.Get("state"), "2");
    EXPECT_EQ(d.Get("holdButtons"), "1");
    EXPECT_EQ(Count(Sounds(d), 1), 1);
    // The jump button that chose continue does not make the hero jump
    // until it has been let go.
    const cPlayerChara& hero = g_Players.front();
    const double dFloorY = hero.m_dY;
    for (int i = 0; i < 6; ++i) Frame({"Z"});
    EXPECT_NEAR(hero.m_dY, dFloorY, 1.0);
    Frame();
    for (int i = 0; i < 6; ++i) Frame({"Z"});
    EXPECT_LT(hero.m_dY, dFloorY - 16);

    // Cancel resumes as well.
    for (int i = 0; i < 60; ++i) Frame();
    Frame({"SPACE"});
    Frame();
    d = Frame({"X"});
    EXPECT_EQ(d.Get("state"), "2");
    EXPECT_EQ(Count(Sounds(d), 2), 1);
}

TEST_F(PauseMenus, RetryStartsTheStageAgainAndEndLeavesForTheTitle)
{
    EnterPlain(PLAY_FREE, MODE_FREE, LIVES_UNLIMITED, 0);
    // Free play offers end, continue and retry; the cursor wraps.
    Frame({"SPACE"});
    Frame({"DOWN"});
    playharness::cDigest d = Frame({"Z"});
    EXPECT_EQ(d.Get("state"), "1");
    EXPECT_EQ(Count(Sounds(d), 1), 1);
    ASSERT_TRUE(FramesUntilState(PLAYSTATE_PLAY, 300));
    Frame({"SPACE"});
    Frame({"UP"});
    Frame();
    Frame({"UP"});
    EXPECT_EQ(g_CursorStack.pCur->nRow, 2);
    Frame();
    Frame({"DOWN"});
    EXPECT_EQ(g_CursorStack.pCur->nRow, 0);
    d = Frame({"Z"});
    EXPECT_EQ(d.Get("state"), "7");
    EXPECT_EQ(g_Game.m_nNextScene, SCENE_TITLE);
    EXPECT_TRUE(FramesUntilScene(SCENE_TITLE, 100));
    EXPECT_EQ(m_Harness.Closes(), 0);
}

// A stage named at start has no title to go back to: the pause menu's end,
// opened in play or at the stage's end, ends the program as the person
// chose, asking nobody. Until the close has ended the program the scene
// stays where it is: it never reaches the title still playing as a stage
// named at start, however long the close takes or if it never comes.
TEST_F(PauseMenus, EndingAStageNamedAtStartEndsTheProgramWithoutAQuestion)
{
    struct Case {
        const char* szName;
        bool bAtStageEnd;
    };
    const Case cases[] = {{"paused in play", false}, {"paused at the stage's end", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        // As start-up opens a stage named on the command line, which writes
        // no next scene: it is still the title the game starts with.
        g_FreeStageStart = 1;
        EnterPlain(PLAY_FREE, MODE_FREE, LIVES_UNLIMITED, 1);
        g_Game.m_nNextScene = SCENE_TITLE;
        if (c.bAtStageEnd) {
            g_pPlayScene->m_nGoal = STEP_CLEAR;
            ASSERT_TRUE(FramesUntilState(PLAYSTATE_STAGEEND, 10));
        }
        const int nCloses = m_Harness.Closes();
        const int nChosen = m_Harness.ChosenCloses();
        ASSERT_EQ(Frame({"SPACE"}).Get("state"), "3");
        // The cursor starts on continue; end is above it.
        Frame({"UP"});
        const playharness::cDigest d = Frame({"Z"});
        EXPECT_EQ(Count(Sounds(d), 1), 1);
        EXPECT_EQ(m_Harness.ChosenCloses() - nChosen, 1);
        EXPECT_EQ(m_Harness.Closes() - nCloses, 1) << "one close, the one that asks nobody";
        // The close is not served here: the menu takes no more keys and
        // the scene does not leave.
        for (int i = 0; i < 120; ++i) {
            Frame(i % 2 ? std::vector<std::string>{"Z"} : std::vector<std::string>{});
            ASSERT_EQ(g_Game.m_nScene, SCENE_STAGE) << "frame " << i;
        }
        EXPECT_EQ(State(), "3");
        EXPECT_EQ(m_Harness.Closes() - nCloses, 1);
        g_FreeStageStart = 0;
    }
    g_FreeStageStart = 0;
}

TEST_F(PauseMenus, ContinueMenuTriesAgainOrGoesBackToTheMap)
{
    // Three lives: one is taken on entering, one at each death.
    EnterPlain(PLAY_NEWGAME, MODE_STORY, 3, 0);
    ASSERT_EQ(g_PlayRecord.m_nLives, 2);
    ASSERT_EQ(g_System.m_bStoryContinue, 1);
    g_pPlayScene->m_nGoal = STEP_DEATH;
    ASSERT_TRUE(FramesUntilState(PLAYSTATE_CONTINUE, 300));
    // The menu over the dead hero takes no further life.
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_EQ(g_PlayRecord.m_nLives, 1);
    EXPECT_EQ(State(), "5");
    playharness::cDigest d = Frame({"Z"});
    EXPECT_EQ(d.Get("state"), "1");
    ASSERT_TRUE(FramesUntilState(PLAYSTATE_PLAY, 300));
    EXPECT_EQ(g_PlayRecord.m_nLives, 1);

    g_pPlayScene->m_nGoal = STEP_DEATH;
    ASSERT_TRUE(FramesUntilState(PLAYSTATE_CONTINUE, 300));
    EXPECT_EQ(g_PlayRecord.m_nLives, 0);
    Frame();
    Frame({"DOWN"});
    d = Frame({"Z"});
    EXPECT_EQ(d.Get("state"), "7");
    EXPECT_EQ(g_Game.m_nNextScene, SCENE_WORLDMAP);
    EXPECT_EQ(g_PlayRecord.m_bReturnToMap, 1);
}

TEST_F(PauseMenus, LosingTheLastLifeIsGameOver)
{
    g_System.m_bStoryContinue = 0;
    EnterPlain(PLAY_NEWGAME, MODE_STORY, 2, 0);
    g_pPlayScene->m_nGoal = STEP_DEATH;
    // A death with a life left tries the stage again at once.
    ASSERT_TRUE(FramesUntilState(PLAYSTATE_READY, 300));
    ASSERT_TRUE(FramesUntilState(PLAYSTATE_PLAY, 300));
    EXPECT_EQ(g_PlayRecord.m_nLives, 0);
    g_pPlayScene->m_nGoal = STEP_DEATH;
    ASSERT_TRUE(FramesUntilState(PLAYSTATE_GAMEOVER, 300));
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_EQ(State(), "6");
    // The pause menu is open from game over, and cancel comes back to it.
    Frame({"SPACE"});
    Frame();
    EXPECT_EQ(State(), "3");
    Frame();
    Frame({"X"});
    EXPECT_EQ(State(), "6");
    // Once the buttons are let go, a press leaves game over for the title.
    Frame();
    playharness::cDigest d = Frame({"Z"});
    EXPECT_EQ(d.Get("state"), "7");
    EXPECT_EQ(Count(Sounds(d), 1), 1);
    EXPECT_TRUE(FramesUntilScene(SCENE_TITLE, 100));
}

// Game over reads the decide button as it is, so a button held since the
// hero died leaves it at once, even while the hold of a pause continued
// during play is still on. Continuing from a pause opened at game over is a
// resume like any other: the button that chose continue is ignored until
// the buttons are let go, however long a person holds it, and a fresh press
// then leaves for the title.
struct cGameOverButtonCase {
    const char* szName;
    // 0: Z held from before the death; 1: as 0, after continuing a pause
    // during play with Z; 2: continue chosen at game over with Z held
    // nHeld frames.
    int nHow;
    int nHeld;
};

TEST_F(PauseMenus, GameOverAndTheButtonsThatLeftItsPause)
{
    const cGameOverButtonCase aCase[] = {
        {"held since the death", 0, 0},
        {"held since continuing a pause during play", 1, 0},
        {"continue tapped for 1 frame", 2, 1},
        {"continue tapped for 2 frames", 2, 2},
        {"continue held for 6 frames", 2, 6},
    };
    for (const cGameOverButtonCase& c : aCase) {
        SCOPED_TRACE(c.szName);
        g_System.m_bStoryContinue = 0;
        // One life, taken on entering: the first death is game over.
        EnterPlain(PLAY_NEWGAME, MODE_STORY, 1, 0);
        if (c.nHow == 1) {
            Frame({"SPACE"});
            Frame();
            ASSERT_EQ(Frame({"Z"}).Get("state"), "2");
            ASSERT_EQ(g_pPlayScene->m_bHoldButtons, 1);
        }
        g_pPlayScene->m_nGoal = STEP_DEATH;
        if (c.nHow < 2) {
            for (int i = 0; i < 300 && State() != "6"; ++i) Frame({"Z"});
            ASSERT_EQ(State(), "6");
            const playharness::cDigest d = Frame({"Z"});
            EXPECT_EQ(d.Get("state"), "7");
            EXPECT_EQ(Count(Sounds(d), 1), 1);
            continue;
        }
        ASSERT_TRUE(FramesUntilState(PLAYSTATE_GAMEOVER, 300));
        Frame({"SPACE"});
        Frame();
        ASSERT_EQ(State(), "3");
        int nDecideSounds = 0;
        for (int i = 0; i < c.nHeld; ++i) {
            nDecideSounds += Count(Sounds(Frame({"Z"})), 1);
            EXPECT_EQ(State(), "6") << "frame " << i << " of the press";
        }
        EXPECT_EQ(nDecideSounds, 1) << "the press chose continue and did nothing more";
        for (int i = 0; i < 3; ++i) Frame();
        EXPECT_EQ(State(), "6");
        const playharness::cDigest d = Frame({"Z"});
        EXPECT_EQ(d.Get("state"), "7");
        EXPECT_EQ(Count(Sounds(d), 1), 1);
        EXPECT_TRUE(FramesUntilScene(SCENE_TITLE, 100));
    }
}

// The pause menu opened at game over is a menu like any other, whether it
// shows the stage or only the background: it stays open while the pause key
// is held, and the decide button chooses the entry under the cursor.
struct cGameOverPauseCase {
    const char* szName;
    int nPlayType;
    int nMode;
    int bPauseHidesStage;
    // Keys that move the cursor before the decide button, one per frame.
    std::vector<std::vector<std::string>> vecMenuKeys;
    int nState;
};

TEST_F(PauseMenus, APauseAtGameOverChoosesItsEntries)
{
    const std::vector<cGameOverPauseCase> vecCase = {
        // The cursor starts on continue, which goes back to game over.
        {"continue, showing the stage", PLAY_NEWGAME, MODE_STORY, 0, {}, PLAYSTATE_GAMEOVER},
        {"continue, hiding the stage", PLAY_NEWGAME, MODE_STORY, 1, {}, PLAYSTATE_GAMEOVER},
        // Free play offers retry below continue.
        {"retry, showing the stage", PLAY_FREE, MODE_FREE, 0, {{"DOWN"}}, PLAYSTATE_READY},
        {"retry, hiding the stage", PLAY_FREE, MODE_FREE, 1, {{"DOWN"}}, PLAYSTATE_READY},
    };
    for (const cGameOverPauseCase& c : vecCase) {
        SCOPED_TRACE(c.szName);
        g_System.m_bStoryContinue = 0;
        g_System.m_bPauseHideStage = c.bPauseHidesStage;
        // One life, taken on entering: the first death is game over.
        EnterPlain(c.nPlayType, c.nMode, 1, 0);
        g_pPlayScene->m_nGoal = STEP_DEATH;
        ASSERT_TRUE(FramesUntilState(PLAYSTATE_GAMEOVER, 300));
        Frame();
        // Holding the pause key opens the menu once and keeps it open.
        int nPauseSounds = 0;
        for (int i = 0; i < 6; ++i) {
            nPauseSounds += Count(Sounds(Frame({"SPACE"})), 4);
            EXPECT_EQ(State(), "3") << "frame " << i;
        }
        EXPECT_EQ(nPauseSounds, 1);
        Frame();
        for (const std::vector<std::string>& vecKeys : c.vecMenuKeys) {
            Frame(vecKeys);
            EXPECT_EQ(State(), "3");
        }
        const playharness::cDigest d = Frame({"Z"});
        EXPECT_EQ(d.Get("state"), std::to_string(c.nState));
        EXPECT_EQ(Count(Sounds(d), 1), 1);
        // No further life is taken, and nothing leaves for the title.
        for (int i = 0; i < 3; ++i) Frame();
        EXPECT_EQ(g_PlayRecord.m_nLives, 0);
        EXPECT_NE(State(), "7");
    }
}

// A death without a death effect is over on the first frame that draws the
// hero; whichever state draws that frame applies what follows a death there.
struct cEndedDeathCase {
    const char* szName;
    int nMode;
    int nLivesStart;
    int bPauseHidesStage;
    // Keys of the frames after the death frame, one entry per frame.
    std::vector<std::vector<std::string>> vecFrames;
    int nLives;
    int nState;
};

TEST_F(PauseMenus, AnEndedDeathIsAppliedByTheFirstFrameThatDrawsTheHero)
{
    const std::vector<cEndedDeathCase> vecCase = {
        // The pause menu shows the stage: the death is applied in its first
        // frame, a life is taken and the stage is tried again.
        {"pause showing the stage", MODE_FREE, 3, 0, {{"SPACE"}, {}}, 1, PLAYSTATE_READY},
        // The pause menu shows only the background: the hero is not drawn,
        // the menu stays and no life is taken yet.
        {"pause hiding the stage", MODE_FREE, 3, 1, {{"SPACE"}, {}, {}, {}, {}}, 2, PLAYSTATE_PAUSE},
        // Continuing from that menu draws the hero in play.
        {"continue from the hiding pause", MODE_FREE, 3, 1, {{"SPACE"}, {}, {"Z"}, {}}, 1, PLAYSTATE_READY},
        // Retry from it is no death: the life stays.
        {"retry from the hiding pause", MODE_FREE, 3, 1, {{"SPACE"}, {}, {"DOWN"}, {"Z"}}, 2, PLAYSTATE_READY},
        // The continue menu and game over take nothing more while they last.
        {"continue menu", MODE_STORY, 3, 0, {{}, {}, {}, {}, {}, {}}, 1, PLAYSTATE_CONTINUE},
        {"game over", MODE_STORY, 1, 0, {{}, {}, {}, {}, {}, {}}, 0, PLAYSTATE_GAMEOVER},
        // The pause menu opened from game over shows that outcome as well,
        // whether it shows the stage or not: it stays open.
        {"pause from game over showing the stage", MODE_STORY, 1, 0, {{}, {"SPACE"}, {}, {}, {}}, 0, PLAYSTATE_PAUSE},
        {"pause from game over hiding the stage", MODE_STORY, 1, 1, {{}, {"SPACE"}, {}, {}, {}}, 0, PLAYSTATE_PAUSE},
    };
    for (const cEndedDeathCase& c : vecCase) {
        SCOPED_TRACE(c.szName);
        g_System.m_bStoryContinue = 1;
        g_System.m_bPauseHideStage = c.bPauseHidesStage;
        EnterPlain(c.nMode == MODE_STORY ? PLAY_NEWGAME : PLAY_FREE, c.nMode, c.nLivesStart, 0);
        // Entering the stage took one life.
        ASSERT_EQ(g_PlayRecord.m_nLives, c.nLivesStart - 1);
        g_Players.front().m_Def.m_nDeathEffect = 0;
        g_pPlayScene->m_nGoal = STEP_DEATH;
        Frame();
        ASSERT_EQ(g_Players.front().m_bDying, 1);
        for (const std::vector<std::string>& vecKeys : c.vecFrames) Frame(vecKeys);
        EXPECT_EQ(g_PlayRecord.m_nLives, c.nLives);
        EXPECT_EQ(State(), std::to_string(c.nState));
    }
}

}  // namespace

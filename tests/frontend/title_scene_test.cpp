// The title scene driven frame by frame with a scripted keyboard: the menu
// built from the shown commands, the cursor and its sounds, the save-slot
// lists, and what each command leaves in the game object and the play
// record.
#include "frontend_fixture.h"

#include "data/stage_data.h"
#include "data/world_map.h"
#include "frontend/menu_pictures.h"
#include "frontend/run_start.h"
#include "shell/main_window.h"

using namespace fetest;

namespace {

// Presses down at most m_nItems times, so a command that is not in the menu ends the loop and the
// ASSERT fails instead of looping for ever. Sounds are cleared before the decision so that only
// the decision's own sound is left to check.
class TitleScene : public cFrontEndTest {
protected:
    // Moves the menu cursor onto the command and chooses it.
    void Choose(int nCommand)
    {
        const cTitleScene* p = Title();
        for (int i = 0; i < p->m_nItems && p->m_aItem[g_CursorStack.pCur->nRow] != nCommand; ++i) Press({VK_DOWN});
        ASSERT_EQ(p->m_aItem[g_CursorStack.pCur->nRow], nCommand);
        m_vecSounds.clear();
        Press({KEY_DECIDE});
    }
};

// Copies only the first m_nItems entries of the fixed item array, so unused entries are left out
// of the comparison.
std::vector<int> Items(const cTitleScene* p) { return std::vector<int>(p->m_aItem, p->m_aItem + p->m_nItems); }

}  // namespace

TEST_F(TitleScene, MenuHoldsTheShownCommandsInOrder)
{
    struct Case {
        std::vector<int> vecShown;
        int nExtraShown;  // entries shown past the seven commands
        std::vector<int> vecItems;
    };
    // With no command shown, the menu holds new game (0) alone. Entries past the seven commands
    // add nothing, so the menu never holds more than seven items.
    const Case cases[] = {
        {{0, 1, 2, 3, 4, 5, 6}, 0, {0, 1, 2, 3, 4, 5, 6}},
        {{1, 6}, 0, {1, 6}},
        {{}, 0, {0}},                              // none shown: new game alone
        {{0, 1, 2, 3, 4, 5, 6}, 3, {0, 1, 2, 3, 4, 5, 6}},  // a longer list cannot overfill the menu
        {{5}, 2, {5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vecShown.size() * 10 + c.nExtraShown);
        g_Game.DeleteScenes();
        // Resizing before ShowCommands drops the extra entries that the previous case appended.
        g_System.m_vecTitleCmd.resize(TITLE_CMDS);
        ShowCommands(c.vecShown);
        for (int i = 0; i < c.nExtraShown; ++i) g_System.m_vecTitleCmd.emplace_back();
        Tick();
        ASSERT_NE(Title(), nullptr);
        EXPECT_EQ(Items(Title()), c.vecItems);
        ASSERT_EQ(g_MenuPics.size(), 1u);
        // The picture menu is the GameMode.bmp width plus 32 wide and 32 per item plus 2 high, so
        // two items give 66. Its x is 288 minus half the picture width: 288 - 48 = 240.
        EXPECT_EQ(g_MenuPics[0].nWidth, MODES_W + 32);
        EXPECT_EQ(g_MenuPics[0].nHeight, 32 * static_cast<int>(c.vecItems.size()) + 2);
        EXPECT_EQ(g_TitleMenuPos[0].x, 288 - MODES_W / 2);
    }
    EXPECT_EQ(m_Fake.m_nCloses, 0);
}

TEST_F(TitleScene, TextMenuIsAsWideAsItsLongestShownText)
{
    // With the picture width turned off, the menu width comes from the text: 32 per character of
    // the longest shown text plus 34. Five characters give 194, and one item gives a height of 32
    // + 2 = 34.
    g_System.m_bTitleMenuPicWidth = 0;
    ShowCommands({0, 5});  // "はじめから" 5 characters, "せってい" 4
    // Shortening command 5's text to four characters keeps command 0's five characters the
    // longest, so the width must follow the longest text.
    g_System.m_vecTitleCmd[5].m_strText = "せってい";
    Tick();
    EXPECT_EQ(g_MenuPics[0].nWidth, 32 * 5 + 34);
    EXPECT_EQ(g_TitleMenuPos[0].x, 192);
    g_Game.DeleteScenes();
    ShowCommands({6});  // "しゅうりょう" 6 characters
    Tick();
    EXPECT_EQ(g_MenuPics[0].nWidth, 32 * 6 + 34);
    EXPECT_EQ(g_MenuPics[0].nHeight, 34);
}

TEST_F(TitleScene, MusicIsAskedForOnceAndTheMenuFadesIn)
{
    RunToMenu();
    // The title music is requested exactly once, and after the fade-in one cursor level is left.
    EXPECT_EQ(m_vecBgmSlots, std::vector<int>{SCENEBGM_TITLE});
    EXPECT_EQ(g_CursorStack.Levels(), 1);
}

TEST_F(TitleScene, CursorStartsOnTheModePlayedLast)
{
    struct Case {
        int nPlayType;
        int nRowAtStart, nRowInMenu;
    };
    // Only "つづきから" and "しゅうりょう" shown.
    const Case cases[] = {
        {PLAY_CONTINUE, 0, 0},
        {PLAY_QUIT, 1, 1},
        {PLAY_FREE, PLAY_FREE, 0},  // not shown: the row lies outside and wraps to the top
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nPlayType);
        g_Game.DeleteScenes();
        ShowCommands({1, 6});
        g_Game.m_nPlayType = c.nPlayType;
        Tick();
        EXPECT_EQ(g_CursorStack.pCur->nRow, c.nRowAtStart);
        RunToMenu();
        Tick();
        EXPECT_EQ(g_CursorStack.pCur->nRow, c.nRowInMenu);
        EXPECT_EQ(g_CursorStack.pCur->nY, 240 + 32 * c.nRowInMenu);
    }
}

TEST_F(TitleScene, CursorWrapsAndSoundsOnlyForVerticalMoves)
{
    RunToMenu();
    struct Step {
        int nKey;
        int nWantRow;
        int nWantPlays;
    };
    // With seven items, up from row 0 wraps to row 6. Left and right move nothing in a single
    // column, so the cursor-play count stays the same. The system sounds asked of the main window
    // stay empty throughout.
    const Step steps[] = {
        {VK_UP, 6, 1},    // from the top to the bottom
        {VK_DOWN, 0, 2},  // and back
        {VK_DOWN, 1, 3},
        {VK_RIGHT, 1, 3}, // one column: no move, no sound
        {VK_LEFT, 1, 3},
    };
    for (const Step& s : steps) {
        Press({s.nKey});
        EXPECT_EQ(g_CursorStack.pCur->nRow, s.nWantRow) << s.nKey;
        EXPECT_EQ(m_nCursorPlays, s.nWantPlays) << s.nKey;
        EXPECT_EQ(g_CursorStack.pCur->nX, 288 - MODES_W / 2);
        EXPECT_EQ(g_CursorStack.pCur->nY, 240 + 32 * s.nWantRow);
    }
    EXPECT_TRUE(m_vecSounds.empty());
}

TEST_F(TitleScene, EachCommandSetsThePlayAndTheNextScene)
{
    struct Case {
        int nCommand;
        int nFileAnswer;
        int nWantMode;  // -1: left as it was
        int nWantRanking;
        int nWantState;
        int nWantNext;  // the scene switched to, -1 none
        std::vector<UINT> vecWantAsks;
        int nWantCloses;
    };
    // Story commands set story mode and open a slot list without switching scenes. Free play and
    // replay ask the window for a file and stay in the menu when the answer is 0. Replay turns
    // ranking off. Option leaves mode and ranking as they were. Quit closes the window once and
    // stays in the menu.
    const Case cases[] = {
        {TITLECMD_NEWGAME, 0, MODE_STORY, 1, cTitleScene::STATE_NEWGAME_SLOT, -1, {}, 0},
        {TITLECMD_CONTINUE, 0, MODE_STORY, 1, cTitleScene::STATE_CONTINUE_SLOT, -1, {}, 0},
        {TITLECMD_CHALLENGE, 0, MODE_CHALLENGE, 1, cTitleScene::STATE_LEAVE, SCENE_CHALLENGE, {}, 0},
        {TITLECMD_FREE, 0, MODE_FREE, 1, cTitleScene::STATE_MENU, -1, {WM_OPENSTAGE}, 0},
        {TITLECMD_FREE, 1, MODE_FREE, 1, cTitleScene::STATE_LEAVE, SCENE_STAGE, {WM_OPENSTAGE}, 0},
        {TITLECMD_REPLAY, 0, MODE_REPLAY, 0, cTitleScene::STATE_MENU, -1, {WM_OPENREPLAY}, 0},
        {TITLECMD_REPLAY, 1, MODE_REPLAY, 0, cTitleScene::STATE_LEAVE, SCENE_STAGE, {WM_OPENREPLAY}, 0},
        {TITLECMD_OPTION, 0, -1, -1, cTitleScene::STATE_LEAVE, SCENE_OPTION, {}, 0},
        {TITLECMD_QUIT, 0, -1, -1, cTitleScene::STATE_MENU, -1, {}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nCommand * 10 + c.nFileAnswer);
        g_Game.DeleteScenes();
        g_Game.m_nScene = SCENE_TITLE;
        g_Game.m_nPlayType = PLAY_NEWGAME;
        // 99 and -1 are sentinels, so a command that leaves mode or ranking alone shows those
        // values unchanged.
        g_Game.m_nGameMode = 99;
        g_Game.m_bRankingOn = -1;
        g_CursorStack.Reset();
        m_vecFileAsks.clear();
        m_Fake.m_nCloses = 0;
        // The lambda captures the case by reference and is replaced on the next pass, so it never
        // outlives c.
        m_FileAnswer = [&c](UINT) { return c.nFileAnswer; };
        RunToMenu();
        Choose(c.nCommand);
        // The play type recorded is the command number itself, for every command in the table.
        EXPECT_EQ(g_Game.m_nPlayType, c.nCommand);
        EXPECT_EQ(g_Game.m_nGameMode, c.nWantMode < 0 ? 99 : c.nWantMode);
        EXPECT_EQ(g_Game.m_bRankingOn, c.nWantRanking);
        EXPECT_EQ(State(), c.nWantState);
        // Every command choice requests system sound 1, including quit.
        EXPECT_EQ(m_vecSounds, std::vector<int>{1});
        EXPECT_EQ(m_vecFileAsks, c.vecWantAsks);
        EXPECT_EQ(m_Fake.m_nCloses, c.nWantCloses);
        // Quitting is a person's choice, no failure.
        EXPECT_EQ(m_Fake.m_nFailureCloses, 0);
        // Only cases that switch scenes go on to check the scene change.
        if (c.nWantNext < 0) continue;
        RunToSwitch();
        EXPECT_EQ(g_Game.m_nScene, c.nWantNext);
        EXPECT_EQ(g_Game.m_nPrevScene, SCENE_TITLE);
        EXPECT_EQ(g_CursorStack.Levels(), 1);
        EXPECT_EQ(g_CursorStack.pCur->nRow, 0);
        Tick();  // the factory frees the title; the scene not built runs nothing
        EXPECT_EQ(g_Game.m_pTitle, nullptr);
    }
}

TEST_F(TitleScene, ChallengeReadsItsProgressOrStartsAfresh)
{
    // With no saved progress, choosing challenge clears the score, sizes the world results to
    // m_nChallengeWorlds (12) and clears the save slot. After SaveChallenge has stored 5 and 4321,
    // a second choice loads those values.
    g_System.m_nChallengeWorlds = 12;
    g_PlayRecord.m_nScore = 777;
    g_PlayRecord.m_vecWorldResult.clear();
    RunToMenu();
    Choose(TITLECMD_CHALLENGE);
    EXPECT_EQ(g_PlayRecord.m_nScore, 0);
    EXPECT_EQ(g_PlayRecord.m_vecWorldResult.size(), 12u);
    EXPECT_EQ(g_PlayRecord.m_nSaveSlot, -1);

    cPlayRecord progress;
    progress.m_nUnlockedWorlds = 5;
    progress.m_nTotal = 4321;
    ASSERT_EQ(progress.SaveChallenge(), 1);
    g_Game.DeleteScenes();
    g_Game.m_nScene = SCENE_TITLE;
    RunToMenu();
    Choose(TITLECMD_CHALLENGE);
    EXPECT_EQ(g_PlayRecord.m_nUnlockedWorlds, 5);
    EXPECT_EQ(g_PlayRecord.m_nTotal, 4321);
}

TEST_F(TitleScene, ChallengeProgressThatEndsEarlyKeepsWhatItHolds)
{
    g_System.m_nChallengeWorlds = 12;
    cPlayRecord progress;
    progress.m_nUnlockedWorlds = 7;
    progress.m_nTotal = 4321;
    ASSERT_EQ(progress.SaveChallenge(), 1);
    const std::string strWhole = m_Dir.ReadFile("user_data/challenge/Challenge.dat");
    struct Case {
        size_t nKept;  // bytes of the file that remain
        int32_t nWantUnlocked, nWantTotal;
    };
    // A file missing only its last 3 bytes still yields 7 and 4321. A file cut to 12 bytes yields
    // the fresh values 1 and 0. Either way the challenge scene follows and the world results are
    // sized to 12.
    const Case cases[] = {
        {strWhole.size() - 3, 7, 4321},  // a few bytes short: read as far as it goes
        {12, 1, 0},                      // ends in its first numbers: a fresh record
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nKept);
        const std::string strCut = strWhole.substr(0, c.nKept);
        m_Dir.WriteFile("user_data/challenge/Challenge.dat", strCut);
        // Removing the previous case's .damaged copy makes the later comparison see only this
        // case's copy.
        std::filesystem::remove(m_Dir.Path() / "user_data/challenge/Challenge.dat.damaged");
        // The log length is taken before the choice, so only text appended during this case is
        // searched.
        const size_t nLog = m_Dir.ReadFile("Report_Game.txt").size();
        g_PlayRecord = cPlayRecord();
        g_Game.DeleteScenes();
        g_Game.m_nScene = SCENE_TITLE;
        RunToMenu();
        Choose(TITLECMD_CHALLENGE);
        EXPECT_EQ(g_Game.m_nNextScene, SCENE_CHALLENGE);
        EXPECT_EQ(g_PlayRecord.m_nUnlockedWorlds, c.nWantUnlocked);
        EXPECT_EQ(g_PlayRecord.m_nTotal, c.nWantTotal);
        EXPECT_EQ(g_PlayRecord.m_vecWorldResult.size(), 12u);
        // Named in the report log, and kept beside before the next clear
        // writes the progress over it.
        EXPECT_NE(m_Dir.ReadFile("Report_Game.txt").substr(nLog).find("user_data\\challenge\\Challenge.dat"),
                  std::string::npos);
        EXPECT_EQ(m_Dir.ReadFile("user_data/challenge/Challenge.dat.damaged"), strCut);
    }
}

TEST_F(TitleScene, NewGameTakesAFreeSlotAndRefusesAUsedOne)
{
    // With a limit and 5 starting lives, choosing a free slot leaves 4 lives, as StartStoryGame
    // does.
    g_System.m_vecNoLivesLimit[MODE_STORY] = 0;
    g_System.m_vecStartLives[MODE_STORY] = 5;
    // Slots 0 and 2 hold saves, and the list names slot 0 as "slot 1". The cursor opens on it, so
    // the first decision must be refused.
    WriteSlot(0, 10);
    WriteSlot(2, 30);
    g_PlayRecord.m_nScore = 555;
    RunToMenu();
    Choose(TITLECMD_NEWGAME);
    Tick();  // the list's first frame scans the slots
    EXPECT_EQ(g_SaveSlots[0].m_bExists, 1);
    EXPECT_EQ(g_SaveSlots[1].m_bExists, 0);
    EXPECT_EQ(g_CursorStack.Levels(), 2);

    m_vecSounds.clear();
    Press({KEY_DECIDE});  // slot 1 holds a save
    // A refusal requests system sound 3 and leaves the state and the dirty score unchanged.
    EXPECT_EQ(m_vecSounds, std::vector<int>{3});
    EXPECT_EQ(State(), cTitleScene::STATE_NEWGAME_SLOT);
    EXPECT_EQ(g_PlayRecord.m_nScore, 555);

    const int nPlays = m_nCursorPlays;
    Press({VK_DOWN});
    EXPECT_EQ(m_nCursorPlays, nPlays + 1);
    EXPECT_EQ(g_CursorStack.pCur->nRow, 1);
    EXPECT_EQ(g_CursorStack.pCur->nX, 160);
    // Slot rows start at y 160 and lie 16 apart, so row 1 is at 176.
    EXPECT_EQ(g_CursorStack.pCur->nY, 176);
    m_vecSounds.clear();
    Press({KEY_DECIDE});
    EXPECT_EQ(m_vecSounds, std::vector<int>{1});
    EXPECT_EQ(State(), cTitleScene::STATE_LEAVE);
    // Deciding on a free slot starts the story in that slot with auto-save on and leads to the
    // world map.
    EXPECT_EQ(g_Game.m_nNextScene, SCENE_WORLDMAP);
    EXPECT_EQ(g_PlayRecord.m_nScore, 0);
    EXPECT_EQ(g_PlayRecord.m_nSaveSlot, 1);
    EXPECT_EQ(g_PlayRecord.m_bAutoSave, 1);
    EXPECT_EQ(g_PlayRecord.m_nLivesStart, 5);
    EXPECT_EQ(g_PlayRecord.m_nLives, 4);
    EXPECT_EQ(g_PlayRecord.m_nMapX, g_WorldMap.m_nStartX);
    EXPECT_EQ(g_PlayRecord.m_nMapY, g_WorldMap.m_nStartY);
}

TEST_F(TitleScene, ContinueLoadsAUsedSlotAndRefusesFreeOrDamagedOnes)
{
    WriteSlot(1, 4242);
    // Story03.dat is the third row and holds text that cannot be read as a save. WriteSlot(1)
    // fills the second row.
    m_Dir.WriteFile("user_data/story/Story03.dat", "damaged");
    g_PlayRecord.m_nScore = 555;
    RunToMenu();
    Choose(TITLECMD_CONTINUE);
    Tick();
    struct Step {
        int nKey;
        std::vector<int> vecWantSounds;
        int nWantState;
    };
    // Vertical moves in the slot list request no system sound. Refused slots request sound 3. The
    // score stays 555 until the readable slot is loaded.
    const Step steps[] = {
        {KEY_DECIDE, {3}, cTitleScene::STATE_CONTINUE_SLOT},  // slot 1: free
        {VK_DOWN, {}, cTitleScene::STATE_CONTINUE_SLOT},
        {VK_DOWN, {}, cTitleScene::STATE_CONTINUE_SLOT},
        {KEY_DECIDE, {3}, cTitleScene::STATE_CONTINUE_SLOT},  // slot 3: cannot be read
        {VK_UP, {}, cTitleScene::STATE_CONTINUE_SLOT},
        {KEY_DECIDE, {1}, cTitleScene::STATE_LEAVE},          // slot 2: loaded
    };
    for (const Step& s : steps) {
        m_vecSounds.clear();
        Press({s.nKey});
        EXPECT_EQ(m_vecSounds, s.vecWantSounds) << s.nKey;
        EXPECT_EQ(State(), s.nWantState) << s.nKey;
        if (s.nWantState != cTitleScene::STATE_LEAVE) {
            EXPECT_EQ(g_PlayRecord.m_nScore, 555);
        }
    }
    EXPECT_EQ(g_PlayRecord.m_nScore, 4242);
    EXPECT_EQ(g_Game.m_nNextScene, SCENE_WORLDMAP);
}

TEST_F(TitleScene, CancelInASlotListReturnsToTheItemThatOpenedIt)
{
    RunToMenu();
    Choose(TITLECMD_CONTINUE);
    Tick();
    Press({VK_DOWN});
    Press({VK_DOWN});
    m_vecSounds.clear();
    Press({KEY_CANCEL});
    // Cancel requests system sound 2 and pops back to the single menu level, with the cursor on
    // continue (row 1). One more tick puts it at y 240 + 32.
    EXPECT_EQ(m_vecSounds, std::vector<int>{2});
    EXPECT_EQ(State(), cTitleScene::STATE_MENU);
    EXPECT_EQ(g_CursorStack.Levels(), 1);
    EXPECT_EQ(g_CursorStack.pCur->nRow, 1);
    Tick();
    EXPECT_EQ(g_CursorStack.pCur->nY, 240 + 32);
}

TEST_F(TitleScene, SlotListPagesThroughTheNinetyNineSlots)
{
    RunToMenu();
    Choose(TITLECMD_NEWGAME);
    Tick();
    const int nPlays = m_nCursorPlays;
    // Each right press pages nine rows, moving both the scroll and the cursor row: one press gives
    // 9 and three give 27.
    Press({VK_RIGHT});
    EXPECT_EQ(Title()->m_nSlotScroll, 9);
    EXPECT_EQ(g_CursorStack.pCur->nRow, 9);
    Press({VK_RIGHT});
    Press({VK_RIGHT});
    EXPECT_EQ(Title()->m_nSlotScroll, 27);
    EXPECT_EQ(m_nCursorPlays, nPlays + 3);  // both axes sound in the slot list
    // Twelve more presses clamp the scroll at SAVE_SLOTS - 10 with the cursor on the last slot. It
    // sits on the tenth visible row, at y 160 + 16 * 9.
    for (int i = 0; i < 12; ++i) Press({VK_RIGHT});
    EXPECT_EQ(Title()->m_nSlotScroll, SAVE_SLOTS - 10);
    EXPECT_EQ(g_CursorStack.pCur->nRow, SAVE_SLOTS - 1);
    EXPECT_EQ(g_CursorStack.pCur->nY, 160 + 16 * 9);
}

TEST_F(TitleScene, WithoutSaveSlotsANewStoryStartsAtOnce)
{
    // With story slots turned off, choosing new game shows no list. After one tick the run starts
    // with no slot and no auto-save, variables are cleared, and lives follow the system record as
    // the fixture leaves it.
    g_System.m_bStorySlots = 0;
    g_PlayRecord.m_nSaveSlot = 7;
    g_PlayRecord.m_vecVar[3] = 9;
    RunToMenu();
    Choose(TITLECMD_NEWGAME);
    Tick();
    EXPECT_EQ(State(), cTitleScene::STATE_LEAVE);
    EXPECT_EQ(g_Game.m_nNextScene, SCENE_WORLDMAP);
    EXPECT_EQ(g_PlayRecord.m_nSaveSlot, -1);
    EXPECT_EQ(g_PlayRecord.m_bAutoSave, 0);
    EXPECT_EQ(g_PlayRecord.m_vecVar[3], 0);
    EXPECT_EQ(g_PlayRecord.m_nLives, LIVES_UNLIMITED);
}

TEST_F(TitleScene, FreePlayOpensTheChosenStage)
{
    m_Dir.WriteFile("data/stg4/free.stg4_844", PlayableStage());
    g_System.m_vecNoLivesLimit[MODE_FREE] = 0;
    g_System.m_vecStartLives[MODE_FREE] = 3;
    // The window thread starts the stage the user chose.
    m_FileAnswer = [](UINT) { return StartStageFile("data\\stg4\\free.stg4_844", 0); };
    RunToMenu();
    Choose(TITLECMD_FREE);
    EXPECT_EQ(g_Game.m_nNextScene, SCENE_STAGE);
    EXPECT_EQ(g_PlayRecord.m_nLives, 2);
    EXPECT_EQ(g_PlayerChara.m_strName, "hero");
    EXPECT_TRUE(m_Fake.m_vecBoxes.empty());
}

TEST_F(TitleScene, TheWindowThreadAnswersFileRequestsAsCancelled)
{
    // The fake window is replaced by one whose messages go to g_MainWindow.WindowProc, so file
    // requests are answered by that handler. Each request comes back as not chosen, the menu
    // stays, and g_bRequestDone is 1.
    platform::UnregisterWindow(g_hWnd);
    g_hWnd = platform::RegisterWindow([](std::uint32_t uMsg, std::uintptr_t w, std::intptr_t l) -> std::intptr_t {
        return g_MainWindow.WindowProc(uMsg, w, l);
    });
    RunToMenu();
    for (int nCommand : {TITLECMD_FREE, TITLECMD_REPLAY}) {
        Choose(nCommand);
        EXPECT_EQ(State(), cTitleScene::STATE_MENU) << nCommand;
        EXPECT_EQ(g_bRequestDone.load(), 1);
    }
}

TEST_F(TitleScene, AMissingPictureClosesTheProgram)
{
    // With Title.bmp missing, every close is a failure close, and the first message box names the
    // missing file.
    std::filesystem::remove(m_Dir.Path() / "bmp" / "Title.bmp");
    Tick();
    EXPECT_GE(m_Fake.m_nCloses, 1);
    EXPECT_EQ(m_Fake.m_nFailureCloses, m_Fake.m_nCloses);
    ASSERT_FALSE(m_Fake.m_vecBoxes.empty());
    EXPECT_NE(m_Fake.m_vecBoxes[0].find("Title.bmp"), std::string::npos);
    for (int i = 0; i < 20; ++i) Tick();  // the title goes on drawing without it
}

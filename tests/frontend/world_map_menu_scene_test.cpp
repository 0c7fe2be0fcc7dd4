// The world-map menu driven with a scripted keyboard: saving to a slot,
// switching auto-save, going back to the map and to the title.
#include "frontend_fixture.h"

#include "frontend/world_map_menu_scene.h"

using namespace fetest;

namespace {

// Fixture for the world-map menu: it starts the menu scene, steers its cursor to a command, and
// checks slot files written under the test's directory.
class WorldMapMenu : public cFrontEndTest {
protected:
    // Casts the game's menu scene pointer, so it only means something after Open has started the
    // menu scene.
    cWorldMapMenuScene* Menu() const { return static_cast<cWorldMapMenuScene*>(g_Game.m_pWorldMapMenu); }

    void Open() { StartScene(SCENE_WORLDMAP_MENU, cWorldMapMenuScene::STATE_MENU); }

    // Moves the menu cursor onto the command and chooses it.
    void Choose(int nCommand)
    {
        const cWorldMapMenuScene* p = Menu();
        // Presses down until the row under the cursor holds the command, at most once per item, so
        // a missing command cannot loop forever and the ASSERT below reports it instead.
        for (int i = 0; i < p->m_nItems && p->m_aItem[g_CursorStack.pCur->nRow] != nCommand; ++i) Press({VK_DOWN});
        // A failed ASSERT only returns from Choose, so the calling test goes on pressing keys
        // after the failure is reported.
        ASSERT_EQ(p->m_aItem[g_CursorStack.pCur->nRow], nCommand);
        // Sounds are cleared before the decide press, so a test that checks m_vecSounds sees only
        // what choosing the command played.
        m_vecSounds.clear();
        Press({KEY_DECIDE});
    }

    bool SlotSaved(int nSlot) const { return std::filesystem::exists(m_Dir.Path() / SlotFile(nSlot)); }
    // Slots count from 0 but file names count from 1 with two digits: slot 5 gives
    // "user_data/story/Story06.dat".
    static std::string SlotFile(int nSlot)
    {
        char sz[16];
        std::snprintf(sz, sizeof sz, "%02d", nSlot + 1);
        return std::string("user_data/story/Story") + sz + ".dat";
    }
};

}  // namespace

TEST_F(WorldMapMenu, SavingToASlotMakesItTheRunsSlot)
{
    g_PlayRecord.m_nScore = 4321;
    // A slot of -1 means the run has no slot yet, so the save list opens on slot 0, as
    // SaveListOpensOnTheRunsSlot checks.
    g_PlayRecord.m_nSaveSlot = -1;
    Open();
    Choose(MAPCMD_SAVE);
    EXPECT_EQ(CurrentState(), cWorldMapMenuScene::STATE_SAVE);
    // Five presses from row 0 put the cursor on slot 5.
    for (int i = 0; i < 5; ++i) Press({VK_DOWN});
    Press({KEY_DECIDE});
    EXPECT_EQ(Menu()->m_nStep, cWorldMapMenuScene::STEP_QUESTION);
    EXPECT_EQ(g_CursorStack.pCur->nRow, 1);  // the question starts on "no"
    m_vecSounds.clear();
    Press({KEY_DECIDE});  // "no": back to the list, nothing saved
    EXPECT_EQ(m_vecSounds, std::vector<int>{1});
    EXPECT_FALSE(SlotSaved(5));
    EXPECT_EQ(Menu()->m_nStep, cWorldMapMenuScene::STEP_LIST);
    EXPECT_EQ(g_CursorStack.pCur->nRow, 5);

    // Opening the question again and moving up from "no" (row 1) to "yes" (row 0) makes the decide
    // press save.
    Press({KEY_DECIDE});
    Press({VK_UP});
    m_vecSounds.clear();
    Press({KEY_DECIDE});
    EXPECT_EQ(m_vecSounds, std::vector<int>{5});
    ASSERT_TRUE(SlotSaved(5));
    EXPECT_EQ(g_PlayRecord.m_nSaveSlot, 5);
    EXPECT_EQ(g_SaveSlots[5].m_bExists, 1);
    cPlayRecord saved;
    // LoadFromSlot returns 1 on success, and the score read back shows that the record written
    // came from g_PlayRecord.
    ASSERT_EQ(saved.LoadFromSlot(5), 1);
    EXPECT_EQ(saved.m_nScore, 4321);

    // Cancel pops the list's cursor level, leaving only the menu's level.
    Press({KEY_CANCEL});
    EXPECT_EQ(CurrentState(), cWorldMapMenuScene::STATE_MENU);
    EXPECT_EQ(g_CursorStack.Levels(), 1);
    EXPECT_EQ(g_CursorStack.pCur->nRow, 0);  // on the item that opened the list
}

TEST_F(WorldMapMenu, SaveListOpensOnTheRunsSlot)
{
    struct Case {
        int32_t nSlot;
        int nWantScroll, nWantRow;
    };
    const Case cases[] = {{-1, 0, 0}, {0, 0, 0}, {5, 5, 5}, {95, SAVE_SLOTS - 10, 95}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nSlot);
        g_PlayRecord.m_nSaveSlot = c.nSlot;
        Open();
        Choose(MAPCMD_SAVE);
        // One more frame runs before scroll and cursor are checked.
        Tick();
        EXPECT_EQ(Menu()->m_nSlotScroll, c.nWantScroll);
        EXPECT_EQ(g_CursorStack.pCur->nRow, c.nWantRow);
        // The cursor's y is 160 plus 16 per row below the scroll: slot 5 with scroll 5 sits at
        // 160, and slot 0 with scroll 0 also sits at 160.
        EXPECT_EQ(g_CursorStack.pCur->nY, 160 + 16 * (c.nWantRow - c.nWantScroll));
    }
}

TEST_F(WorldMapMenu, AFailedSaveDoesNotSoundSaved)
{
    // With the story folder gone the slot file cannot be written, so the decide press plays sound
    // 3 instead of the 5 a successful save plays.
    std::filesystem::remove_all(m_Dir.Path() / "user_data" / "story");
    Open();
    Choose(MAPCMD_SAVE);
    Press({KEY_DECIDE});
    Press({VK_UP});
    m_vecSounds.clear();
    Press({KEY_DECIDE});
    EXPECT_EQ(m_vecSounds, std::vector<int>{3});
    EXPECT_FALSE(SlotSaved(0));
}

TEST_F(WorldMapMenu, AutoSaveSwitch)
{
    struct Case {
        int32_t nSlot;
        int32_t bAutoBefore;
        std::vector<int> vecKeys;  // after the command is chosen
        int32_t bWantAuto;
        bool bWantSaved;
    };
    const Case cases[] = {
        {-1, 0, {KEY_DECIDE}, 0, false},          // no slot yet: the message only
        {-1, 0, {KEY_CANCEL}, 0, false},
        {3, 0, {VK_UP, KEY_DECIDE}, 1, true},     // switching on saves at once
        {3, 1, {VK_DOWN, KEY_DECIDE}, 0, false},
        {3, 1, {KEY_DECIDE}, 1, true},            // the cursor starts on the current setting
        {3, 0, {VK_UP, KEY_CANCEL}, 0, false},
    };
    for (const Case& c : cases) {
        // The trace reads as slot times ten plus the old setting: 31 for slot 3 with auto-save on,
        // -10 for no slot.
        SCOPED_TRACE(c.nSlot * 10 + c.bAutoBefore);
        // The slot file is removed first, so bWantSaved reflects only what the current case wrote.
        std::filesystem::remove(m_Dir.Path() / SlotFile(3));
        g_PlayRecord.m_nSaveSlot = c.nSlot;
        g_PlayRecord.m_bAutoSave = c.bAutoBefore;
        Open();
        Choose(MAPCMD_AUTOSAVE);
        Tick();  // the first frame only prepares
        // Without a slot the command goes straight to the question, which shows the message; with
        // a slot it opens the list of settings.
        EXPECT_EQ(Menu()->m_nStep, c.nSlot < 0 ? cWorldMapMenuScene::STEP_QUESTION : cWorldMapMenuScene::STEP_LIST);
        for (int nKey : c.vecKeys) Press({nKey});
        EXPECT_EQ(CurrentState(), cWorldMapMenuScene::STATE_MENU);
        EXPECT_EQ(g_CursorStack.Levels(), 1);
        EXPECT_EQ(g_PlayRecord.m_bAutoSave, c.bWantAuto);
        EXPECT_EQ(SlotSaved(3), c.bWantSaved);
    }
}

TEST_F(WorldMapMenu, BackToTheMapOrToTheTitle)
{
    struct Case {
        int nCommand;  // -1: none chosen
        std::vector<int> vecKeys;
        int nWantScene;  // -1: the menu stays
    };
    const Case cases[] = {
        {-1, {KEY_CANCEL}, SCENE_WORLDMAP},
        {MAPCMD_BACK, {}, SCENE_WORLDMAP},
        {MAPCMD_TO_TITLE, {KEY_DECIDE}, -1},  // the question starts on "no"
        {MAPCMD_TO_TITLE, {KEY_CANCEL}, -1},
        {MAPCMD_TO_TITLE, {VK_UP, KEY_DECIDE}, SCENE_TITLE},
    };
    for (const Case& c : cases) {
        Open();
        if (c.nCommand >= 0) Choose(c.nCommand);
        for (int nKey : c.vecKeys) Press({nKey});
        if (c.nWantScene < 0) {
            EXPECT_EQ(CurrentState(), cWorldMapMenuScene::STATE_MENU);
            // The row is compared with the command's value, so the case holds only while the
            // to-title command sits at the row of that number.
            EXPECT_EQ(g_CursorStack.pCur->nRow, MAPCMD_TO_TITLE);
            continue;
        }
        // Runs frames until the menu scene is left, so the next scene and the previous one can be
        // read.
        RunToLeave();
        EXPECT_EQ(g_Game.m_nScene, c.nWantScene);
        EXPECT_EQ(g_Game.m_nPrevScene, SCENE_WORLDMAP_MENU);
    }
    EXPECT_EQ(m_vecBgmSlots.front(), SCENEBGM_WORLDMAP);
}

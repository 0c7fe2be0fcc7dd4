// The options screen driven with a scripted keyboard: the items shown, values
// stepped with wrap-around and taking effect at once, a cancelled edit, the
// name dialog, and the options file written when the screen is left.
#include "frontend_fixture.h"

#include "audio/bgm_manager.h"
#include "audio/sound_volume.h"
#include "frontend/option_scene.h"
#include "shell/user_records.h"

using namespace fetest;

namespace {

// Drives the options scene through the fixture's keyboard and reads its list, step and values
// directly.
class OptionScene : public cFrontEndTest {
protected:
    cOptionScene* Options() const { return static_cast<cOptionScene*>(g_Game.m_pOption); }

    // Restarts the scene and runs it until it takes input in STATE_EDIT.
    void Open() { StartScene(SCENE_OPTION, cOptionScene::STATE_EDIT); }

    // Moves the list cursor onto the option and chooses it.
    void Choose(int nOption)
    {
        const cOptionScene* p = Options();
        // At most one press per item; the assert below fails the test if the option was not
        // reached.
        for (int i = 0; i < p->m_nItems && p->m_aItem[g_CursorStack.pCur->nRow] != nOption; ++i) Press({VK_DOWN});
        ASSERT_EQ(p->m_aItem[g_CursorStack.pCur->nRow], nOption);
        // Choosing an edit item enters the value step; choosing the name item sends WM_NAMEENTRY
        // instead.
        Press({KEY_DECIDE});
    }

    // Every sound's first copy is at the volume of the option value.
    void ExpectVolume(int nOption)
    {
        int nLoaded = 0;
        for (DSSOUNDDATA& sound : m_SoundList) {
            // Sounds that were not loaded have no copies and are skipped; the four sounds loaded
            // in SetUp must all be checked.
            if (sound.nCount == 0) continue;
            ++nLoaded;
            EXPECT_EQ(DSGetVolume(sound, 0), GetSeVolume(nOption)) << nOption;
        }
        EXPECT_GE(nLoaded, 4);
    }

    std::string OptionFile() const { return m_Dir.ReadFile("user_data/Option.dat"); }
};

// The options file of these values.
std::string OptionBytes(int32_t nPalette, int32_t bBgm, int32_t nVolume, int32_t nMode, const char* szName = "aaa")
{
    testenv::cBytes b;
    // The file's fields in this order: 844, 4, palette, music switch, volume, ranking mode, 1 and
    // the name.
    b.I32(844).I32(4).I32(nPalette).I32(bBgm).I32(nVolume).I32(nMode).I32(1).Str(szName);
    return b.Data();
}

}  // namespace

TEST_F(OptionScene, ListHoldsTheShownOptions)
{
    struct Case {
        std::vector<int> vecShown;
        std::vector<int> vecItems;
    };
    const Case cases[] = {
        {{0, 1, 2, 3, 4, 5}, {0, 1, 2, 3, 4, 5}},
        {{2, 5}, {2, 5}},
        {{}, {0}},  // none shown: the first option alone
    };
    // Each case turns on only the listed commands before reopening the scene, which builds its
    // list when it starts.
    for (const Case& c : cases) {
        for (cCmd& cmd : g_System.m_vecOptionCmd) cmd.m_bEnabled = 0;
        for (int n : c.vecShown) g_System.m_vecOptionCmd[static_cast<size_t>(n)].m_bEnabled = 1;
        Open();
        // With no command shown the list still holds option 0 alone.
        EXPECT_EQ(std::vector<int>(Options()->m_aItem, Options()->m_aItem + Options()->m_nItems), c.vecItems);
    }
    // The first music request made is the options scene's own.
    EXPECT_EQ(m_vecBgmSlots.front(), SCENEBGM_OPTION);
    EXPECT_EQ(m_Fake.m_nCloses, 0);
}

TEST_F(OptionScene, EachDefaultRowDoesWhatItsLabelNames)
{
    g_OptionData = cOptionData();
    g_OptionData.m_bBgm = 0;
    g_OptionData.m_nSeVolume = 7;
    g_OptionData.m_nPaletteSet = 3;
    g_OptionData.m_strPlayerName = "abc";
    enum Does { EDIT, NAME_DIALOG, TITLE };
    struct Row {
        const char* szLabel;
        const char* szValue;
        Does does;
        // The field the row's edit is expected to change; null for rows that do not edit.
        int32_t cOptionData::*pValue;
    };
    const Row rows[] = {
        {"BGM", "OFF", EDIT, &cOptionData::m_bBgm},
        {"SE", "7", EDIT, &cOptionData::m_nSeVolume},
        {"ランキング登録", "手動登録（登録名入力）", EDIT, &cOptionData::m_nRankEntryMode},
        {"ランキング登録名", "abc", NAME_DIALOG, nullptr},
        {"もどる", "", TITLE, nullptr},
        {"", "3", EDIT, &cOptionData::m_nPaletteSet},
    };
    for (int i = 0; i < static_cast<int>(std::size(rows)); ++i) {
        const Row& r = rows[i];
        SCOPED_TRACE(i);
        // The scene is reopened for each row so the cursor starts at row 0, and pressing down i
        // times lands on row i.
        Open();
        ASSERT_EQ(Options()->m_nItems, 6);
        const int nOption = Options()->m_aItem[i];
        EXPECT_EQ(g_System.m_vecOptionCmd[static_cast<size_t>(nOption)].m_strText, r.szLabel);
        EXPECT_EQ(OptionValueText(nOption), r.szValue);
        for (int k = 0; k < i; ++k) Press({VK_DOWN});
        ASSERT_EQ(g_CursorStack.pCur->nRow, i);
        const int nAsks = m_nNameAsks;
        Press({KEY_DECIDE});
        switch (r.does) {
        case EDIT:
            // An editing row enters the value step with m_pValue pointing at its field; cancel
            // leaves the value as it was.
            EXPECT_EQ(Options()->m_nStep, cOptionScene::STEP_VALUE);
            EXPECT_EQ(Options()->m_pValue, &(g_OptionData.*r.pValue));
            Press({KEY_CANCEL});
            break;
        case NAME_DIALOG:
            EXPECT_EQ(m_nNameAsks, nAsks + 1);
            EXPECT_EQ(CurrentState(), cOptionScene::STATE_EDIT);
            break;
        case TITLE:
            EXPECT_EQ(CurrentState(), cOptionScene::STATE_LEAVE);
            RunToLeave();
            EXPECT_EQ(g_Game.m_nScene, SCENE_TITLE);
            break;
        }
    }
}

TEST_F(OptionScene, ValuesStepAndWrapWithinTheirRanges)
{
    struct Case {
        int nOption;
        int32_t cOptionData::*pValue;
        int32_t nStart;
        int nKey;
        int32_t nWant;
    };
    // Up raises and down lowers, wrapping at the ends: volume 0 to 10, palette 0 to 23, music 0 to
    // 1 (either key flips it), ranking mode 0 to 3. For example, volume 0 with down gives 10, and
    // 4 with up gives 5.
    const Case cases[] = {
        {OPTIONCMD_VOLUME, &cOptionData::m_nSeVolume, 0, VK_DOWN, 10},
        {OPTIONCMD_VOLUME, &cOptionData::m_nSeVolume, 10, VK_UP, 0},
        {OPTIONCMD_VOLUME, &cOptionData::m_nSeVolume, 4, VK_UP, 5},
        {OPTIONCMD_PALETTE, &cOptionData::m_nPaletteSet, 23, VK_UP, 0},
        {OPTIONCMD_PALETTE, &cOptionData::m_nPaletteSet, 0, VK_DOWN, 23},
        {OPTIONCMD_BGM, &cOptionData::m_bBgm, 0, VK_UP, 1},
        {OPTIONCMD_BGM, &cOptionData::m_bBgm, 0, VK_DOWN, 1},
        {OPTIONCMD_RANK_ENTRY, &cOptionData::m_nRankEntryMode, 3, VK_UP, 0},
        {OPTIONCMD_RANK_ENTRY, &cOptionData::m_nRankEntryMode, 0, VK_DOWN, 3},
    };
    for (const Case& c : cases) {
        // The trace value is option * 100 + start, so each case is identified by a single number.
        SCOPED_TRACE(c.nOption * 100 + c.nStart);
        g_OptionData = cOptionData();
        // The music switch stays as the manager is: the test starts no music.
        g_OptionData.m_bBgm = 0;
        g_OptionData.*c.pValue = c.nStart;
        Open();
        Choose(c.nOption);
        EXPECT_EQ(Options()->m_nStep, cOptionScene::STEP_VALUE);
        // Editing a value pushes a second cursor level; deciding pops it and keeps the new value.
        EXPECT_EQ(g_CursorStack.Levels(), 2);
        Press({c.nKey});
        EXPECT_EQ(g_OptionData.*c.pValue, c.nWant);
        // The volume takes effect while the value is still being edited, before deciding.
        if (c.nOption == OPTIONCMD_VOLUME) ExpectVolume(c.nWant);
        Press({KEY_DECIDE});
        EXPECT_EQ(Options()->m_nStep, cOptionScene::STEP_CHOOSE);
        EXPECT_EQ(g_CursorStack.Levels(), 1);
        EXPECT_EQ(g_OptionData.*c.pValue, c.nWant);
    }
}

TEST_F(OptionScene, CancellingAnEditRestoresTheOldValueEverywhere)
{
    g_OptionData.m_bBgm = 0;
    g_OptionData.m_nSeVolume = 7;
    Open();
    Choose(OPTIONCMD_VOLUME);
    Press({VK_UP});
    Press({VK_UP});
    // Two presses up from 7 give 9, already applied to the loaded sounds.
    ExpectVolume(9);
    m_vecSounds.clear();
    Press({KEY_CANCEL});
    // Cancelling plays sound 2 and restores 7 both in the option data and in the sounds' volume.
    EXPECT_EQ(m_vecSounds, std::vector<int>{2});
    EXPECT_EQ(g_OptionData.m_nSeVolume, 7);
    ExpectVolume(7);
    EXPECT_EQ(Options()->m_nStep, cOptionScene::STEP_CHOOSE);
    EXPECT_EQ(CurrentState(), cOptionScene::STATE_EDIT);
    EXPECT_EQ(g_CursorStack.pCur->nRow, 1);  // the list cursor stays on the item
}

TEST_F(OptionScene, LeavingWritesTheOptionsFileAndKeepsTheEdits)
{
    // Leaving by the back item and by button 2 both keep what was edited.
    for (bool bBackItem : {true, false}) {
        SCOPED_TRACE(bBackItem);
        g_OptionData = cOptionData();
        g_OptionData.m_bBgm = 0;
        // The file is removed first, so its absence after deciding shows it was not written during
        // the edit.
        std::filesystem::remove(m_Dir.Path() / "user_data" / "Option.dat");
        Open();
        Choose(OPTIONCMD_PALETTE);
        // Two steps up from the default palette give 2, the value checked after leaving.
        Press({VK_UP});
        Press({VK_UP});
        Press({KEY_DECIDE});
        EXPECT_FALSE(std::filesystem::exists(m_Dir.Path() / "user_data" / "Option.dat"));
        m_vecSounds.clear();
        if (bBackItem)
            Choose(OPTIONCMD_BACK);
        else
            Press({KEY_CANCEL});
        // Leaving by the back item plays sound 1, leaving by cancel plays sound 2.
        EXPECT_EQ(m_vecSounds, std::vector<int>{bBackItem ? 1 : 2});
        RunToLeave();
        EXPECT_EQ(g_Game.m_nScene, SCENE_TITLE);
        EXPECT_EQ(g_Game.m_nPrevScene, SCENE_OPTION);
        EXPECT_EQ(g_OptionData.m_nPaletteSet, 2);
        // Only the palette was edited and music was set to 0, so volume 7 and mode 0 are the
        // defaults from cOptionData.
        EXPECT_EQ(OptionFile(), OptionBytes(2, 0, 7, 0));
    }
}

TEST_F(OptionScene, NameItemAsksTheNameDialogAndShowsTheAnswer)
{
    g_OptionData.m_bBgm = 0;
    // The fixture's window runs this on WM_NAMEENTRY, standing in for what the user typed in the
    // dialog.
    m_NameAnswer = [] { g_OptionData.m_strPlayerName = "ZED"; };
    Open();
    Choose(OPTIONCMD_NAME);
    EXPECT_EQ(m_nNameAsks, 1);
    // The name item goes back to choosing at once, with one cursor level, and the list then shows
    // the new name.
    EXPECT_EQ(Options()->m_nStep, cOptionScene::STEP_CHOOSE);
    EXPECT_EQ(g_CursorStack.Levels(), 1);
    EXPECT_EQ(OptionValueText(OPTIONCMD_NAME), "ZED");
}

TEST_F(OptionScene, DamagedOptionValuesAreKeptInTheirRanges)
{
    struct Case {
        int32_t nPalette, nBgm, nVolume, nMode;
        int32_t nWantPalette, nWantBgm, nWantVolume, nWantMode;
    };
    // Values above their ranges are brought to the top and values below to 0: 99 becomes 23, 7
    // becomes 1, 50 becomes 10 and 9 becomes 3.
    const Case cases[] = {
        {99, 7, 50, 9, 23, 1, 10, 3},
        {-4, -1, -2, -3, 0, 0, 0, 0},
        {23, 0, 10, 3, 23, 0, 10, 3},  // the ends of the ranges are kept as they are
    };
    for (const Case& c : cases) {
        m_Dir.WriteFile("user_data/Option.dat", OptionBytes(c.nPalette, c.nBgm, c.nVolume, c.nMode));
        cOptionData read;
        ASSERT_TRUE(read.LoadFromFile("user_data\\Option.dat"));
        EXPECT_EQ(read.m_nPaletteSet, c.nWantPalette);
        EXPECT_EQ(read.m_bBgm, c.nWantBgm);
        EXPECT_EQ(read.m_nSeVolume, c.nWantVolume);
        EXPECT_EQ(read.m_nRankEntryMode, c.nWantMode);
    }
}

TEST_F(OptionScene, TheMusicSwitchTakesEffectWhenTheScreenIsLeft)
{
    // Released first, so m_bInit starts at 0 and only the scene's leaving can change it.
    g_BgmManager.Release();
    struct Case {
        int32_t bBgmBefore;
        int nKey;  // the step of the music value
        int bWantInit;
    };
    const Case cases[] = {
        {0, VK_UP, 1},    // switched on: the music back ends start
        {1, VK_DOWN, 0},  // switched off: they are let go of
        {0, VK_UP, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bBgmBefore);
        g_OptionData.m_bBgm = c.bBgmBefore;
        Open();
        Choose(OPTIONCMD_BGM);
        Press({c.nKey});
        EXPECT_EQ(g_BgmManager.m_bInit, c.bBgmBefore);  // nothing changes before leaving
        // Deciding ends the value step and cancelling leaves the screen.
        Press({KEY_DECIDE});
        Press({KEY_CANCEL});
        // Set to 7 so the check after leaving shows it was reset to 0.
        g_Game.m_nBgm = 7;
        RunToLeave();
        EXPECT_EQ(g_BgmManager.m_bInit, c.bWantInit);
        EXPECT_EQ(g_Game.m_nBgm, 0);  // the title's music request is not skipped
    }
    g_BgmManager.Release();
    // No case is expected to show a message box.
    EXPECT_TRUE(m_Fake.m_vecBoxes.empty());
}

/*
 * Sets up and drives the headless front end that the scene tests share. SetUp writes the pictures
 * and save folders, resets the game's globals, registers the scenes, opens a 640x480 display in
 * memory and a silent sound device with four loaded sounds, and installs a main window that
 * records the game thread's requests and answers the name and file dialogs through m_NameAnswer
 * and m_FileAnswer. Tick runs one game frame, and the RunTo and StartScene helpers repeat it up to
 * a fixed number of frames, then assert the state was reached. TearDown undoes SetUp's
 * registrations in reverse, so each test starts from the same state.
 */
#include "frontend_fixture.h"

#include "core/data_version.h"
#include "core/record_file.h"
#include "data/ranking.h"
#include "data/stage_data.h"
#include "data/world_map.h"
#include "frontend/menu_pictures.h"
#include "platform/gfx/bitmap.h"
#include "shell/user_records.h"

#include <fstream>

namespace fetest {

// Builds the bytes of a stage file: a 32-bit data version first, then the stage, 20 wide, with one
// player-controlled character named "hero" using graphic 3. The dialog test rewrites the start of
// these bytes to make a later version.
std::string PlayableStage()
{
    cEdStage stage;
    stage.m_nWidth = 20;
    stage.m_vecChara.resize(1);
    stage.m_vecChara[0].m_nControl = CONTROL_PLAYER;
    stage.m_vecChara[0].m_strName = "hero";
    stage.m_vecChara[0].m_nGraphic = 3;
    cRecordWriter w;
    w.WriteInt32(DATA_VERSION_CURRENT);
    stage.Save(w);
    return w.Data();
}

void cFrontEndTest::SetUp()
{
    ASSERT_EQ(CreateReportLog("Report_Game.txt"), 1);
    WriteFrontEndPictures(m_Dir);
    // Story and challenge save folders are created under the temp folder before any scene looks
    // for saves.
    for (const char* szFolder : {"user_data/story", "user_data/challenge"})
        std::filesystem::create_directories(m_Dir.Path() / szFolder);

    // Every global the front end reads is reset to its default, since globals keep their values
    // across tests.
    g_System = cEdSystem();
    g_PlayRecord = cPlayRecord();
    g_WorldMap = cEdWorldMap();
    g_OptionData = cOptionData();
    g_Ranking = cRanking();
    g_Game.m_nChallengeRow = g_Game.m_nChallengeScroll = 0;
    for (cSaveSlot& slot : g_SaveSlots) slot = cSaveSlot();
    g_CursorStack.Reset();
    g_InputStates[0] = cInputState();
    g_FreeStageStart = 0;
    g_Game.DeleteScenes();
    g_Game.m_nScene = g_Game.m_nNextScene = g_Game.m_nPrevScene = SCENE_TITLE;
    g_Game.m_nPlayType = PLAY_NEWGAME;
    g_Game.m_nGameMode = MODE_STORY;
    g_Game.m_bRankingOn = 0;
    g_Game.m_nBgm = g_Game.m_bBgmLoop = 0;
    // Scenes are registered after the reset; TearDown unregisters each one.
    RegisterFrontEndScenes();

    // The display uses the test mode's back end, depth and windowing at 640x480, with the built-in
    // picture table.
    ASSERT_TRUE(DDInit(m_Mode.bDirect3D, &m_Window, 640, 480, m_Mode.nBpp, 0, m_Mode.bWindowed, 1, 60, 0, g_Picture,
                       g_BmpFileTable, PICTURE_COUNT));
    SetTestColours();
    DDResetFades();

    // Sound goes to the null sink, so sounds are loaded and played without any audio output.
    ASSERT_EQ(DS_Init(22050, 8, 1, platform::snd::Sink::Null), 1);
    std::vector<std::string> names;
    // The list names use backslashes as the game does, while the files are written with forward
    // slashes under the temp folder.
    for (int i = 0; i < 4; ++i) {
        names.push_back("wave\\s" + std::to_string(i) + ".wav");
        m_Dir.WriteFile("wave/s" + std::to_string(i) + ".wav", wavetest::PcmWave(1, 22050, 8, {160, 160}));
    }
    BuildSoundSources(m_SoundList, m_SoundSources, names, {});
    // Each source gets 16 copies; Tick counts cursor plays modulo the same 16.
    for (DSSOUNDSOURCE& s : m_SoundSources) s.nCopies = 16;
    DSLoadSoundList(m_SoundList, m_SoundSources, 0);

    m_hOldWnd = g_hWnd;
    // The window records each request it gets. For name and file requests it runs the test's
    // answer and only then sets the done flag, which the requesting side waits on.
    g_hWnd = platform::RegisterWindow([this](std::uint32_t uMsg, std::uintptr_t w, std::intptr_t) -> std::intptr_t {
        switch (uMsg) {
        case WM_PLAYSOUND: m_vecSounds.push_back(static_cast<int>(w)); break;
        case WM_PLAYBGM: m_vecBgmSlots.push_back(static_cast<int>(w)); break;
        case WM_NAMEENTRY:
            ++m_nNameAsks;
            m_NameAnswer();
            g_bNameEntryDone = 1;
            break;
        case WM_OPENSTAGE:
        case WM_OPENREPLAY:
            m_vecFileAsks.push_back(uMsg);
            g_bRequestResult = m_FileAnswer(uMsg);
            g_bRequestDone = 1;
            break;
        default: break;
        }
        return 0;
    });
}

void cFrontEndTest::TearDown()
{
    g_Game.DeleteScenes();
    // Every scene maker and the stage file starter are removed, so the next test registers its
    // own.
    for (int nScene = 0; nScene < SCENE_COUNT; ++nScene) RegisterSceneMaker(nScene, nullptr);
    SetStageFileStarter(nullptr);
    // The window is unregistered and the handle SetUp replaced is put back.
    platform::UnregisterWindow(g_hWnd);
    g_hWnd = m_hOldWnd;
    DSRelease();
    m_SoundList.clear();
    m_SoundSources.clear();
    DDReleaseAll();
    g_MenuPics.clear();
    g_MenuPicInfos.clear();
    g_Game.m_nScene = SCENE_TITLE;
    SetBmpFileTable(g_BmpFileTable);
}

void cFrontEndTest::Tick()
{
    g_Game.UpdateInput(g_InputStates);
    // Creates the current scene if it does not exist yet, so a scene set by number starts on the
    // next Tick.
    g_Game.CreateScene(static_cast<unsigned>(g_Game.m_nScene));
    const int nBefore = m_SoundList.empty() ? 0 : m_SoundList[0].nNext;
    if (cScene* p = g_Game.SceneOf(g_Game.m_nScene)) p->Frame();
    // Counts plays of sound 0 during the frame from its next-copy index, modulo 16: from 15 to 1
    // gives (1 - 15 + 16) % 16 = 2.
    if (!m_SoundList.empty()) m_nCursorPlays += (m_SoundList[0].nNext - nBefore + 16) % 16;
}

void cFrontEndTest::Press(const std::vector<int>& keys)
{
    // Holds for one frame and releases for one, so the next Press counts as a new key press.
    m_Keys.Hold(keys);
    Tick();
    m_Keys.Hold({});
    Tick();
}

void cFrontEndTest::RunToMenu()
{
    // Stops after 100 frames; the assert then fails the test if the menu was not reached.
    for (int i = 0; i < 100 && State() != cTitleScene::STATE_MENU; ++i) Tick();
    ASSERT_EQ(State(), cTitleScene::STATE_MENU);
}

void cFrontEndTest::RunToSwitch()
{
    for (int i = 0; i < 100 && g_Game.m_nScene == SCENE_TITLE; ++i) Tick();
    ASSERT_NE(g_Game.m_nScene, SCENE_TITLE);
}

void cFrontEndTest::StartScene(int nScene, int nState)
{
    // Deleting the scenes makes Tick create this scene afresh; up to 200 frames are allowed for it
    // to reach the state.
    g_Game.DeleteScenes();
    g_Game.m_nScene = nScene;
    for (int i = 0; i < 200 && CurrentState() != nState; ++i) Tick();
    ASSERT_EQ(g_Game.m_nScene, nScene);
    ASSERT_EQ(CurrentState(), nState);
}

void cFrontEndTest::RunToLeave()
{
    // Runs until the scene number differs from the one at the start, for at most 100 frames.
    const int nScene = g_Game.m_nScene;
    for (int i = 0; i < 100 && g_Game.m_nScene == nScene; ++i) Tick();
    ASSERT_NE(g_Game.m_nScene, nScene);
}

void cFrontEndTest::PresentFrame()
{
    // With a Direct3D context the back end presents itself; otherwise the back buffer is copied to
    // the primary surface when windowed or flipped when full screen.
    if (g_lpDTCon) {
        DDPresent(0, 0, 0);
        return;
    }
    const platform::gfx::Rect rc{0, 0, 640, 480};
    if (g_bWindowed)
        g_Primary.lpDDS->lpSurface->Blt(&rc, g_BackBuffer.lpDDS->lpSurface, nullptr, 0);
    else
        g_Primary.lpDDS->lpSurface->Flip();
}

void cFrontEndTest::ExpectGoldenFrame(const std::string& strName, int x0, int y0, int w, int h)
{
    PresentFrame();
    int nWidth = 0;
    const auto frame = m_Window.Sink().LastFrame(&nWidth);
    ASSERT_EQ(nWidth, 640);
    std::vector<std::uint32_t> got;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) got.push_back(frame[static_cast<size_t>(y) * nWidth + x] & 0x00FFFFFF);
    const std::filesystem::path golden =
        std::filesystem::path(PLAYER_TESTS_DIR) / "frontend" / "golden" / (strName + ModeName(m_Mode) + ".bmp");
    // With the variable set, the picture is written from this frame and the test is skipped rather
    // than compared.
    if (std::getenv("PLAYER_UPDATE_GOLDEN")) {
        std::ofstream(golden, std::ios::binary) << platform::gfx::EncodeBitmap24(w, h, got);
        GTEST_SKIP() << "written " << golden;
    }
    platform::gfx::Bitmap want;
    ASSERT_TRUE(platform::gfx::LoadBitmapFile(golden, &want, nullptr)) << golden;
    ASSERT_EQ(want.width, w);
    ASSERT_EQ(want.height, h);
    int nDiff = 0, nFirst = -1;
    for (size_t i = 0; i < got.size(); ++i) {
        if (got[i] == want.pixels[i]) continue;
        if (nFirst < 0) nFirst = static_cast<int>(i);
        ++nDiff;
    }
    // The first differing index is turned back into a position: with w = 10 and index 23 this
    // gives x0 + 3, y0 + 2.
    EXPECT_EQ(nDiff, 0) << "first at " << x0 + nFirst % w << "," << y0 + nFirst / w;
}

void cFrontEndTest::ShowCommands(const std::vector<int>& vecShown)
{
    // Every command is turned off first, so only the listed ones are on.
    for (cCmd& cmd : g_System.m_vecTitleCmd) cmd.m_bEnabled = 0;
    for (int n : vecShown) g_System.m_vecTitleCmd[static_cast<size_t>(n)].m_bEnabled = 1;
}

void cFrontEndTest::WriteSlot(int nSlot, int32_t nScore)
{
    cPlayRecord rec;
    rec.m_nScore = nScore;
    // The current record is copied and put back afterwards, so whatever the slot save does to
    // g_PlayRecord does not reach the test.
    cPlayRecord keep = g_PlayRecord;
    ASSERT_EQ(rec.SaveToSlot(nSlot), 1);
    g_PlayRecord = keep;
}

}  // namespace fetest

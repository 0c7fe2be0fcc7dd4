// The message and picture commands against the play scene's lists.
#include "actors/cmd_executors.h"
#include "actors/flow_runner.h"
#include "data/database.h"
#include "platform/gfx/bmp_builder.h"
#include "screen_objects_fixture.h"

#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

class ShowCommandTest : public ScreenObjectsFixture {
protected:
    void TearDown() override
    {
        SetWaitRunner(nullptr);
        g_Database = cEdDatabase();
        ScreenObjectsFixture::TearDown();
    }
    int Exec(int nKind, std::vector<int32_t> vecParam, const char* szText = "")
    {
        cEdCommand cmd;
        cmd.m_nKind = static_cast<int8_t>(nKind);
        cmd.m_vecParam = std::move(vecParam);
        cmd.m_strText = szText;
        cFlowCmdInst inst;
        inst.pCmd = &cmd;
        return nKind == CMD_MESSAGE ? ExecMessage(&m_Chara, inst) : ExecPicture(&m_Chara, inst);
    }
    // A message at the screen centre shown until the stage ends; identified
    // by nId when it is not 0, closing with bClose, stopping the game with
    // bStop in time mode nTime.
    void Message(const char* szText, int nId, int bClose = 0, int bStop = 0, int nTime = 1)
    {
        Exec(CMD_MESSAGE, {0, 0, 0, 0, 0, 0, nTime, 1, bStop, 0, 0, 0, nId != 0, nId, 0, bClose, 0, 0}, szText);
    }
    std::vector<std::string> Texts()
    {
        std::vector<std::string> v;
        for (const cMessageWnd& w : m_pScene->m_lstMessage) v.push_back(w.m_strText);
        return v;
    }
    cComChara m_Chara;
};

TEST_F(ShowCommandTest, IdentifiedMessagesAreReshownInPlaceReplacedOrClosed)
{
    Message("AA", 1);
    Message("BB", 2);
    Message("CC", 3);
    const cMessageWnd* pSecond = &*std::next(m_pScene->m_lstMessage.begin());
    DDSURFACEDATA* pSurface = pSecond->m_pSurface;
    // The same size: the window is initialised again with its surface.
    Message("XY", 2);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"AA", "XY", "CC"}));
    EXPECT_EQ(&*std::next(m_pScene->m_lstMessage.begin()), pSecond);
    EXPECT_EQ(pSecond->m_pSurface, pSurface);
    EXPECT_EQ(Off_Msg.size(), 3u);
    // A longer text: a new window in the same place of the list.
    Message("LONGER", 2);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"AA", "LONGER", "CC"}));
    EXPECT_EQ(Off_Msg.size(), 3u);
    EXPECT_EQ(g_PicInfoList2.size(), 3u);
    // Closing by ID releases the window's surface; closing an ID not shown,
    // or without an ID, does nothing.
    Message("", 2, 1);
    Message("", 7, 1);
    Message("", 0, 1);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"AA", "CC"}));
    EXPECT_EQ(Off_Msg.size(), 2u);
    // Without an ID every message is a new window.
    Message("AA", 0);
    EXPECT_EQ(m_pScene->m_lstMessage.size(), 3u);
}

TEST_F(ShowCommandTest, AMessageThatStopsTheGameWaitsForItsKeyThenCloses)
{
    std::vector<cPauseWait> vecWaits;
    SetWaitRunner([&](cPlayScene& scene, int) {
        vecWaits.push_back(scene.m_PauseWait);
        EXPECT_EQ(scene.m_lstMessage.size(), 2u);
        for (int i = 0; i < 12; ++i) scene.DrawMessages(&g_BackBuffer, 1);
    });
    Message("before", 0);
    Message("wait", 0, 0, 1, 0);
    ASSERT_EQ(vecWaits.size(), 1u);
    EXPECT_EQ(vecWaits[0].nKind, PAUSEWAIT_MESSAGE);
    EXPECT_EQ(vecWaits[0].bWaitKey, 1);
    EXPECT_EQ(vecWaits[0].nKeyDelay, PAUSEWAIT_KEY_DELAY);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"before"}));
    EXPECT_EQ(Off_Msg.size(), 1u);

    // A message that continues an earlier one takes the key at once; a
    // timed one waits its frames.
    cFlowRunner runner;
    runner.bMsgOpen = 1;
    m_pScene->m_pCurRunner = &runner;
    Message("next", 0, 0, 1, 0);
    Message("timed", 0, 0, 1, 2);
    m_pScene->m_pCurRunner = nullptr;
    ASSERT_EQ(vecWaits.size(), 3u);
    EXPECT_EQ(vecWaits[1].nKeyDelay, 0);
    EXPECT_EQ(vecWaits[2].bWaitKey, 0);
    EXPECT_EQ(vecWaits[2].nFrames, 6);
    // Shown until the stage ends: the game goes on.
    Message("stays", 0, 0, 1, 1);
    EXPECT_EQ(vecWaits.size(), 3u);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"before", "stays"}));
}

// Pictures: Picture.dat entries 1 to 3 are files a.bmp, b.bmp and c.bmp of
// the temporary folder; entry 4 names a file that is not there.
class PictureCommandTest : public ShowCommandTest {
protected:
    void SetUp() override
    {
        ShowCommandTest::SetUp();
        // Boxes and close requests come here, not to the display's window.
        m_pWindow = std::make_unique<testenv::cFakeWindow>();
        std::vector<std::uint32_t> pal(256, 0x336699);
        for (const char* sz : {"a.bmp", "b.bmp", "c.bmp"}) {
            m_Dir.WriteFile(sz, testbmp::Build8(8, 6, pal, std::vector<std::uint32_t>(48, 7)));
        }
        g_Database.m_vecPicture.assign(5, cEdPicture());
        const char* const aszFile[] = {"", "a.bmp", "b.bmp", "c.bmp", "missing.bmp"};
        for (int i = 0; i < 5; ++i) g_Database.m_vecPicture[static_cast<size_t>(i)].m_strFile = aszFile[i];
    }
    // Picture n with ID nId (0: none) at the screen centre until the stage
    // ends, at nSize per cent.
    void Picture(int n, int nId, int nSize = 100, int bStop = 0, int nTime = 1)
    {
        Exec(CMD_SHOW_PICTURE, {n, 0, 0, 0, 0, 0, 0, nSize, nTime, 1, bStop, 0, nId != 0, nId, 0});
    }
    // The lists agree: one surface and one record per picture, the records
    // naming each picture's file.
    std::vector<std::string> Files()
    {
        std::vector<std::string> v;
        EXPECT_EQ(g_SurfaceList.size(), m_pScene->m_lstPicture.size());
        EXPECT_EQ(g_PicInfoList.size(), m_pScene->m_lstPicture.size());
        auto itInfo = g_PicInfoList.begin();
        for (const cPicture& p : m_pScene->m_lstPicture) {
            if (itInfo == g_PicInfoList.end()) break;
            EXPECT_EQ(g_Database.m_vecPicture[static_cast<size_t>(p.m_nPicture)].m_strFile, itInfo->szFileName);
            v.push_back((itInfo++)->szFileName);
        }
        return v;
    }
    void TearDown() override
    {
        m_pWindow.reset();
        ShowCommandTest::TearDown();
    }
    testenv::cTempDir m_Dir;
    std::unique_ptr<testenv::cFakeWindow> m_pWindow;
};

TEST_F(PictureCommandTest, PictureListsStayInStep)
{
    Picture(1, 1);
    Picture(2, 2, 150);
    Picture(3, 3);
    EXPECT_EQ(Files(), (std::vector<std::string>{"a.bmp", "b.bmp", "c.bmp"}));
    EXPECT_EQ(std::next(m_pScene->m_lstPicture.begin())->m_nWidth, 12);
    // The same file under an ID shown: kept in its place, not loaded again.
    DDSURFACEDATA* pSecond = &*std::next(g_SurfaceList.begin());
    pSecond->bLost = 7;
    Picture(2, 2);
    EXPECT_EQ(Files(), (std::vector<std::string>{"a.bmp", "b.bmp", "c.bmp"}));
    EXPECT_EQ(pSecond->bLost, 7);
    EXPECT_EQ(std::next(m_pScene->m_lstPicture.begin())->m_nWidth, 8);
    // Another file: loaded into the same place.
    Picture(1, 2);
    EXPECT_EQ(Files(), (std::vector<std::string>{"a.bmp", "a.bmp", "c.bmp"}));
    EXPECT_EQ(pSecond->nWidth, 8);
    // A file that cannot be loaded: reported, the program closes, and the
    // lists lose what was made for it.
    Picture(4, 0);
    EXPECT_EQ(Files(), (std::vector<std::string>{"a.bmp", "a.bmp", "c.bmp"}));
    EXPECT_EQ(m_pWindow->m_nCloses, 1);
    ASSERT_EQ(m_pWindow->m_vecBoxes.size(), 1u);
    EXPECT_NE(m_pWindow->m_vecBoxes[0].find("missing.bmp"), std::string::npos);
    Picture(4, 1);
    EXPECT_EQ(Files(), (std::vector<std::string>{"a.bmp", "c.bmp"}));
    // Erasing by ID, then everything.
    Picture(0, 3);
    EXPECT_EQ(Files(), (std::vector<std::string>{"a.bmp"}));
    Picture(0, 9);
    EXPECT_EQ(Files(), (std::vector<std::string>{"a.bmp"}));
    Picture(0, 0);
    EXPECT_EQ(Files(), std::vector<std::string>{});
}

TEST_F(PictureCommandTest, APictureThatStopsTheGameGoesAfterTheWait)
{
    std::vector<cPauseWait> vecWaits;
    std::vector<size_t> vecShown;
    SetWaitRunner([&](cPlayScene& scene, int) {
        vecWaits.push_back(scene.m_PauseWait);
        vecShown.push_back(scene.m_lstPicture.size());
    });
    Picture(1, 0);
    Picture(2, 5, 100, 1, 0);
    Picture(3, 0);
    Picture(3, 0, 100, 1, 2);
    ASSERT_EQ(vecWaits.size(), 2u);
    EXPECT_EQ(vecWaits[0].nKind, PAUSEWAIT_PICTURE);
    EXPECT_EQ(vecWaits[0].bWaitKey, 1);
    EXPECT_EQ(vecWaits[1].bWaitKey, 0);
    EXPECT_EQ(vecWaits[1].nFrames, 6);
    EXPECT_EQ(vecShown, (std::vector<size_t>{2, 3}));
    EXPECT_EQ(Files(), (std::vector<std::string>{"a.bmp", "c.bmp"}));
}

TEST_F(PictureCommandTest, DrawingRemovesPicturesWhoseTimeIsOver)
{
    Picture(1, 0);
    Exec(CMD_SHOW_PICTURE, {2, 0, 0, 0, 0, 0, 1, 100, 2, 0, 0, 0, 0, 0, 1});
    Picture(3, 0);
    EXPECT_EQ(Files(), (std::vector<std::string>{"a.bmp", "b.bmp", "c.bmp"}));
    // Layer 0 draws the first and the last; the one-frame picture of layer
    // 1 is drawn once and removed at its next frame.
    m_pScene->DrawPictures(&g_BackBuffer, 0, 0);
    m_pScene->DrawPictures(&g_BackBuffer, 1, 0);
    EXPECT_EQ(Files(), (std::vector<std::string>{"a.bmp", "b.bmp", "c.bmp"}));
    m_pScene->DrawPictures(&g_BackBuffer, 1, 0);
    EXPECT_EQ(Files(), (std::vector<std::string>{"a.bmp", "c.bmp"}));
}

}  // namespace

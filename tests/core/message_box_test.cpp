#include "core/main_window_service_link.h"
#include "core/message_box.h"
#include "core/report_log.h"
#include "platform/win/message_box.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Records boxes and close requests in the order they happen.
class OrderWindow : public cMainWindowLink {
public:
    // Installing in the constructor and restoring in the destructor limits the link to one test's
    // scope.
    OrderWindow() { m_pPrevious = SetMainWindowLink(this); }
    ~OrderWindow() override { SetMainWindowLink(m_pPrevious); }
    void PostClose() override { m_Events.push_back("close"); }
    int ShowBox(const std::string& strText, const std::string& strCaption, unsigned uType) override
    {
        m_Events.push_back(strCaption + "|" + strText + "|" + std::to_string(uType));
        // Every box is answered OK, which the tests then expect back from the helpers.
        return IDOK;
    }
    std::vector<std::string> m_Events;

private:
    cMainWindowLink* m_pPrevious;
};

TEST(MessageBox, ErrorBoxesAreCaptionedAndFormatted)
{
    OrderWindow window;
    EXPECT_EQ(ShowErrorBoxF("%s の読み込みに失敗！", "data\\a.dat"), IDOK);
    EXPECT_EQ(ShowMessageBox("text", "cap", MB_YESNO), IDOK);
    ASSERT_EQ(window.m_Events.size(), 2u);
    // Type 16 is MB_ICONERROR, used for error boxes; the printf-style arguments are filled in
    // before the box is shown, and the caption is fixed.
    EXPECT_EQ(window.m_Events[0], "エラー|data\\a.dat の読み込みに失敗！|16");
    EXPECT_EQ(window.m_Events[1], "cap|text|4");
}

TEST(MessageBox, DebugBoxShowsOnlyWhileTheDebugLogIsOn)
{
    testenv::cTempDir dir;
    OrderWindow window;
    SetDebugLog(0, "DI_Voru.txt");
    // While the debug log is off no box appears and 0 is returned.
    EXPECT_EQ(ShowDebugBoxF("lock %d", 1), 0);
    EXPECT_TRUE(window.m_Events.empty());
    SetDebugLog(1, "DI_Voru.txt");
    EXPECT_EQ(ShowDebugBoxF("lock %d", 2), IDOK);
    SetDebugLog(0, "DI_Voru.txt");
    ASSERT_EQ(window.m_Events.size(), 1u);
    EXPECT_EQ(window.m_Events[0], "エラー|lock 2|16");
}

TEST(MessageBox, OutOfMemoryClosesOnlyAfterTheBox)
{
    OrderWindow window;
    ReportOutOfMemory();
    ASSERT_EQ(window.m_Events.size(), 2u);
    EXPECT_EQ(window.m_Events[0], "エラー|メモリが不足しています！|16");
    EXPECT_EQ(window.m_Events[1], "close");
}

TEST(MessageBox, ServiceLinkShowsShiftJisTextsAsUtf8Boxes)
{
    platform::ScriptedBoxResponder responder;
    platform::BoxResponder* pPrevious = platform::SetBoxResponder(&responder);
    // Clearing the link first lets InstallMainWindowServiceLink put in the real link, which
    // reaches the responder.
    cMainWindowLink* pPreviousLink = SetMainWindowLink(nullptr);
    InstallMainWindowServiceLink();
    // The pushed No answers the question box; the error box after it returns IDOK.
    responder.Push(platform::BoxAnswer::No);
    int nQuestion = ShowMessageBox("終了しますか？\n", "終了確認", MB_YESNO | MB_ICONQUESTION);
    int nError = ShowErrorBox("壊れています");
    SetMainWindowLink(pPreviousLink);
    platform::SetBoxResponder(pPrevious);

    EXPECT_EQ(nQuestion, IDNO);
    EXPECT_EQ(nError, IDOK);
    auto shown = responder.Shown();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].caption, u8"終了確認");
    EXPECT_EQ(shown[0].text, u8"終了しますか？\n");
    EXPECT_EQ(shown[0].buttons, platform::BoxButtons::YesNo);
    EXPECT_EQ(shown[1].caption, u8"エラー");
    EXPECT_EQ(shown[1].icon, platform::BoxIcon::Error);
    EXPECT_EQ(shown[1].buttons, platform::BoxButtons::Ok);
}

}  // namespace

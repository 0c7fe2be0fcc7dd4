// The dialog framework answered by a scripted user: bound controls, the
// edit box's limits, the keyboard hook and the window framework's routing.
#include "core/report_log.h"
#include "platform/ui/dialog_host.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window_registry.h"
#include "shell/dialog.h"
#include "shell/main_window.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using platform::ui::ControlKind;
using platform::ui::Form;
namespace vk = platform::vk;

// Control ids 1 to 5 are the ones cTestDialog attaches and the tests click: 1 and 2 the radio
// pair, 3 the check box, 4 the edit box, 5 the default button.
const DLGTEMPLATE s_Template{
    900, 120, 60, 1, "test",
    {
        {1, ControlKind::Radio, "one", 5, 5, 30, 10},
        {2, ControlKind::Radio, "zero", 40, 5, 30, 10},
        {3, ControlKind::Check, "flag", 5, 20, 30, 10},
        {4, ControlKind::Edit, nullptr, 5, 35, 40, 12},
        {5, ControlKind::DefaultButton, "OK", 60, 35, 40, 12},
    },
};

// A dialog binding a radio pair and a check box to ints and an edit box to
// a three-character name; OK takes the controls back.
class cTestDialog : public cDialog {
public:
    // Choosing m_RadioOne sets m_nMode to 1 and m_RadioZero sets it to 0; the edit box on control
    // 4 is bound to m_strName with the limit of 3 the edit tests exercise.
    cTestDialog() : cDialog(s_Template, nullptr), m_RadioOne(&m_nMode, 1), m_RadioZero(&m_nMode, 0), m_Check(&m_bFlag)
    {
        m_Edit.SetBinding(4, &m_strName, 3, 1);
    }
    // Controls are attached and registered before DataToControls so the ints and the name reach
    // the form; Bind after it shows the name cut to the limit, so a bound "abcdef" appears as
    // "abc".
    void OnInitDialog() override
    {
        cDialog::OnInitDialog();
        m_RadioOne.Attach(this, 1);
        m_RadioZero.Attach(this, 2);
        m_Check.Attach(this, 3);
        m_Edit.Attach(this, 4);
        for (cCtrl* p : {static_cast<cCtrl*>(&m_RadioOne), static_cast<cCtrl*>(&m_RadioZero),
                         static_cast<cCtrl*>(&m_Check), static_cast<cCtrl*>(&m_Edit)})
            AddControl(p);
        DataToControls();
        // Binding shows the string run through the limits.
        m_Edit.Bind(this);
        SetFocus(4);
    }
    // The low word of wParam is the control id; only OK (5) copies the controls back and ends with
    // 1, so closing returns 0 and takes nothing back.
    void OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        cDialog::OnCommand(wParam, lParam);
        if ((wParam & 0xFFFF) == 5) {
            ControlsToData();
            End(1);
        }
    }
    int32_t m_nMode = 0, m_bFlag = 0;
    std::string m_strName;
    cRadioCtrl m_RadioOne, m_RadioZero;
    cCheckCtrl m_Check;
    cEditCtrl m_Edit;
};

class DialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(CreateReportLog("log.txt"), 1);
        m_pOld = platform::ui::SetDialogResponder(&m_User);
        // Unhooking here as well lets the Escape test see the hook appear only because its own
        // dialog ran.
        UnhookKeyboard();
    }
    void TearDown() override
    {
        platform::ui::SetDialogResponder(m_pOld);
        UnhookKeyboard();
    }

    static std::string Text(Form& form, int id)
    {
        std::string s;
        form.GetText(id, s);
        return s;
    }

    testenv::cTempDir m_Dir;
    platform::ui::ScriptedDialogResponder m_User;
    platform::ui::DialogResponder* m_pOld = nullptr;
};

}  // namespace

TEST_F(DialogTest, RadioPairAndCheckBoxFollowTheirInts)
{
    struct Case {
        int32_t nMode, bFlag;
        int nClick;  // 0: none
        int32_t nModeAfter, bFlagAfter;
    };
    // Each row is mode, flag, click, then the expected mode and flag: {1, 0, 2, 0, 0} clicks radio
    // 2 and gives mode 0; {1, 1, 3, 1, 0} clicks the check box and clears the flag.
    const Case cases[] = {
        {1, 0, 0, 1, 0}, {0, 1, 0, 0, 1}, {1, 0, 2, 0, 0}, {0, 0, 1, 1, 0}, {0, 0, 3, 0, 1}, {1, 1, 3, 1, 0},
    };
    for (const Case& c : cases) {
        cTestDialog dlg;
        dlg.m_nMode = c.nMode;
        dlg.m_bFlag = c.bFlag;
        m_User.PushForm([&](Form& form) {
            EXPECT_EQ(form.Checked(1), c.nMode == 1);
            EXPECT_EQ(form.Checked(2), c.nMode == 0);
            EXPECT_EQ(form.Checked(3), c.bFlag);
            if (c.nClick) form.Click(c.nClick);
            form.Click(5);
        });
        EXPECT_EQ(dlg.DoModal(0), 1);
        EXPECT_EQ(dlg.m_nMode, c.nModeAfter);
        EXPECT_EQ(dlg.m_bFlag, c.bFlagAfter);
    }
}

TEST_F(DialogTest, EditBoxHoldsThreeCharactersSingleOrDoubleByte)
{
    struct Case {
        const char* szName;
        std::string strStart;  // the bound name, Shift-JIS
        int nCaret;            // -1: the end
        std::vector<std::string> vecTyped;  // UTF-8
        std::string strShown;
        int nCaretAfter;
    };
    // The limit counts letters, a double-byte letter as one, while the caret counts bytes: three
    // double-byte letters fill the box with six bytes and leave the caret at 6.
    const Case cases[] = {
        {"a fourth letter is taken back", "", -1, {"a", "b", "c", "d"}, "abc", 3},
        {"double-byte letters count one each", "", -1, {u8"あ", u8"い", u8"う", u8"え"}, "\x82\xA0\x82\xA2\x82\xA4", 6},
        {"mixed", "a", -1, {u8"漢", "b", "c"}, "a\x8A\xBF" "b", 4},
        {"the caret stays where the refused letter went", "abc", 1, {"x"}, "abc", 1},
        {"a pasted run over the limit is refused whole", "a", -1, {"bcd"}, "a", 1},
        {"a bound name too long is cut", "abcdef", -1, {}, "abc", 3},
    };
    for (const Case& c : cases) {
        cTestDialog dlg;
        dlg.m_strName = c.strStart;
        std::string strShown;
        int nStart = 0, nEnd = 0;
        m_User.PushForm([&](Form& form) {
            // A caret of -1 leaves the caret where binding put it, at the end.
            if (c.nCaret >= 0) form.SetSel(4, c.nCaret, c.nCaret);
            for (const std::string& s : c.vecTyped) form.TypeText(s);
            strShown = Text(form, 4);
            form.GetSel(4, nStart, nEnd);
            form.Click(5);
        });
        dlg.DoModal(0);
        EXPECT_EQ(strShown, c.strShown) << c.szName;
        EXPECT_EQ(nStart, c.nCaretAfter) << c.szName;
        EXPECT_EQ(dlg.m_strName, c.strShown) << c.szName;
    }
}

// With the caret at the end, one Backspace takes both bytes of the trailing double-byte letter,
// leaving "a".
TEST_F(DialogTest, BackspaceRemovesAWholeDoubleByteCharacter)
{
    cTestDialog dlg;
    dlg.m_strName = "a\x82\xA0";
    m_User.PushForm([&](Form& form) {
        form.KeyDown(vk::kEnd);
        form.KeyDown(vk::kBack);
        form.Click(5);
    });
    dlg.DoModal(0);
    EXPECT_EQ(dlg.m_strName, "a");
}

// Escape leaves the dialog open; Close then ends it with 0, so the typed "x" never reaches
// m_strName.
TEST_F(DialogTest, ClosingEndsWithZeroAndEscapeDoesNotEnd)
{
    cTestDialog dlg;
    dlg.m_strName = "abc";
    bool bOpenAfterEscape = false;
    m_User.PushForm([&](Form& form) {
        form.TypeText("x");
        form.KeyDown(vk::kEscape);
        bOpenAfterEscape = !form.Ended();
        form.Close();
    });
    EXPECT_EQ(dlg.DoModal(0), 0);
    EXPECT_TRUE(bOpenAfterEscape);
    EXPECT_EQ(dlg.m_strName, "abc");  // nothing was taken back
}

TEST_F(DialogTest, EscapeNoLongerClosesTheMainWindowOnceADialogHasRun)
{
    const HWND hWnd = platform::RegisterWindow([](std::uint32_t, std::uintptr_t, std::intptr_t) { return 0; });
    g_MainWindow.m_hWnd = hWnd;
    // Drains the message queue and counts the WM_CLOSE messages posted so far.
    auto closes = [] {
        int n = 0;
        MSG msg;
        while (PeekMessageA(&msg, 0, 0, 0, PM_REMOVE)) n += msg.message == WM_CLOSE;
        return n;
    };
    g_MainWindow.WindowProc(WM_KEYDOWN, vk::kEscape, 0);
    EXPECT_EQ(closes(), 1);
    // A dialog at start-up, as the drawing-mode question is.
    cTestDialog dlg;
    dlg.DoModal(0);
    // Once a dialog has run, the keyboard hook stays installed; from then on Escape in the main
    // window posts no WM_CLOSE, checked twice in a row.
    ASSERT_EQ(IsKeyboardHooked(), 1);
    for (int i = 0; i < 2; ++i) {
        g_MainWindow.WindowProc(WM_KEYDOWN, vk::kEscape, 0);
        EXPECT_EQ(closes(), 0);
    }
    // The hook swallows Escape but lets Return through.
    EXPECT_EQ(KeyboardHookSwallows(vk::kEscape), 1);
    EXPECT_EQ(KeyboardHookSwallows(vk::kReturn), 0);
    g_MainWindow.m_hWnd = 0;
    platform::UnregisterWindow(hWnd);
}

// A control attached with id 0 records the key downs it receives; of the five keys sent, Tab is
// the one that never reaches it.
TEST_F(DialogTest, HookKeysReachTheControlsAsKeyDowns)
{
    struct cKeyCtrl : cCtrl {
        void OnKeyDown(int nKey, LPARAM, int) override { vecKeys.push_back(nKey); }
        std::vector<int> vecKeys;
    };
    struct cKeyDialog : cTestDialog {
        void OnInitDialog() override
        {
            cTestDialog::OnInitDialog();
            m_Keys.Attach(this, 0);
            AddControl(&m_Keys);
        }
        cKeyCtrl m_Keys;
    };
    cKeyDialog dlg;
    std::vector<int> vecSeen;
    m_User.PushForm([&](Form& form) {
        for (int k : {vk::kLeft, int{'A'}, vk::kTab, vk::kF1, vk::kSpace}) form.KeyDown(k);
        vecSeen = dlg.m_Keys.vecKeys;
        form.Click(5);
    });
    dlg.DoModal(0);
    EXPECT_EQ(vecSeen, (std::vector<int>{vk::kLeft, 'A', vk::kF1, vk::kSpace}));
}

// A WM_COMMAND dispatched from inside OnCommand returns 0 and is not counted; each outer dispatch
// returns 1, so two outer sends give two commands.
TEST(Wnd, CommandSentWhileOneIsHandledIsDropped)
{
    struct cCounting : cWnd {
        void OnCommand(WPARAM, LPARAM) override
        {
            ++nCommands;
            EXPECT_EQ(DispatchMessage(m_hWnd, WM_COMMAND, 0, 0), 0);
        }
        int nCommands = 0;
    };
    cCounting wnd;
    EXPECT_EQ(wnd.DispatchMessage(7, WM_COMMAND, 0, 0), 1);
    EXPECT_EQ(wnd.DispatchMessage(7, WM_COMMAND, 0, 0), 1);
    EXPECT_EQ(wnd.nCommands, 2);
}

// Requested positions are kept inside the 640 by 480 screen: 600, 450 comes back as 540, 380,
// which is 640 − 100 and 480 − 100, and negative x becomes 0.
TEST(Wnd, PlacementStaysInsideTheGameScreen)
{
    struct Case {
        int nReqX, nReqY;
        int nX, nY;
    };
    const Case cases[] = {
        {100, 50, 100, 50}, {-20, 30, 0, 30}, {600, 450, 540, 380}, {-1000, 5, 0, 0},
    };
    for (const Case& c : cases) {
        cWnd wnd;
        wnd.SetGeometry(100, 100, 100, 100, 640, 480);
        wnd.RequestPosition(c.nReqX, c.nReqY);
        wnd.Place();
        EXPECT_EQ(wnd.m_nX, c.nX) << c.nReqX << "," << c.nReqY;
        EXPECT_EQ(wnd.m_nY, c.nY) << c.nReqX << "," << c.nReqY;
    }
    cWnd parent, child;
    parent.SetGeometry(640, 480, 100, 100, 640, 480);
    parent.Move(10, 20);
    child.SetGeometry(200, 100, 100, 100, 640, 480);
    // Placed with mode 1 inside its parent at 10, 20, the child lands at an offset of 220, 190,
    // which is (640 − 200) / 2 and (480 − 100) / 2.
    child.SetPlacement(&parent, 1);
    child.Place();
    EXPECT_EQ(child.m_nX, 10 + 220);
    EXPECT_EQ(child.m_nY, 20 + 190);
}

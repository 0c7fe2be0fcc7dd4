// The start-up dialog's choice reaching start-up and Boot.dat.
#include "core/report_log.h"
#include "data/system_record.h"
#include "platform/ui/dialog_host.h"
#include "shell/boot_dialog.h"
#include "shell/system_ini.h"
#include "shell/user_records.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using platform::ui::Form;

class BootDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(CreateReportLog("log.txt"), 1);
        // The cases write, read and check user_data/Boot.dat, so the folder is made before any of
        // them runs.
        std::filesystem::create_directory("user_data");
        // The responder that was in place is kept so TearDown can put it back.
        m_pOld = platform::ui::SetDialogResponder(&m_User);
        g_SystemIni = cSystemIni();
        g_BootData = cBootData();
        g_System.m_strTitle = "title";
    }
    void TearDown() override
    {
        platform::ui::SetDialogResponder(m_pOld);
        // A dialog that has run leaves the keyboard hook installed, as the dialog tests check;
        // removing it keeps it from reaching later tests.
        UnhookKeyboard();
        g_SystemIni = cSystemIni();
        g_BootData = cBootData();
    }
    // The bytes Boot.dat is expected to hold: five 32-bit fields, 844 and 2, then the drawing
    // mode, the no-dialog flag and a zero; Boot(0, 1), for example, is 844, 2, 0, 1, 0.
    static std::string Boot(int32_t nMode, int32_t bNoDialog)
    {
        testenv::cBytes b;
        b.I32(844).I32(2).I32(nMode).I32(bNoDialog).I32(0);
        return b.Data();
    }

    testenv::cTempDir m_Dir;
    platform::ui::ScriptedDialogResponder m_User;
    platform::ui::DialogResponder* m_pOld = nullptr;
};

}  // namespace

TEST_F(BootDialog, TheChoiceDecidesTheDrawingModeAndIsKept)
{
    struct Case {
        const char* szName;
        int nIniDirect3D;
        std::string strBootBefore;  // empty: no Boot.dat
        std::function<void(Form&)> user;
        bool bShown, bGoesOn;
        int nDirect3D;
        std::string strBootAfter;  // empty: no Boot.dat
    };
    // Makes a user script that clicks the given controls in order; the ids are copied into the
    // script so it outlives the list.
    const auto press = [](std::vector<int> ids) {
        return [ids](Form& form) {
            for (int id : ids) form.Click(id);
        };
    };
    // With System.ini at 1 nothing is asked or stored; at 2 or 3 the dialog is shown unless
    // Boot.dat says not to ask, and a stored choice is preselected; Stop and closing end start-up
    // and store nothing.
    const Case cases[] = {
        {"System.ini decides", 1, "", nullptr, false, true, 1, ""},
        {"Enter starts with Direct3D preselected", 2, "", nullptr, true, true, 1, Boot(1, 0)},
        {"DirectDraw chosen", 2, "", press({IDC_BOOT_DD, IDC_BOOT_START}), true, true, 0, Boot(0, 0)},
        {"not asking again", 3, "", press({IDC_BOOT_NODIALOG, IDC_BOOT_START}), true, true, 1, Boot(1, 1)},
        {"the stored choice preselected", 2, Boot(0, 0), press({IDC_BOOT_START}), true, true, 0, Boot(0, 0)},
        {"Stop", 2, "", press({IDC_BOOT_DD, IDC_BOOT_STOP}), true, false, 2, ""},
        {"closing", 2, "", [](Form& form) { form.Close(); }, true, false, 2, ""},
        {"told not to ask", 2, Boot(0, 1), nullptr, false, true, 0, Boot(0, 1)},
    };
    for (const Case& c : cases) {
        // Each case starts from its own file and memory: Boot.dat removed, written only when the
        // case names one, and the loaded copy cleared.
        std::filesystem::remove("user_data/Boot.dat");
        if (!c.strBootBefore.empty()) m_Dir.WriteFile("user_data/Boot.dat", c.strBootBefore);
        g_BootData = cBootData();
        g_SystemIni.m_nDirect3D = c.nIniDirect3D;
        // Shown() keeps growing over the cases, so only the forms added by this case are counted.
        const size_t nShownBefore = m_User.Shown().size();
        // With no script the dialog is still answered; the Enter case expects that to start with
        // the preselected Direct3D.
        if (c.user) m_User.PushForm(c.user);

        EXPECT_EQ(ChooseDrawMode(), c.bGoesOn) << c.szName;
        EXPECT_EQ(m_User.Shown().size() - nShownBefore, c.bShown ? 1u : 0u) << c.szName;
        // The drawing mode is compared only when start-up goes on; the 2 given for Stop and
        // closing is never checked.
        if (c.bGoesOn) {
            EXPECT_EQ(g_SystemIni.m_nDirect3D, c.nDirect3D) << c.szName;
        }
        const bool bExists = std::filesystem::exists("user_data/Boot.dat");
        EXPECT_EQ(bExists, !c.strBootAfter.empty()) << c.szName;
        if (bExists) {
            EXPECT_EQ(m_Dir.ReadFile("user_data/Boot.dat"), c.strBootAfter) << c.szName;
        }
    }
}

// m_nEnglish picks the English texts; the script reads the caption and three texts, then presses
// Start so the dialog ends.
TEST_F(BootDialog, ShowsTheGameTitleAndTheEnglishTexts)
{
    g_SystemIni.m_nDirect3D = 2;
    g_SystemIni.m_nEnglish = 1;
    std::string strCaption, strGroup, strStart, strText;
    m_User.PushForm([&](Form& form) {
        strCaption = form.Caption();
        form.GetText(IDC_BOOT_GROUP, strGroup);
        form.GetText(IDC_BOOT_START, strStart);
        form.GetText(IDC_BOOT_TEXT, strText);
        form.Click(IDC_BOOT_START);
    });
    ASSERT_TRUE(ChooseDrawMode());
    EXPECT_EQ(strCaption, "title");
    EXPECT_EQ(strGroup, "Drawing mode");
    EXPECT_EQ(strStart, "Start");
    EXPECT_EQ(strText, "Configure the detail settings at \"System.ini\".");
}

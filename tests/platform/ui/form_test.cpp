/*
 * Tests drive a Form built from a list of controls through its simulated input calls (clicks, key
 * presses, typed text, focus and selection changes) and check both the form's state and what it
 * reports to a FormListener. A cRecorder listener logs every command as "id:notification", every
 * close request and every key going down, and can claim one key so the form does nothing more with
 * it. Each test builds a fresh form, so no state carries between them.
 */
#include "platform/ui/form.h"
#include "platform/win/virtual_keys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using platform::ui::ControlKind;
using platform::ui::Form;
namespace vk = platform::vk;

// A listener that only records; what OnKey returns decides whether the form still handles the key,
// which the swallowing test relies on.
struct cRecorder : platform::ui::FormListener {
    void OnCommand(int id, int notification) override { vecEvents.push_back(std::to_string(id) + ":" + std::to_string(notification)); }
    void OnClose() override { vecEvents.push_back("close"); }
    bool OnKey(int vk, bool bDown) override
    {
        // Only presses are logged; the swallowing test expects exactly one entry for one KeyDown.
        if (bDown) vecKeys.push_back(vk);
        return vk == nSwallow;
    }
    std::vector<std::string> vecEvents;
    std::vector<int> vecKeys;
    // The default of -1 matches none of the key codes the tests send, so no key is taken unless a
    // test sets one.
    int nSwallow = -1;
};

// Two radio buttons, a check box, an edit box and two buttons.
Form MakeForm(cRecorder& rec)
{
    return Form(200, 100,
                {{10, ControlKind::GroupBox, 0, 0, 100, 50},
                 {1, ControlKind::Radio, 5, 5, 40, 10},
                 {2, ControlKind::Radio, 50, 5, 40, 10},
                 {3, ControlKind::Check, 5, 20, 40, 10},
                 {4, ControlKind::Edit, 5, 35, 40, 12},
                 {5, ControlKind::DefaultButton, 5, 60, 40, 12},
                 {6, ControlKind::Button, 50, 60, 40, 12}},
                &rec);
}

}  // namespace

TEST(Form, ClicksCheckAndReportTheirControls)
{
    cRecorder rec;
    Form form = MakeForm(rec);
    // SetChecked changes state without a notification, so the event list checked at the end starts
    // with the click on 2.
    form.SetChecked(1, 1);
    // Clicking the second radio clears the first, because both sit in the same group.
    form.Click(2);
    EXPECT_EQ(form.Checked(1), 0);
    EXPECT_EQ(form.Checked(2), 1);
    form.Click(3);
    // A check box toggles on each click, so two clicks return it to 0 and log two "3:0" entries.
    form.Click(3);
    EXPECT_EQ(form.Checked(3), 0);
    form.Click(10);  // a group box takes no clicks
    EXPECT_EQ(rec.vecEvents, (std::vector<std::string>{"2:0", "3:0", "3:0"}));
}

TEST(Form, KeysOfTheDialogManager)
{
    struct Case {
        const char* szName;
        int nFocus;
        std::string strComposition;
        int nKey;
        std::vector<std::string> vecEvents;
    };
    // Focus 4 is the edit box, where Enter presses default button 5, while Escape reports command
    // 2 even with the edit focused. The wrapping case starts on radio 1 and goes Left to 2 because
    // the group holds only those two radios.
    const Case cases[] = {
        {"Enter presses the default button", 4, "", vk::kReturn, {"5:0"}},
        {"Enter on a button presses that one", 6, "", vk::kReturn, {"6:0"}},
        {"Enter while the input method composes", 4, u8"あ", vk::kReturn, {}},
        {"Escape is the cancel command", 4, "", vk::kEscape, {"2:0"}},
        {"Space clicks the focused box", 3, "", vk::kSpace, {"3:0"}},
        {"an arrow moves within the radio group", 1, "", vk::kRight, {"2:0"}},
        {"an arrow wraps round the group", 1, "", vk::kLeft, {"2:0"}},
    };
    for (const Case& c : cases) {
        cRecorder rec;
        Form form = MakeForm(rec);
        form.SetFocus(c.nFocus);
        form.SetComposition(c.strComposition);
        // Focus and composition changes can notify by themselves (leaving the edit box does), so
        // the log is cleared to compare only what the key produced.
        rec.vecEvents.clear();
        form.KeyDown(c.nKey);
        EXPECT_EQ(rec.vecEvents, c.vecEvents) << c.szName;
    }
}

TEST(Form, AKeyTheListenerTakesGoesNoFurther)
{
    cRecorder rec;
    Form form = MakeForm(rec);
    // With Return claimed, the form never presses the default button, though the listener still
    // saw the key.
    rec.nSwallow = vk::kReturn;
    form.KeyDown(vk::kReturn);
    EXPECT_TRUE(rec.vecEvents.empty());
    EXPECT_EQ(rec.vecKeys, std::vector<int>{vk::kReturn});
}

TEST(Form, EditBoxTakesJapaneseAsShiftJisAndMovesByWholeCharacters)
{
    cRecorder rec;
    Form form = MakeForm(rec);
    form.SetFocus(4);
    form.TypeText(u8"aあ");
    std::string text;
    ASSERT_TRUE(form.GetText(4, text));
    // The edit stores its text as code page 932 bytes: "a" followed by a two-byte character, three
    // bytes in all, which puts the caret at 3.
    EXPECT_EQ(text, "a\x82\xA0");
    int s = 0, e = 0;
    form.GetSel(4, s, e);
    EXPECT_EQ(s, 3);
    form.KeyDown(vk::kLeft);
    form.GetSel(4, s, e);
    EXPECT_EQ(s, 1);  // before the double-byte character, not inside it
    // Delete at offset 1 removes both bytes of the character, leaving "a".
    form.KeyDown(vk::kDelete);
    form.GetText(4, text);
    EXPECT_EQ(text, "a");
    form.TypeText(u8"😀");  // code page 932 has no place for it
    form.GetText(4, text);
    EXPECT_EQ(text, "a");
    // Only two notifications are expected across the three edits, since the emoji changed nothing.
    EXPECT_EQ(rec.vecEvents, (std::vector<std::string>{"4:1024", "4:1024"}));
}

TEST(Form, CutSelectedTextAndPastedLines)
{
    cRecorder rec;
    Form form = MakeForm(rec);
    form.SetFocus(4);
    // The edit box keeps only the text before the line break.
    form.TypeText(u8"ab\nignored");
    std::string text;
    form.GetText(4, text);
    EXPECT_EQ(text, "ab");
    form.TypeText(u8"漢");
    // Offsets are in bytes: "ab漢" is four bytes, so 1 to 4 covers "b" and both bytes of 漢, and
    // SelectedText returns them as UTF-8.
    form.SetSel(4, 1, 4);
    EXPECT_EQ(form.SelectedText(), u8"b漢");
    std::string cut;
    // The 'X' key with the second argument true cuts the selection into cut as UTF-8 and removes
    // it from the edit's bytes.
    form.KeyDown('X', true, &cut);
    EXPECT_EQ(cut, u8"b漢");
    form.GetText(4, text);
    EXPECT_EQ(text, "a");
}

TEST(Form, LeavingTheEditBoxTellsIt)
{
    cRecorder rec;
    Form form = MakeForm(rec);
    form.SetFocus(4);
    form.KeyDown(vk::kTab);
    // Tab moves focus to the next control in list order, default button 5, and the edit reports
    // notification 512 as it loses focus.
    EXPECT_EQ(form.Focus(), 5);
    EXPECT_EQ(rec.vecEvents, std::vector<std::string>{"4:512"});
}

TEST(Form, CloseAsksTheListenerAndEndKeepsTheResult)
{
    cRecorder rec;
    Form form = MakeForm(rec);
    // Close only reports "close" to the listener, which may then call End with a result.
    form.Close();
    EXPECT_EQ(rec.vecEvents, std::vector<std::string>{"close"});
    form.End(7);
    EXPECT_TRUE(form.Ended());
    EXPECT_EQ(form.Result(), 7);
    form.Click(5);  // an ended dialog takes nothing more
    EXPECT_EQ(rec.vecEvents.size(), 1u);
}

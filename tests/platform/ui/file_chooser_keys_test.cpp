// The file chooser driven by keys alone, as a keyboard or joystick user
// picks a stage or a replay.
#include "platform/ui/dialog_host.h"
#include "platform/ui/file_chooser.h"
#include "platform/ui/views.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace platform::ui;

// Gives each test a temporary tree: two stage files and a subfolder with a third in stg/, and one
// replay in rpl/.
class FileChooserKeysTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The contents only make the files exist. With the Open filter, stg/ lists [sub],
        // a.stg4_844 and b.stg4_844, folders first.
        for (const char* f : {"stg/a.stg4_844", "stg/b.stg4_844", "stg/sub/d.stg4_844", "rpl/r.rpl4_844"})
            m_Dir.WriteFile(f, "x");
    }
    FileChooserSetup Setup(FileChooserMode mode, const char* szFolder) const
    {
        FileChooserSetup setup;
        setup.mode = mode;
        // Open takes stage files with no default extension. Save takes replays and adds rpl4_844,
        // so a typed "r" names rpl/r.rpl4_844, which SetUp wrote.
        setup.filterPatterns = mode == FileChooserMode::Open ? "*.stg4_*" : "*.rpl4_*";
        setup.defaultExtension = mode == FileChooserMode::Open ? "" : "rpl4_844";
        setup.initialFolder = m_Dir.Path() / szFolder;
        return setup;
    }
    // szChosen: the file chosen, below the test folder; null: none.
    void ExpectOutcome(const FileChooser& chooser, const char* szChosen, bool bCancelled) const
    {
        if (szChosen) {
            ASSERT_TRUE(chooser.Chosen().has_value());
            // Both sides are made canonical, so a path the chooser reached by entering or leaving
            // folders still matches the joined test path.
            EXPECT_EQ(fs::weakly_canonical(*chooser.Chosen()), fs::weakly_canonical(m_Dir.Path() / szChosen));
        } else {
            EXPECT_FALSE(chooser.Chosen().has_value());
        }
        // Done holds only for a chosen file or a cancel; a refusal or a declined overwrite leaves
        // it false.
        EXPECT_EQ(chooser.Done(), szChosen != nullptr || bCancelled);
    }
    testenv::cTempDir m_Dir;
};

}  // namespace

// A fresh view state selects nothing. Down on [sub] selects it but leaves the name box empty, a
// file's name fills the box, and Down at the last entry stays there.
TEST_F(FileChooserKeysTest, ArrowsMoveAndFillTheNameReturnOpensEscapeCancels)
{
    // The list of stg/: [sub], a.stg4_844, b.stg4_844.
    struct Case {
        const char* szName;
        std::vector<SDL_Scancode> keys;
        const char* szSelectedName;  // the name box afterwards
        const char* szChosen;        // below the test folder; null: nothing chosen
        bool bCancelled;
    };
    const Case cases[] = {
        {"down selects the first entry", {SDL_SCANCODE_DOWN}, "", nullptr, false},
        {"down twice selects the first file", {SDL_SCANCODE_DOWN, SDL_SCANCODE_DOWN}, "a.stg4_844", nullptr, false},
        {"up from nothing selects the last entry", {SDL_SCANCODE_UP}, "b.stg4_844", nullptr, false},
        {"past the end stays on the last", {SDL_SCANCODE_UP, SDL_SCANCODE_DOWN}, "b.stg4_844", nullptr, false},
        {"return opens the selected file",
         {SDL_SCANCODE_DOWN, SDL_SCANCODE_DOWN, SDL_SCANCODE_DOWN, SDL_SCANCODE_RETURN}, "b.stg4_844",
         "stg/b.stg4_844", false},
        {"the keypad's Enter too", {SDL_SCANCODE_UP, SDL_SCANCODE_KP_ENTER}, "b.stg4_844", "stg/b.stg4_844", false},
        {"return on a folder enters it, then a file there",
         {SDL_SCANCODE_DOWN, SDL_SCANCODE_RETURN, SDL_SCANCODE_DOWN, SDL_SCANCODE_RETURN}, "d.stg4_844",
         "stg/sub/d.stg4_844", false},
        {"escape cancels", {SDL_SCANCODE_DOWN, SDL_SCANCODE_DOWN, SDL_SCANCODE_ESCAPE}, "a.stg4_844", nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        // A new chooser and view state per case, so no selection or folder carries over.
        FileChooser chooser(Setup(FileChooserMode::Open, "stg"));
        ChooserViewState state;
        for (SDL_Scancode sc : c.keys) FileChooserKey(chooser, state, sc);
        // szName is the state's fixed character buffer; it is read as a string for the comparison.
        EXPECT_EQ(std::string(state.szName), c.szSelectedName);
        ExpectOutcome(chooser, c.szChosen, c.bCancelled);
    }
}

// The question whether to replace a file is a box: its Yes framed first,
// as every question of the game's; Tab and the left and right arrows move
// the frame; Return answers the framed button. A no leaves the chooser
// open with its name.
TEST_F(FileChooserKeysTest, TheOverwriteQuestionAnswersTheFramedButton)
{
    using platform::BoxAnswer;
    // The joystick's cancel is the one scancode MenuKeyPresses reports when cancel goes down; the
    // assertion makes joystickCancel[0] valid.
    MenuKeys cancel;
    cancel.bCancel = true;
    const std::vector<SDL_Scancode> joystickCancel = MenuKeyPresses(MenuKeys{}, cancel);
    ASSERT_EQ(joystickCancel.size(), 1u);
    const SDL_Scancode TAB = SDL_SCANCODE_TAB, LEFT = SDL_SCANCODE_LEFT, RIGHT = SDL_SCANCODE_RIGHT,
                       RET = SDL_SCANCODE_RETURN;
    struct Case {
        const char* szName;
        // Each move is a scancode and whether Shift is held.
        std::vector<std::pair<SDL_Scancode, bool>> moves;  // with Shift
        BoxAnswer framed;                                   // then
        SDL_Scancode answer;
        bool bReplaced;
    };
    const Case cases[] = {
        {"Return", {}, BoxAnswer::Yes, RET, true},
        {"the keypad's Enter", {}, BoxAnswer::Yes, SDL_SCANCODE_KP_ENTER, true},
        {"Tab, then Return", {{TAB, false}}, BoxAnswer::No, RET, false},
        {"Shift+Tab, then Return", {{TAB, true}}, BoxAnswer::No, RET, false},
        {"Tab twice, then Return", {{TAB, false}, {TAB, false}}, BoxAnswer::Yes, RET, true},
        {"right, then Return", {{RIGHT, false}}, BoxAnswer::No, RET, false},
        {"right twice stays on No", {{RIGHT, false}, {RIGHT, false}}, BoxAnswer::No, RET, false},
        {"right and back left, then Return", {{RIGHT, false}, {LEFT, false}}, BoxAnswer::Yes, RET, true},
        {"left stays on Yes", {{LEFT, false}}, BoxAnswer::Yes, RET, true},
        {"right, then Space", {{RIGHT, false}}, BoxAnswer::No, SDL_SCANCODE_SPACE, false},
        {"the list's keys do not move the frame", {{SDL_SCANCODE_DOWN, false}, {SDL_SCANCODE_UP, false}},
         BoxAnswer::Yes, RET, true},
        {"the joystick's cancel", {}, BoxAnswer::Yes, joystickCancel[0], false},
        {"the joystick's cancel on a framed No", {{TAB, false}}, BoxAnswer::No, joystickCancel[0], false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        FileChooser chooser(Setup(FileChooserMode::Save, "rpl"));
        ChooserViewState state;
        // "r" plus the default extension names the existing r.rpl4_844, so the Return that follows
        // must raise the overwrite question.
        std::snprintf(state.szName, sizeof state.szName, "%s", "r");
        FileChooserKey(chooser, state, SDL_SCANCODE_RETURN);
        ASSERT_EQ(state.prompt, ChooserViewState::Prompt::AskOverwrite);
        // Moves only shift the frame: no Tab, arrow, Down or Up answers the question, as the
        // second assertion checks.
        for (const auto& [sc, bShift] : c.moves) FileChooserKey(chooser, state, sc, bShift);
        ASSERT_EQ(state.prompt, ChooserViewState::Prompt::AskOverwrite);
        // PromptRequest gives the BoxRequest of the waiting question; promptKeys.nFocus indexes
        // its buttons, Yes at 0 and No at 1.
        const std::vector<BoxAnswer> buttons = platform::ui::BoxButtonsOf(PromptRequest(chooser, state));
        ASSERT_EQ(buttons, (std::vector<BoxAnswer>{BoxAnswer::Yes, BoxAnswer::No}));
        // Tab and Shift+Tab both move from Yes to No, and Tab twice wraps back to Yes. The arrows
        // stop at the ends: right twice stays on No, left stays on Yes.
        EXPECT_EQ(buttons[static_cast<size_t>(state.promptKeys.nFocus)], c.framed);
        // Return, Enter or Space answers the framed button; the joystick's cancel answers No
        // whichever button is framed.
        FileChooserKey(chooser, state, c.answer);
        EXPECT_EQ(state.prompt, ChooserViewState::Prompt::None);
        // A No chooses nothing and keeps "r" in the name box as typed, without the extension.
        ExpectOutcome(chooser, c.bReplaced ? "rpl/r.rpl4_844" : nullptr, false);
        EXPECT_EQ(std::string(state.szName), "r");
    }
}

// A refusal has one button, framed; Return, Space or the joystick's cancel
// take note of it and the chooser goes on.
TEST_F(FileChooserKeysTest, ARefusalIsTakenNoteOfByItsOneButton)
{
    // Escape is the scancode MenuKeyPresses gives for the joystick's cancel, as the MenuKeys test
    // shows.
    const std::pair<const char*, SDL_Scancode> keys[] = {
        {"Return", SDL_SCANCODE_RETURN}, {"Space", SDL_SCANCODE_SPACE}, {"the joystick's cancel", SDL_SCANCODE_ESCAPE}};
    for (const auto& [szKey, sc] : keys) {
        SCOPED_TRACE(szKey);
        FileChooser chooser(Setup(FileChooserMode::Open, "stg"));
        ChooserViewState state;
        std::snprintf(state.szName, sizeof state.szName, "%s", "gone.stg4_844");
        // gone.stg4_844 is not in stg/, so Return in Open mode gives the refusal instead of a
        // choice.
        FileChooserKey(chooser, state, SDL_SCANCODE_RETURN);
        ASSERT_EQ(state.prompt, ChooserViewState::Prompt::Refused);
        // With one button there is nowhere to move: after Tab and right, nFocus is still 0.
        FileChooserKey(chooser, state, SDL_SCANCODE_TAB);
        FileChooserKey(chooser, state, SDL_SCANCODE_RIGHT);
        const std::vector<platform::BoxAnswer> buttons = platform::ui::BoxButtonsOf(PromptRequest(chooser, state));
        EXPECT_EQ(buttons, std::vector<platform::BoxAnswer>{platform::BoxAnswer::Ok});
        EXPECT_EQ(state.promptKeys.nFocus, 0);
        FileChooserKey(chooser, state, sc);
        EXPECT_EQ(state.prompt, ChooserViewState::Prompt::None);
        // Taking note of the refusal closes it with nothing chosen and the chooser not done.
        ExpectOutcome(chooser, nullptr, false);
    }
}

// Tab cycles Name, Confirm, Cancel, Up, List and back to Name; Shift+Tab goes the other way, so
// one press from Name reaches List.
TEST_F(FileChooserKeysTest, TabMovesTheFocusAndReturnWorksWhatHoldsIt)
{
    // The chooser opens in stg/ ([sub], a.stg4_844, b.stg4_844) with the
    // focus on the name box; Tab goes on to open, cancel, up, the list.
    using Focus = ChooserViewState::Focus;
    struct Case {
        const char* szName;
        std::vector<std::pair<SDL_Scancode, bool>> keys;  // with Shift
        Focus focus;
        const char* szFolder;  // below the test folder, "" for the test folder
        const char* szChosen;  // null: nothing chosen
        bool bCancelled;
    };
    const SDL_Scancode TAB = SDL_SCANCODE_TAB, RET = SDL_SCANCODE_RETURN, SPACE = SDL_SCANCODE_SPACE,
                       DOWN = SDL_SCANCODE_DOWN;
    const Case cases[] = {
        {"the name box first", {}, Focus::Name, "stg", nullptr, false},
        {"tab: the open button", {{TAB, false}}, Focus::Confirm, "stg", nullptr, false},
        {"tab twice: cancel", {{TAB, false}, {TAB, false}}, Focus::Cancel, "stg", nullptr, false},
        {"tab thrice: up", {{TAB, false}, {TAB, false}, {TAB, false}}, Focus::Up, "stg", nullptr, false},
        {"shift+tab: the list", {{TAB, true}}, Focus::List, "stg", nullptr, false},
        {"round to the name box", {{TAB, false}, {TAB, false}, {TAB, false}, {TAB, false}, {TAB, false}},
         Focus::Name, "stg", nullptr, false},
        {"return on cancel cancels", {{DOWN, false}, {DOWN, false}, {TAB, false}, {TAB, false}, {RET, false}},
         Focus::Cancel, "stg", nullptr, true},
        {"space on cancel cancels", {{TAB, false}, {TAB, false}, {SPACE, false}}, Focus::Cancel, "stg", nullptr,
         true},
        {"space on open opens the selected file", {{DOWN, false}, {DOWN, false}, {TAB, false}, {SPACE, false}},
         Focus::Confirm, "stg", "stg/a.stg4_844", false},
        {"return in the list opens", {{TAB, true}, {DOWN, false}, {DOWN, false}, {DOWN, false}, {RET, false}},
         Focus::List, "stg", "stg/b.stg4_844", false},
        {"return on up goes up a folder", {{TAB, true}, {TAB, true}, {RET, false}}, Focus::Up, "", nullptr, false},
        {"space in the name box is text", {{SPACE, false}}, Focus::Name, "stg", nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        FileChooser chooser(Setup(FileChooserMode::Open, "stg"));
        ChooserViewState state;
        for (const auto& [sc, bShift] : c.keys) FileChooserKey(chooser, state, sc, bShift);
        EXPECT_EQ(state.focus, c.focus);
        // An empty szFolder means the test folder itself, the parent of stg.
        const fs::path folder = *c.szFolder ? m_Dir.Path() / c.szFolder : m_Dir.Path();
        EXPECT_EQ(fs::weakly_canonical(chooser.Folder()), fs::weakly_canonical(folder));
        ExpectOutcome(chooser, c.szChosen, c.bCancelled);
    }
    // While a question waits, Tab leaves the focus where it is.
    FileChooser chooser(Setup(FileChooserMode::Save, "rpl"));
    ChooserViewState state;
    FileChooserKey(chooser, state, SDL_SCANCODE_DOWN);
    FileChooserKey(chooser, state, SDL_SCANCODE_RETURN);
    ASSERT_EQ(state.prompt, ChooserViewState::Prompt::AskOverwrite);
    FileChooserKey(chooser, state, SDL_SCANCODE_TAB);
    EXPECT_EQ(state.focus, Focus::Name);
}

// ScrollToShow takes the scroll, the row's top and bottom, and the view height, and returns the
// new scroll. For example, a row at 100..120 in a 100-pixel view scrolled to 0 gives 120 - 100 =
// 20, and a row above the view, at 180, gives 180.
TEST(FileChooserList, TheSelectedRowIsScrolledIntoView)
{
    // A view 100 pixels high; rows 20 pixels high.
    struct Case {
        float fScroll, fTop;
        float fExpected;
    };
    // fTop is the row's top; each row is 20 pixels high.
    const Case cases[] = {
        {0, 0, 0},       // the first row, shown
        {0, 80, 0},      // the last row that fits
        {0, 100, 20},    // one below: scrolled just enough
        {0, 300, 220},   // far below: it ends the view
        {200, 260, 200}, // inside the view: no movement
        {200, 180, 180}, // above: it starts the view
        {200, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScrollToShow(c.fScroll, c.fTop, c.fTop + 20, 100), c.fExpected) << c.fScroll << " " << c.fTop;
    // A row higher than the view shows its top.
    EXPECT_EQ(ScrollToShow(0, 50, 250, 100), 50);
}

// MenuKeyPresses turns the change between two samples of the menu inputs into scancodes: each
// input that went down gives Up, Down, Return or Escape, while held or released inputs give
// nothing.
TEST(MenuKeys, PressesAreTheKeysThatWentDown)
{
    struct Case {
        MenuKeys previous, now;
        std::vector<SDL_Scancode> presses;
    };
    // Each MenuKeys starts with every input up; only the fields set below are down.
    MenuKeys none, up, down, decide, cancel, upDecide;
    up.bUp = true;
    down.bDown = true;
    decide.bDecide = true;
    cancel.bCancel = true;
    upDecide.bUp = upDecide.bDecide = true;
    const Case cases[] = {
        {none, none, {}},
        {none, up, {SDL_SCANCODE_UP}},
        {none, down, {SDL_SCANCODE_DOWN}},
        {none, decide, {SDL_SCANCODE_RETURN}},
        {none, cancel, {SDL_SCANCODE_ESCAPE}},
        {decide, decide, {}},  // held, not pressed again
        {up, upDecide, {SDL_SCANCODE_RETURN}},
        {upDecide, none, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(MenuKeyPresses(c.previous, c.now), c.presses);
}

/*
 * Drives the keyboard handling of a message box: OpenBoxKeys builds a state from a BoxRequest,
 * then BoxKey feeds it scancodes until state.answer is set. The tests show that Enter answers the
 * framed button, Escape gives the box's escape answer, and Tab and the arrows move the frame.
 * After a dialog, Escape is ignored, and the first answer given is kept. They also check
 * EscapeAnswer, the order of BoxButtonsOf and the button labels in each language.
 */
#include "platform/ui/box_keys.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

using namespace platform;
using platform::ui::BoxKey;
using platform::ui::OpenBoxKeys;

TEST(BoxKeys, EnterEscapeAndTheButtons)
{
    // Kind chooses the buttons and which one is framed first: YesNoSecondDefault sets
    // bNoIsDefault, so Enter gives No.
    enum class Kind { Ok, YesNo, YesNoSecondDefault };
    struct Case {
        const char* szName;
        Kind kind;
        std::vector<SDL_Scancode> keys;
        // Passed as BoxKey's last argument; these cases show that Escape then leaves the box open,
        // while Enter still answers.
        bool bAfterADialog;
        std::optional<BoxAnswer> answer;  // none: the box stays open
    };
    const Case cases[] = {
        {"Enter on OK", Kind::Ok, {SDL_SCANCODE_RETURN}, false, BoxAnswer::Ok},
        {"Escape on OK", Kind::Ok, {SDL_SCANCODE_ESCAPE}, false, BoxAnswer::Ok},
        {"Enter on a question", Kind::YesNo, {SDL_SCANCODE_RETURN}, false, BoxAnswer::Yes},
        {"the keypad's Enter on a question", Kind::YesNo, {SDL_SCANCODE_KP_ENTER}, false, BoxAnswer::Yes},
        {"Escape on a question", Kind::YesNo, {SDL_SCANCODE_ESCAPE}, false, BoxAnswer::No},
        {"Enter on a question whose second button is the default", Kind::YesNoSecondDefault,
         {SDL_SCANCODE_RETURN}, false, BoxAnswer::No},
        {"Tab, then Enter", Kind::YesNo, {SDL_SCANCODE_TAB, SDL_SCANCODE_RETURN}, false, BoxAnswer::No},
        {"Tab twice, then Enter", Kind::YesNo, {SDL_SCANCODE_TAB, SDL_SCANCODE_TAB, SDL_SCANCODE_RETURN}, false,
         BoxAnswer::Yes},
        {"right, then Space", Kind::YesNo, {SDL_SCANCODE_RIGHT, SDL_SCANCODE_SPACE}, false, BoxAnswer::No},
        {"left from the second, then Enter", Kind::YesNoSecondDefault, {SDL_SCANCODE_LEFT, SDL_SCANCODE_RETURN},
         false, BoxAnswer::Yes},
        {"another key", Kind::YesNo, {SDL_SCANCODE_Z}, false, std::nullopt},
        {"Escape on OK after a dialog", Kind::Ok, {SDL_SCANCODE_ESCAPE}, true, std::nullopt},
        {"Escape on a question after a dialog", Kind::YesNo, {SDL_SCANCODE_ESCAPE}, true, std::nullopt},
        {"Enter on a question after a dialog", Kind::YesNo, {SDL_SCANCODE_ESCAPE, SDL_SCANCODE_RETURN}, true,
         BoxAnswer::Yes},
        {"the first answer stays", Kind::YesNo, {SDL_SCANCODE_ESCAPE, SDL_SCANCODE_RETURN}, false, BoxAnswer::No},
    };
    // Each case opens a fresh state, so neither the frame nor an answer carries over from the case
    // before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        BoxRequest request;
        request.buttons = c.kind == Kind::Ok ? BoxButtons::Ok : BoxButtons::YesNo;
        request.bNoIsDefault = c.kind == Kind::YesNoSecondDefault;
        ui::BoxKeyState state = OpenBoxKeys(request);
        // Keys after an answer do not replace it: in "the first answer stays", Escape gives No and
        // the later Return leaves it.
        for (SDL_Scancode key : c.keys) BoxKey(request, state, key, false, c.bAfterADialog);
        EXPECT_EQ(state.answer, c.answer);
    }
}

// A default BoxRequest has only OK, as the first assertion shows; a YesNo box escapes to No and
// lists Yes before No.
TEST(BoxKeys, ClosingTheBoxGivesItsEscapeAnswer)
{
    BoxRequest request;
    EXPECT_EQ(ui::EscapeAnswer(request), BoxAnswer::Ok);
    request.buttons = BoxButtons::YesNo;
    EXPECT_EQ(ui::EscapeAnswer(request), BoxAnswer::No);
    EXPECT_EQ(ui::BoxButtonsOf(request), (std::vector<BoxAnswer>{BoxAnswer::Yes, BoxAnswer::No}));
}

// Only Yes and No are translated; OK reads the same in both languages.
TEST(BoxKeys, TheButtonsSpeakTheGamesLanguage)
{
    struct Case {
        BoxAnswer button;
        BoxLanguage language;
        const char* szLabel;
    };
    const Case cases[] = {
        {BoxAnswer::Yes, BoxLanguage::Japanese, u8"はい"}, {BoxAnswer::No, BoxLanguage::Japanese, u8"いいえ"},
        {BoxAnswer::Ok, BoxLanguage::Japanese, "OK"},      {BoxAnswer::Yes, BoxLanguage::English, "Yes"},
        {BoxAnswer::No, BoxLanguage::English, "No"},       {BoxAnswer::Ok, BoxLanguage::English, "OK"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szLabel);
        EXPECT_STREQ(ui::BoxButtonLabel(c.button, c.language), c.szLabel);
    }
}

}  // namespace

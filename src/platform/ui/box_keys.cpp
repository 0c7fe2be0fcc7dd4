/*
 * Holds a message box's buttons and keyboard focus as plain data. OpenBoxKeys places the focus on
 * the default answer's button. BoxKey turns each key press into either a focus move or a final
 * answer, and once an answer is set, later keys change nothing.
 */
#include "platform/ui/box_keys.h"

#include <algorithm>

namespace platform::ui {

std::vector<BoxAnswer> BoxButtonsOf(const BoxRequest& request)
{
    // YesNo gives two buttons, Yes left of No; every other kind gives OK alone.
    if (request.buttons == BoxButtons::YesNo) return {BoxAnswer::Yes, BoxAnswer::No};
    return {BoxAnswer::Ok};
}

const char* BoxButtonLabel(BoxAnswer button, BoxLanguage language)
{
    const bool bEnglish = language == BoxLanguage::English;
    switch (button) {
    case BoxAnswer::Yes: return bEnglish ? "Yes" : u8"はい";
    case BoxAnswer::No: return bEnglish ? "No" : u8"いいえ";
    // Any other answer is labelled OK in either language.
    default: return "OK";
    }
}

BoxAnswer EscapeAnswer(const BoxRequest& request)
{
    return request.buttons == BoxButtons::YesNo ? BoxAnswer::No : BoxAnswer::Ok;
}

BoxKeyState OpenBoxKeys(const BoxRequest& request)
{
    const std::vector<BoxAnswer> buttons = BoxButtonsOf(request);
    const auto it = std::find(buttons.begin(), buttons.end(), DefaultAnswer(request));
    BoxKeyState state;
    // A default answer that is not among the buttons leaves the focus on the first one.
    state.nFocus = it == buttons.end() ? 0 : static_cast<int>(it - buttons.begin());
    return state;
}

void BoxKey(const BoxRequest& request, BoxKeyState& state, SDL_Scancode scancode, bool bShift,
            bool bEscapeSwallowed)
{
    if (state.answer) return;
    const std::vector<BoxAnswer> buttons = BoxButtonsOf(request);
    const int nButtons = static_cast<int>(buttons.size());
    switch (scancode) {
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
    case SDL_SCANCODE_SPACE:
        // nFocus is used as an index unchecked, so it must stay within the buttons, as OpenBoxKeys
        // and the moves below keep it.
        state.answer = buttons[static_cast<size_t>(state.nFocus)];
        break;
    case SDL_SCANCODE_ESCAPE:
        if (!bEscapeSwallowed) state.answer = EscapeAnswer(request);
        break;
    case SDL_SCANCODE_TAB:
        // Tab wraps around. Adding nButtons - 1 steps back by one without going negative: with two
        // buttons, Shift+Tab from 0 goes to 1.
        state.nFocus = (state.nFocus + (bShift ? nButtons - 1 : 1)) % nButtons;
        break;
    case SDL_SCANCODE_LEFT:
        // The arrows stop at the ends instead of wrapping.
        state.nFocus = std::max(state.nFocus - 1, 0);
        break;
    case SDL_SCANCODE_RIGHT:
        state.nFocus = std::min(state.nFocus + 1, nButtons - 1);
        break;
    default:
        break;
    }
}

}  // namespace platform::ui

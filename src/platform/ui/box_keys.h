#pragma once
// A message box's buttons and what its keys do. The focus starts on the default button;
// Enter (or Space) presses the focused button, Tab (Shift+Tab back) and the
// left and right arrows move the focus between the buttons, and Escape
// gives the box's escape answer (No, or OK), unless a dialog has run: from
// then on Escape does nothing in a box.
#include "platform/win/message_box.h"

#include <SDL.h>

#include <optional>
#include <vector>

namespace platform::ui {

// The buttons from left to right.
std::vector<BoxAnswer> BoxButtonsOf(const BoxRequest& request);
// A button's label (UTF-8) in the box's language.
const char* BoxButtonLabel(BoxAnswer button, BoxLanguage language);
// What Escape gives, and what closing the box's window gives.
BoxAnswer EscapeAnswer(const BoxRequest& request);

struct BoxKeyState {
    int nFocus = 0;  // index into the buttons
    std::optional<BoxAnswer> answer;
};
// The state of a box that has just opened.
BoxKeyState OpenBoxKeys(const BoxRequest& request);
void BoxKey(const BoxRequest& request, BoxKeyState& state, SDL_Scancode scancode, bool bShift,
            bool bEscapeSwallowed);

}  // namespace platform::ui

#pragma once
// Drawing of the dialogs with ImGui, inside an ImGuiSession's frame: what
// the user clicks goes to the form's or the chooser's user operations.
#include "platform/ui/dialog_host.h"

#include <SDL.h>

namespace platform::ui {

// Where the input method's window goes (the caret), in game-area pixels.
struct CaretRect {
    float x = 0, y = 0, h = 0;
    bool bValid = false;
};

void DrawForm(Form& form, const FormPlacement& where, CaretRect& caret);

// What the chooser shows besides its list: a refusal or the overwrite
// question waiting for an answer.
struct ChooserViewState {
    enum class Prompt { None, Refused, AskOverwrite } prompt = Prompt::None;
    char szName[1024] = {};
    bool bNameSynced = false;
    // The name box takes the keyboard when the chooser shows.
    bool bFocusName = true;
};
void DrawFileChooser(FileChooser& chooser, ChooserViewState& state, CaretRect& caret);
// Enter and the arrows (the list) outside the name box. Escape closes
// nothing: the game's keyboard hook keeps it from every window without a
// hook object of its own, the choosers and their questions among them.
void FileChooserKey(FileChooser& chooser, ChooserViewState& state, SDL_Scancode scancode);

}  // namespace platform::ui

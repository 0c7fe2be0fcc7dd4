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
    // The name changed by a key while the name box holds the keyboard: the
    // box shows the new name at its next drawing.
    bool bReloadName = false;
};
void DrawFileChooser(FileChooser& chooser, ChooserViewState& state, CaretRect& caret);
// The keys of the chooser: the arrows move through the list and put the
// chosen entry's name into the name box, Enter opens (or answers the
// question yes), Escape cancels (or answers the question no).
void FileChooserKey(FileChooser& chooser, ChooserViewState& state, SDL_Scancode scancode);

}  // namespace platform::ui

#pragma once
// Drawing of the dialogs with ImGui, inside an ImGuiSession's frame: what
// the user clicks goes to the form's or the chooser's user operations.
#include "platform/ui/box_keys.h"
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
// question waiting for an answer, and which part holds the keyboard.
struct ChooserViewState {
    enum class Prompt { None, Refused, AskOverwrite } prompt = Prompt::None;
    // The buttons of the refusal or the question, as in every box: which
    // one is framed (Enter answers it), and the answer once given.
    BoxKeyState promptKeys;
    // The parts Tab goes through, in this order: the folder-up button, the
    // list, the name box, the open (or save) button, the cancel button.
    enum class Focus { Up, List, Name, Confirm, Cancel } focus = Focus::Name;
    char szName[1024] = {};
    bool bNameSynced = false;
    // The name box held the keyboard at its last drawing.
    bool bNameActive = false;
    // The name changed by a key while the name box holds the keyboard: the
    // box shows the new name at its next drawing.
    bool bReloadName = false;
    // A key moved the selection: the list scrolls it into view.
    bool bShowSelected = false;
};
void DrawFileChooser(FileChooser& chooser, ChooserViewState& state, CaretRect& caret);
// The box the refusal or the question is: its text and its buttons.
BoxRequest PromptRequest(const FileChooser& chooser, const ChooserViewState& state);
// The keys of the chooser: the arrows move through the list and put the
// chosen entry's name into the name box; Tab (Shift+Tab back) moves the
// focus; Enter, or Space on a button, works the focused part (Enter opens
// from the list and the name box); Escape cancels. While a refusal or the
// question waits, the keys are those of a box: the question opens with its
// Yes framed, Tab and the left and right arrows move the frame, Enter or
// Space answers the framed button, and Escape answers No.
void FileChooserKey(FileChooser& chooser, ChooserViewState& state, SDL_Scancode scancode, bool bShift = false);
// The list's new scroll position that shows a row from fTop to fBottom
// (content pixels) in a view fView high now scrolled to fScroll: as little
// movement as shows it whole.
float ScrollToShow(float fScroll, float fTop, float fBottom, float fView);

}  // namespace platform::ui

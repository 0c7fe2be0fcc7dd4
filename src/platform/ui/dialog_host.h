#pragma once
// Runs the player's dialogs on the window thread: drawn over the game's
// last frame in the main window (or over black before the display opens),
// with the keyboard, the mouse and the input method's text going to the
// dialog while the window keeps serving sends. Tests and runs without a
// display answer through a responder instead.
#include "platform/ui/file_chooser.h"
#include "platform/ui/form.h"

#include <SDL.h>

#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class MainWindow;
namespace gfx {
class Presenter;
}
}  // namespace platform

namespace platform::ui {

// The dialog's top-left corner in the 640 x 480 game area, in pixels.
struct FormPlacement {
    int x = 0, y = 0;
    bool bCaption = true;
    // Where the mouse pointer is put when the dialog shows (-1: left).
    int pointerX = -1, pointerY = -1;
};

// Pixels of one dialog unit in the game area.
inline constexpr float kPixelsPerUnit = 1.625f;

// Acts in place of a user: works the dialog through its user operations.
class DialogResponder {
public:
    virtual ~DialogResponder() = default;
    virtual void AnswerForm(Form& form) = 0;
    virtual void AnswerFile(FileChooser& chooser) = 0;
};

// Answers with queued actions, then as a user pressing Enter (a form) or
// cancelling (a file chooser); keeps the caption or title of each dialog.
class ScriptedDialogResponder : public DialogResponder {
public:
    void PushForm(std::function<void(Form&)> action);
    void PushFile(std::function<void(FileChooser&)> action);
    void AnswerForm(Form& form) override;
    void AnswerFile(FileChooser& chooser) override;
    std::vector<std::string> Shown() const;

private:
    mutable std::mutex m_Mutex;
    std::deque<std::function<void(Form&)>> m_FormActions;
    std::deque<std::function<void(FileChooser&)>> m_FileActions;
    std::vector<std::string> m_vecShown;
};

// Installs a responder (null: the real dialogs); returns the previous one.
DialogResponder* SetDialogResponder(DialogResponder* pResponder);

// The window the dialogs are drawn in; null pointers: none (dialogs are
// then answered as by a user pressing Enter or cancelling).
void SetDialogWindow(MainWindow* pWindow, gfx::Presenter* pPresenter);

// Window thread. Runs the form until it ends; its result.
int RunForm(Form& form, const FormPlacement& where);
// Window thread. Runs the chooser until it is done; the chosen path.
std::optional<std::filesystem::path> RunFileChooser(FileChooser& chooser);

// The game's menu keys held now, for a joystick user: the choosers answer
// them as the arrows, Enter and Escape.
struct MenuKeys {
    bool bUp = false, bDown = false, bDecide = false, bCancel = false;
};
// Installs what reads them (null: none).
void SetMenuKeyReader(std::function<MenuKeys()> reader);
// The keys pressed since the previous reading, as the chooser's keys.
std::vector<SDL_Scancode> MenuKeyPresses(const MenuKeys& previous, const MenuKeys& now);

// The input method is composing text in a running dialog.
bool IsComposing();

}  // namespace platform::ui

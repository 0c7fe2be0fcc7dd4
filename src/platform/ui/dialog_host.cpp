/*
 * Runs forms and file choosers in one of three ways, tried in this order: through an installed
 * responder, modally in the main window through an ImGui session drawn as the presenter's overlay,
 * or by default answers when no session can be had. RunForm and RunFileChooser each build an event
 * handler and a done test, and RunModal wires them into the window's event observer, overlay and
 * modal loop, then takes them out again. State shared across calls: the window and presenter from
 * SetDialogWindow, the session made on first use, the composing flag read by IsComposing, and the
 * menu key reader the chooser polls on each turn of the loop.
 */
#include "platform/ui/dialog_host.h"

#include "platform/gfx/presenter.h"
#include "platform/ui/held_keys.h"
#include "platform/ui/imgui_session.h"
#include "platform/ui/views.h"
#include "platform/win/key_state.h"
#include "platform/win/main_window.h"
#include "platform/win/virtual_keys.h"

#include <imgui.h>

#include <atomic>
#include <cstdio>

namespace platform::ui {
namespace {

// Atomic so that it can be swapped and read without a lock.
std::atomic<DialogResponder*> s_pResponder{nullptr};
MainWindow* s_pWindow = nullptr;
gfx::Presenter* s_pPresenter = nullptr;
// Made by Session from the presenter's renderer; dropped by SetDialogWindow when either pointer
// becomes null.
std::unique_ptr<ImGuiSession> s_pSession;
// True while the input method holds uncommitted text; RunModal clears it on the way out, so it
// never stays set once a dialog has closed.
std::atomic<bool> s_bComposing{false};
std::function<MenuKeys()> s_MenuKeyReader;

// The session of the window's renderer, made on first use.
ImGuiSession* Session()
{
    // Headless or unset: callers fall back to default answers.
    if (!s_pWindow || !s_pPresenter || s_pWindow->IsHeadless()) return nullptr;
    if (!s_pSession) {
        std::string why;
        s_pSession = ImGuiSession::Create(s_pPresenter->Renderer(), why);
        // The session stays null after a failure, so each later call tries to create it again.
        if (!s_pSession) std::fprintf(stderr, "player: dialogs cannot be drawn: %s\n", why.c_str());
    }
    return s_pSession.get();
}

// What every dialog shares: the event route into the dialog, the text
// input of the input method, the drawing over the frame, and the modal loop
// that keeps the window thread serving.
void RunModal(ImGuiSession& session, const std::function<bool(const SDL_Event&)>& onEvent,
              const std::function<void(CaretRect&)>& draw, const std::function<bool()>& done)
{
    // The observer in place before the dialog; it still gets the events the dialog does not take,
    // and it is put back at the end.
    auto previous = s_pWindow->EventObserver();
    // Nothing of an earlier dialog's keys or pointer carries over.
    session.ReleaseInput();
    HeldKeyFilter held = HeldKeyFilter::FromKeyboard();
    // An event is taken only when the held-key filter passes it and onEvent accepts it; anything
    // else goes on to the previous observer.
    s_pWindow->SetEventObserver([&](const SDL_Event& e) {
        if (held.Pass(e) && onEvent(e)) return true;
        return previous ? previous(e) : false;
    });
    CaretRect caret;
    // The lambdas capture this frame's locals by reference, so the overlay and the observer must
    // be removed before RunModal returns or throws.
    s_pPresenter->SetOverlay([&](SDL_Renderer*, const SDL_Rect& frameRect) {
        session.Draw(frameRect, [&] { draw(caret); });
        if (caret.bValid) {
            // The input method's rectangle is set at the caret's bottom-left, in window
            // coordinates, so its candidate list opens under the text.
            const SDL_Point p = session.ToWindow(caret.x, caret.y + caret.h);
            SDL_Rect r{p.x, p.y, 1, 1};
            SDL_SetTextInputRect(&r);
        }
    });
    // The input method shows its own candidate list.
    SDL_SetHint(SDL_HINT_IME_SHOW_UI, "1");
    SDL_StartTextInput();
    try {
        // done is tested before and after the redraw, so a dialog that ends during drawing stops
        // in the same turn.
        s_pWindow->RunModalLoop([&] {
            if (done()) return true;
            s_pPresenter->Redraw();
            return done();
        });
    } catch (...) {
        // The same teardown as the normal path, then a rethrow, so no lambda is left pointing at
        // this frame's locals.
        SDL_StopTextInput();
        s_pPresenter->SetOverlay(nullptr);
        s_pWindow->SetEventObserver(previous);
        s_bComposing = false;
        throw;
    }
    SDL_StopTextInput();
    s_pPresenter->SetOverlay(nullptr);
    s_pWindow->SetEventObserver(previous);
    s_bComposing = false;
    // Shows the frame once more, without the dialog.
    s_pPresenter->Redraw();
}

bool IsCloseEvent(const SDL_Event& e)
{
    return e.type == SDL_QUIT || (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE);
}

// A user who only presses Enter, and closes what Enter does not end.
void AnswerFormByDefault(Form& form)
{
    // Escalates: Enter first, then Close, then End(0), so the form is always ended when this
    // returns.
    form.KeyDown(vk::kReturn);
    if (!form.Ended()) form.Close();
    if (!form.Ended()) form.End(0);
}

}  // namespace

// Actions are used in FIFO order: one per dialog shown, taken from the front.
void ScriptedDialogResponder::PushForm(std::function<void(Form&)> action)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_FormActions.push_back(std::move(action));
}

void ScriptedDialogResponder::PushFile(std::function<void(FileChooser&)> action)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_FileActions.push_back(std::move(action));
}

void ScriptedDialogResponder::AnswerForm(Form& form)
{
    std::function<void(Form&)> action;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        // Records the caption even when no action is queued.
        m_vecShown.push_back(form.Caption());
        if (!m_FormActions.empty()) {
            action = std::move(m_FormActions.front());
            m_FormActions.pop_front();
        }
    }
    // The action runs outside the lock, so it can push further actions without deadlocking on the
    // non-recursive mutex.
    if (action) action(form);
    // An action that leaves the form open, or a missing action, falls back to pressing Enter.
    if (!form.Ended()) AnswerFormByDefault(form);
}

void ScriptedDialogResponder::AnswerFile(FileChooser& chooser)
{
    std::function<void(FileChooser&)> action;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_vecShown.push_back(chooser.Setup().title);
        if (!m_FileActions.empty()) {
            action = std::move(m_FileActions.front());
            m_FileActions.pop_front();
        }
    }
    if (action) action(chooser);
    // A chooser left open by its action, or with no action queued, is cancelled.
    if (!chooser.Done()) chooser.Cancel();
}

std::vector<std::string> ScriptedDialogResponder::Shown() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    // Returns a copy taken under the lock, so callers on another thread get a consistent list.
    return m_vecShown;
}

// Atomic exchange: the caller gets the previous responder back, for example to restore it after a
// test.
DialogResponder* SetDialogResponder(DialogResponder* pResponder) { return s_pResponder.exchange(pResponder); }

void SetDialogWindow(MainWindow* pWindow, gfx::Presenter* pPresenter)
{
    // The session was made from the old presenter's renderer, so it is dropped once either pointer
    // goes; the next dialog makes a new one.
    if (!pWindow || !pPresenter) s_pSession.reset();
    s_pWindow = pWindow;
    s_pPresenter = pPresenter;
}

bool IsComposing() { return s_bComposing.load(); }

void SetMenuKeyReader(std::function<MenuKeys()> reader) { s_MenuKeyReader = std::move(reader); }

// Edge detection: a key counts only when it is up in previous and down in now. Example: previous
// {bDecide}, now {bDecide, bDown} gives only SDL_SCANCODE_DOWN. The order is always up, down,
// return, escape.
std::vector<SDL_Scancode> MenuKeyPresses(const MenuKeys& previous, const MenuKeys& now)
{
    std::vector<SDL_Scancode> presses;
    if (now.bUp && !previous.bUp) presses.push_back(SDL_SCANCODE_UP);
    if (now.bDown && !previous.bDown) presses.push_back(SDL_SCANCODE_DOWN);
    if (now.bDecide && !previous.bDecide) presses.push_back(SDL_SCANCODE_RETURN);
    if (now.bCancel && !previous.bCancel) presses.push_back(SDL_SCANCODE_ESCAPE);
    return presses;
}

int RunForm(Form& form, const FormPlacement& where)
{
    KeysReleasedAround released;
    // A responder takes precedence over the real window.
    if (DialogResponder* pResponder = s_pResponder.load()) {
        pResponder->AnswerForm(form);
        return form.Result();
    }
    ImGuiSession* pSession = Session();
    if (!pSession) {
        AnswerFormByDefault(form);
        return form.Result();
    }
    auto onEvent = [&](const SDL_Event& e) {
        if (IsCloseEvent(e)) {
            form.Close();
            return true;
        }
        // The form shows the uncommitted text; the composing flag follows whether that text is
        // empty.
        if (e.type == SDL_TEXTEDITING) {
            form.SetComposition(e.edit.text);
            s_bComposing = !form.Composition().empty();
            return true;
        }
        // Committed text first clears the composition, then is typed into the form.
        if (e.type == SDL_TEXTINPUT) {
            form.SetComposition(std::string());
            s_bComposing = false;
            form.TypeText(e.text.text);
            return true;
        }
        if (e.type == SDL_KEYDOWN || e.type == SDL_KEYUP) {
            // Ctrl+C copies the selection and Ctrl+V types the clipboard's text; every other
            // key-down goes to KeyDown, which may return cut text for the clipboard.
            const int nKey = vk::FromScancode(e.key.keysym.scancode);
            const bool bCtrl = (e.key.keysym.mod & KMOD_CTRL) != 0;
            if (e.type == SDL_KEYUP) {
                form.KeyUp(nKey);
            } else if (bCtrl && nKey == 'C') {
                const std::string strCopy = form.SelectedText();
                if (!strCopy.empty()) SDL_SetClipboardText(strCopy.c_str());
            } else if (bCtrl && nKey == 'V') {
                // SDL allocates the clipboard string, so it must be released with SDL_free.
                if (char* szPaste = SDL_GetClipboardText()) {
                    form.TypeText(szPaste);
                    SDL_free(szPaste);
                }
            } else {
                std::string strCut;
                form.KeyDown(nKey, bCtrl, &strCut);
                if (!strCut.empty()) SDL_SetClipboardText(strCut.c_str());
            }
        }
        // The key table still follows the keyboard and the mouse buttons.
        pSession->Feed(e);
        return false;
    };
    // Scales game-area pixels into the fitted rectangle, multiplying before dividing. If FitRect
    // gave {0, 0, 1280, 960}, pointerX 320 would land at 0 + 320 * 1280 / 640 = 640.
    if (where.pointerX >= 0 && where.pointerY >= 0) {
        int nOutW = 0, nOutH = 0;
        SDL_GetRendererOutputSize(s_pPresenter->Renderer(), &nOutW, &nOutH);
        const SDL_Rect area = gfx::Presenter::FitRect(640, 480, nOutW, nOutH);
        SDL_WarpMouseInWindow(s_pWindow->SdlWindow(), area.x + where.pointerX * area.w / 640,
                              area.y + where.pointerY * area.h / 480);
    }
    RunModal(*pSession, onEvent, [&](CaretRect& caret) { DrawForm(form, where, caret); }, [&] {
        // On a close signal, the form is first asked to close and is then forced to end with
        // result 0, so the loop cannot keep running.
        if (s_pWindow->CloseSignalled() && !form.Ended()) {
            form.Close();
            if (!form.Ended()) form.End(0);
        }
        return form.Ended();
    });
    return form.Result();
}

std::optional<std::filesystem::path> RunFileChooser(FileChooser& chooser)
{
    KeysReleasedAround released;
    if (DialogResponder* pResponder = s_pResponder.load()) {
        pResponder->AnswerFile(chooser);
        return chooser.Chosen();
    }
    ImGuiSession* pSession = Session();
    // Without a session the chooser is left untouched and nothing is chosen.
    if (!pSession) return std::nullopt;
    ChooserViewState state;
    // Keys held when the chooser opens (the one that opened it) count only
    // once released.
    MenuKeys held = s_MenuKeyReader ? s_MenuKeyReader() : MenuKeys{};
    auto onEvent = [&](const SDL_Event& e) {
        if (IsCloseEvent(e)) {
            chooser.Cancel();
            return true;
        }
        if (e.type == SDL_TEXTEDITING) {
            // Only the first byte matters: an empty edit string means composition has ended.
            s_bComposing = e.edit.text[0] != '\0';
            return true;
        }
        if (e.type == SDL_TEXTINPUT) {
            s_bComposing = false;
            // Committed text goes to ImGui's text input, not to the chooser directly.
            pSession->AddText(e.text.text);
            return true;
        }
        // Once a dialog has run, Escape (its press and its release) reaches
        // the chooser only while the input method composes text, to take
        // back the composition: it neither cancels the chooser nor answers
        // its questions, nor takes back what the name box holds.
        if ((e.type == SDL_KEYDOWN || e.type == SDL_KEYUP) && e.key.keysym.scancode == SDL_SCANCODE_ESCAPE &&
            EscapeSwallowed() && !s_bComposing)
            return true;
        if (e.type == SDL_KEYDOWN) {
            const SDL_Scancode sc = e.key.keysym.scancode;
            const bool bEnter = sc == SDL_SCANCODE_RETURN || sc == SDL_SCANCODE_KP_ENTER;
            // The chooser's own focus goes round with Tab, not ImGui's.
            if (sc == SDL_SCANCODE_TAB) {
                // Tab is always swallowed; while composing it does nothing, otherwise it moves
                // focus, backwards with Shift.
                if (!s_bComposing) FileChooserKey(chooser, state, sc, (e.key.keysym.mod & KMOD_SHIFT) != 0);
                return true;
            }
            // The name box takes Enter itself while it holds the keyboard.
            const bool bNameTakesEnter = state.prompt == ChooserViewState::Prompt::None &&
                                         state.focus == ChooserViewState::Focus::Name &&
                                         ImGui::GetIO().WantTextInput;
            // Keys are ignored while composing; Enter is left to the name box when it takes it,
            // and in every case the event still goes to ImGui below.
            if (!s_bComposing && (!bEnter || !bNameTakesEnter)) FileChooserKey(chooser, state, sc);
        }
        pSession->Feed(e);
        return false;
    };
    RunModal(*pSession, onEvent, [&](CaretRect& caret) { DrawFileChooser(chooser, state, caret); }, [&] {
        // Each turn sends only newly pressed menu keys as chooser keys, stops once one of them
        // finishes the chooser, and then makes the current reading the new baseline.
        if (s_MenuKeyReader && !chooser.Done()) {
            const MenuKeys now = s_MenuKeyReader();
            for (SDL_Scancode sc : MenuKeyPresses(held, now))
                if (!chooser.Done()) FileChooserKey(chooser, state, sc);
            held = now;
        }
        // A close signal cancels the chooser.
        if (s_pWindow->CloseSignalled() && !chooser.Done()) chooser.Cancel();
        return chooser.Done();
    });
    return chooser.Chosen();
}

}  // namespace platform::ui

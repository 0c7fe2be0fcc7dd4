#pragma once
// Message boxes (OK, Yes/No) from any thread. With a window service running,
// the box is shown by the window thread, which keeps serving sends while it
// is open; without one it is shown by the program's main thread. Headless
// runs (no display) answer through a responder instead of showing anything,
// and a box that no window can show is written to the terminal.
#include "platform/win/messages.h"

#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class MainWindow;

enum class BoxButtons { Ok, YesNo };
enum class BoxIcon { None, Error, Warning, Information };
// The numbers are the game's box results; None: no box could be shown.
enum class BoxAnswer { None = 0, Ok = 1, Yes = 6, No = 7 };

// The language of a box's buttons: the game's, once start-up has read it.
enum class BoxLanguage { Japanese, English };
void SetBoxLanguage(BoxLanguage language);
BoxLanguage GameBoxLanguage();

struct BoxRequest {
    std::string text;     // UTF-8
    std::string caption;  // UTF-8
    BoxButtons buttons = BoxButtons::Ok;
    BoxIcon icon = BoxIcon::None;
    // The No button is the default of a Yes/No box (else Yes).
    bool bNoIsDefault = false;
    // A question whose Yes does something nobody may do unasked: when no
    // person can see the box (no display) it is not shown, and the answer
    // is None.
    bool bNeedsAPerson = false;
    BoxLanguage language = GameBoxLanguage();
};

// What pressing Enter gives: OK, or the default button of a question.
BoxAnswer DefaultAnswer(const BoxRequest& request);

// Answers boxes in place of a user. Called on a helper thread while the
// window thread waits, so an answer may take its time.
class BoxResponder {
public:
    virtual ~BoxResponder() = default;
    virtual BoxAnswer Answer(const BoxRequest& request) = 0;
};

// Answers with queued answers, then with the default; keeps every request.
class ScriptedBoxResponder : public BoxResponder {
public:
    void Push(BoxAnswer answer);
    BoxAnswer Answer(const BoxRequest& request) override;
    std::vector<BoxRequest> Shown() const;

private:
    mutable std::mutex m_Mutex;
    std::deque<BoxAnswer> m_Answers;
    std::vector<BoxRequest> m_Shown;
};

// Installs a responder (null: real boxes, or in a headless run the default
// answers); returns the previous one.
BoxResponder* SetBoxResponder(BoxResponder* pResponder);
bool HasBoxResponder();

// Shows a box in a window and waits for its answer: over pOwner's window,
// whose modal loop keeps serving while the box is open, or (null) in a loop
// of its own on the main thread. nullopt: no window could show it.
using BoxShower = std::function<std::optional<BoxAnswer>(const BoxRequest&, MainWindow* pOwner)>;
// Installs what draws the boxes (empty: boxes go to the terminal only).
void SetBoxShower(BoxShower shower);

// Once a dialog has run, Escape no longer reaches the windows that hold no
// dialog of the game's: the game window, the boxes and the file choosers
// (a chooser still gives it to the input method while that composes text).
// A box is then answered by Enter, its buttons or the mouse.
void SetEscapeSwallowed(bool bSwallowed);
bool EscapeSwallowed();

// True when there is no display to show boxes on (SDL's dummy or offscreen
// video driver).
bool IsHeadlessVideo();

// Shows the box and returns the button pressed. From a worker thread this
// waits until the window thread has shown it; None when the window thread no
// longer serves (shutdown has begun).
BoxAnswer ShowBox(const BoxRequest& request);

// Who shows the boxes of every thread: the window service registers itself
// on its own thread.
class BoxHost {
public:
    virtual ~BoxHost() = default;
    // Window thread: shows the box and keeps serving sends until it closes.
    virtual BoxAnswer RunBox(const BoxRequest& request) = 0;
};
void SetBoxHost(BoxHost* pHost);

// Answers the box on the calling thread (responder, default answer, or the
// box shower over pOwner) and waits for it; what a box host runs.
BoxAnswer AnswerBox(const BoxRequest& request, MainWindow* pOwner);

}  // namespace platform

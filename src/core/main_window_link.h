#pragma once
// What core code needs of the main window: its close request and its message
// boxes. The shell's window service implements it; until one is installed a
// close request goes nowhere and a box is written to the error stream and
// answered with its default (OK, or No for a question).
#include <string>

enum {
    MB_OK = 0x00,
    MB_YESNO = 0x04,
    MB_ICONERROR = 0x10,
    MB_ICONQUESTION = 0x20,
};
enum { IDOK = 1, IDCANCEL = 2, IDYES = 6, IDNO = 7 };

class cMainWindowLink {
public:
    virtual ~cMainWindowLink() = default;
    // Posts WM_CLOSE to the main window; returns at once.
    virtual void PostClose() = 0;
    // Posts a WM_CLOSE that asks nobody whether to quit: a thread ended by a
    // fault, or a scene that a failure left unable to go on (its box has
    // said why), and a program that goes on would only stand still.
    virtual void PostFaultClose() { PostClose(); }
    // Posts a WM_CLOSE that asks nobody because a person has just chosen to
    // end the program in the game's own menu; no failure.
    virtual void PostChosenClose() { PostClose(); }
    // Posts a WM_CLOSE because of a failure the game has reported (its box
    // or its log line has said why): it asks whether to quit as WM_CLOSE
    // does, and a program it ends leaves with a failure status.
    virtual void PostFailureClose() { PostClose(); }
    // Shows a modal box (Shift-JIS texts) and returns IDOK, IDYES or IDNO.
    virtual int ShowBox(const std::string& strText, const std::string& strCaption, unsigned uType) = 0;
};

// Installs the link (null restores the built-in one); returns the previous.
cMainWindowLink* SetMainWindowLink(cMainWindowLink* pLink);
cMainWindowLink& GetMainWindowLink();

// Posts WM_CLOSE to the main window through the link.
void PostMainWindowClose();
// The same for a thread that a fault has ended, or a scene that cannot go
// on: nobody is asked, and the program ends with a failure status.
void PostMainWindowFaultClose();
// The same for an end a person chose in the game's own menu: nobody is
// asked again.
void PostMainWindowChosenClose();
// The same for a failure the game has reported: asked as WM_CLOSE is, and
// the program, when it ends, ends with a failure status.
void PostMainWindowFailureClose();

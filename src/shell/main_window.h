#pragma once
// The main window's procedure: the services the window thread performs for
// the game thread (sounds, music, dialogs, device resets), the closing
// sequence with its thread exit order, activation, painting and Escape.
#include "core/window_messages.h"

#include <functional>

namespace platform {
class MainWindow;
}

class cMainWindow {
public:
    LRESULT WindowProc(UINT uMsg, WPARAM wParam, LPARAM lParam);

    // The editor that starts test play lives outside this system on Linux:
    // its notices go to the report log.
    void NotifyEditorStart();
    void NotifyEditor(int nValue);

    // The window service this object drives (null before start-up made it).
    platform::MainWindow* m_pWindow = nullptr;
    HWND m_hWnd = 0;
    int m_bCreated = 0;
    int m_bFirstMessage = 0;

private:
    void OnClose(WPARAM wParam);
    void OnDestroy();
    void UpdateClientRect();
    void OnPlayBgm(WPARAM wParam, LPARAM lParam);

    // A close that was decided (a yes, or a termination request) and handed
    // to the play scene while a command waits: the scene's own close that
    // follows asks nothing again.
    bool m_bCloseDecided = false;
    // The program's exit status that the close going ahead decided: 1 when
    // a failure closed it (a fault, or a reported failure whose question was
    // answered yes), else 0.
    int m_nQuitStatus = 0;
};

extern cMainWindow g_MainWindow;

// "終了しますか？" (or the English question); 1 for yes.
int ConfirmQuit(int bEnglish);

// The worker threads stop at their next safe point around modal work.
int SuspendThreads();
int ResumeThreads();

// What the window thread does when the program closes while the pause-wait
// thread runs: stage play marks its attempt as aborted.
void SetPauseCloseHandler(std::function<void()> handler);

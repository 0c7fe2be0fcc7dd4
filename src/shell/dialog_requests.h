#pragma once
// The window thread's dialog requests of the game thread: the name entry
// and the stage and replay file choices, each with the worker threads held
// while the dialog runs, ending with its done flag set.
#include "core/window_messages.h"

#include <functional>
#include <memory>
#include <string>

class cDialog;

// The file dialog's modes.
enum : int {
    FILEDLG_OPEN_STAGE = 0,
    FILEDLG_OPEN_REPLAY = 1,
    FILEDLG_SAVE_REPLAY = 2,
};

// The dialogs of the front end, and how it opens a stage file.
struct DIALOGMAKERS {
    std::function<std::unique_ptr<cDialog>()> pfnNameDialog;
    std::function<std::unique_ptr<cDialog>(std::string* pPath, int nMode)> pfnFileDialog;
    std::function<int(const char* szPath, int bResolveName)> pfnStartStageFile;
};
void SetDialogMakers(DIALOGMAKERS makers);

// WM_NAMEENTRY: sets g_bNameEntryDone at the end.
void RunNameEntryRequest();
// WM_OPENSTAGE, WM_OPENREPLAY, WM_SAVEREPLAY (wParam: 0 the current
// attempt, 1 the previous one): sets g_bRequestResult (1 when a file was
// confirmed), then g_bRequestDone. A confirmed file that the stage loader,
// the replay reader or the replay writer refuses closes the program.
void RunFileRequest(UINT uMsg, WPARAM wParam);

#pragma once
// The window thread's keyboard hook, installed by the first dialog and
// kept until shutdown: keys of a dialog are copied to it (the hook keys as
// WM_HOOKKEY) while the input method's composition is left alone. From then
// on Escape is kept from the windows without a hook object (the main
// window), so once a dialog has run Escape no longer closes the game; the
// close box, the pause menu and the signals still do.
#include "core/window_messages.h"

class cDialog;

class cHook {
public:
    virtual ~cHook() = default;
    // Space, the arrows, Delete and F1-F8.
    static int IsHookKey(int nVirtKey);

    cDialog* m_pDialog = nullptr;
    HWND m_hDlg = 0;
    int m_bBlockWhileCtrl = 0;
};

// Ties the hook object to its dialog and installs the hook unless it is
// installed; 1 on success.
int KeyboardHook(cHook* pHook, cDialog* pDialog, HWND hDlg, int bBlockWhileCtrl);
void UnhookKeyboard();
int IsKeyboardHooked();

// A key of the main window: 1 when the hook swallows it.
int KeyboardHookSwallows(int nVirtKey);
// A key of a dialog with its hook object: what the hook passes to it.
void KeyboardHookDialogKey(cHook& hook, int nVirtKey, int bDown, int bComposing);

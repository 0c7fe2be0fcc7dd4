/*
 * Keeps the dialog keyboard hook as two flags: whether it is installed and whether Ctrl is held.
 * KeyboardHook binds a hook object to its dialog and makes the platform swallow Escape.
 * KeyboardHookDialogKey then turns each dialog key into a WM_KEYUP, WM_KEYDOWN or WM_HOOKKEY for
 * that dialog, and UnhookKeyboard clears both flags.
 */
#include "shell/keyboard_hook.h"

#include "platform/win/message_box.h"
#include "shell/dialog.h"

namespace {

constexpr int VK_TAB = 0x09;
constexpr int VK_RETURN = 0x0D;
constexpr int VK_CONTROL = 0x11;
constexpr int VK_ESCAPE = 0x1B;

int s_bHooked = 0;
int s_bCtrlHeld = 0;

}  // namespace

int cHook::IsHookKey(int nVirtKey)
{
    return nVirtKey == 0x20 || (nVirtKey >= 0x25 && nVirtKey <= 0x28) || nVirtKey == 0x2E ||
                   (nVirtKey >= 0x70 && nVirtKey <= 0x77)
               ? 1
               : 0;
}

int KeyboardHook(cHook* pHook, cDialog* pDialog, HWND hDlg, int bBlockWhileCtrl)
{
    pHook->m_pDialog = pDialog;
    pHook->m_hDlg = hDlg;
    pHook->m_bBlockWhileCtrl = bBlockWhileCtrl;
    s_bHooked = 1;
    platform::SetEscapeSwallowed(true);
    return 1;
}

void UnhookKeyboard()
{
    s_bHooked = 0;
    s_bCtrlHeld = 0;
    platform::SetEscapeSwallowed(false);
}

int IsKeyboardHooked() { return s_bHooked; }

int KeyboardHookSwallows(int nVirtKey)
{
    // The main window never composes text, so nothing but the hook decides.
    return s_bHooked && nVirtKey == VK_ESCAPE ? 1 : 0;
}

void KeyboardHookDialogKey(cHook& hook, int nVirtKey, int bDown, int bComposing)
{
    if (!s_bHooked || !hook.m_pDialog || !hook.m_hDlg) return;
    cDialog& dlg = *hook.m_pDialog;
    // Computed before Ctrl's release clears the flag, so that release itself is not passed on
    // while blocking is on.
    const bool bBlocked = hook.m_bBlockWhileCtrl && s_bCtrlHeld;
    if (!bDown) {
        if (nVirtKey == VK_CONTROL) s_bCtrlHeld = 0;
        if (!bBlocked) dlg.DispatchMessage(hook.m_hDlg, WM_KEYUP, static_cast<WPARAM>(nVirtKey), 0);
        return;
    }
    // Tab key-downs are dropped.
    if (nVirtKey == VK_TAB) return;
    if (nVirtKey == VK_RETURN) {
        if (!bComposing && !bBlocked) dlg.DispatchMessage(hook.m_hDlg, WM_KEYDOWN, static_cast<WPARAM>(nVirtKey), 0);
        return;
    }
    // Hook keys go out as WM_HOOKKEY even while Ctrl blocks the other keys.
    if (!bComposing && cHook::IsHookKey(nVirtKey)) {
        dlg.DispatchMessage(hook.m_hDlg, WM_HOOKKEY, static_cast<WPARAM>(nVirtKey), 0);
        return;
    }
    // Ctrl's own key-down still passes, because bBlocked was computed before the flag was set.
    if (nVirtKey == VK_CONTROL) s_bCtrlHeld = 1;
    if (!bBlocked) dlg.DispatchMessage(hook.m_hDlg, WM_KEYDOWN, static_cast<WPARAM>(nVirtKey), 0);
}

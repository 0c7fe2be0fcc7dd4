/*
 * Maps the Win32-named message calls of the game code onto the platform message layer, converting
 * between its Message record and the MSG struct the callers hold. Sends, posts and the quit
 * request pass straight through, with the platform's bool results turned into 1 or 0.
 */
#include "core/window_messages.h"

#include "platform/win/thread_control.h"
#include "platform/win/window_registry.h"

std::atomic<HWND> g_hWnd{0};

namespace {

// Callers may pass a null pMsg; the message is then still peeked or taken as asked, and only its
// fields are dropped.
void CopyOut(const platform::Message& m, MSG* pMsg)
{
    if (!pMsg) return;
    pMsg->hwnd = m.window;
    pMsg->message = m.id;
    pMsg->wParam = m.wParam;
    pMsg->lParam = m.lParam;
    pMsg->time = m.time;
}

}  // namespace

LRESULT SendMessageA(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    return platform::SendMessage(hWnd, uMsg, wParam, lParam);
}

int PostMessageA(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    return platform::PostMessage(hWnd, uMsg, wParam, lParam) ? 1 : 0;
}

int PostThreadMessageA(DWORD dwThreadId, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    return platform::PostToThread(dwThreadId, uMsg, wParam, lParam) ? 1 : 0;
}

int PeekMessageA(MSG* pMsg, HWND hWnd, UINT uMin, UINT uMax, UINT uRemove)
{
    platform::Message m;
    // Only the PM_REMOVE bit of uRemove is looked at; any other bits are ignored.
    if (!platform::PeekMessage(m, platform::MessageFilter{uMin, uMax, hWnd}, (uRemove & PM_REMOVE) != 0)) return 0;
    CopyOut(m, pMsg);
    return 1;
}

int GetMessageA(MSG* pMsg, HWND hWnd, UINT uMin, UINT uMax)
{
    platform::Message m;
    bool bGot = platform::GetMessage(m, platform::MessageFilter{uMin, uMax, hWnd});
    // The copy is made whatever GetMessage returned, so on a 0 result pMsg holds whatever the
    // platform left in m.
    CopyOut(m, pMsg);
    return bGot ? 1 : 0;
}

LRESULT DispatchMessageA(const MSG* pMsg)
{
    if (!pMsg) return 0;
    return platform::DispatchMessage(platform::Message{pMsg->hwnd, pMsg->message, pMsg->wParam, pMsg->lParam, pMsg->time});
}

void PostQuitMessage(int nExitCode) { platform::PostQuit(nExitCode); }

DWORD GetCurrentThreadId() { return platform::CurrentThreadId(); }

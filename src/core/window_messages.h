#pragma once
// Window and thread messages as the game code uses them: the message numbers,
// the main window g_hWnd, and sending, posting and taking messages.
#include "platform/win/messages.h"

#include <atomic>
#include <cstdint>

using UINT = unsigned int;
using DWORD = std::uint32_t;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;
// A window number; 0 names no window.
using HWND = platform::WindowId;

enum : UINT {
    WM_CREATE = platform::kMsgCreate,
    WM_DESTROY = platform::kMsgDestroy,
    WM_MOVE = platform::kMsgMove,
    WM_SIZE = platform::kMsgSize,
    WM_PAINT = platform::kMsgPaint,
    WM_CLOSE = platform::kMsgClose,
    WM_QUIT = platform::kMsgQuit,
    WM_ACTIVATEAPP = platform::kMsgActivateApp,
    WM_KEYDOWN = platform::kMsgKeyDown,
    WM_KEYUP = platform::kMsgKeyUp,
    WM_USER = platform::kMsgUser,
};

// The game's own requests to the main window.
enum : UINT {
    WM_NAMEENTRY = WM_USER + 1,
    WM_OPENSTAGE = WM_USER + 2,
    WM_OPENREPLAY = WM_USER + 3,
    WM_SAVEREPLAY = WM_USER + 4,
    WM_PLAYSOUND = WM_USER + 5,
    WM_PLAYBGM = WM_USER + 6,
    WM_RESETDEVICE = WM_USER + 100,
    WM_HOOKKEY = WM_USER + 1000,
};

enum : WPARAM {
    SIZE_RESTORED = platform::kSizeRestored,
    SIZE_MINIMIZED = platform::kSizeMinimized,
    SIZE_MAXIMIZED = platform::kSizeMaximized,
};

enum : UINT { PM_NOREMOVE = 0, PM_REMOVE = 1 };

struct MSG {
    HWND hwnd = 0;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    DWORD time = 0;
};

// The main window: set by start-up once the window exists, cleared when it
// is destroyed. Read by every thread.
extern std::atomic<HWND> g_hWnd;

// Runs the window's procedure on the window thread and waits for its result;
// on that thread itself a direct call. 0 without a window or once the
// program has begun to shut down.
LRESULT SendMessageA(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
// Queues the message for the window; 0 when there is no window.
int PostMessageA(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
// Queues a message for a thread; 0 when no such thread runs.
int PostThreadMessageA(DWORD dwThreadId, UINT uMsg, WPARAM wParam, LPARAM lParam);
// The calling thread's queue (its own messages and those of its windows);
// uMin = uMax = 0 takes any message, hWnd 0 those of every window. Both serve the sends waiting for the
// thread. PeekMessageA returns at once; GetMessageA waits and returns 0 for
// WM_QUIT.
int PeekMessageA(MSG* pMsg, HWND hWnd, UINT uMin, UINT uMax, UINT uRemove);
int GetMessageA(MSG* pMsg, HWND hWnd, UINT uMin, UINT uMax);
// Runs the procedure of the message's window.
LRESULT DispatchMessageA(const MSG* pMsg);
// Posts WM_QUIT to the calling thread.
void PostQuitMessage(int nExitCode);
DWORD GetCurrentThreadId();

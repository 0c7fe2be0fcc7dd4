#pragma once
// Windows as the game addresses them: a number naming a procedure that runs
// on the thread that registered it. Sends from other threads wait until that
// thread has run the procedure; a send on the owner thread is a direct call.
// A number that names no window (never made, or destroyed) is ignored.
#include "platform/win/messages.h"

#include <cstdint>
#include <functional>

namespace platform {

using WindowProcedure = std::function<std::intptr_t(std::uint32_t msg, std::uintptr_t wParam, std::intptr_t lParam)>;

// Registers a window owned by the calling thread; never returns 0.
WindowId RegisterWindow(WindowProcedure proc);
// Forgets the window and the messages still posted to it.
void UnregisterWindow(WindowId window);
bool IsWindow(WindowId window);
// The owner thread; 0 when the window does not exist.
ThreadId WindowThread(WindowId window);

// Runs the procedure on the window's thread and returns its result; 0 when
// the window does not exist, or when its thread no longer takes sends
// (shutdown has begun) — then also for a sender already waiting.
std::intptr_t SendMessage(WindowId window, std::uint32_t msg, std::uintptr_t wParam, std::intptr_t lParam);
// Queues the message on the window's thread; false when there is no window.
bool PostMessage(WindowId window, std::uint32_t msg, std::uintptr_t wParam, std::intptr_t lParam);
// Runs the procedure of a message taken from the calling thread's queue.
std::intptr_t DispatchMessage(const Message& m);

// The calling thread stops taking sends: waiting senders get 0 at once.
void RefuseSendsToCurrentThread();
// The calling thread takes sends again (a new window service starts on it).
void AcceptSendsToCurrentThread();

}  // namespace platform

#pragma once
// SIGINT and SIGTERM ask the program to close in order, as the window's
// close box does: the handler notes the request, a question open on the
// screen gives way to it, and the window thread turns it into a close
// message within a few milliseconds.
namespace platform {

void InstallCloseSignalHandlers();
// True when a request came since the previous call (several count as one).
bool TakeCloseSignal();
// True once any request has come (it stays true).
bool CloseSignalReceived();

}  // namespace platform

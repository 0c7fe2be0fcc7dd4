#pragma once
// Message boxes shown for the game code by the main window, from any thread.
#include "core/main_window_link.h"

#include <string>

// A box with the texts (Shift-JIS) and the MB_ flags; returns IDOK, IDYES or
// IDNO, or 0 when no box could be shown. In full screen the window leaves
// full screen for the time of the box.
int ShowMessageBox(const char* szText, const char* szCaption, unsigned uType);
// "エラー" box with an OK button; returns the box's result.
int ShowErrorBox(const char* szText);
int ShowErrorBoxF(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
// As ShowErrorBoxF while the debug log is on; otherwise shows nothing and
// returns 0.
int ShowDebugBoxF(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
// Tells the user that memory ran out, then (once the box is closed) asks the
// main window to close the program.
void ReportOutOfMemory();

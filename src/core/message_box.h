#pragma once
// Message boxes shown for the game code by the main window.
#include <string>

// "エラー" box with an OK button; returns the box's result.
int ShowErrorBox(const char* szText);
int ShowErrorBoxF(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

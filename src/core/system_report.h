#pragma once
// The start-up report of the machine in the report log, and the probes
// other code asks about the system.
#include "platform/win/system_info.h"

#include <string>

// The "OS", "CPU", memory and free-disk lines; 0 when the log cannot be opened.
int ReportSystemInfo();

// Operating-system version checks of the game code. The player behaves as
// on the newest system the game knows, so every known version is reached.
int IsWindowsVersionAtLeast(int nMajor, int nMinor);
// The display driver's interface version: the newest one on our renderer.
int GetDisplayDDIVersion();
// The system's version as the report names it: "<kernel> <release> PID
// <major> Build <patch>", from the kernel's name and release numbers.
std::string SystemVersionName(const platform::OsInfo& os);

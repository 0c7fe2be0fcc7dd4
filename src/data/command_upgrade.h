#pragma once
// The steps that bring a command read from an older file to the current
// layout: parameters inserted or renumbered, the kinds renumbered at 734, the
// parts' command-specific fixes.
#include <cstdint>

class cEdCommand;

// Runs, in order, every step whose gate lies above the file's version.
void UpgradeCommand(cEdCommand& cmd, uint32_t nFileVersion);

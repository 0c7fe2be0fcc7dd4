#pragma once
// Building the sound list and its source table from the system sounds and
// the Sound.dat entries.
#include "audio/ds_sound.h"

#include <string>
#include <vector>

class cEdSystem;
class cEdDatabase;

constexpr int SYSTEM_SOUND_COUNT = 17;
// Sound.dat entry k (k >= 1) lives in slot k + DATA_SOUND_BASE.
constexpr int DATA_SOUND_BASE = 16;

// Sizes both tables to 16 + the number of Sound.dat entries, but never below
// the 17 system sounds. Rows 0..16 take the system sound names (missing ones
// stay empty), row 16 + k the file of Sound.dat entry k; every row gets one
// copy and volume 0. A name too long for a path is logged and its row left
// unloadable.
void BuildSoundSources(std::vector<DSSOUNDDATA>& SoundList, std::vector<DSSOUNDSOURCE>& SoundSources,
                       const std::vector<std::string>& vecSystemSound, const std::vector<std::string>& vecSoundFile);

// The same from the system record's system sounds and the Sound.dat entries.
void BuildSoundSources(std::vector<DSSOUNDDATA>& SoundList, std::vector<DSSOUNDSOURCE>& SoundSources,
                       const cEdSystem& System, const cEdDatabase& Database);

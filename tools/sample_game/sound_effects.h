#pragma once
// The sound effects of the sample game: the seventeen system sounds that the
// system record names and the sounds of Sound.dat, each made by the tone
// generator and written as a WAV file under "wave\".
#include "data/system_record.h"

struct cSoundFile {
    const char* szFile;
    const char* szName;
};

// System sound n (0 cursor .. 16 ranking registered).
extern const cSoundFile g_aSystemSoundFiles[SYSTEM_SOUNDS];
// Sound.dat entries 1 and up, in the order of SampleSound.
constexpr int DATA_SOUND_COUNT = 5;
extern const cSoundFile g_aDataSoundFiles[DATA_SOUND_COUNT];

void WriteSoundEffects();

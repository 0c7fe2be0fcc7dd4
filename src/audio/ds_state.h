#pragma once
// What the sound functions share besides the device: the lock that keeps the
// window thread and the game thread from changing one sound at once, and the
// two tables DSLoadSoundList remembered.
#include "audio/ds_sound.h"

#include <mutex>

std::mutex& DSLock();

struct DSREMEMBERED {
    std::vector<DSSOUNDDATA>* pSoundList = nullptr;
    std::vector<DSSOUNDSOURCE>* pSoundSources = nullptr;
};
extern DSREMEMBERED g_DSRemembered;

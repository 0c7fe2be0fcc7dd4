/*
 * Maps the effect-volume option through a fixed eleven-entry table.
 */
#include "audio/sound_volume.h"

#include <algorithm>

const std::array<int32_t, SE_VOLUME_STEPS> g_SeVolumeTable = {
    -10000, -3000, -2000, -1300, -800, -500, -300, -150, -80, -30, 0,
};

int32_t GetSeVolume(int nOption)
{
    // Option 12 reads entry 10, which is 0; option -1 reads entry 0, which is -10000.
    return g_SeVolumeTable[static_cast<size_t>(std::clamp(nOption, 0, SE_VOLUME_STEPS - 1))];
}

#pragma once
// The sound-effect volume option 0..10 as a buffer volume in hundredths of a
// decibel.
#include <array>
#include <cstdint>

constexpr int SE_VOLUME_STEPS = 11;
extern const std::array<int32_t, SE_VOLUME_STEPS> g_SeVolumeTable;

// The table's volume for an option value; a value outside 0..10 (from a
// damaged options file) takes the nearest end of the table.
int32_t GetSeVolume(int nOption);

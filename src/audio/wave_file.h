#pragma once
// Reading a sound effect's WAV file into memory: the RIFF chunk walk to the
// "fmt " and "data" chunks, refusing anything but PCM the sound buffers can
// play.
#include <cstdint>
#include <vector>

// The format block of a WAV file, as stored in its "fmt " chunk.
struct DSWAVEFORMAT {
    uint16_t wFormatTag = 0;
    uint16_t nChannels = 0;
    uint32_t nSamplesPerSec = 0;
    uint32_t nAvgBytesPerSec = 0;
    uint16_t nBlockAlign = 0;
    uint16_t wBitsPerSample = 0;
    uint16_t cbSize = 0;
};

// The largest "fmt " chunk read: the format block with its extra-size word.
constexpr uint32_t DSWAVE_FORMAT_BYTES = 18;
constexpr uint16_t DSWAVE_FORMAT_PCM = 1;

// A WAV file in memory: its format and its samples (whole frames only).
struct DSWAVE {
    DSWAVEFORMAT Format;
    std::vector<uint8_t> vecData;
};

// 1 when the file holds playable PCM samples; 0 otherwise, with the reason
// in the report log where the file is not one the player can use.
int DSLoadWave(const char* szFileName, DSWAVE& Wave);
void DSFreeWave(DSWAVE& Wave);

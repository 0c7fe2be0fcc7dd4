#pragma once
// The shape of PCM sound data: samples per second, bits per sample and
// channels, interleaved, little-endian, 8-bit samples unsigned.
#include <cstdint>

namespace platform::snd {

struct PcmFormat {
    int sampleRate = 0;
    int bitsPerSample = 0;
    int channels = 0;

    int BlockAlign() const { return channels * (bitsPerSample / 8); }
};

// Rates a sound buffer accepts, as the sound device of the game's era did.
constexpr int MIN_SAMPLE_RATE = 100;
constexpr int MAX_SAMPLE_RATE = 200000;

// 8 or 16 bits, mono or stereo, a rate within the accepted range.
bool IsPlayablePcm(const PcmFormat& format);

}  // namespace platform::snd

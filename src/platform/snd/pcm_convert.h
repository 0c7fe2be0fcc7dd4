#pragma once
// Turns PCM data of any playable format into the mixer's own: float samples
// at the device rate with the device's channel count.
#include "platform/snd/pcm_format.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace platform::snd {

// Interleaved float frames at `sampleRate` with `channels` per frame; a
// trailing partial frame of the source is dropped. Empty optional when the
// format is not playable or the conversion fails.
std::optional<std::vector<float>> ConvertToFloat(const PcmFormat& format, const std::uint8_t* data,
                                                 std::size_t bytes, int sampleRate, int channels);

}  // namespace platform::snd

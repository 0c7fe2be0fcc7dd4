/*
 * Converts a whole PCM clip in one pass. The format is checked first and the bytes are trimmed to
 * whole frames. One Resampler takes all of them and is flushed, so its held-back tail is included,
 * and then every converted frame is copied out.
 */
#include "platform/snd/pcm_convert.h"

#include "platform/snd/resampler.h"

namespace platform::snd {

std::optional<std::vector<float>> ConvertToFloat(const PcmFormat& format, const std::uint8_t* data,
                                                 std::size_t bytes, int sampleRate, int channels)
{
    if (!IsPlayablePcm(format) || sampleRate <= 0 || channels < 1 || channels > 2) return std::nullopt;
    // Whole frames only: with 16-bit stereo (block align 4), 10 bytes keep 8, which is two frames.
    std::size_t whole = bytes - bytes % static_cast<std::size_t>(format.BlockAlign());
    if (whole == 0) return std::vector<float>{};

    auto resampler = Resampler::Create(format.bitsPerSample == 8 ? SampleType::U8 : SampleType::S16LE,
                                       format.channels, format.sampleRate, channels, sampleRate);
    if (!resampler || !resampler->Put(data, whole) || !resampler->Flush()) return std::nullopt;
    // A few frames at a high rate can shrink to none at the output rate.
    std::vector<float> out(resampler->AvailableFrames() * static_cast<std::size_t>(channels));
    const std::size_t got = resampler->Get(out.data(), out.size() / static_cast<std::size_t>(channels));
    out.resize(got * static_cast<std::size_t>(channels));
    return out;
}

}  // namespace platform::snd

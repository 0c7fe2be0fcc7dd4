#include "platform/snd/pcm_convert.h"

#include <SDL2/SDL.h>

#include <cstring>
#include <limits>

namespace platform::snd {

std::optional<std::vector<float>> ConvertToFloat(const PcmFormat& format, const std::uint8_t* data,
                                                 std::size_t bytes, int sampleRate, int channels)
{
    if (!IsPlayablePcm(format) || sampleRate <= 0 || channels < 1 || channels > 2) return std::nullopt;
    std::size_t whole = bytes - bytes % static_cast<std::size_t>(format.BlockAlign());
    if (whole == 0) return std::vector<float>{};

    // The whole-buffer converter, not the streaming one: it converts every
    // frame given, where the stream of this SDL generation can drop a tail.
    SDL_AudioCVT cvt;
    SDL_AudioFormat from = format.bitsPerSample == 8 ? AUDIO_U8 : AUDIO_S16LSB;
    if (SDL_BuildAudioCVT(&cvt, from, static_cast<Uint8>(format.channels), format.sampleRate, AUDIO_F32SYS,
                          static_cast<Uint8>(channels), sampleRate) < 0)
        return std::nullopt;
    if (whole > static_cast<std::size_t>(std::numeric_limits<int>::max()) / static_cast<std::size_t>(cvt.len_mult))
        return std::nullopt;

    std::vector<std::uint8_t> work(whole * static_cast<std::size_t>(cvt.len_mult));
    std::memcpy(work.data(), data, whole);
    cvt.buf = work.data();
    cvt.len = static_cast<int>(whole);
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) return std::nullopt;
    std::size_t converted = cvt.needed ? static_cast<std::size_t>(cvt.len_cvt) : whole;

    std::size_t frameBytes = sizeof(float) * static_cast<std::size_t>(channels);
    std::vector<float> out(converted / frameBytes * static_cast<std::size_t>(channels));
    // A few frames at a high rate can shrink to none at the device rate.
    if (!out.empty()) std::memcpy(out.data(), work.data(), out.size() * sizeof(float));
    return out;
}

}  // namespace platform::snd

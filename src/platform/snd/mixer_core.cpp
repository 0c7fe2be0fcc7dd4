/*
 * Mixes the listed voices and the attached streams into one interleaved block, with the caller
 * holding the core's mutex. It also keeps each voice's `active` flag in step with its presence in
 * `voices`. RenderLocked zeroes the block, then lets each voice add its samples at its gain,
 * removing any voice that has stopped. Streams add after that, and the sum is clamped last.
 */
#include "platform/snd/mixer_core.h"

#include <algorithm>
#include <cmath>

namespace platform::snd::detail {

float GainFromVolume(int volume)
{
    // -2000 gives 10^-1 = 0.1 and -6000 gives 0.001; -10000 and below are exactly 0 rather than
    // 10^-5.
    if (volume <= -10000) return 0.0f;
    if (volume >= 0) return 1.0f;
    return static_cast<float>(std::pow(10.0, volume / 2000.0));
}

namespace {

// Adds the voice into the block; returns false once it has stopped.
bool MixVoice(Voice& v, float* out, int frames, int channels)
{
    int done = 0;
    while (done < frames && v.playing) {
        if (v.pos >= v.frames) {
            // A looping voice with no frames stops instead of wrapping forever.
            if (v.looping && v.frames > 0) {
                v.pos = 0;
                continue;
            }
            v.playing = false;
            break;
        }
        // With 512 frames wanted and 300 left, 300 are mixed; a looping voice then wraps and fills
        // the remaining 212.
        std::size_t take = std::min<std::size_t>(v.frames - v.pos, static_cast<std::size_t>(frames - done));
        const float* src = v.samples->data() + v.pos * static_cast<std::size_t>(channels);
        float* dst = out + static_cast<std::size_t>(done) * static_cast<std::size_t>(channels);
        std::size_t n = take * static_cast<std::size_t>(channels);
        for (std::size_t i = 0; i < n; ++i) dst[i] += src[i] * v.gain;
        v.pos += take;
        done += static_cast<int>(take);
    }
    // A voice that ends exactly at the block's last frame stops now, so it is removed in this
    // block.
    if (v.playing && v.pos >= v.frames && !v.looping) v.playing = false;
    return v.playing;
}

}  // namespace

void MixerCore::RenderLocked(float* out, int frames)
{
    std::size_t n = static_cast<std::size_t>(frames) * static_cast<std::size_t>(channels);
    std::fill(out, out + n, 0.0f);
    for (std::size_t i = 0; i < voices.size();) {
        Voice& v = *voices[i];
        if (MixVoice(v, out, frames, channels)) {
            // The index advances only for a kept voice; after an erase the next voice has moved
            // into slot i.
            ++i;
            continue;
        }
        v.active = false;
        voices.erase(voices.begin() + static_cast<std::ptrdiff_t>(i));
    }
    for (auto& stream : streams) stream->MixInto(out, frames, channels, sampleRate);
    // Clamping comes after the streams so the whole sum, not just the voices, stays within -1..1.
    for (std::size_t i = 0; i < n; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

void MixerCore::ActivateLocked(const std::shared_ptr<Voice>& voice)
{
    // The flag keeps a voice from being listed twice when told to play again.
    if (voice->active) return;
    voice->active = true;
    voices.push_back(voice);
}

void MixerCore::DeactivateLocked(Voice& voice)
{
    if (!voice.active) return;
    voice.active = false;
    std::erase_if(voices, [&](const std::shared_ptr<Voice>& p) { return p.get() == &voice; });
}

}  // namespace platform::snd::detail

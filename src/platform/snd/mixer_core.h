#pragma once
// The state the audio thread and the callers share: the output format, the
// voices that play and the stream sources. Every member is guarded by
// `mutex`; buffers and the device keep the core alive, so neither outlives it.
#include "platform/snd/pcm_format.h"
#include "platform/snd/stream_source.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace platform::snd::detail {

// One sound buffer's playing state. The sample memory is shared with its
// duplicates; position, volume and playing are its own.
struct Voice {
    std::shared_ptr<const std::vector<float>> samples;  // device frames, interleaved
    std::size_t frames = 0;
    std::size_t pos = 0;  // next device frame to play
    PcmFormat source;     // the format the buffer was created with
    std::uint32_t sourceBytes = 0;
    bool playing = false;
    bool looping = false;
    bool active = false;  // listed in MixerCore::voices
    int volume = 0;       // hundredths of a decibel, -10000..0
    float gain = 1.0f;
};

// 10^(volume / 2000); the lowest volume is silence.
float GainFromVolume(int volume);

struct MixerCore {
    std::mutex mutex;
    int sampleRate = 0;
    int channels = 0;
    std::vector<std::shared_ptr<Voice>> voices;
    std::vector<std::shared_ptr<StreamSource>> streams;

    // Fills `frames` frames of output; the caller holds `mutex`.
    void RenderLocked(float* out, int frames);
    // Lists a voice that was told to play; the caller holds `mutex`.
    void ActivateLocked(const std::shared_ptr<Voice>& voice);
    void DeactivateLocked(Voice& voice);
};

}  // namespace platform::snd::detail

#pragma once
// A sound buffer: PCM data held in memory, played once from where it stands
// (or looping), with its own position and volume. Duplicates share the
// sample memory and play independently. Safe to use from any thread.
#include "platform/snd/pcm_format.h"

#include <cstdint>
#include <memory>

namespace platform::snd {

namespace detail {
struct MixerCore;
struct Voice;
}  // namespace detail

// Volumes are in hundredths of a decibel.
constexpr int VOLUME_MIN = -10000;  // silence
constexpr int VOLUME_MAX = 0;       // the data as recorded

class SoundBuffer {
public:
    SoundBuffer(std::shared_ptr<detail::MixerCore> core, std::shared_ptr<detail::Voice> voice);
    // A released buffer stops at once.
    ~SoundBuffer();
    SoundBuffer(const SoundBuffer&) = delete;
    SoundBuffer& operator=(const SoundBuffer&) = delete;

    // A new buffer on the same sample memory: stopped at the start, with this
    // buffer's volume.
    std::unique_ptr<SoundBuffer> Duplicate() const;

    // Plays from the current position; a playing buffer goes on playing.
    void Play(bool looping);
    void Stop();
    bool IsPlaying() const;

    // Positions are byte offsets in the buffer's own format; false when the
    // offset lies beyond the data.
    bool SetCurrentPosition(std::uint32_t byteOffset);
    std::uint32_t GetCurrentPosition() const;

    // False (volume unchanged) outside VOLUME_MIN..VOLUME_MAX.
    bool SetVolume(int volume);
    int GetVolume() const;

    const PcmFormat& Format() const;
    // Bytes of whole frames of the data the buffer was created with.
    std::uint32_t Bytes() const;

private:
    std::shared_ptr<detail::MixerCore> m_core;
    std::shared_ptr<detail::Voice> m_voice;
};

}  // namespace platform::snd

/*
 * Gives a SoundBuffer its behaviour by reading and writing the Voice it shares with the mixer
 * core, taking the core's mutex for the changing fields. Play and Stop also call the core's
 * ActivateLocked or DeactivateLocked under that same lock. A position is kept as an output frame
 * and is converted to and from byte offsets of the source format.
 */
#include "platform/snd/sound_buffer.h"

#include "platform/snd/mixer_core.h"

#include <algorithm>

namespace platform::snd {

SoundBuffer::SoundBuffer(std::shared_ptr<detail::MixerCore> core, std::shared_ptr<detail::Voice> voice)
    : m_core(std::move(core)), m_voice(std::move(voice))
{
}

SoundBuffer::~SoundBuffer()
{
    // Marked stopped and deactivated under the core's lock, as in Stop, before the handle goes
    // away.
    std::lock_guard<std::mutex> lock(m_core->mutex);
    m_voice->playing = false;
    m_core->DeactivateLocked(*m_voice);
}

std::unique_ptr<SoundBuffer> SoundBuffer::Duplicate() const
{
    auto voice = std::make_shared<detail::Voice>();
    {
        std::lock_guard<std::mutex> lock(m_core->mutex);
        // Only the sample data, format and volume are copied; position, looping and playing are
        // not, so the new voice plays independently.
        voice->samples = m_voice->samples;
        voice->frames = m_voice->frames;
        voice->source = m_voice->source;
        voice->sourceBytes = m_voice->sourceBytes;
        voice->volume = m_voice->volume;
        voice->gain = m_voice->gain;
    }
    return std::make_unique<SoundBuffer>(m_core, std::move(voice));
}

void SoundBuffer::Play(bool looping)
{
    std::lock_guard<std::mutex> lock(m_core->mutex);
    m_voice->looping = looping;
    m_voice->playing = true;
    m_core->ActivateLocked(m_voice);
}

void SoundBuffer::Stop()
{
    std::lock_guard<std::mutex> lock(m_core->mutex);
    m_voice->playing = false;
    m_core->DeactivateLocked(*m_voice);
}

bool SoundBuffer::IsPlaying() const
{
    std::lock_guard<std::mutex> lock(m_core->mutex);
    return m_voice->playing;
}

bool SoundBuffer::SetCurrentPosition(std::uint32_t byteOffset)
{
    std::lock_guard<std::mutex> lock(m_core->mutex);
    const detail::Voice& v = *m_voice;
    // An offset equal to sourceBytes is allowed and names the end of the data.
    if (byteOffset > v.sourceBytes) return false;
    // Example: 16-bit stereo at 22050 Hz with the mixer at 44100 Hz. Offset 400 is source frame
    // 100, which becomes output frame 200. The result is then capped at the voice's frame count.
    std::uint64_t sourceFrame = byteOffset / static_cast<std::uint32_t>(v.source.BlockAlign());
    std::uint64_t frame = sourceFrame * static_cast<std::uint64_t>(m_core->sampleRate) /
                          static_cast<std::uint64_t>(v.source.sampleRate);
    m_voice->pos = std::min<std::uint64_t>(frame, v.frames);
    return true;
}

std::uint32_t SoundBuffer::GetCurrentPosition() const
{
    std::lock_guard<std::mutex> lock(m_core->mutex);
    const detail::Voice& v = *m_voice;
    // The reverse conversion: pos 200 gives source frame 100 and byte 400, capped at sourceBytes.
    // Integer division rounds an offset that was not on a frame boundary down to its frame.
    std::uint64_t sourceFrame = static_cast<std::uint64_t>(v.pos) * static_cast<std::uint64_t>(v.source.sampleRate) /
                                static_cast<std::uint64_t>(m_core->sampleRate);
    std::uint64_t bytes = sourceFrame * static_cast<std::uint64_t>(v.source.BlockAlign());
    return static_cast<std::uint32_t>(std::min<std::uint64_t>(bytes, v.sourceBytes));
}

bool SoundBuffer::SetVolume(int volume)
{
    // Checked before locking; a rejected value leaves both volume and gain as they were.
    if (volume < VOLUME_MIN || volume > VOLUME_MAX) return false;
    std::lock_guard<std::mutex> lock(m_core->mutex);
    m_voice->volume = volume;
    m_voice->gain = detail::GainFromVolume(volume);
    return true;
}

int SoundBuffer::GetVolume() const
{
    std::lock_guard<std::mutex> lock(m_core->mutex);
    return m_voice->volume;
}

const PcmFormat& SoundBuffer::Format() const
{
    return m_voice->source;
}

std::uint32_t SoundBuffer::Bytes() const
{
    return m_voice->sourceBytes;
}

}  // namespace platform::snd

#pragma once
// The sound device: the output opened with SDL audio, or a null sink that
// stands in for it when no device can be had (no audio hardware, the dummy
// driver, or asked for), so that nothing fails for lack of sound. Sound
// buffers and stream sources are mixed into it on the audio thread; the null
// sink mixes only when its output is pulled. The output runs in stereo at the
// device's own rate: every sound is converted to it from its own format, so
// stereo music and sounds recorded above 22050 Hz keep their sides and highs.
#include "platform/snd/pcm_format.h"
#include "platform/snd/sound_buffer.h"
#include "platform/snd/stream_source.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform::snd {

namespace detail {
struct MixerCore;
}

// A stream source mixed into the output for as long as this lives. It keeps
// the mixer's shared state alive, so it may outlive the mixer: the stream is
// then simply heard no more.
class StreamAttachment {
public:
    StreamAttachment(std::shared_ptr<detail::MixerCore> core, std::shared_ptr<StreamSource> source);
    ~StreamAttachment();
    StreamAttachment(const StreamAttachment&) = delete;
    StreamAttachment& operator=(const StreamAttachment&) = delete;

    // The rate of the output the stream is mixed into.
    int SampleRate() const;

private:
    std::shared_ptr<detail::MixerCore> m_core;
    std::shared_ptr<StreamSource> m_source;
};

// Hands a stream source to the sound output; null when there is none.
using StreamAttacher = std::function<std::unique_ptr<StreamAttachment>(std::shared_ptr<StreamSource>)>;

// The rate of an output whose device names no usual rate of its own, and of
// the null sink unless asked otherwise.
constexpr int USUAL_OUTPUT_RATE = 44100;

// The shape of the mixed output: frames per second and channels (1 or 2).
struct OutputFormat {
    int sampleRate = USUAL_OUTPUT_RATE;
    int channels = 2;
};

enum class Sink {
    Device,  // the default audio device; the null sink when it cannot be opened
    Null,    // always the null sink
};

// Keeps the sound driver that a mixer opened until the process ends. A
// driver that is shut down first waits for its device watch, and ALSA's
// watch scans every device once more before it stops, at low priority:
// seconds on a busy machine, after everything else has gone. A program that
// ends once its mixer is released calls this while the mixer is open; the
// driver then goes with the process. Without an open driver nothing happens.
void KeepSoundDriverUntilExit();

class Mixer {
public:
    // Opens the device in stereo at its usual rate (44100 or 48000 frames a
    // second). The null sink, also where it stands in for a device that does
    // not open, runs at `nullFormat`. Never fails.
    static std::unique_ptr<Mixer> Open(Sink sink, const OutputFormat& nullFormat = {});
    ~Mixer();
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    bool IsNullSink() const { return m_device == 0; }
    // Why the null sink stands in for the device (empty with a device, or
    // when the null sink was asked for).
    const std::string& NullSinkReason() const { return m_strReason; }
    int SampleRate() const;
    int Channels() const;

    // A stopped buffer at full volume holding the data converted to the
    // output format. Null, with the reason in `error`, when the format is not
    // playable or there are no whole frames.
    std::unique_ptr<SoundBuffer> CreateBuffer(const PcmFormat& format, const std::uint8_t* data, std::size_t bytes,
                                              std::string* error = nullptr);

    // Stream sources are mixed after the buffers, in the order attached,
    // until their attachment is let go of.
    std::unique_ptr<StreamAttachment> AttachStream(std::shared_ptr<StreamSource> source);

    // The null sink's next `frames` frames, interleaved, Channels() floats
    // per frame in -1..1. Empty with a device, whose output is its own.
    std::vector<float> Pull(int frames);

private:
    Mixer() = default;
    static void Callback(void* user, std::uint8_t* stream, int len);

    std::shared_ptr<detail::MixerCore> m_core;
    std::uint32_t m_device = 0;
    bool m_bAudioInit = false;
    std::string m_strReason;
};

}  // namespace platform::snd

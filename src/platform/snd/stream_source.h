#pragma once
// A sound that is produced while it plays rather than held whole in memory:
// streamed music, synthesised MIDI. The mixer asks it for each block of
// output on the audio thread.
namespace platform::snd {

class StreamSource {
public:
    virtual ~StreamSource() = default;
    // Adds `frames` frames of sound to `out` (interleaved floats, `channels`
    // per frame, at `sampleRate`). Runs on the audio thread while the mixer
    // is locked, so it must not call back into the mixer.
    virtual void MixInto(float* out, int frames, int channels, int sampleRate) = 0;
};

}  // namespace platform::snd

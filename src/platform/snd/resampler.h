#pragma once
// Converts PCM of one shape (sample type, channels, rate) into interleaved
// float frames of another. The rate is changed by libsamplerate's
// band-limited resampler, which serves sound effects and music alike; data
// of the output's own rate passes unchanged. Data goes in piece by piece;
// what has been converted can be taken out at any time, and a flush gives
// out the tail that the resampler still holds back.
#include <cstddef>
#include <memory>
#include <vector>

struct SRC_STATE_tag;

namespace platform::snd {

enum class SampleType {
    U8,     // unsigned 8-bit
    S16LE,  // signed 16-bit, little-endian
    Float,  // 32-bit float of this machine
};

class Resampler {
public:
    // Null when the shapes cannot be converted (channels other than 1 or 2,
    // a rate of 0 or less) or the resampler cannot start.
    static std::unique_ptr<Resampler> Create(SampleType from, int fromChannels, int fromRate, int toChannels,
                                             int toRate);
    ~Resampler();
    Resampler(const Resampler&) = delete;
    Resampler& operator=(const Resampler&) = delete;

    int FromChannels() const { return m_nFromChannels; }
    int FromRate() const { return m_nFromRate; }

    // Whole frames of the source shape (a trailing partial frame is
    // dropped); false when the resampler fails.
    bool Put(const void* data, std::size_t bytes);
    // Everything put so far becomes available, the resampler's tail too;
    // nothing more may be put afterwards.
    bool Flush();
    std::size_t AvailableFrames() const;
    // Takes up to `frames` converted frames into `out`; returns how many.
    std::size_t Get(float* out, std::size_t frames);

private:
    Resampler() = default;
    // Runs the resampler over the input waiting for it.
    bool Process(bool bEnd);

    SRC_STATE_tag* m_state = nullptr;  // null when the rates are equal
    SampleType m_from = SampleType::Float;
    int m_nFromChannels = 0;
    int m_nFromRate = 0;
    int m_nToChannels = 0;
    double m_dRatio = 1.0;
    std::vector<float> m_input;   // frames at the output's channels, not yet resampled
    std::vector<float> m_output;  // frames ready, from m_outputPos on
    std::size_t m_outputPos = 0;
    std::size_t m_nFramesIn = 0;   // frames put so far
    std::size_t m_nFramesOut = 0;  // frames the resampler has made so far
};

}  // namespace platform::snd

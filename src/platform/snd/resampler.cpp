#include "platform/snd/resampler.h"

#include <samplerate.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace platform::snd {

namespace {

// Clear to the top of hearing, and quick enough to run on the audio thread.
constexpr int CONVERTER = SRC_SINC_MEDIUM_QUALITY;
constexpr std::size_t OUTPUT_BLOCK_FRAMES = 4096;

std::size_t SampleBytes(SampleType type)
{
    switch (type) {
    case SampleType::U8: return 1;
    case SampleType::S16LE: return 2;
    case SampleType::Float: break;
    }
    return sizeof(float);
}

float SampleAt(SampleType type, const std::uint8_t* p)
{
    switch (type) {
    case SampleType::U8: return (static_cast<int>(p[0]) - 128) / 128.0f;
    case SampleType::S16LE: return static_cast<std::int16_t>(p[0] | (p[1] << 8)) / 32768.0f;
    case SampleType::Float: break;
    }
    float f;
    std::memcpy(&f, p, sizeof f);
    return f;
}

bool UsableShape(int channels, int rate)
{
    return (channels == 1 || channels == 2) && rate > 0;
}

}  // namespace

std::unique_ptr<Resampler> Resampler::Create(SampleType from, int fromChannels, int fromRate, int toChannels,
                                             int toRate)
{
    if (!UsableShape(fromChannels, fromRate) || !UsableShape(toChannels, toRate)) return nullptr;
    std::unique_ptr<Resampler> r(new Resampler);
    r->m_from = from;
    r->m_nFromChannels = fromChannels;
    r->m_nFromRate = fromRate;
    r->m_nToChannels = toChannels;
    r->m_dRatio = static_cast<double>(toRate) / fromRate;
    if (fromRate != toRate) {
        int error = 0;
        r->m_state = src_new(CONVERTER, toChannels, &error);
        if (!r->m_state || src_is_valid_ratio(r->m_dRatio) == 0) return nullptr;
    }
    return r;
}

Resampler::~Resampler()
{
    if (m_state) src_delete(m_state);
}

bool Resampler::Put(const void* data, std::size_t bytes)
{
    // Channels are matched before the rate changes: one is spread to both
    // sides, two are taken together at half of each.
    const auto* p = static_cast<const std::uint8_t*>(data);
    const std::size_t sample = SampleBytes(m_from);
    const std::size_t frame = sample * static_cast<std::size_t>(m_nFromChannels);
    std::vector<float>& to = m_state ? m_input : m_output;
    for (std::size_t at = 0; at + frame <= bytes; at += frame) {
        const float left = SampleAt(m_from, p + at);
        const float right = m_nFromChannels == 2 ? SampleAt(m_from, p + at + sample) : left;
        ++m_nFramesIn;
        if (m_nToChannels == 1) {
            to.push_back(m_nFromChannels == 2 ? 0.5f * (left + right) : left);
        } else {
            to.push_back(left);
            to.push_back(right);
        }
    }
    return !m_state || Process(false);
}

bool Resampler::Flush()
{
    if (!m_state) return true;
    if (!Process(true)) return false;
    // The resampler's last block can run a frame past the input's length;
    // the tail is cut there, so that sounds and links keep their lengths.
    const auto length = static_cast<std::size_t>(std::llround(static_cast<double>(m_nFramesIn) * m_dRatio));
    if (m_nFramesOut > length) {
        const std::size_t extra = std::min(m_nFramesOut - length, AvailableFrames());
        m_output.resize(m_output.size() - extra * static_cast<std::size_t>(m_nToChannels));
        m_nFramesOut -= extra;
    }
    return true;
}

bool Resampler::Process(bool bEnd)
{
    const auto channels = static_cast<std::size_t>(m_nToChannels);
    std::size_t used = 0;
    for (;;) {
        const std::size_t waiting = (m_input.size() - used * channels) / channels;
        const std::size_t have = m_output.size();
        m_output.resize(have + OUTPUT_BLOCK_FRAMES * channels);
        SRC_DATA d{};
        d.data_in = m_input.data() + used * channels;
        d.input_frames = static_cast<long>(std::min<std::size_t>(waiting, std::numeric_limits<long>::max() / 2));
        d.data_out = m_output.data() + have;
        d.output_frames = static_cast<long>(OUTPUT_BLOCK_FRAMES);
        d.end_of_input = bEnd ? 1 : 0;
        d.src_ratio = m_dRatio;
        const int error = src_process(m_state, &d);
        m_output.resize(have + static_cast<std::size_t>(d.output_frames_gen) * channels);
        m_nFramesOut += static_cast<std::size_t>(d.output_frames_gen);
        if (error != 0) return false;
        used += static_cast<std::size_t>(d.input_frames_used);
        // The resampler keeps input of its own: it is asked again while it
        // fills whole blocks, and while input waits that it takes.
        const bool bInputLeft = used * channels < m_input.size();
        if (d.output_frames_gen < d.output_frames && (!bInputLeft || d.input_frames_used == 0)) break;
    }
    m_input.erase(m_input.begin(), m_input.begin() + static_cast<std::ptrdiff_t>(used * channels));
    return true;
}

std::size_t Resampler::AvailableFrames() const
{
    return (m_output.size() - m_outputPos) / static_cast<std::size_t>(m_nToChannels);
}

std::size_t Resampler::Get(float* out, std::size_t frames)
{
    const auto channels = static_cast<std::size_t>(m_nToChannels);
    const std::size_t n = std::min(frames, AvailableFrames());
    if (n == 0) return 0;
    std::memcpy(out, m_output.data() + m_outputPos, n * channels * sizeof(float));
    m_outputPos += n * channels;
    // Taken frames are let go of once they are the larger part.
    if (m_outputPos > 0 && m_outputPos * 2 >= m_output.size()) {
        m_output.erase(m_output.begin(), m_output.begin() + static_cast<std::ptrdiff_t>(m_outputPos));
        m_outputPos = 0;
    }
    return n;
}

}  // namespace platform::snd

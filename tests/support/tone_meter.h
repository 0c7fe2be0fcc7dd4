#pragma once
// Measures sound the tests render: the amplitude of one frequency on one
// channel of interleaved frames (Goertzel's algorithm over a Hann window, so
// that other tones leak in very little), and the loudest sample of a channel.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace testenv {

inline double ToneAmplitude(const std::vector<float>& samples, int channels, int channel, int rate, double hz,
                            std::size_t firstFrame, std::size_t frames)
{
    const double coeff = 2.0 * std::cos(2.0 * M_PI * hz / rate);
    double s1 = 0.0, s2 = 0.0, windowSum = 0.0;
    for (std::size_t i = 0; i < frames; ++i) {
        const double window = 0.5 - 0.5 * std::cos(2.0 * M_PI * static_cast<double>(i) / static_cast<double>(frames));
        windowSum += window;
        const std::size_t at = (firstFrame + i) * static_cast<std::size_t>(channels) + static_cast<std::size_t>(channel);
        const double s0 = samples.at(at) * window + coeff * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    const double power = s1 * s1 + s2 * s2 - coeff * s1 * s2;
    return windowSum > 0.0 ? 2.0 * std::sqrt(std::max(power, 0.0)) / windowSum : 0.0;
}

inline float ChannelPeak(const std::vector<float>& samples, int channels, int channel)
{
    float peak = 0.0f;
    for (std::size_t i = static_cast<std::size_t>(channel); i < samples.size(); i += static_cast<std::size_t>(channels))
        peak = std::max(peak, std::fabs(samples[i]));
    return peak;
}

}  // namespace testenv

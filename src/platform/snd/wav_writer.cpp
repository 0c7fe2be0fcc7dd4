/*
 * Builds a whole 16-bit PCM WAV image in memory, a 44-byte header followed by the samples, and
 * passes it to WriteFileAtomic in a single call.
 */
#include "platform/snd/wav_writer.h"

#include "platform/win/file_ops.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

namespace platform::snd {

namespace {

// Appends the low `bytes` bytes of value, least significant first, as WAV fields are
// little-endian.
void Put(std::string& s, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i) s += static_cast<char>((value >> (8 * i)) & 0xFF);
}

}  // namespace

bool WriteWavFile(const std::filesystem::path& path, int sampleRate, int channels, const std::vector<float>& samples)
{
    if (sampleRate <= 0 || channels < 1 || channels > 2) return false;
    // A trailing partial frame is dropped: 5 stereo samples give 2 frames, which is 8 data bytes.
    std::uint64_t dataBytes = samples.size() / static_cast<std::size_t>(channels) *
                              static_cast<std::size_t>(channels) * 2;
    // The RIFF size field holds 36 plus the data size in 32 bits, so larger data is refused.
    if (dataBytes > UINT32_MAX - 36) return false;
    std::uint32_t blockAlign = static_cast<std::uint32_t>(channels) * 2;
    std::string s;
    s.reserve(44 + dataBytes);
    s += "RIFF";
    Put(s, static_cast<std::uint32_t>(36 + dataBytes), 4);
    s += "WAVEfmt ";
    Put(s, 16, 4);
    Put(s, 1, 2);
    Put(s, static_cast<std::uint32_t>(channels), 2);
    Put(s, static_cast<std::uint32_t>(sampleRate), 4);
    Put(s, static_cast<std::uint32_t>(sampleRate) * blockAlign, 4);
    Put(s, blockAlign, 2);
    Put(s, 16, 2);
    s += "data";
    Put(s, static_cast<std::uint32_t>(dataBytes), 4);
    for (std::size_t i = 0; i < dataBytes / 2; ++i) {
        // Clamping first makes out-of-range floats saturate; scaling by 32767 maps 1.0 and -1.0 to
        // 32767 and -32767.
        long v = std::lround(std::clamp(samples[i], -1.0f, 1.0f) * 32767.0f);
        Put(s, static_cast<std::uint32_t>(static_cast<std::uint16_t>(static_cast<std::int16_t>(v))), 2);
    }
    return WriteFileAtomic(path, s);
}

}  // namespace platform::snd

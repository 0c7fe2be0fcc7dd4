#pragma once
// Writes mixed output as a 16-bit PCM WAV file, so that what the mixer
// produced can be listened to.
#include <filesystem>
#include <vector>

namespace platform::snd {

// `samples` interleaved, `channels` per frame, each clamped to -1..1 and
// rounded to 16 bits. The file is replaced as a whole or left untouched.
bool WriteWavFile(const std::filesystem::path& path, int sampleRate, int channels, const std::vector<float>& samples);

}  // namespace platform::snd

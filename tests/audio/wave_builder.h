#pragma once
// Writes WAV files for the tests, chunk by chunk, so that damaged and unusual
// layouts can be built as easily as ordinary ones.
#include "support/test_env.h"

#include <cstdint>
#include <string>
#include <vector>

namespace wavetest {

// One chunk: its name, the size its header claims, and the bytes that follow
// (fewer than the claim for a file cut short). An odd-sized chunk gets its
// pad byte unless the chunk is the last of the file.
struct Chunk {
    std::string id;
    uint32_t claimed;
    std::string body;
};

inline Chunk Whole(const std::string& id, const std::string& body)
{
    return {id, static_cast<uint32_t>(body.size()), body};
}

// A "fmt " chunk of nSize bytes (16, 18, 20, ...): the format fields, the
// extra-size word, then zeros.
inline Chunk Fmt(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits, uint32_t nSize = 16)
{
    uint16_t align = static_cast<uint16_t>(channels * (bits / 8));
    testenv::cBytes b;
    b.I16(static_cast<int16_t>(tag)).I16(static_cast<int16_t>(channels)).I32(static_cast<int32_t>(rate));
    b.I32(static_cast<int32_t>(rate * align)).I16(static_cast<int16_t>(align)).I16(static_cast<int16_t>(bits));
    std::string body = b.Data();
    body.resize(nSize, '\0');
    return {"fmt ", nSize, body};
}

inline Chunk Data(const std::vector<uint8_t>& bytes, uint32_t claimed)
{
    return {"data", claimed, std::string(bytes.begin(), bytes.end())};
}

inline Chunk Data(const std::vector<uint8_t>& bytes)
{
    return Data(bytes, static_cast<uint32_t>(bytes.size()));
}

// "RIFF", the size of what follows, the form type and the chunks.
inline std::string Riff(const std::vector<Chunk>& chunks, const std::string& form = "WAVE")
{
    std::string body = form;
    for (size_t i = 0; i < chunks.size(); ++i) {
        const Chunk& c = chunks[i];
        body += testenv::cBytes().Raw(c.id.data(), 4).I32(static_cast<int32_t>(c.claimed)).Data() + c.body;
        if ((c.body.size() & 1) && i + 1 < chunks.size()) body += '\0';
    }
    return testenv::cBytes().Raw("RIFF", 4).I32(static_cast<int32_t>(body.size())).Data() + body;
}

inline std::string PcmWave(uint16_t channels, uint32_t rate, uint16_t bits, const std::vector<uint8_t>& samples)
{
    return Riff({Fmt(1, channels, rate, bits), Data(samples)});
}

}  // namespace wavetest

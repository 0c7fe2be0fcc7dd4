#pragma once
// Standard MIDI files built byte by byte for the tests of the loader and the
// players.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace smftest {

inline std::string Bytes(std::initializer_list<int> bytes)
{
    std::string s;
    for (int b : bytes) s.push_back(static_cast<char>(b));
    return s;
}

inline std::string VarLen(uint32_t v)
{
    std::string s(1, static_cast<char>(v & 0x7F));
    while ((v >>= 7) != 0) s.insert(s.begin(), static_cast<char>(0x80 | (v & 0x7F)));
    return s;
}

inline std::string Big(uint32_t v, int n)
{
    std::string s;
    for (int i = n - 1; i >= 0; --i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    return s;
}

inline std::string Chunk(const char* szName, const std::string& body)
{
    return std::string(szName, 4) + Big(static_cast<uint32_t>(body.size()), 4) + body;
}

inline std::string Header(int nFormat, int nTracks, int nDivision = 96)
{
    return Chunk("MThd", Big(static_cast<uint32_t>(nFormat), 2) + Big(static_cast<uint32_t>(nTracks), 2) +
                             Big(static_cast<uint32_t>(nDivision), 2));
}

// An event: its delta time, then the bytes as given (status optional).
inline std::string Ev(uint32_t delta, std::initializer_list<int> bytes)
{
    return VarLen(delta) + Bytes(bytes);
}

inline std::string EndOfTrack(uint32_t delta = 0)
{
    return Ev(delta, {0xFF, 0x2F, 0x00});
}

inline std::string Track(const std::string& events)
{
    return Chunk("MTrk", events);
}

// The events of a rebuilt image (after its 22-byte header).
inline std::string Events(const std::vector<uint8_t>& image)
{
    return image.size() < 22 ? std::string() : std::string(image.begin() + 22, image.end());
}

}  // namespace smftest

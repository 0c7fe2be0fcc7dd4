/*
 * Builds a format-1 standard MIDI file in memory. The header chunk declares three tracks at 480
 * ticks a quarter, followed by a tempo track, a melody track on channel 0 and a bass-line track on
 * channel 1. The Put helpers append bytes to a string, and Chunk wraps each body with its tag and
 * big-endian length.
 */
#include "music_files.h"

#include <cstdint>

namespace {

constexpr int DIVISION = 480;
constexpr int TICKS_PER_EIGHTH = DIVISION / 2;

void PutBig32(std::string& s, uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8) s.push_back(static_cast<char>((v >> shift) & 0xFF));
}

// Emits 7-bit groups, most significant first, with the top bit set on all but the last: 480
// (0x1E0) gives 0x83 0x60. The four-byte buffer holds values below 2^28.
void PutVarLen(std::string& s, uint32_t v)
{
    char buf[4];
    int n = 0;
    buf[n++] = static_cast<char>(v & 0x7F);
    while ((v >>= 7) != 0) buf[n++] = static_cast<char>(0x80 | (v & 0x7F));
    while (n > 0) s.push_back(buf[--n]);
}

void PutBytes(std::string& s, std::initializer_list<int> bytes)
{
    for (int b : bytes) s.push_back(static_cast<char>(b));
}

std::string Chunk(const char* szName, const std::string& body)
{
    std::string s(szName, 4);
    PutBig32(s, static_cast<uint32_t>(body.size()));
    return s + body;
}

std::string TempoTrack(const cTune& tune)
{
    std::string t;
    PutVarLen(t, 0);
    PutBytes(t, {0xFF, 0x51, 0x03});
    // The tempo is written in microseconds per quarter note as three big-endian bytes: 120 beats a
    // minute gives 500000 (0x07A120).
    const uint32_t nMicros = 60000000u / static_cast<uint32_t>(tune.nTempo);
    PutBytes(t, {static_cast<int>(nMicros >> 16) & 0xFF, static_cast<int>(nMicros >> 8) & 0xFF,
                 static_cast<int>(nMicros) & 0xFF});
    PutVarLen(t, 0);
    PutBytes(t, {0xFF, 0x58, 0x04, 4, 2, 24, 8});
    PutVarLen(t, 0);
    PutBytes(t, {0xFF, 0x2F, 0x00});
    return t;
}

// The notes on one channel; each note is let go a little before the next
// starts, so repeated keys sound apart.
std::string NoteTrack(const std::vector<cNote>& vecNote, int nChannel, int nProgram, int nVelocity)
{
    std::string t;
    PutVarLen(t, 0);
    PutBytes(t, {0xC0 | nChannel, nProgram});
    uint32_t nDelta = 0;
    for (const cNote& note : vecNote) {
        const uint32_t nLength = static_cast<uint32_t>(note.nEighths * TICKS_PER_EIGHTH);
        if (note.nKey == 0) {
            // A rest writes no event; its ticks add to the delta before the next note-on.
            nDelta += nLength;
            continue;
        }
        // The note is held 30 ticks short of its length, an eighth being 240 ticks, and those 30
        // ticks become the delta before the next event. A quarter note is therefore 450 ticks on
        // and 30 off.
        const uint32_t nHeld = nLength - TICKS_PER_EIGHTH / 8;
        PutVarLen(t, nDelta);
        PutBytes(t, {0x90 | nChannel, note.nKey, nVelocity});
        PutVarLen(t, nHeld);
        PutBytes(t, {0x80 | nChannel, note.nKey, 0});
        nDelta = nLength - nHeld;
    }
    PutVarLen(t, nDelta);
    PutBytes(t, {0xFF, 0x2F, 0x00});
    return t;
}

}  // namespace

std::string EncodeMidiFile(const cTune& tune)
{
    std::string header;
    PutBytes(header, {0, 1, 0, 3, DIVISION >> 8, DIVISION & 0xFF});
    return Chunk("MThd", header) + Chunk("MTrk", TempoTrack(tune)) +
           Chunk("MTrk", NoteTrack(tune.vecMelody, 0, tune.nMelodyProgram, 100)) +
           Chunk("MTrk", NoteTrack(BassLine(tune), 1, tune.nBassProgram, 90));
}

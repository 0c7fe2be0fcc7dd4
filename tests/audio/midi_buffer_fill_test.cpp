/*
 * Tests FillMidiBuffer, which turns the events of a MIDI track image into stream records in a
 * fixed-size buffer and reports the bytes written and consumed. Each record is read back as a
 * 12-byte header of delta time, stream id and event word, and a long event is followed by its
 * bytes padded to four. Ticks of events that make no record are added to the next record, across
 * buffers through dwCarry. Between fills the caller advances nPos by nConsumed.
 */
#include "audio/midi_buffer_fill.h"

#include "core/report_log.h"
#include "smf_builder.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

using namespace smftest;

namespace {

struct Rec {
    uint32_t dwDelta;
    uint32_t dwEvent;
    std::string data;  // a long record's bytes, padding included
    bool operator==(const Rec&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Rec& r)
{
    return os << "{" << r.dwDelta << ", 0x" << std::hex << r.dwEvent << std::dec << ", " << r.data.size() << " bytes}";
}

uint32_t Word(const uint8_t* p)
{
    // The top byte is widened first, because shifting a promoted int of 0x80 or more left by 24
    // would overflow it.
    return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24;
}

std::vector<uint8_t> Image(const std::string& events)
{
    // Events start at offset 22, behind a zeroed header area, and each fill is given that
    // position.
    std::vector<uint8_t> image(22 + events.size(), 0);
    std::copy(events.begin(), events.end(), image.begin() + 22);
    return image;
}

// Fills one buffer of the size at nPos and reads its records back.
struct Filled {
    MIDIFILL fill;
    std::vector<Rec> recs;
};

Filled Fill(const std::vector<uint8_t>& image, size_t nPos, uint32_t nSize, uint32_t& dwCarry)
{
    // Filling with 0xCD exposes any byte past nWritten that the call failed to clear.
    std::vector<uint8_t> buf(nSize, 0xCD);
    Filled f;
    f.fill = FillMidiBuffer(image, nPos, buf.data(), nSize, dwCarry, "t.mid");
    for (uint32_t at = 0; at < f.fill.nWritten;) {
        Rec r{Word(&buf[at]), Word(&buf[at + 8]), {}};
        EXPECT_EQ(Word(&buf[at + 4]), 0u) << "stream id";
        at += 12;
        if (r.dwEvent & MEVT_F_LONG) {
            // The low 24 bits give the length, rounded up to four, so 101 becomes 104.
            uint32_t n = ((r.dwEvent & 0xFFFFFF) + 3) & ~3u;
            r.data.assign(reinterpret_cast<char*>(&buf[at]), n);
            at += n;
        }
        f.recs.push_back(r);
    }
    for (uint32_t i = f.fill.nWritten; i < nSize; ++i) EXPECT_EQ(buf[i], 0) << "unused bytes are cleared";
    return f;
}

}  // namespace

TEST(MidiBufferFill, EventsBecomeRecords)
{
    const std::string sysex = Bytes({0xF0, 0x7E, 0x7F, 0xF7, 0});
    const auto image = Image(Ev(0, {0x90, 60, 100}) + Ev(5, {0xC1, 7}) + Ev(7, {0xFF, 0x06, 1, 'm'}) +
                             Ev(3, {0xFF, 0x51, 3, 0x07, 0xA1, 0x20}) + Ev(0, {0xF0, 3, 0x7E, 0x7F, 0xF7}) +
                             Ev(2, {0xFF, 0x58, 4, 4, 2, 24, 8}) + Ev(2, {0xE0, 0x00, 0x40}) + EndOfTrack(4));
    uint32_t dwCarry = 0;
    Filled f = Fill(image, 22, 24000, dwCarry);
    // Short events pack status and data bytes from low to high, so 90 3C 64 gives 0x643C90. The
    // text and time-signature metas make no record, so their 7 and 2 ticks join the next events' 3
    // and 2. The SysEx gets F0 put before its three bytes.
    const std::vector<Rec> expected = {
        {0, 0x643C90, ""},         {5, 0x07C1, ""}, {10, MEVT_TEMPO | 0x07A120, ""},
        {0, MEVT_F_LONG | 4, sysex.substr(0, 4)}, {4, 0x4000E0, ""}, {4, MIDI_END_RECORD, ""},
    };
    EXPECT_EQ(f.recs, expected);
    EXPECT_EQ(f.fill.nConsumed, image.size() - 22);
    EXPECT_EQ(dwCarry, 0u);
}

TEST(MidiBufferFill, ALongEventTakesItsWordsAndOneTooLargeIsDroppedWithItsTimeKept)
{
    testenv::cTempDir dir;
    ASSERT_EQ(CreateReportLog("log.txt"), 1);
    std::string hundred = VarLen(0) + Bytes({0xF0}) + VarLen(100) + std::string(100, 0x11);
    std::string huge = VarLen(6) + Bytes({0xF0}) + VarLen(24000) + std::string(24000, 0x22);
    const auto image = Image(hundred + huge + Ev(1, {0x80, 1, 0}) + EndOfTrack());
    uint32_t dwCarry = 0;
    Filled f = Fill(image, 22, 24000, dwCarry);
    ASSERT_EQ(f.recs.size(), 3u);
    EXPECT_EQ(f.recs[0].dwEvent, MEVT_F_LONG | 101);
    // 100 data bytes plus F0 make 101, padded to 104, so the record fills 116 bytes.
    EXPECT_EQ(f.recs[0].data.size(), 104u) << "12 + 104 bytes in the buffer";
    EXPECT_EQ(f.recs[0].data.substr(0, 2), Bytes({0xF0, 0x11}));
    // The 24000-byte SysEx cannot fit a 24000-byte buffer with its header. It is dropped, and its
    // 6 ticks join the note's 1.
    EXPECT_EQ(f.recs[1], (Rec{7, 0x0180, ""}));
    EXPECT_EQ(f.fill.nWritten, 116u + 24u);
    EXPECT_NE(dir.ReadFile("log.txt").find("Midi t.mid"), std::string::npos);
}

TEST(MidiBufferFill, AFullBufferFlagsItsLastRecordAndTheRestFollows)
{
    struct Case {
        const char* szWhy;
        uint32_t nSize;
        std::vector<std::vector<Rec>> buffers;
    };
    // Three notes, a text event, a fourth note, the end.
    const auto image = Image(Ev(0, {0x90, 1, 1}) + Ev(1, {0x90, 2, 2}) + Ev(2, {0x90, 3, 3}) +
                             Ev(6, {0xFF, 0x01, 1, 'x'}) + Ev(2, {0x90, 4, 4}) + EndOfTrack(9));
    // Every short record takes 12 bytes.
    const uint32_t CB = MEVT_F_CALLBACK;
    // With 72 bytes all five records (60 bytes) fit and none is flagged. With smaller sizes the
    // last record of a full buffer gets MEVT_F_CALLBACK and the rest follows in the next fill. The
    // text event's 6 ticks always join the fourth note's 2, even when that note starts the next
    // buffer.
    const Case cases[] = {
        {"everything fits", 72,
         {{{0, 0x010190, ""}, {1, 0x020290, ""}, {2, 0x030390, ""}, {8, 0x040490, ""}, {9, MIDI_END_RECORD, ""}}}},
        {"the end record waits for the next buffer", 48,
         {{{0, 0x010190, ""}, {1, 0x020290, ""}, {2, 0x030390, ""}, {8, CB | 0x040490, ""}},
          {{9, MIDI_END_RECORD, ""}}}},
        {"a skipped event's time crosses the buffer", 36,
         {{{0, 0x010190, ""}, {1, 0x020290, ""}, {2, CB | 0x030390, ""}},
          {{8, 0x040490, ""}, {9, MIDI_END_RECORD, ""}}}},
        {"one record per buffer", 12,
         {{{0, CB | 0x010190, ""}},
          {{1, CB | 0x020290, ""}},
          {{2, CB | 0x030390, ""}},
          {{8, CB | 0x040490, ""}},
          {{9, MIDI_END_RECORD, ""}}}},
    };
    for (const Case& c : cases) {
        uint32_t dwCarry = 0;
        size_t nPos = 22;
        for (size_t b = 0; b < c.buffers.size(); ++b) {
            Filled f = Fill(image, nPos, c.nSize, dwCarry);
            EXPECT_EQ(f.recs, c.buffers[b]) << c.szWhy << ", buffer " << b;
            nPos += f.fill.nConsumed;
        }
        // All the buffers together must consume the whole image.
        EXPECT_EQ(nPos, image.size()) << c.szWhy;
    }
}

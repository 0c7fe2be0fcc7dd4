/*
 * Checks the standard MIDI file loader by writing byte-built files into a temporary folder,
 * opening them by a backslash game path and comparing the image it rebuilds. The image is a
 * 22-byte header (an MThd of format 0 with one track and the file's division, then the MTrk
 * length) followed by one merged event list with running status written out and a single
 * end-of-track. Refused files yield an empty image and a line in the report log, so several tests
 * read the log back after loading.
 */
#include "audio/smf_file.h"

#include "core/report_log.h"
#include "smf_builder.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

using namespace smftest;

namespace {

// Each test opens a fresh report log inside its own temporary folder, so Log returns only what
// that test's loads wrote.
class SmfFile : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(CreateReportLog("log.txt"), 1); }

    std::vector<uint8_t> Load(const std::string& file)
    {
        // Every call overwrites the same bgm/t.mid, so a loop of cases reuses one name, and log
        // lines name it as bgm\t.mid.
        m_Dir.WriteFile("bgm/t.mid", file);
        cSmfFile smf("bgm\\t.mid");
        return smf.Image();
    }
    std::string Log() const { return m_Dir.ReadFile("log.txt"); }

    testenv::cTempDir m_Dir;
};

}  // namespace

// Each value sits at one end of a length: 127 and 128 move from one byte to two, 16383 and 16384
// from two to three, and so on up to SMF_VARLEN_MAX, the largest four-byte quantity.
TEST(SmfVarLen, BoundariesBothWays)
{
    struct Case {
        uint32_t dwValue;
        std::string bytes;
    };
    const Case cases[] = {
        {0, Bytes({0x00})},
        {127, Bytes({0x7F})},
        {128, Bytes({0x81, 0x00})},
        {16383, Bytes({0xFF, 0x7F})},
        {16384, Bytes({0x81, 0x80, 0x00})},
        {2097151, Bytes({0xFF, 0xFF, 0x7F})},
        {2097152, Bytes({0x81, 0x80, 0x80, 0x00})},
        {SMF_VARLEN_MAX, Bytes({0xFF, 0xFF, 0xFF, 0x7F})},
    };
    for (const Case& c : cases) {
        uint8_t out[4] = {};
        // The return is the count of bytes written; reading the same buffer back must give the
        // same count and value, so both directions are checked at every boundary.
        ASSERT_EQ(WriteVarLen(out, c.dwValue), static_cast<int>(c.bytes.size())) << c.dwValue;
        EXPECT_EQ(std::string(reinterpret_cast<char*>(out), c.bytes.size()), c.bytes) << c.dwValue;
        uint32_t dwRead = 0;
        EXPECT_EQ(ReadVarLen(out, 4, &dwRead), static_cast<int>(c.bytes.size())) << c.dwValue;
        EXPECT_EQ(dwRead, c.dwValue);
    }
    uint8_t out[4] = {9, 9, 9, 9};
    // One past the maximum is refused with 0 and nothing written, which the untouched 9 in the
    // first byte shows.
    EXPECT_EQ(WriteVarLen(out, SMF_VARLEN_MAX + 1), 0);
    EXPECT_EQ(out[0], 9);
    const uint8_t continuing[] = {0x81, 0x80, 0x80, 0x80, 0x00};
    uint32_t dw = 0;
    // Five bytes that keep the continuation bit set through the fourth are more than a quantity
    // may use, and the same bytes with only two available are cut short; both read as 0.
    EXPECT_EQ(ReadVarLen(continuing, 5, &dw), 0);
    EXPECT_EQ(ReadVarLen(continuing, 2, &dw), 0) << "cut short";
}

TEST_F(SmfFile, FormatZeroExpandsRunningStatusAndEndsOnce)
{
    // Ev(10, {62, 90}) and Ev(0, {8}) carry no status byte, so the image must repeat 0x90 and 0xC1
    // in front of them.
    const std::string file =
        Header(0, 1, 480) + Track(Ev(0, {0x90, 60, 100}) + Ev(10, {62, 90}) + Ev(5, {0xC1, 7}) + Ev(0, {8}) +
                                  Ev(0, {0xFF, 0x01, 2, 'h', 'i'}) + Ev(200, {0x80, 60, 0}) + EndOfTrack(30));
    const std::vector<uint8_t> image = Load(file);
    const std::string events = Ev(0, {0x90, 60, 100}) + Ev(10, {0x90, 62, 90}) + Ev(5, {0xC1, 7}) +
                               Ev(0, {0xC1, 8}) + Ev(0, {0xFF, 0x01, 2, 'h', 'i'}) + Ev(200, {0x80, 60, 0}) +
                               EndOfTrack(30);
    // Checks the expected list itself: 4 + 4 + 3 + 3 + 6 bytes, 5 for the note-off whose delta 200
    // takes two bytes, and 4 for the end, which is the length the MTrk header must carry.
    ASSERT_EQ(events.size(), 29u);
    // Division 480 is written as 0x01 0xE0, after format 0 and one track.
    EXPECT_EQ(std::string(image.begin(), image.begin() + 22),
              Bytes({'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0x01, 0xE0, 'M', 'T', 'r', 'k', 0, 0, 0, 29}));
    EXPECT_EQ(Events(image), events);
}

TEST_F(SmfFile, FormatOneMergesByTimeInTrackOrderAndEndsAtTheLastTrackEnd)
{
    const std::string tempo = Track(Ev(0, {0xFF, 0x51, 3, 0x07, 0xA1, 0x20}) + Ev(96, {0xFF, 0x51, 3, 0x03, 0xD0, 0x90}) +
                                    EndOfTrack(0));
    const std::string melody = Track(Ev(0, {0x90, 60, 100}) + Ev(96, {0x80, 60, 0}) + EndOfTrack(500));
    const std::string bass = Track(Ev(96, {0x91, 40, 100}) + Ev(0, {0xF0, 2, 0x7E, 0xF7}) + EndOfTrack(10));
    const std::vector<uint8_t> image = Load(Header(1, 3) + tempo + melody + bass);
    // Absolute times: tempo at 0 and 96; melody on at 0, off at 96, end at 596; bass on and sysex
    // at 96, end at 106. Events of one time keep track order (tempo, melody, bass), and the single
    // end-of-track falls at the latest track end, 596, so its delta is 596 - 96 = 500.
    EXPECT_EQ(Events(image), Ev(0, {0xFF, 0x51, 3, 0x07, 0xA1, 0x20}) + Ev(0, {0x90, 60, 100}) +
                                 Ev(96, {0xFF, 0x51, 3, 0x03, 0xD0, 0x90}) + Ev(0, {0x80, 60, 0}) +
                                 Ev(0, {0x91, 40, 100}) + Ev(0, {0xF0, 2, 0x7E, 0xF7}) + EndOfTrack(596 - 96));
}

TEST_F(SmfFile, RefusedHeadersAreLogged)
{
    struct Case {
        const char* szWhy;
        std::string file;
        const char* szLog;
    };
    const std::string track = Track(EndOfTrack());
    // Each file breaks one header rule: another tag, an MThd of 8 bytes instead of 6, format 2 or
    // 3, a chunk other than MTrk after the header, zero tracks, or 13 bytes that end inside the
    // 14-byte header.
    const Case cases[] = {
        {"no MThd", "RIFF" + Header(0, 1).substr(4) + track, "標準MIDIでない(4)"},
        {"header length 8", Chunk("MThd", Bytes({0, 0, 0, 1, 0, 96, 0, 0})) + track, "標準MIDIでない(6)"},
        {"format 2", Header(2, 1) + track, "対応フォーマットが2でない"},
        {"format 3", Header(3, 300) + track, "対応フォーマットが0または1でない"},
        {"no MTrk first", Header(0, 1) + Chunk("XFIH", "") + track, "標準MIDIでない(4)"},
        {"no tracks", Header(1, 0) + track, "トラックがありません"},
        {"cut header", Header(0, 1).substr(0, 13), "標準MIDIでない(4)"},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(Load(c.file).empty()) << c.szWhy;
        // The log accumulates over the cases, so each check looks for its own line anywhere in it,
        // prefixed with the path and the Init step.
        EXPECT_NE(Log().find(std::string("Midi bgm\\t.mid Init ") + c.szLog), std::string::npos) << c.szWhy;
    }
    // A file that does not exist fails at the earlier Create step and is logged under that step.
    cSmfFile missing("bgm\\none.mid");
    EXPECT_FALSE(missing.IsLoaded());
    EXPECT_NE(Log().find("Midi bgm\\none.mid Create ファイルが開けません"), std::string::npos);
}

// Damaged files load what can be read and never step outside their chunks.
TEST_F(SmfFile, DamagedTracksStayWithinTheirChunks)
{
    struct Case {
        const char* szWhy;
        std::string file;
        std::string events;
    };
    const std::string note = Ev(0, {0x90, 60, 100}) + Ev(48, {0x80, 60, 0});
    // Every damaged track gets the end-of-track it lacks. The cut file keeps 14 header bytes, 8
    // track-chunk bytes and 6 event bytes (the 4-byte note-on, delta 48 and status 0x80), so only
    // the note-on survives. A data byte with no running status to lean on ends the track at once,
    // losing the valid note after it.
    const Case cases[] = {
        {"track without its end", Header(0, 1) + Track(note), note + EndOfTrack()},
        {"file cut inside an event", (Header(0, 1) + Track(note + EndOfTrack())).substr(0, 14 + 8 + 6),
         Ev(0, {0x90, 60, 100}) + EndOfTrack()},
        {"chunk longer than the file", Header(0, 1) + "MTrk" + Big(1000, 4) + note, note + EndOfTrack()},
        {"meta length past the chunk", Header(0, 1) + Track(note + Ev(0, {0xFF, 0x01, 0x7F, 'x'})), note + EndOfTrack()},
        {"sysex length never ends", Header(0, 1) + Track(note + Ev(0, {0xF0, 0xFF, 0xFF, 0xFF, 0xFF})),
         note + EndOfTrack()},
        {"data byte with no status", Header(0, 1) + Track(Ev(0, {60, 100}) + note), EndOfTrack()},
        {"unknown chunk between tracks", Header(1, 2) + Track(note + EndOfTrack()) + Chunk("XMAP", "abc") +
                                             Track(Ev(10, {0x91, 1, 2}) + EndOfTrack()),
         Ev(0, {0x90, 60, 100}) + Ev(10, {0x91, 1, 2}) + Ev(38, {0x80, 60, 0}) + EndOfTrack()},
        {"fewer tracks than the header says", Header(1, 5) + Track(note + EndOfTrack()), note + EndOfTrack()},
        {"end-of-track padding ignored", Header(1, 2) + Track(note + EndOfTrack() + Bytes({0, 0, 0})) +
                                             Track(EndOfTrack(100)),
         note + EndOfTrack(52)},
    };
    // In the merged cases the second track's event at 10 falls between note-on 0 and note-off 48
    // (delta 38), and padding after an end-of-track is skipped, so the end lands at 100, 52 after
    // the note-off.
    for (const Case& c : cases) EXPECT_EQ(Events(Load(c.file)), c.events) << c.szWhy;
}

TEST_F(SmfFile, DeltasBeyondTheLargestQuantityAreHeldAtIt)
{
    // Each delta is the largest the format can hold, so the second event sits at twice that time.
    const std::string far = Ev(SMF_VARLEN_MAX, {0x90, 1, 1});
    const std::vector<uint8_t> image = Load(Header(0, 1) + Track(far + far + EndOfTrack()));
    EXPECT_EQ(Events(image), far + far + EndOfTrack());
    const std::vector<uint8_t> merged =
        Load(Header(1, 2) + Track(far + far + EndOfTrack()) + Track(Ev(5, {0x91, 2, 2}) + EndOfTrack()));
    // Merged, the other track's event at 5 comes first, the first far event then needs
    // SMF_VARLEN_MAX - 5, the second another full SMF_VARLEN_MAX, and the end follows with delta
    // 0.
    EXPECT_EQ(Events(merged), Ev(5, {0x91, 2, 2}) + Ev(SMF_VARLEN_MAX - 5, {0x90, 1, 1}) + far + EndOfTrack());
}

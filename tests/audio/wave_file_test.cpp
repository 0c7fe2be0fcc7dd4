/*
 * Runs the WAV loader over a table of files built chunk by chunk, from plain PCM in four layouts
 * through padded, cut and misordered chunks to files that are not WAV at all. Each case names the
 * expected return, format fields, sample bytes and the exact report log text, which stays empty
 * for refusals the loader makes without a message. The three messages tell apart a file that is
 * not a RIFF WAVE, a layout or sample size the loader cannot read, and a format tag other than
 * PCM.
 */
#include "audio/wave_file.h"

#include "core/report_log.h"
#include "wave_builder.h"

#include <gtest/gtest.h>

using namespace wavetest;

namespace {

const std::string kBadFile = "t.wav の読み込みに失敗しました…\r\n不正なファイルです。\r\n";
const std::string kUnsupported =
    "t.wav の読み込みに失敗しました…\r\n対応していない形式か、不正なwavファイルです。\r\n"
    "本ソフトではPCM形式のみ再生できます。\r\n";
const std::string kNotPcm =
    "t.wav の読み込みに失敗しました…\r\nPCM形式以外の形式です。\r\n本ソフトではPCM形式のみ再生できます。\r\n";

const std::vector<uint8_t> kSamples = {0x10, 0x20, 0x30, 0x40, 0x50, 0x60, 0x70, 0x80};

struct WaveCase {
    const char* name;
    std::string file;
    int result;
    uint16_t channels, bits;
    uint32_t rate;
    std::vector<uint8_t> data;  // the samples read
    std::string log;            // what the report log gets
};

std::vector<WaveCase> Cases()
{
    // Five bytes of 16-bit stereo end inside the second 4-byte frame; first4 is what is left once
    // that partial frame is dropped.
    std::vector<uint8_t> first5(kSamples.begin(), kSamples.begin() + 5);
    std::vector<uint8_t> first4(kSamples.begin(), kSamples.begin() + 4);
    // An 18-byte fmt is accepted with its extra-size word of 0, while 20 bytes, 14 bytes without
    // the bits field and 24-bit samples are refused as unsupported. Only tag 3 gets the non-PCM
    // message; compressed tag 2 with a long fmt gets the unsupported one. "cut inside fmt" stops
    // after 30 bytes, 10 bytes into the 16-byte fmt.
    return {
        {"8-bit mono", PcmWave(1, 22050, 8, first5), 1, 1, 8, 22050, first5, ""},
        {"16-bit mono", PcmWave(1, 44100, 16, kSamples), 1, 1, 16, 44100, kSamples, ""},
        {"8-bit stereo", PcmWave(2, 11025, 8, kSamples), 1, 2, 8, 11025, kSamples, ""},
        {"16-bit stereo", PcmWave(2, 48000, 16, kSamples), 1, 2, 16, 48000, kSamples, ""},
        {"fmt of 18 bytes", Riff({Fmt(1, 1, 22050, 8, 18), Data(first5)}), 1, 1, 8, 22050, first5, ""},
        {"fmt of 20 bytes", Riff({Fmt(1, 1, 22050, 8, 20), Data(first5)}), 0, 0, 0, 0, {}, kUnsupported},
        {"float samples", Riff({Fmt(3, 1, 22050, 32), Data(kSamples)}), 0, 0, 0, 0, {}, kNotPcm},
        {"compressed with a long fmt", Riff({Fmt(2, 1, 22050, 4, 50), Data(kSamples)}), 0, 0, 0, 0, {}, kUnsupported},
        {"24-bit PCM", Riff({Fmt(1, 1, 22050, 24), Data(kSamples)}), 0, 0, 0, 0, {}, kUnsupported},
        {"fmt without the bits", Riff({Fmt(1, 1, 22050, 8, 14), Data(kSamples)}), 0, 0, 0, 0, {}, kUnsupported},
        {"odd chunk before fmt", Riff({Whole("junk", "abc"), Fmt(1, 1, 22050, 8), Data(first5)}), 1, 1, 8, 22050,
         first5, ""},
        {"list chunk between fmt and data",
         Riff({Fmt(1, 2, 22050, 16), Whole("LIST", "INFOx"), Data(kSamples)}), 1, 2, 16, 22050, kSamples, ""},
        {"byte after the RIFF form", PcmWave(1, 22050, 8, first5) + "x", 1, 1, 8, 22050, first5, ""},
        {"empty data", PcmWave(1, 22050, 8, {}), 0, 0, 0, 0, {}, ""},
        {"cut data plays what exists", Riff({Fmt(1, 1, 22050, 8), Data(first5, 1000)}), 1, 1, 8, 22050, first5, ""},
        {"cut data keeps whole frames", Riff({Fmt(1, 2, 22050, 16), Data(first5, 1000)}), 1, 2, 16, 22050, first4,
         ""},
        {"cut before one whole frame", Riff({Fmt(1, 2, 22050, 16), Data({1, 2, 3}, 1000)}), 0, 0, 0, 0, {}, ""},
        {"cut inside fmt", Riff({Fmt(1, 1, 22050, 8)}).substr(0, 30), 0, 0, 0, 0, {}, kUnsupported},
        {"no fmt", Riff({Data(kSamples)}), 0, 0, 0, 0, {}, ""},
        {"no data", Riff({Fmt(1, 1, 22050, 8)}), 0, 0, 0, 0, {}, ""},
        {"data only before fmt", Riff({Data(kSamples), Fmt(1, 1, 22050, 8)}), 0, 0, 0, 0, {}, ""},
        {"not a RIFF file", "RIFX" + PcmWave(1, 22050, 8, first5).substr(4), 0, 0, 0, 0, {}, kBadFile},
        {"RIFF of another form", Riff({Fmt(1, 1, 22050, 8), Data(first5)}, "AVI "), 0, 0, 0, 0, {}, kBadFile},
        {"RIFF header only", "RIFF", 0, 0, 0, 0, {}, kBadFile},
        {"empty file", "", 0, 0, 0, 0, {}, kBadFile},
    };
}

}  // namespace

TEST(WaveFile, ReadsPcmAndRefusesWhatItCannotPlay)
{
    // Each case gets its own folder and report log, so the log compared holds that case's lines
    // alone.
    for (const WaveCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        testenv::cTempDir dir;
        ASSERT_EQ(CreateReportLog("log.txt"), 1);
        dir.WriteFile("t.wav", c.file);
        DSWAVE wave;
        // Seeding vecData with other bytes shows that a refused load leaves it empty and a good
        // one replaces it rather than appending.
        wave.vecData = {1, 2, 3};
        EXPECT_EQ(DSLoadWave("t.wav", wave), c.result);
        EXPECT_EQ(dir.ReadFile("log.txt"), c.log);
        EXPECT_EQ(wave.vecData, c.data);
        if (c.result != 1) continue;
        EXPECT_EQ(wave.Format.wFormatTag, 1);
        EXPECT_EQ(wave.Format.nChannels, c.channels);
        EXPECT_EQ(wave.Format.wBitsPerSample, c.bits);
        EXPECT_EQ(wave.Format.nSamplesPerSec, c.rate);
        // Block alignment is derived from the fields read: 2 channels of 16 bits give 4.
        EXPECT_EQ(wave.Format.nBlockAlign, c.channels * c.bits / 8);
        // A 16-byte fmt chunk has no extra-size word: the next chunk's name is
        // not taken for one.
        EXPECT_EQ(wave.Format.cbSize, 0);
        // Freeing must leave the sample buffer empty.
        DSFreeWave(wave);
        EXPECT_TRUE(wave.vecData.empty());
    }
}

TEST(WaveFile, MissingFileIsRefusedSilentlyAndPathsAreMatchedWithoutCase)
{
    testenv::cTempDir dir;
    ASSERT_EQ(CreateReportLog("log.txt"), 1);
    DSWAVE wave;
    // A missing file and a null name both return 0 without writing to the log.
    EXPECT_EQ(DSLoadWave("wave\\none.wav", wave), 0);
    EXPECT_EQ(DSLoadWave(nullptr, wave), 0);
    EXPECT_EQ(dir.ReadFile("log.txt"), "");

    // The file is stored with mixed letter case; the lowercase backslash path still finds it.
    dir.WriteFile("Wave/Jump.WAV", PcmWave(1, 22050, 8, {1, 2}));
    EXPECT_EQ(DSLoadWave("wave\\jump.wav", wave), 1);
    EXPECT_EQ(wave.vecData, (std::vector<uint8_t>{1, 2}));
}

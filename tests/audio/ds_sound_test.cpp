/*
 * Tests the sound-effect layer from end to end. WAV files are written into a temporary directory
 * and built into a list of source rows. The rows are loaded into slots of one or more copies and
 * played, and the mixed float output is pulled straight from the global device and compared sample
 * by sample. The device must be initialised before any list is loaded, and teardown releases it,
 * which also empties every slot. Volumes are in hundredths of a decibel from -10000 to 0, and load
 * failures are checked through the text written to log.txt.
 */
#include "audio/ds_sound.h"
#include "audio/sound_sources.h"
#include "audio/sound_volume.h"

#include "core/report_log.h"
#include "data/database.h"
#include "data/system_record.h"
#include "support/tone_meter.h"
#include "wave_builder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

using namespace wavetest;

namespace {

// A sound device on a null sink that runs at the sounds' own rate and
// channels, so that every sample comes out as stored, with a sound list
// loaded from files written by the test.
class DSSound : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The log is created before the device so that failures during start-up and loading land
        // in log.txt, which the tests read back through m_Dir.
        ASSERT_EQ(CreateReportLog("log.txt"), 1);
        // With the device at 22050 Hz mono, an 8-bit sample s plays as (s - 128) / 128. So 160
        // gives 0.25, 192 gives 0.5 and 64 gives -0.5.
        ASSERT_EQ(DS_Init(22050, 8, 1, platform::snd::Sink::Null, {22050, 1}), 1);
    }
    void TearDown() override
    {
        // Release clears the global device and empties each slot; the vectors are cleared
        // afterwards so the next test starts with no rows.
        DSRelease();
        m_List.clear();
        m_Sources.clear();
    }

    // Slot i loads wave\s<i>.wav with the given copies.
    void LoadList(const std::vector<std::vector<uint8_t>>& samples, int nCopies, int nVolume = 0)
    {
        std::vector<std::string> names;
        for (size_t i = 0; i < samples.size(); ++i) {
            names.push_back("wave\\s" + std::to_string(i) + ".wav");
            m_Dir.WriteFile("wave/s" + std::to_string(i) + ".wav", PcmWave(1, 22050, 8, samples[i]));
        }
        // BuildSoundSources always yields at least 17 rows, as the SoundSources tests show. Rows
        // past the given samples therefore exist with empty names, and later tests reuse them.
        BuildSoundSources(m_List, m_Sources, names, {});
        // Overrides the single copy each row gets from BuildSoundSources.
        for (DSSOUNDSOURCE& s : m_Sources) s.nCopies = nCopies;
        // A non-zero list volume is applied to every copy of every row; 0 leaves each row's own
        // nVolume.
        EXPECT_EQ(DSLoadSoundList(m_List, m_Sources, nVolume), 1);
    }

    // Pull mixes the next n frames and returns them interleaved, so on this one-channel device n
    // frames are n samples.
    std::vector<float> Pull(int n) { return g_lpDirectSound->Pull(n); }

    testenv::cTempDir m_Dir;
    std::vector<DSSOUNDDATA> m_List;
    std::vector<DSSOUNDSOURCE> m_Sources;
};

// 8-bit samples of a quarter of full scale.
const std::vector<uint8_t> kQuarter = {160, 160, 160, 160};

void ExpectSamples(const std::vector<float>& actual, const std::vector<float>& expected)
{
    // The size is asserted first so the loop never reads past the shorter vector; each sample
    // allows 1e-5 for rounding.
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(actual[i], expected[i], 1e-5f) << "sample " << i;
}

}  // namespace

TEST_F(DSSound, PlayedSoundsReachTheOutput)
{
    // Both sounds play at once and mix by addition. Frame 0 is 0.5 + 0.25 = 0.75, and frame 1 is
    // -0.5 from the first sound alone. Frame 2 is its 128 sample, and frame 3 lies past both ends.
    LoadList({{192, 64, 128}, {160}}, 1);
    EXPECT_STREQ(m_List[0].szName, "wave\\s0.wav");
    // nCount is the number of copies the row asked for.
    EXPECT_EQ(m_List[0].nCount, 1);
    DSPlaySound(m_List[0], 0);
    DSPlaySound(m_List[1], 0);
    ExpectSamples(Pull(4), {0.75f, -0.5f, 0.0f, 0.0f});
}

TEST_F(DSSound, CopiesRotateAndOneCopyRestarts)
{
    LoadList({kQuarter}, 3);
    DSSOUNDDATA& s = m_List[0];
    ASSERT_EQ(s.nCount, 3);
    // Copy 0 starts, and two of its four samples are pulled.
    DSPlaySound(s, 0);
    ExpectSamples(Pull(2), {0.25f, 0.25f});
    DSPlaySound(s, 0);  // a second copy joins the first
    ExpectSamples(Pull(2), {0.5f, 0.5f});
    // Copy 2 starts and nNext wraps from 2 to 0.
    DSPlaySound(s, 0);
    EXPECT_EQ(s.nNext, 0);
    DSPlaySound(s, 0);  // back to the first copy, which starts again
    EXPECT_EQ(s.nNext, 1);
    // Copy 0 restarted at its first sample, copy 1 has two samples left and copy 2 has all four.
    // That gives 0.25 × 3 = 0.75 for two frames, then 0.5 from copies 0 and 2.
    ExpectSamples(Pull(4), {0.75f, 0.75f, 0.5f, 0.5f});

    // Reloading with one copy replaces the row's copies. The single copy restarts on each play, so
    // the second play gives four fresh samples and then silence.
    LoadList({kQuarter}, 1);
    DSPlaySound(m_List[0], 0);
    ExpectSamples(Pull(2), {0.25f, 0.25f});
    DSPlaySound(m_List[0], 0);
    ExpectSamples(Pull(5), {0.25f, 0.25f, 0.25f, 0.25f, 0.0f});
}

TEST_F(DSSound, VolumeTableAndClamping)
{
    // Index 0 is silence at -10000 and index 10 is full volume at 0; indexes outside 0..10 clamp
    // to the nearest end.
    const int32_t expected[] = {-10000, -3000, -2000, -1300, -800, -500, -300, -150, -80, -30, 0};
    for (int i = 0; i < SE_VOLUME_STEPS; ++i) EXPECT_EQ(GetSeVolume(i), expected[i]);
    EXPECT_EQ(GetSeVolume(-1), -10000);
    EXPECT_EQ(GetSeVolume(11), 0);

    LoadList({kQuarter}, 2);
    DSSOUNDDATA& s = m_List[0];
    struct Step {
        int copy, volume, relative, result, after;
    };
    // Each step is copy, value, relative flag, the value returned and the value read back.
    // Relative values add to the copy's current volume, and every result is clamped to -10000..0.
    // So -2000 - 9000 clamps to -10000 and +500 then gives -9500, while INT32_MIN or INT32_MAX
    // added at an end stays there. Copies 2 and -1 lie outside the two copies, so they return and
    // read 0.
    const Step steps[] = {
        {0, -2000, 0, -2000, -2000}, {0, -9000, 1, -10000, -10000}, {0, 500, 1, -9500, -9500},
        {0, 300, 0, 0, 0},           {1, -20000, 0, -10000, -10000}, {1, INT32_MIN, 1, -10000, -10000},
        {0, INT32_MAX, 1, 0, 0},     {2, -100, 0, 0, 0},            {-1, -100, 0, 0, 0},
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        const Step& st = steps[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(DSSetVolume(s, st.copy, st.volume, st.relative), st.result);
        EXPECT_EQ(DSGetVolume(s, st.copy), st.after);
    }
    // Copy 0 ended at 0 and copy 1 at -10000, so the two plays mix to copy 0's 0.25 alone.
    DSPlaySound(s, 0);
    DSPlaySound(s, 0);
    ExpectSamples(Pull(1), {0.25f});  // copy 1 is silent
}

TEST_F(DSSound, ListVolumeOverridesTheRowsAndZeroLeavesFullVolume)
{
    // GetSeVolume(0) is -10000, and as a list volume it overrides both copies' row volume of 0, so
    // playing is silent.
    LoadList({kQuarter}, 2, GetSeVolume(0));
    EXPECT_EQ(DSGetVolume(m_List[0], 0), -10000);
    EXPECT_EQ(DSGetVolume(m_List[0], 1), -10000);
    DSPlaySound(m_List[0], 0);
    ExpectSamples(Pull(1), {0.0f});

    LoadList({kQuarter}, 1, GetSeVolume(10));
    EXPECT_EQ(DSGetVolume(m_List[0], 0), 0);

    // Row 1 exists with an empty name because the list has at least 17 rows. Giving it a name and
    // volume and reloading with a list volume of 0 keeps the row's -2000.
    m_Sources[1].nVolume = -2000;
    m_Dir.WriteFile("wave/s1.wav", PcmWave(1, 22050, 8, kQuarter));
    std::strcpy(m_Sources[1].szName, "wave\\s1.wav");
    DSLoadSoundList(m_List, m_Sources, 0);
    EXPECT_EQ(DSGetVolume(m_List[1], 0), -2000);
}

TEST_F(DSSound, UnreadableSoundsStaySilentAndAreReported)
{
    LoadList({kQuarter}, 1);
    // Recreating the log drops what the first load wrote for the nameless rows 1..16, so only the
    // lines of the next load remain.
    ASSERT_EQ(CreateReportLog("log.txt"), 1);
    m_Dir.WriteFile("wave/bad.wav", "not a wave");
    std::strcpy(m_Sources[1].szName, "wave\\bad.wav");
    std::strcpy(m_Sources[2].szName, "wave\\missing.wav");
    // Rows 3 onward are switched off so they add nothing to the log.
    for (size_t i = 3; i < m_Sources.size(); ++i) m_Sources[i].bLoad = 0;
    DSLoadSoundList(m_List, m_Sources, 0);
    // Both failed rows end with no buffers. The bad file logs a reason line before the same
    // failure line that the missing file gets.
    EXPECT_TRUE(m_List[1].lpBuffers.empty());
    EXPECT_TRUE(m_List[2].lpBuffers.empty());
    EXPECT_EQ(m_Dir.ReadFile("log.txt"),
              "wave\\bad.wav の読み込みに失敗しました…\r\n不正なファイルです。\r\n"
              "wave\\bad.wav の読み込みに失敗しました！\r\n"
              "wave\\missing.wav の読み込みに失敗しました！\r\n");
    // Playing or setting a volume on an empty slot does nothing; the set returns 0 and nothing is
    // heard.
    DSPlaySound(m_List[1], 0);
    EXPECT_EQ(DSSetVolume(m_List[1], 0, -100, 0), 0);
    ExpectSamples(Pull(1), {0.0f});

    // Loaded slots are kept when the list is loaded again.
    DSSOUNDDATA& first = m_List[0];
    // The raw pointer is compared after the reload, so a slot rebuilt with new buffers would fail
    // even if it sounded the same.
    auto* buffer = first.lpBuffers[0].get();
    DSLoadSoundList(m_List, m_Sources, 0);
    EXPECT_EQ(first.lpBuffers[0].get(), buffer);
}

TEST_F(DSSound, SoundsTooShortForOneOutputFrameLoadEmpty)
{
    // A frame or two at a rate far above the device's, the data chunk also
    // claiming more than the file holds.
    const std::pair<const char*, std::string> files[] = {
        {"two frames", PcmWave(1, 153122, 16, {1, 2, 3, 4})},
        {"cut short", Riff({Fmt(1, 1, 153122, 16), Data({1, 2}, 4000)})},
    };
    for (const auto& [szName, strFile] : files) {
        SCOPED_TRACE(szName);
        m_Dir.WriteFile("short.wav", strFile);
        DSSOUNDDATA sound;
        // Two frames at 153122 Hz make about 0.29 of a 22050 Hz output frame. The sound therefore
        // loads with both copies, yet plays no samples and is not left playing.
        ASSERT_EQ(DSLoadSound(sound, "short.wav", 2, 0), 1);
        ASSERT_EQ(sound.nCount, 2);
        DSPlaySound(sound, 0);
        ExpectSamples(Pull(2), {0.0f, 0.0f});
        EXPECT_FALSE(sound.lpBuffers[0]->IsPlaying());
        // Each case frees its own sound before the next case writes short.wav again.
        DSFreeSound(sound);
    }
}

TEST_F(DSSound, CursorSoundPlaysOncePerMatchingAxis)
{
    struct Case {
        uint16_t dir;
        int axes;
        int plays;
    };
    // Axes bit 1 matches direction bits 1 and 2, and axes bit 2 matches bits 4 and 8. Each
    // matching axis plays slot 1 once however many of its bits are set, so 15 with both axes plays
    // twice and 5 with axis 1 plays once.
    const Case cases[] = {
        {0, 3, 0}, {1, 1, 1}, {2, 1, 1}, {4, 1, 0}, {8, 2, 1}, {1, 2, 0},
        {5, 3, 2}, {10, 3, 2}, {5, 1, 1}, {5, 2, 1}, {3, 0, 0}, {15, 3, 2},
    };
    // Eight copies keep a call's two plays from wrapping nNext back to its start, and the modulo
    // undoes wraps left from earlier cases.
    LoadList({kQuarter, kQuarter}, 8);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dir * 10 + c.axes);
        int nBefore = m_List[1].nNext;
        DSPlayCursorSound(&c.dir, c.axes, 1);
        EXPECT_EQ((m_List[1].nNext - nBefore + 8) % 8, c.plays);
        // Slot 0 is never played while the index is valid.
        EXPECT_EQ(m_List[0].nNext, 0);
    }
    // A null direction is passed with both axes; the test only requires the call to return.
    DSPlayCursorSound(nullptr, 3, 1);
}

TEST_F(DSSound, BadCursorSoundIndexClosesAndPlaysTheFirstSound)
{
    testenv::cFakeWindow window;
    LoadList({kQuarter}, 2);
    uint16_t dir = 4;
    // Index 99 has no slot. The fake window sees one close, and slot 0 plays in its place, once
    // for direction 4 on axis 2.
    DSPlayCursorSound(&dir, 2, 99);
    EXPECT_EQ(window.m_nCloses, 1);
    EXPECT_EQ(m_List[0].nNext, 1);
}

TEST_F(DSSound, ReleaseFreesEverySoundAndLaterCallsDoNothing)
{
    LoadList({kQuarter}, 2);
    DSPlaySound(m_List[0], 0);
    DSRelease();
    EXPECT_FALSE(g_lpDirectSound);
    for (const DSSOUNDDATA& s : m_List) {
        EXPECT_TRUE(s.lpBuffers.empty());
        EXPECT_EQ(s.nCount, 0);
    }
    // With no device, playing, cursor sounds and volume setting do nothing, and setting a volume
    // returns 0.
    DSPlaySound(m_List[0], 0);
    uint16_t dir = 1;
    DSPlayCursorSound(&dir, 1, 0);
    EXPECT_EQ(DSSetVolume(m_List[0], 0, -100, 0), 0);
    // Loading still returns 1 but leaves the slots empty.
    EXPECT_EQ(DSLoadSoundList(m_List, m_Sources, 0), 1);
    EXPECT_TRUE(m_List[0].lpBuffers.empty());
}

TEST(SoundSources, SystemSoundsThenDatabaseSounds)
{
    struct Case {
        size_t systemNames, dataEntries, size;
    };
    // Sizes follow 17 system rows plus database entries from index 1 on. So 2 entries give 18, 5
    // give 21, and 0 or 1 give 17; system names past 17 are dropped.
    const Case cases[] = {{17, 0, 17}, {17, 1, 17}, {17, 2, 18}, {17, 5, 21}, {3, 3, 19}, {20, 0, 17}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.systemNames * 100 + c.dataEntries);
        std::vector<std::string> system, data;
        for (size_t i = 0; i < c.systemNames; ++i) system.push_back("wave\\sys" + std::to_string(i) + ".wav");
        for (size_t k = 0; k < c.dataEntries; ++k) data.push_back("wave\\db" + std::to_string(k) + ".wav");
        // The list starts with three rows and must come back the same size as the sources.
        std::vector<DSSOUNDDATA> list(3);
        std::vector<DSSOUNDSOURCE> sources;
        BuildSoundSources(list, sources, system, data);
        ASSERT_EQ(list.size(), c.size);
        ASSERT_EQ(sources.size(), c.size);
        for (size_t i = 0; i < c.size; ++i) {
            std::string expected;
            if (i < 17 && i < c.systemNames) expected = system[i];
            // Row 17 holds database entry 1, so entry 0 is never used.
            if (i >= 17 && i - 16 < c.dataEntries) expected = data[i - 16];
            EXPECT_EQ(sources[i].szName, expected) << "row " << i;
            EXPECT_EQ(sources[i].nCopies, 1);
            EXPECT_EQ(sources[i].nVolume, 0);
            EXPECT_EQ(sources[i].bLoad, 1);
        }
    }
}

TEST(SoundSources, NameTooLongForAPathLeavesTheSoundUnloaded)
{
    testenv::cTempDir dir;
    ASSERT_EQ(CreateReportLog("log.txt"), 1);
    // 259 characters fit a row's name and 260 do not.
    std::string fits(259, 'a');
    std::string tooLong(260, 'b');
    std::vector<DSSOUNDDATA> list;
    std::vector<DSSOUNDSOURCE> sources;
    // Database entry 0 is skipped, so row 17 gets the too-long name and the empty entry is never
    // read.
    BuildSoundSources(list, sources, {fits, tooLong}, {"", tooLong});
    EXPECT_EQ(sources[0].szName, fits);
    EXPECT_EQ(sources[1].bLoad, 0);
    // A too-long name leaves the row switched off with an empty name. It logs a failure line and a
    // reason line, once for the system row and once for the database row.
    EXPECT_STREQ(sources[1].szName, "");
    EXPECT_EQ(sources[17].bLoad, 0);
    std::string line = tooLong + " の読み込みに失敗しました…\r\nファイル名が長すぎます。\r\n";
    EXPECT_EQ(dir.ReadFile("log.txt"), line + line);

    ASSERT_EQ(DS_Init(22050, 8, 1, platform::snd::Sink::Null), 1);
    EXPECT_EQ(DSLoadSoundList(list, sources, 0), 1);
    // Switched-off rows are skipped without any log line, so rows 1 and 17 add nothing.
    EXPECT_TRUE(list[1].lpBuffers.empty());
    // Rows 2..16 have no name: each is reported as a file that cannot be read.
    std::string missing = fits + " の読み込みに失敗しました！\r\n";
    for (int i = 2; i < 17; ++i) missing += " の読み込みに失敗しました！\r\n";
    EXPECT_EQ(dir.ReadFile("log.txt"), line + line + missing);
    DSRelease();
}

TEST(SoundSources, TakenFromTheSystemRecordAndSoundDat)
{
    cEdSystem System;
    System.m_vecSystemSound.assign(17, "");
    System.m_vecSystemSound[16] = "wave\\rank.wav";
    cEdDatabase Database;
    Database.m_vecSound.resize(3);
    Database.m_vecSound[0].m_strFile = "wave\\none.wav";
    Database.m_vecSound[2].m_strFile = "wave\\jump.wav";
    std::vector<DSSOUNDDATA> list;
    std::vector<DSSOUNDSOURCE> sources;
    // This overload reads the system record's sound names and the database's sound files into the
    // same layout: 17 system rows, then database entries from index 1.
    BuildSoundSources(list, sources, System, Database);
    // 17 + 3 - 1 = 19.
    ASSERT_EQ(sources.size(), 19u);
    EXPECT_STREQ(sources[16].szName, "wave\\rank.wav");
    EXPECT_STREQ(sources[17].szName, "");
    EXPECT_STREQ(sources[18].szName, "wave\\jump.wav");
}

TEST(DSInit, WithoutAnAudioDeviceSoundGoesOnSilently)
{
    testenv::cTempDir dir;
    ASSERT_EQ(CreateReportLog("log.txt"), 1);
    // The overwrite flag 0 leaves an SDL_AUDIODRIVER already set in the environment in place.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // DS_Init still returns 1 when no device can be used, falling back to the null sink and
    // logging why.
    ASSERT_EQ(DS_Init(22050, 8, 1), 1);
    ASSERT_TRUE(g_lpDirectSound);
    EXPECT_TRUE(g_lpDirectSound->IsNullSink());
    // rfind from position 0 can only match at the start, so this checks that the log begins with
    // the fallback message.
    EXPECT_EQ(dir.ReadFile("log.txt").rfind("サウンドデバイスが使えないため、音を出さずに続けます（", 0), 0u);

    // Standing in for the device, the null sink runs as a device would: in
    // stereo at a usual rate.
    EXPECT_EQ(g_lpDirectSound->Channels(), 2);
    EXPECT_EQ(g_lpDirectSound->SampleRate(), 44100);
    // 220 samples of 192 last 10 ms at 22050 Hz, about 441 frames at 44100 Hz.
    dir.WriteFile("a.wav", PcmWave(1, 22050, 8, std::vector<uint8_t>(220, 192)));
    std::vector<DSSOUNDDATA> list(1);
    std::vector<DSSOUNDSOURCE> sources(1);
    std::strcpy(sources[0].szName, "a.wav");
    DSLoadSoundList(list, sources, 0);
    DSPlaySound(list[0], 0);
    // 440 stereo frames come back as 880 interleaved values. Indexes 400 and 401 are the left and
    // right of frame 200, about 4.5 ms in, where the mono sound plays at 0.5 on both sides.
    const std::vector<float> out = g_lpDirectSound->Pull(440);
    EXPECT_NEAR(out[400], 0.5f, 0.01f);
    EXPECT_NEAR(out[401], 0.5f, 0.01f);
    DSRelease();
}

namespace {

// One side of a test sound: a tone of that frequency and amplitude (0 for
// silence).
struct Side {
    double hz, amp;
};

// A WAV file of `seconds` of the two sides (the left alone when mono).
std::string ToneWave(int channels, int rate, int bits, double seconds, Side left, Side right)
{
    std::vector<uint8_t> bytes;
    // Frames are rate × seconds rounded down, for example 4410 for 22050 Hz over 0.2 s.
    const auto frames = static_cast<size_t>(rate * seconds);
    for (size_t i = 0; i < frames; ++i) {
        for (int c = 0; c < channels; ++c) {
            // Mono files use only the left side.
            const Side& side = c == 0 ? left : right;
            const double v = side.amp * std::sin(2 * M_PI * side.hz * static_cast<double>(i) / rate);
            if (bits == 8) {
                // 8-bit samples are unsigned around 128, so amplitude 0.5 at its peak gives
                // lround(191.5) = 192.
                bytes.push_back(static_cast<uint8_t>(std::lround(128 + 127 * v)));
            } else {
                // 16-bit samples are signed and written low byte first.
                const auto n = static_cast<int16_t>(std::lround(32767 * v));
                bytes.push_back(static_cast<uint8_t>(n & 0xFF));
                bytes.push_back(static_cast<uint8_t>((n >> 8) & 0xFF));
            }
        }
    }
    return PcmWave(static_cast<uint16_t>(channels), static_cast<uint32_t>(rate), static_cast<uint16_t>(bits), bytes);
}

}  // namespace

TEST(DSOutput, SoundsKeepTheirOwnFormatsOnTheStereoOutput)
{
    // The game asks for its 22050 Hz, 8-bit, mono primary format; the output
    // still runs in stereo at the device's rate, so a sound keeps its sides,
    // its highs and its length, and its volume in hundredths of a decibel.
    testenv::cTempDir dir;
    ASSERT_EQ(CreateReportLog("log.txt"), 1);
    ASSERT_EQ(DS_Init(22050, 8, 1, platform::snd::Sink::Null), 1);
    ASSERT_EQ(g_lpDirectSound->Channels(), 2);
    // All times below are counted in output frames at the rate read here.
    const int nRate = g_lpDirectSound->SampleRate();
    struct Case {
        const char* szName;
        int channels, rate, bits;
        Side left, right;
        int volume;
        double heardLeft, heardRight;  // amplitudes of each side's tone
    };
    // -600 is -6 dB, a gain of 10^(-600/2000) ≈ 0.501187, so the 0.4 tone is heard at about 0.2.
    const Case cases[] = {
        {"8-bit mono at the primary rate", 1, 22050, 8, {1000, 0.5}, {1000, 0.5}, 0, 0.5, 0.5},
        {"16-bit stereo, 15 kHz left", 2, 44100, 16, {15000, 0.5}, {15000, 0.0}, 0, 0.5, 0.0},
        {"16-bit stereo, 1 kHz right, at -6 dB", 2, 48000, 16, {1000, 0.0}, {1000, 0.4}, -600, 0.0, 0.4 * 0.501187},
        {"8-bit stereo, 4 kHz left, 3 kHz right", 2, 11025, 8, {4000, 0.3}, {3000, 0.5}, 0, 0.3, 0.5},
    };
    constexpr double SECONDS = 0.2;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        dir.WriteFile("t.wav", ToneWave(c.channels, c.rate, c.bits, SECONDS, c.left, c.right));
        DSSOUNDDATA sound;
        ASSERT_EQ(DSLoadSound(sound, "t.wav", 1, c.volume), 1);
        DSPlaySound(sound, 0);
        // Half a second is pulled, well past the 0.2 s sound.
        const std::vector<float> out = g_lpDirectSound->Pull(nRate / 2);
        // Tone amplitude is measured from 50 ms to 150 ms in, clear of the sound's start and end.
        const auto from = static_cast<size_t>(nRate / 20), n = static_cast<size_t>(nRate / 10);
        EXPECT_NEAR(testenv::ToneAmplitude(out, 2, 0, nRate, c.left.hz, from, n), c.heardLeft, 0.01);
        EXPECT_NEAR(testenv::ToneAmplitude(out, 2, 1, nRate, c.right.hz, from, n), c.heardRight, 0.01);
        // Nothing is heard after the sound's length.
        const auto end = static_cast<size_t>(SECONDS * nRate) + 64;
        // From there to the end, the left side must be exactly 0.
        EXPECT_EQ(testenv::ChannelPeak({out.begin() + static_cast<std::ptrdiff_t>(end * 2), out.end()}, 2, 0), 0.0f);
        // In the 200 frames before that point, the side carrying the tone must still peak above
        // 0.05, so the sound is not cut short.
        EXPECT_GT(testenv::ChannelPeak({out.begin() + static_cast<std::ptrdiff_t>(end * 2 - 400), out.end()}, 2,
                                       c.heardLeft > 0 ? 0 : 1),
                  0.05f)
            << "heard to its end";
        DSFreeSound(sound);
    }
    DSRelease();
}

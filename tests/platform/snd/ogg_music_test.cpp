/*
 * Tests Ogg Vorbis music playback through a null-sink Mixer: tones are encoded into temporary
 * files, loaded by backslash path and played, and the pulled output is measured. The OggMusic
 * fixture's Player opens a fresh mixer at the requested output format and a library whose streams
 * attach to it, then returns a player. Listen reduces the output to the last loud frame and the
 * peak, so length, looping and level can be checked. Chained files are compared link by link with
 * the tone each link should give. A stereo file is also probed per channel at several frequencies.
 */
#include "platform/snd/ogg_music.h"

#include "platform/snd/mixer.h"
#include "support/test_env.h"
#include "support/tone_meter.h"
#include "vorbis_encode.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace platform::snd;

namespace {

// A 440 Hz tone at amplitude 0.5 for the given seconds.
std::vector<float> Tone(int rate, int channels, double seconds)
{
    // Truncated to whole frames; every channel carries the same sample.
    const size_t frames = static_cast<size_t>(rate * seconds);
    std::vector<float> s(frames * static_cast<size_t>(channels));
    for (size_t i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            s[i * static_cast<size_t>(channels) + static_cast<size_t>(c)] =
                static_cast<float>(0.5 * std::sin(2 * M_PI * 440.0 * static_cast<double>(i) / rate));
    return s;
}

// Where the sound is: the last frame louder than a whisper, and the peak.
struct Heard {
    // Stays -1 when nothing is louder than 0.05, so lastLoud + 1 is the heard length in frames, 0
    // for silence.
    long long lastLoud = -1;
    float peak = 0.0f;
};

Heard Listen(const std::vector<float>& out, int channels)
{
    Heard h;
    for (size_t i = 0; i < out.size(); ++i) {
        float a = std::fabs(out[i]);
        h.peak = std::max(h.peak, a);
        // The sample index divided by the channel count gives the frame.
        if (a > 0.05f) h.lastLoud = static_cast<long long>(i / static_cast<size_t>(channels));
    }
    return h;
}

class OggMusic : public ::testing::Test {
protected:
    // Replaces the mixer and library on each call. The library's streams reach this mixer through
    // a raw pointer, so the mixer has to outlive the library and its players.
    std::unique_ptr<OggMusicPlayer> Player(int rate, int channels)
    {
        m_pMixer = Mixer::Open(Sink::Null, {rate, channels});
        Mixer* pMixer = m_pMixer.get();
        m_pLibrary = OpenOggMusicLibrary([pMixer](std::shared_ptr<StreamSource> s) { return pMixer->AttachStream(s); });
        return m_pLibrary->CreatePlayer();
    }

    // Members are destroyed in reverse order: the library goes before the mixer it points at, and
    // both go before the directory.
    testenv::cTempDir m_Dir;
    std::unique_ptr<Mixer> m_pMixer;
    std::shared_ptr<OggMusicLibrary> m_pLibrary;
};

}  // namespace

TEST_F(OggMusic, PlaysItsLengthAtTheOutputRateAndLoopsAsOftenAsAsked)
{
    m_Dir.WriteFile("bgm/mono.ogg", oggtest::EncodeVorbis(Tone(22050, 1, 1.0), 1, 22050));
    m_Dir.WriteFile("bgm/stereo.ogg", oggtest::EncodeVorbis(Tone(44100, 2, 0.5), 2, 44100));
    struct Case {
        const char* szPath;
        int nRate, nChannels, nLoops;
        double dSeconds;  // of sound expected
    };
    // Length is measured in output frames over the output rate, so a 1 s file lasts 1 s at any
    // rate. The last case plays a 0.5 s file once plus two loops, 1.5 s, and the upper-case name
    // still finds stereo.ogg.
    const Case cases[] = {
        {"bgm\\mono.ogg", 22050, 1, 0, 1.0},   {"bgm\\mono.ogg", 44100, 2, 0, 1.0},
        {"bgm\\stereo.ogg", 22050, 1, 0, 0.5}, {"bgm\\STEREO.OGG", 48000, 2, 2, 1.5},
    };
    for (const Case& c : cases) {
        auto player = Player(c.nRate, c.nChannels);
        std::string strWhy;
        ASSERT_TRUE(player->Load(c.szPath, strWhy)) << c.szPath << ": " << strWhy;
        player->SetLoopCount(c.nLoops);
        player->Play();
        // Two seconds of output, more than any case's sound.
        Heard h = Listen(m_pMixer->Pull(c.nRate * 2), c.nChannels);
        const double dHeard = static_cast<double>(h.lastLoud + 1) / c.nRate;
        // 0.005 s of slack, about 110 frames at 22050, for the codec's start and end.
        EXPECT_NEAR(dHeard, c.dSeconds, 0.005) << c.szPath << " at " << c.nRate;
        EXPECT_NEAR(h.peak, 0.5f, 0.05f) << c.szPath << " at " << c.nRate;
    }
}

TEST_F(OggMusic, VolumeStopAndPlayAgain)
{
    m_Dir.WriteFile("bgm/a.ogg", oggtest::EncodeVorbis(Tone(22050, 1, 1.0), 1, 22050));
    auto player = Player(22050, 1);
    // Set before the file is loaded and still applied: 0.5 x 0.5 = 0.25.
    player->SetVolume(0.5f);
    std::string strWhy;
    ASSERT_TRUE(player->Load("bgm\\a.ogg", strWhy)) << strWhy;
    player->Play();
    EXPECT_NEAR(Listen(m_pMixer->Pull(2205), 1).peak, 0.25f, 0.03f);
    player->Stop();
    // Stopped, the player adds nothing.
    EXPECT_EQ(Listen(m_pMixer->Pull(2205), 1).peak, 0.0f);
    player->SetVolume(1.0f);
    player->Play();
    Heard h = Listen(m_pMixer->Pull(22050), 1);
    EXPECT_NEAR(h.peak, 0.5f, 0.05f);
    // 0.1 s was heard before the stop, so 0.9 s of the 1 s tone remain after Play.
    EXPECT_NEAR(static_cast<double>(h.lastLoud + 1) / 22050, 0.9, 0.005) << "went on where it stopped";
    player->Unload();
    player->Play();
    // With no file loaded, Play is silent.
    EXPECT_EQ(Listen(m_pMixer->Pull(100), 1).peak, 0.0f);
}

TEST_F(OggMusic, FilesThatAreNoOggVorbisAreRefused)
{
    m_Dir.WriteFile("bgm/empty.ogg", "");
    // The 16-byte length keeps the zero bytes inside the WAVE header.
    m_Dir.WriteFile("bgm/wave.ogg", std::string("RIFF\x24\0\0\0WAVEfmt ", 16) + std::string(40, '\0'));
    // A valid encoded file cut to 30 bytes.
    m_Dir.WriteFile("bgm/cut.ogg", oggtest::EncodeVorbis(Tone(22050, 1, 1.0), 1, 22050).substr(0, 30));
    auto player = Player(22050, 1);
    // A missing file, an empty one, a WAVE file, a cut Ogg file and an empty path are each
    // refused.
    for (const char* szPath : {"bgm\\none.ogg", "bgm\\empty.ogg", "bgm\\wave.ogg", "bgm\\cut.ogg", ""}) {
        std::string strWhy;
        EXPECT_FALSE(player->Load(szPath, strWhy)) << szPath;
    }
    // A refused load leaves nothing to play.
    player->Play();
    EXPECT_EQ(Listen(m_pMixer->Pull(100), 1).peak, 0.0f);
}

namespace {

// A tone of the given frequency and amplitude on one channel, silence on
// the other when the link is stereo.
std::vector<float> Voice(int rate, int channels, double seconds, double hz, double amp, int silentChannel = -1)
{
    // A silentChannel of -1, the default, matches no channel, so every side sounds.
    const size_t frames = static_cast<size_t>(rate * seconds);
    std::vector<float> s(frames * static_cast<size_t>(channels));
    for (size_t i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            s[i * static_cast<size_t>(channels) + static_cast<size_t>(c)] =
                c == silentChannel ? 0.0f
                                   : static_cast<float>(amp * std::sin(2 * M_PI * hz * static_cast<double>(i) / rate));
    return s;
}

// What one link of a chained file should sound like at the output: from
// output frame `first` on, for `seconds`, each side a tone (amp 0 = silence)
// starting at phase 0.
struct LinkHeard {
    double first, seconds, hz, ampL, ampR;
};

// The largest difference between what was played and what the link holds,
// leaving `edge` frames at each end to the codec's fades.
float WorstDifference(const std::vector<float>& out, int outRate, const LinkHeard& link, size_t edge)
{
    float worst = 0.0f;
    // n is the link's length in output frames; the reference sine starts at phase 0 at frame from.
    const auto from = static_cast<size_t>(link.first), n = static_cast<size_t>(link.seconds * outRate);
    for (size_t k = edge; k + edge < n; ++k) {
        const double wave = std::sin(2 * M_PI * link.hz * static_cast<double>(k) / outRate);
        // Reads the output as stereo, left then right.
        const float l = out[(from + k) * 2], r = out[(from + k) * 2 + 1];
        worst = std::max(worst, std::fabs(l - static_cast<float>(link.ampL * wave)));
        worst = std::max(worst, std::fabs(r - static_cast<float>(link.ampR * wave)));
    }
    return worst;
}

}  // namespace

TEST_F(OggMusic, EachLinkOfAChainedFilePlaysWithItsOwnChannelsAndRate)
{
    // Stereo (left only) then mono; then a slow link followed by a fast one.
    m_Dir.WriteFile("bgm/stereo_mono.ogg", oggtest::EncodeVorbis(Voice(44100, 2, 0.5, 440, 0.5, 1), 2, 44100, 1) +
                                               oggtest::EncodeVorbis(Voice(22050, 1, 0.5, 330, 0.3), 1, 22050, 2));
    // Both files are 0.5 s a link, so the whole of each lasts 1.0 s.
    m_Dir.WriteFile("bgm/two_rates.ogg", oggtest::EncodeVorbis(Voice(22050, 1, 0.5, 440, 0.4), 1, 22050, 1) +
                                             oggtest::EncodeVorbis(Voice(32000, 1, 0.5, 880, 0.4), 1, 32000, 2));
    struct Case {
        const char* szPath;
        int nOutRate;
        LinkHeard first, second;
    };
    // Second links start 0.5 s into the output: frame 22050 at 44100 and frame 24000 at 48000. The
    // mono second link of stereo_mono is heard at 0.3 on both sides.
    const Case cases[] = {
        {"bgm\\stereo_mono.ogg", 44100, {0, 0.5, 440, 0.5, 0.0}, {22050, 0.5, 330, 0.3, 0.3}},
        {"bgm\\two_rates.ogg", 48000, {0, 0.5, 440, 0.4, 0.4}, {24000, 0.5, 880, 0.4, 0.4}},
    };
    for (const Case& c : cases) {
        auto player = Player(c.nOutRate, 2);
        std::string strWhy;
        ASSERT_TRUE(player->Load(c.szPath, strWhy)) << c.szPath << ": " << strWhy;
        player->Play();
        const std::vector<float> out = m_pMixer->Pull(c.nOutRate * 2);
        // 64 frames at each end of a link are left to the codec's fades.
        for (const LinkHeard& link : {c.first, c.second})
            EXPECT_LT(WorstDifference(out, c.nOutRate, link, 64), 0.05f)
                << c.szPath << " link from output frame " << link.first;
        Heard h = Listen(out, 2);
        EXPECT_NEAR(static_cast<double>(h.lastLoud + 1) / c.nOutRate, 1.0, 0.005) << c.szPath;
    }
    // Played again from the start, the first link takes back its own rate.
    auto player = Player(48000, 2);
    std::string strWhy;
    ASSERT_TRUE(player->Load("bgm\\two_rates.ogg", strWhy)) << strWhy;
    // One loop plays the file twice, 2.0 s in all. The second pass starts at frame 48000 and its
    // 880 Hz link at 72000, each checked from phase 0.
    player->SetLoopCount(1);
    player->Play();
    const std::vector<float> out = m_pMixer->Pull(48000 * 3);
    EXPECT_LT(WorstDifference(out, 48000, {48000, 0.5, 440, 0.4, 0.4}, 64), 0.05f);
    EXPECT_LT(WorstDifference(out, 48000, {72000, 0.5, 880, 0.4, 0.4}, 64), 0.05f);
    EXPECT_NEAR(static_cast<double>(Listen(out, 2).lastLoud + 1) / 48000, 2.0, 0.005);
}

TEST_F(OggMusic, HeadersWithAnAbsurdRateOrNoChannelsAreRefusedAndTheNextTunePlays)
{
    const std::string good = oggtest::EncodeVorbis(Tone(22050, 1, 0.5), 1, 22050);
    // The message given for a header whose rate the player refuses itself.
    const std::string unusable = "the Vorbis stream has no usable format";
    struct Case {
        const char* szName;
        unsigned nChannels;
        unsigned long nRate;
        std::string strWhy;
    };
    // 2^31, the largest 32-bit value and 100 million are each refused with the same message.
    const Case cases[] = {
        {"rate_2_31", 1, 0x80000000ul, unusable},
        {"rate_max", 1, 0xFFFFFFFFul, unusable},
        {"rate_high", 1, 100000000ul, unusable},
        // The decoder itself refuses a stream without channels.
        {"no_channels", 0, 22050, "not an Ogg Vorbis stream"},
    };
    auto player = Player(22050, 1);
    for (const Case& c : cases) {
        // The good file with its header's channel count and rate rewritten.
        m_Dir.WriteFile(std::string("bgm/") + c.szName + ".ogg", oggtest::PatchFormat(good, c.nChannels, c.nRate));
        std::string strWhy;
        EXPECT_FALSE(player->Load(std::string("bgm\\") + c.szName + ".ogg", strWhy)) << c.szName;
        EXPECT_EQ(strWhy, c.strWhy) << c.szName;
        // After each refusal Play stays silent, and the good file loaded afterwards still plays.
        player->Play();
        EXPECT_EQ(Listen(m_pMixer->Pull(100), 1).peak, 0.0f) << c.szName;
    }
    m_Dir.WriteFile("bgm/good.ogg", good);
    std::string strWhy;
    ASSERT_TRUE(player->Load("bgm\\good.ogg", strWhy)) << strWhy;
    player->Play();
    EXPECT_NEAR(Listen(m_pMixer->Pull(2205), 1).peak, 0.5f, 0.05f);
}

TEST_F(OggMusic, AStereoTuneAt44100KeepsBothSidesAndItsHighs)
{
    // 15 kHz on the left, 1 kHz on the right: played on a stereo output at
    // the usual rates, each side keeps its own tone at its level, and the
    // resampler adds no mirror image of the high tone (at 48000 frames a
    // second it would fall at 48000 - (44100 - 15000) = 18900 Hz).
    const std::vector<float> left = Voice(44100, 1, 1.0, 15000, 0.5), right = Voice(44100, 1, 1.0, 1000, 0.3);
    // Both sides are 44100 Hz mono voices, interleaved here into one stereo buffer.
    std::vector<float> stereo;
    for (size_t i = 0; i < left.size(); ++i) {
        stereo.push_back(left[i]);
        stereo.push_back(right[i]);
    }
    m_Dir.WriteFile("bgm/sides.ogg", oggtest::EncodeVorbis(stereo, 2, 44100));
    // OutputFormat{} is the default output format; the assertion below holds it to two channels.
    for (const OutputFormat format : {OutputFormat{}, OutputFormat{48000, 2}}) {
        SCOPED_TRACE(format.sampleRate);
        auto player = Player(format.sampleRate, format.channels);
        std::string strWhy;
        ASSERT_TRUE(player->Load("bgm\\sides.ogg", strWhy)) << strWhy;
        player->Play();
        const std::vector<float> out = m_pMixer->Pull(format.sampleRate);
        ASSERT_EQ(m_pMixer->Channels(), 2);
        // Measured for half a second starting a quarter second in, away from the start and end.
        const auto from = static_cast<size_t>(format.sampleRate / 4), n = static_cast<size_t>(format.sampleRate / 2);
        struct Probe {
            int channel;
            double hz, amplitude, tolerance;
        };
        // Each tone must sound on its own side at its level within 0.02. The other side's tone
        // must be below 0.002 on each side, and so must the 18900 Hz image on the left, probed at
        // both output rates.
        const Probe probes[] = {
            {0, 15000, 0.5, 0.02}, {1, 1000, 0.3, 0.02}, {0, 1000, 0.0, 0.002},
            {1, 15000, 0.0, 0.002}, {0, 18900, 0.0, 0.002},
        };
        for (const Probe& p : probes)
            EXPECT_NEAR(testenv::ToneAmplitude(out, 2, p.channel, format.sampleRate, p.hz, from, n), p.amplitude,
                        p.tolerance)
                << "channel " << p.channel << " at " << p.hz << " Hz";
    }
}

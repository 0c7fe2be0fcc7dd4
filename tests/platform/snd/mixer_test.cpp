/*
 * Tests the software mixer on its null sink, where output comes only from Pull, and once on an SDL
 * device. Each test opens a Mixer, wraps PCM bytes in SoundBuffers through CreateBuffer, plays
 * them and compares the pulled float samples with values worked from the input. Eight-bit samples
 * map as (b - 128) / 128 and 16-bit ones as s / 32768. Buffers sum into the output and the sum is
 * clipped to ±1; stream sources attached to the mixer add into the same samples. Positions are
 * byte offsets in a buffer's own data, whatever rate the device runs at.
 */
#include "platform/snd/mixer.h"

#include "support/test_env.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

using platform::snd::Mixer;
using platform::snd::PcmFormat;
using platform::snd::Sink;
using platform::snd::SoundBuffer;

namespace {

// Null-sink mixer at a chosen format; nothing is rendered unless the test pulls.
std::unique_ptr<Mixer> NullMixer(int rate, int channels)
{
    return Mixer::Open(Sink::Null, {rate, channels});
}

// Little-endian 16-bit bytes, low byte first, the layout the 16-bit formats below are read in.
std::vector<uint8_t> Pcm16(const std::vector<int16_t>& samples)
{
    std::vector<uint8_t> bytes;
    for (int16_t s : samples) {
        bytes.push_back(static_cast<uint8_t>(s & 0xFF));
        bytes.push_back(static_cast<uint8_t>((s >> 8) & 0xFF));
    }
    return bytes;
}

// Reports a failed CreateBuffer as a test failure and returns the empty pointer.
std::unique_ptr<SoundBuffer> Buffer(Mixer& mixer, const PcmFormat& format, const std::vector<uint8_t>& bytes)
{
    auto buffer = mixer.CreateBuffer(format, bytes.data(), bytes.size());
    EXPECT_TRUE(buffer);
    return buffer;
}

// Compares the whole pulled block sample by sample; a size mismatch stops the helper before any
// sample is compared.
void ExpectSamples(const std::vector<float>& actual, const std::vector<float>& expected, float tolerance = 1e-6f)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(actual[i], expected[i], tolerance) << "sample " << i;
}

}  // namespace

TEST(Mixer, NullSinkOutputsTheSamplesOfEachFormat)
{
    struct Case {
        const char* name;
        PcmFormat format;
        std::vector<uint8_t> data;
        int mixerChannels;
        std::vector<float> expected;
    };
    // Each case pulls as many frames as its expected samples give, and the trailing zeros show the
    // buffer ends in silence. For 8-bit data, 192 is (192 - 128) / 128 = 0.5, and mono on stereo
    // copies each sample to both sides. Stereo on mono averages the pair: (16384 + 0) / 2 / 32768
    // = 0.25. In the last case the bytes 00 40 make 16384 = 0.5, and the lone 0x7F is not a whole
    // frame.
    const Case cases[] = {
        {"8-bit mono", {22050, 8, 1}, {0, 64, 128, 192}, 1, {-1.0f, -0.5f, 0.0f, 0.5f, 0, 0}},
        {"16-bit mono", {22050, 16, 1}, Pcm16({-32768, 16384, 0}), 1, {-1.0f, 0.5f, 0.0f, 0, 0}},
        {"16-bit stereo", {22050, 16, 2}, Pcm16({16384, -8192, 0, 32767}), 2,
         {0.5f, -0.25f, 0.0f, 32767 / 32768.0f, 0, 0}},
        {"8-bit mono on a stereo device", {22050, 8, 1}, {192, 64}, 2, {0.5f, 0.5f, -0.5f, -0.5f, 0, 0}},
        {"16-bit stereo on a mono device", {22050, 16, 2}, Pcm16({16384, 0, -16384, -16384}), 1,
         {0.25f, -0.5f, 0}},
        {"trailing half frame dropped", {22050, 16, 1}, {0x00, 0x40, 0x7F}, 1, {0.5f, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto mixer = NullMixer(22050, c.mixerChannels);
        auto buffer = Buffer(*mixer, c.format, c.data);
        buffer->Play(false);
        // Frames, not samples: a stereo device takes two floats a frame.
        int frames = static_cast<int>(c.expected.size()) / c.mixerChannels;
        ExpectSamples(mixer->Pull(frames), c.expected);
        EXPECT_FALSE(buffer->IsPlaying());
    }
}

TEST(Mixer, BuffersAddUpAndTheSumIsClipped)
{
    auto mixer = NullMixer(22050, 1);
    PcmFormat format{22050, 16, 1};
    auto a = Buffer(*mixer, format, Pcm16({16384, 16384, 24576}));
    auto b = Buffer(*mixer, format, Pcm16({8192, -16384, 24576}));
    a->Play(false);
    b->Play(false);
    // 0.5 + 0.25 = 0.75, 0.5 - 0.5 = 0, 0.75 + 0.75 = 1.5 clipped to 1.0, then silence after the
    // three frames.
    ExpectSamples(mixer->Pull(4), {0.75f, 0.0f, 1.0f, 0.0f});
}

TEST(Mixer, VolumeIsHundredthsOfADecibel)
{
    struct Case {
        int volume;
        float gain;
    };
    // Gain is 10^(volume / 2000): -600 gives 10^-0.3 = 0.501187 and -2000 gives 0.1. At -9999 a
    // tiny gain is still left; only -10000 mutes to exactly 0.
    const Case cases[] = {{0, 1.0f}, {-600, 0.501187f}, {-2000, 0.1f}, {-9999, 1.00115e-5f}, {-10000, 0.0f}};
    auto mixer = NullMixer(22050, 1);
    auto buffer = Buffer(*mixer, {22050, 16, 1}, Pcm16({16384}));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.volume);
        ASSERT_TRUE(buffer->SetVolume(c.volume));
        EXPECT_EQ(buffer->GetVolume(), c.volume);
        // Each pass plays the one-frame buffer to its end, so it is rewound first.
        buffer->SetCurrentPosition(0);
        buffer->Play(false);
        ExpectSamples(mixer->Pull(1), {0.5f * c.gain});
    }
    // Volumes above 0 or below -10000 are refused and leave the last value, -10000, in place.
    EXPECT_FALSE(buffer->SetVolume(1));
    EXPECT_FALSE(buffer->SetVolume(-10001));
    EXPECT_EQ(buffer->GetVolume(), -10000);
}

TEST(Mixer, DuplicatesShareDataAndPlayOnTheirOwn)
{
    auto mixer = NullMixer(22050, 1);
    auto original = Buffer(*mixer, {22050, 16, 1}, Pcm16({8192, 8192, 8192, 8192}));
    // At -2000 the original gives 0.25 x 0.1 = 0.025 a sample.
    ASSERT_TRUE(original->SetVolume(-2000));
    auto copy = original->Duplicate();
    EXPECT_EQ(copy->GetVolume(), -2000);
    EXPECT_EQ(copy->Bytes(), original->Bytes());
    ASSERT_TRUE(copy->SetVolume(0));

    original->Play(false);
    ExpectSamples(mixer->Pull(2), {0.025f, 0.025f});
    copy->Play(false);
    // The copy's position is its own: it starts at 0 while the original is two frames in. Together
    // they give 0.025 + 0.25 = 0.275.
    EXPECT_EQ(copy->GetCurrentPosition(), 0u);
    ExpectSamples(mixer->Pull(2), {0.275f, 0.275f});
    // The copy keeps playing from the shared data after the original is gone.
    original.reset();
    // The copy's last two frames at 0.25, then 0 at its end.
    ExpectSamples(mixer->Pull(3), {0.25f, 0.25f, 0.0f});
    EXPECT_FALSE(copy->IsPlaying());
}

TEST(Mixer, StopPositionAndLooping)
{
    auto mixer = NullMixer(22050, 1);
    // The 8-bit values 160, 192 and 224 are 0.25, 0.5 and 0.75. One byte is one frame, so
    // positions count frames here.
    auto buffer = Buffer(*mixer, {22050, 8, 1}, {160, 192, 224});
    buffer->Play(false);
    ExpectSamples(mixer->Pull(1), {0.25f});
    buffer->Stop();
    // Stop keeps the position, one byte in, and Play resumes from it.
    EXPECT_EQ(buffer->GetCurrentPosition(), 1u);
    ExpectSamples(mixer->Pull(1), {0.0f});
    buffer->Play(false);
    ExpectSamples(mixer->Pull(1), {0.5f});

    EXPECT_TRUE(buffer->SetCurrentPosition(2));
    // Position 2 is inside the three bytes; 4 is past the end and refused.
    EXPECT_FALSE(buffer->SetCurrentPosition(4));
    buffer->Play(true);
    // Looping from byte 2 gives 0.75, then wraps to the start: 0.25, 0.5, 0.75, 0.25. It is still
    // playing afterwards.
    ExpectSamples(mixer->Pull(5), {0.75f, 0.25f, 0.5f, 0.75f, 0.25f});
    EXPECT_TRUE(buffer->IsPlaying());
    buffer->Stop();
    EXPECT_FALSE(buffer->IsPlaying());
}

TEST(Mixer, OtherRatesAreResampledToTheDeviceRate)
{
    // A 441 Hz tone at 11025 Hz, played on a 44100 Hz sink: four times the
    // frames, the same pitch and level.
    constexpr int kSourceRate = 11025;
    constexpr int kFrames = 2205;  // 0.2 s
    std::vector<int16_t> tone;
    for (int i = 0; i < kFrames; ++i)
        tone.push_back(static_cast<int16_t>(std::lround(16384 * std::sin(2 * M_PI * 441.0 * i / kSourceRate))));
    auto mixer = NullMixer(44100, 1);
    auto buffer = Buffer(*mixer, {kSourceRate, 16, 1}, Pcm16(tone));
    buffer->Play(false);
    // The source's 2205 frames become 8820 at four times the rate; the 100 after them must be
    // silent.
    std::vector<float> out = mixer->Pull(kFrames * 4 + 100);
    for (size_t i = 0; i < 100; ++i) EXPECT_EQ(out[kFrames * 4 + i], 0.0f);

    int crossings = 0;
    float peak = 0;
    // 400 frames at each end are left out so the resampler's start and end don't count.
    for (size_t i = 400; i < kFrames * 4 - 400; ++i) {
        if ((out[i - 1] < 0) != (out[i] < 0)) ++crossings;
        peak = std::max(peak, std::fabs(out[i]));
    }
    // 0.18 s of 441 Hz: about 159 sign changes.
    EXPECT_NEAR(crossings, 159, 2);
    EXPECT_NEAR(peak, 0.5f, 0.01f);

    // Positions stay in the buffer's own bytes.
    EXPECT_TRUE(buffer->SetCurrentPosition(200));
    // 200 is a byte offset in the 4410-byte source data, not scaled to the device rate.
    EXPECT_EQ(buffer->GetCurrentPosition(), 200u);
}

TEST(Mixer, UnplayableDataIsRefused)
{
    auto mixer = NullMixer(22050, 1);
    const uint8_t data[6] = {};
    // Refused formats are 24-bit samples, three channels, rates of 99 and 200001, and zero bits;
    // each failure fills error.
    const PcmFormat formats[] = {{22050, 24, 1}, {22050, 16, 3}, {99, 8, 1}, {200001, 8, 1}, {22050, 0, 1}};
    for (const PcmFormat& f : formats) {
        std::string error;
        EXPECT_FALSE(mixer->CreateBuffer(f, data, sizeof data, &error));
        EXPECT_FALSE(error.empty());
    }
    // Three bytes are less than one 4-byte frame of 16-bit stereo.
    EXPECT_FALSE(mixer->CreateBuffer({22050, 16, 2}, data, 3));
}

TEST(Mixer, StreamSourcesAreMixedAfterTheBuffers)
{
    struct Ramp : platform::snd::StreamSource {
        int calls = 0;
        void MixInto(float* out, int frames, int channels, int sampleRate) override
        {
            ++calls;
            EXPECT_EQ(channels, 2);
            EXPECT_EQ(sampleRate, 22050);
            // Adds 0.125 to every sample it is given, so its share shows on top of the buffer's.
            for (int i = 0; i < frames * channels; ++i) out[i] += 0.125f;
        }
    };
    auto mixer = NullMixer(22050, 2);
    auto ramp = std::make_shared<Ramp>();
    auto attachment = mixer->AttachStream(ramp);
    auto buffer = Buffer(*mixer, {22050, 8, 1}, {192});
    buffer->Play(false);
    // In frame one the 8-bit 192 gives 0.5 on both sides plus 0.125; frame two has only the
    // stream. One MixInto call covers both frames.
    ExpectSamples(mixer->Pull(2), {0.625f, 0.625f, 0.125f, 0.125f});
    attachment.reset();
    ExpectSamples(mixer->Pull(1), {0.0f, 0.0f});
    // Only the Pull before the reset reached the stream.
    EXPECT_EQ(ramp->calls, 1);
    // An attachment outliving its mixer is harmless.
    attachment = mixer->AttachStream(ramp);
    mixer.reset();
    attachment.reset();
}

TEST(Mixer, DummyDriverGivesTheNullSink)
{
    // ctest runs with SDL_AUDIODRIVER=dummy; set it for direct runs too.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // Standing in for the device, the null sink runs as a device would
    // unless it is told otherwise.
    auto mixer = Mixer::Open(Sink::Device);
    ASSERT_TRUE(mixer);
    EXPECT_TRUE(mixer->IsNullSink());
    EXPECT_FALSE(mixer->NullSinkReason().empty());
    EXPECT_EQ(mixer->SampleRate(), 44100);
    EXPECT_EQ(mixer->Channels(), 2);
    // Pull returns interleaved samples: 3 frames of stereo are 6 floats.
    EXPECT_EQ(mixer->Pull(3).size(), 6u);
    mixer = Mixer::Open(Sink::Device, {22050, 1});
    EXPECT_EQ(mixer->SampleRate(), 22050);
    EXPECT_EQ(mixer->Channels(), 1);
    // A mixer opened on the null sink by choice has no reason to report.
    EXPECT_TRUE(NullMixer(22050, 1)->NullSinkReason().empty());
}

TEST(Mixer, BuffersAreUsedFromOtherThreadsWhileTheSinkMixes)
{
    auto mixer = NullMixer(22050, 2);
    auto buffer = Buffer(*mixer, {22050, 16, 2}, Pcm16(std::vector<int16_t>(2000, 1000)));
    std::atomic<bool> stop{false};
    // The player thread churns the buffer and short-lived duplicates, each destroyed at the end of
    // its iteration while it may still be playing. Playback alternates between looped and
    // one-shot.
    std::thread player([&] {
        int n = 0;
        while (!stop) {
            auto copy = buffer->Duplicate();
            copy->SetVolume(-(n++ % 10000));
            copy->Play(false);
            buffer->Stop();
            buffer->SetCurrentPosition(0);
            buffer->Play(n % 2 == 0);
        }
    });
    for (int i = 0; i < 200; ++i) {
        // Every pulled sample stays within ±1 however many copies sound at once.
        for (float s : mixer->Pull(256)) ASSERT_LE(std::fabs(s), 1.0f);
    }
    stop = true;
    player.join();
}

TEST(Mixer, DeviceOutputComesFromTheAudioThread)
{
    // SDL's disk driver is a device whose output lands in a file.
    testenv::cTempDir dir;
    // Saved so the driver setting can be put back once the device is open.
    std::string previous = getenv("SDL_AUDIODRIVER") ? getenv("SDL_AUDIODRIVER") : "";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", (dir.Path() / "out.raw").c_str(), 1);
    setenv("SDL_DISKAUDIODELAY", "1", 1);
    auto mixer = Mixer::Open(Sink::Device, {22050, 1});
    setenv("SDL_AUDIODRIVER", previous.c_str(), 1);
    ASSERT_FALSE(mixer->IsNullSink()) << mixer->NullSinkReason();
    EXPECT_TRUE(mixer->NullSinkReason().empty());
    // A device mixer renders on its audio thread, so Pull returns nothing.
    EXPECT_TRUE(mixer->Pull(4).empty());
    // A device runs in stereo at a rate of its own, whatever the null sink
    // would have run at.
    EXPECT_EQ(mixer->Channels(), 2);
    EXPECT_TRUE(mixer->SampleRate() == 44100 || mixer->SampleRate() == 48000) << mixer->SampleRate();

    // A mono sound is heard on both sides.
    std::vector<int16_t> tone(mixer->SampleRate() / 10, 8192);
    auto buffer = Buffer(*mixer, {mixer->SampleRate(), 16, 1}, Pcm16(tone));
    buffer->Play(false);
    // Waits up to 2000 x 5 ms = 10 s for the buffer to be played through.
    for (int i = 0; i < 2000 && buffer->IsPlaying(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_FALSE(buffer->IsPlaying());
    mixer.reset();

    std::string raw = dir.ReadFile("out.raw");
    // The file holds raw 32-bit floats, two a frame, and must hold at least the tone's frames in
    // stereo.
    ASSERT_GE(raw.size(), 2 * tone.size() * sizeof(float));
    std::vector<float> out(raw.size() / sizeof(float));
    std::memcpy(out.data(), raw.data(), out.size() * sizeof(float));
    // Silence may come before the buffer starts; the first non-zero sample marks the tone.
    size_t first = 0;
    while (first < out.size() && out[first] == 0.0f) ++first;
    ASSERT_LE(first + 2 * tone.size(), out.size());
    // Each of the tone's frames must be exactly 0.25 on both sides.
    for (size_t i = 0; i < 2 * tone.size(); ++i) ASSERT_EQ(out[first + i], 0.25f) << "sample " << i;
}

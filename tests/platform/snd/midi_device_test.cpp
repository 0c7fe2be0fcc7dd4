/*
 * Tests the MIDI stream device, the sound-font synth and the MIDI file library against the mixer's
 * sample clock. PutRecord packs stream records into byte buffers, and Queued wraps each buffer in
 * a MidiStreamBuffer header. The device needs each header prepared before it is queued, and it
 * opens paused until Restart. A RecordingMidiSink captures each event with the frame at which it
 * was rendered, so timing is checked in frames. The synth tests render straight from a
 * SynthMidiSink, and the library test pulls from a null-sink Mixer that the library's stream is
 * attached to.
 */
#include "platform/snd/midi_file_library.h"
#include "platform/snd/midi_stream_device.h"
#include "platform/snd/midi_synth.h"

#include "support/test_env.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

using namespace platform::snd;

namespace {

// Appends one 12-byte stream record: the delta in ticks, a zero word and the event, each as a
// little-endian 32-bit word. So the third record of a buffer starts at byte 24.
void PutRecord(std::vector<uint8_t>& buf, uint32_t delta, uint32_t event)
{
    for (uint32_t w : {delta, 0u, event})
        for (int i = 0; i < 4; ++i) buf.push_back(static_cast<uint8_t>(w >> (8 * i)));
}

// Keeps the record bytes and a header pointing into them together. The header's data is valid only
// while this object's vector lives, and both lengths cover the whole vector.
struct Queued {
    std::vector<uint8_t> bytes;
    MidiStreamBuffer header;
    explicit Queued(std::vector<uint8_t> b) : bytes(std::move(b))
    {
        header.data = bytes.data();
        header.bufferLength = static_cast<uint32_t>(bytes.size());
        header.bytesRecorded = header.bufferLength;
    }
};

// Largest absolute sample; 0 for an empty or silent vector.
float Peak(const std::vector<float>& v)
{
    float p = 0;
    for (float f : v) p = std::max(p, std::fabs(f));
    return p;
}

std::string SmfOfOneNote()
{
    // Format 0, division 96 at 120 bpm: a quarter note, then the end.
    const unsigned char bytes[] = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 96, 'M', 'T', 'r', 'k', 0, 0, 0, 12,
                                   0, 0x90, 60, 100, 0x60, 0x80, 60, 0, 0, 0xFF, 0x2F, 0};
    // Built with an explicit length so the zero bytes inside the header survive; a plain C-string
    // constructor would stop at the first zero.
    return std::string(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

}  // namespace

TEST(MidiStreamDevice, RecordsPlayAtTheirTicksAndReportWhereAsked)
{
    auto recording = std::make_shared<MidiRecording>();
    std::vector<std::pair<uintptr_t, uint32_t>> reports;
    MidiStreamDevice device(std::make_unique<RecordingMidiSink>(recording),
                            [&](MidiStreamBuffer& b) { reports.emplace_back(b.user, b.offset); });
    // 100 ticks a quarter, 0.1 s a quarter at 1000 frames a second: a tick a
    // frame. Then the tempo halves and SMPTE 25 fps x 40 gives it back.
    ASSERT_EQ(device.SetTimeDivision(100), MidiResult::Ok);
    std::vector<uint8_t> a, b;
    // The top byte carries the event kind and the low 24 bits the tempo, 100000 microseconds a
    // quarter. Short messages are packed status first in the low byte, so 0x403C90 is status 0x90,
    // note 60, velocity 0x40.
    PutRecord(a, 0, midi::EVENT_TEMPO << 24 | 100000);
    PutRecord(a, 5, 0x403C90);
    // The callback flag makes the device report this record when it plays, passing the header's
    // user value and this record's byte offset, 24.
    PutRecord(a, 10, midi::EVENT_CALLBACK | 0x003C80);
    PutRecord(b, 4, 0x0000C0);
    PutRecord(b, 0, midi::EVENT_TEMPO << 24 | 200000);
    PutRecord(b, 10, midi::EVENT_CALLBACK | 0x0000C0);
    Queued qa(a), qb(b);
    qb.header.user = 1;
    // Queuing needs Prepare first. A queued header can't be queued again or unprepared until the
    // device marks it done.
    EXPECT_EQ(device.Out(qa.header), MidiResult::Unprepared);
    ASSERT_EQ(device.Prepare(qa.header), MidiResult::Ok);
    ASSERT_EQ(device.Prepare(qb.header), MidiResult::Ok);
    ASSERT_EQ(device.Out(qa.header), MidiResult::Ok);
    EXPECT_EQ(device.Out(qa.header), MidiResult::StillPlaying);
    EXPECT_EQ(device.Unprepare(qa.header), MidiResult::StillPlaying);
    ASSERT_EQ(device.Out(qb.header), MidiResult::Ok);

    std::vector<float> out(200);
    device.MixInto(out.data(), 10, 1, 1000);
    EXPECT_TRUE(recording->Events().empty()) << "opened paused";
    // The 10 paused frames still advance the recorded frame count, which is why tick 5 lands at
    // frame 15 and not 5.
    device.Restart();
    device.MixInto(out.data(), 100, 1, 1000);
    // Traced at a tick a frame from frame 10: note on at tick 5 (frame 15), off 10 ticks later
    // (25), and buffer b's program change 4 ticks on (29). The quarter then grows to 200000
    // microseconds, so the last 10 ticks take 20 frames (49).
    const std::vector<std::pair<long long, uint8_t>> expected = {{15, 0x90}, {25, 0x80}, {29, 0xC0}, {49, 0xC0}};
    std::vector<std::pair<long long, uint8_t>> heard;
    for (const auto& e : recording->Events()) heard.emplace_back(e.frame, e.bytes.empty() ? 0 : e.bytes[0]);
    EXPECT_EQ(heard, expected);
    EXPECT_EQ(reports, (std::vector<std::pair<uintptr_t, uint32_t>>{{0, 24}, {1, 24}}));
    // Once played, a header has BUFFER_DONE set and BUFFER_IN_QUEUE cleared, and only then can it
    // be unprepared.
    EXPECT_EQ(qa.header.flags & (midi::BUFFER_DONE | midi::BUFFER_IN_QUEUE), midi::BUFFER_DONE);
    EXPECT_EQ(device.Unprepare(qa.header), MidiResult::Ok);
}

TEST(MidiStreamDevice, StopReturnsEveryBufferAndPauseHoldsThePlace)
{
    auto recording = std::make_shared<MidiRecording>();
    MidiStreamDevice device(std::make_unique<RecordingMidiSink>(recording), nullptr);
    // SMPTE division: the high bit set, minus 25 frames a second in the next byte and 40 ticks a
    // frame in the low byte. That gives 25 x 40 = 1000 ticks a second, again a tick an output
    // frame at 1000 Hz.
    ASSERT_EQ(device.SetTimeDivision(0x8000 | (static_cast<uint32_t>(static_cast<uint8_t>(-25)) << 8) | 40),
              MidiResult::Ok);
    // A division of zero is refused; the frames checked below show the SMPTE division still
    // governs.
    EXPECT_EQ(device.SetTimeDivision(0), MidiResult::InvalidParameter);
    std::vector<uint8_t> a;
    PutRecord(a, 10, 0x3C90);
    PutRecord(a, 10, 0x3C80);
    // Each Queued takes its own copy of the same record bytes.
    Queued qa(a), qb(a);
    for (Queued* q : {&qa, &qb}) {
        device.Prepare(q->header);
        device.Out(q->header);
    }
    std::vector<float> out(100);
    device.Restart();
    // No paused frames this time, so the note on comes at tick 10, frame 10.
    device.MixInto(out.data(), 15, 1, 1000);
    // Pausing at frame 15 silences the sounding note there, and the 50 paused frames do not
    // advance the stream's ticks.
    device.Pause();
    device.MixInto(out.data(), 50, 1, 1000);
    device.Restart();
    // Resumed at frame 65 with 5 ticks left before buffer a's note off, which therefore plays at
    // 70. Buffer b's first event is still 15 ticks away, past the 10 frames mixed.
    device.MixInto(out.data(), 10, 1, 1000);
    std::vector<long long> frames;
    for (const auto& e : recording->Events()) frames.push_back(e.frame);
    EXPECT_EQ(frames, (std::vector<long long>{10, 15, 70})) << "note, notes off at the pause, note after it";
    // Stop hands back every queued header, played or not, marked done and out of the queue.
    device.Stop();
    EXPECT_FALSE(device.IsRunning());
    for (Queued* q : {&qa, &qb}) EXPECT_EQ(q->header.flags & (midi::BUFFER_DONE | midi::BUFFER_IN_QUEUE), midi::BUFFER_DONE);
}

TEST(MidiSynth, TheSoundFontIsFoundAndANoteSounds)
{
    std::string why;
    // On failure the reason is written to why and shown with the assertion.
    ASSERT_TRUE(FindSoundFont(&why)) << why;
    auto synth = AcquireMidiSynth(22050, &why);
    ASSERT_TRUE(synth) << why;
    SynthMidiSink sink(synth);
    std::vector<float> out(2 * 4410);
    sink.Render(out.data(), 4410, 2, 22050);
    // 0.2 s of stereo at 22050 with no note played must be near silence.
    EXPECT_LT(Peak(out), 1e-4f);
    // Program change on channel 0 to program 0, then note on for note 60 at velocity 100.
    sink.ShortMessage(0x00C0);
    sink.ShortMessage(0x643C90);
    sink.Render(out.data(), 4410, 2, 22050);
    EXPECT_GT(Peak(out), 0.01f);
}

TEST(MidiSynth, AMissingChosenFontIsReported)
{
    // The variable names a file that does not exist: the search must fail and name that path. Only
    // EXPECT is used, so unsetenv always runs and later tests see no override.
    setenv(SOUND_FONT_VARIABLE, "/nonexistent/font.sf2", 1);
    std::string why;
    EXPECT_FALSE(FindSoundFont(&why));
    EXPECT_NE(why.find("/nonexistent/font.sf2"), std::string::npos);
    // Acquiring a synth fails too while the chosen font is missing.
    EXPECT_FALSE(AcquireMidiSynth(12345, &why));
    unsetenv(SOUND_FONT_VARIABLE);
}

TEST(MidiFileLibrary, PlaysAListedFileAndStops)
{
    testenv::cTempDir dir;
    dir.WriteFile("bgm/n.mid", SmfOfOneNote());
    dir.WriteFile("bgm/bad.mid", "RIFF");
    auto mixer = Mixer::Open(Sink::Null, {22050, 2});
    Mixer* pMixer = mixer.get();
    // The mixer is declared before the library and so is destroyed after it, keeping the raw
    // pointer in the attach callback valid while the library lives.
    auto library = LoadMidiFileLibrary([pMixer](std::shared_ptr<StreamSource> s) { return pMixer->AttachStream(s); });
    ASSERT_EQ(library->OpenDevice(-1), 0);
    // Files are named with backslashes and matched without regard to case, so N.MID finds n.mid. A
    // missing file and one that is not a MIDI file both return non-zero.
    EXPECT_NE(library->AddListFromFile("bgm\\none.mid", 0), 0);
    EXPECT_NE(library->AddListFromFile("bgm\\bad.mid", 0), 0);
    ASSERT_EQ(library->AddListFromFile("bgm\\N.MID", 0), 0);
    library->Play(false, 0);
    // Status is 1 while playing, 2 paused and 0 once the device is closed.
    EXPECT_EQ(library->PlayerStatus(), 1);
    const float fFull = Peak(mixer->Pull(22050 / 4));
    EXPECT_GT(fFull, 0.01f);
    library->Stop();
    // Skips the first 512 frames after the stop; only the 2205 after them are measured.
    mixer->Pull(512);
    EXPECT_LT(Peak(mixer->Pull(2205)), fFull * 0.05f) << "stopped: at most the reverberation is left";
    // At -127 the library adds nothing: the pulled samples are exactly zero.
    library->SetMasterVolume(-127);
    library->Play(true, 0);
    EXPECT_EQ(Peak(mixer->Pull(22050 / 4)), 0.0f) << "silent at -127";
    library->Pause();
    EXPECT_EQ(library->PlayerStatus(), 2);
    library->CloseDevice();
    EXPECT_EQ(library->PlayerStatus(), 0);
}

#include "audio/midi_stream.h"

#include "audio/ds_sound.h"
#include "audio/music_back_ends.h"
#include "core/report_log.h"
#include "smf_builder.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <thread>

using namespace smftest;

namespace {

// One frame of the output is one millisecond, and with a division of 100
// and 100000 microseconds per quarter note one tick is one millisecond too.
constexpr int RATE = 1000;
const std::string FAST = Ev(0, {0xFF, 0x51, 3, 0x01, 0x86, 0xA0});

using Event = std::pair<long long, std::string>;

// The stream player on the null sink's clock with a recording sink.
class MidiStream : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(CreateReportLog("log.txt"), 1);
        ASSERT_EQ(DS_Init(22050, 8, 1, platform::snd::Sink::Null, {RATE, 1}), 1);
        auto recording = m_pRecording;
        cMusicBackEnds ends;
        ends.CreateMidiSink = [recording](int) { return std::make_unique<platform::snd::RecordingMidiSink>(recording); };
        SetMusicBackEnds(ends);
    }
    void TearDown() override
    {
        m_pStream.reset();
        SetMusicBackEnds(RealMusicBackEnds());
        DSRelease();
    }

    void Open(const std::string& events)
    {
        m_Dir.WriteFile("bgm/t.mid", Header(0, 1, 100) + Track(events));
        m_pStream = std::make_unique<cMidiStream>("bgm\\t.mid");
        ASSERT_TRUE(m_pStream->IsLoaded());
    }

    // Plays ms milliseconds, letting the callback thread answer every report
    // before the clock moves on.
    void Play(int ms)
    {
        for (int i = 0; i < ms; ++i) {
            g_lpDirectSound->Pull(1);
            for (int n = 0; m_pStream->PendingCallbacks() > 0 && n < 5000; ++n)
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            ASSERT_EQ(m_pStream->PendingCallbacks(), 0);
        }
    }

    // What reached the sink: the frame and the bytes ("" for all notes off).
    std::vector<Event> Heard()
    {
        std::vector<Event> out;
        for (const auto& e : m_pRecording->Events())
            out.emplace_back(e.frame, std::string(e.bytes.begin(), e.bytes.end()));
        m_pRecording->Clear();
        return out;
    }

    testenv::cTempDir m_Dir;
    std::shared_ptr<platform::snd::MidiRecording> m_pRecording = std::make_shared<platform::snd::MidiRecording>();
    std::unique_ptr<cMidiStream> m_pStream;
};

const std::string ON = Bytes({0x90, 60, 100});
const std::string OFF = Bytes({0x80, 60, 0});
const std::string END = Bytes({0xFF, 0x2F, 0x00});
const std::string TUNE = FAST + Ev(0, {0x90, 60, 100}) + Ev(10, {0x80, 60, 0}) + Ev(5, {0xFF, 0x06, 1, 'm'}) +
                         Ev(5, {0x90, 60, 100}) + Ev(10, {0x80, 60, 0}) + EndOfTrack(5);

// One pass of TUNE from frame t. The report of the end record is answered
// between frames, so the stop (all notes off) and a loop's first event come
// one frame after the end.
std::vector<Event> Pass(long long t)
{
    return {{t, ON}, {t + 10, OFF}, {t + 20, ON}, {t + 30, OFF}, {t + 35, END}, {t + 36, ""}};
}

}  // namespace

TEST_F(MidiStream, PlaysOnceAtItsTimesAndStopsAtTheEnd)
{
    Open(TUNE);
    Play(50);
    EXPECT_TRUE(Heard().empty()) << "opened stopped";
    m_pStream->Restart(0);
    Play(100);
    EXPECT_EQ(Heard(), Pass(50));
    EXPECT_EQ(m_pStream->m_nState, 0);
}

TEST_F(MidiStream, ALoopStartsAgainFromTheFirstEvent)
{
    Open(TUNE);
    m_pStream->Restart(1);
    Play(36 * 3);
    std::vector<Event> expected;
    for (long long t : {0, 36, 72}) {
        auto pass = Pass(t);
        expected.insert(expected.end(), pass.begin(), pass.end());
    }
    EXPECT_EQ(Heard(), expected);
    EXPECT_EQ(m_pStream->m_nState, 1);
}

TEST_F(MidiStream, PauseHoldsThePlaceAndStopRewinds)
{
    Open(TUNE);
    m_pStream->Restart(0);
    Play(15);
    m_pStream->Stop(1);
    EXPECT_EQ(m_pStream->m_nState, 2);
    Play(100);
    m_pStream->Restart(0);
    Play(30);
    EXPECT_EQ(Heard(), (std::vector<Event>{{0, ON}, {10, OFF}, {15, ""}, {120, ON}, {130, OFF}, {135, END}, {136, ""}}));

    m_pStream->Restart(0);
    Play(12);
    m_pStream->Stop(0);
    EXPECT_EQ(m_pStream->m_nState, 0);
    Play(8);
    m_pStream->Restart(0);
    Play(40);
    std::vector<Event> expected = {{145, ON}, {155, OFF}, {157, ""}};
    auto pass = Pass(165);
    expected.insert(expected.end(), pass.begin(), pass.end());
    EXPECT_EQ(Heard(), expected);
}

TEST_F(MidiStream, TempoChangesTakeEffectWhereTheyStand)
{
    // From 1000 ticks a second to 500: the second half takes twice as long.
    Open(FAST + Ev(0, {0x90, 60, 100}) + Ev(10, {0xFF, 0x51, 3, 0x03, 0x0D, 0x40}) + Ev(0, {0x80, 60, 0}) +
         Ev(10, {0x90, 60, 100}) + EndOfTrack(10));
    m_pStream->Restart(0);
    Play(60);
    EXPECT_EQ(Heard(), (std::vector<Event>{{0, ON}, {10, OFF}, {30, ON}, {50, END}, {51, ""}}));
}

TEST_F(MidiStream, ATuneLongerThanABufferPlaysWithoutAGap)
{
    // 5000 records fill two buffers and part of a third; then it loops.
    std::string events = FAST;
    for (int i = 0; i < 5000; ++i) events += Ev(i == 0 ? 0 : 1, {0x90, i % 128, 1});
    Open(events + EndOfTrack(1));
    m_pStream->Restart(1);
    Play(5000 + 10);
    std::vector<Event> heard = Heard();
    ASSERT_GE(heard.size(), 5002u);
    for (int i = 0; i < 5000; ++i) {
        ASSERT_EQ(heard[static_cast<size_t>(i)].first, i) << i;
        ASSERT_EQ(heard[static_cast<size_t>(i)].second, Bytes({0x90, i % 128, 1})) << i;
    }
    EXPECT_EQ(heard[5000], (Event{5000, END}));
    EXPECT_EQ(heard[5002], (Event{5001, Bytes({0x90, 0, 1})})) << "looped";
}

TEST_F(MidiStream, WithoutAnOutputEveryCallFailsAndSaysSo)
{
    cMusicBackEnds ends;
    ends.CreateMidiSink = [](int) { return std::unique_ptr<platform::snd::MidiEventSink>(); };
    SetMusicBackEnds(ends);
    m_Dir.WriteFile("bgm/t.mid", Header(0, 1, 100) + Track(TUNE));
    auto pStream = std::make_unique<cMidiStream>("bgm\\t.mid");
    ASSERT_TRUE(pStream->IsLoaded());
    pStream->Restart(0);
    pStream->Stop(1);
    pStream->Restart(0);
    pStream->Stop(0);
    pStream.reset();
    // Opening: the stream, its time division, the first buffer prepared and
    // queued; a restart; a pause; a resume, which queues nothing; a stop,
    // which queues the first buffer again; closing: a reset, both buffers
    // unprepared, the stream closed.
    std::string strWant;
    for (const char* szCall : {"Open", "Property", "Prepare", "Out", "Restart", "Pause", "Restart", "Stop", "Prepare",
                               "Out", "Reset", "Unprepare", "Unprepare", "Close"})
        strWant += std::string("Midi bgm\\t.mid ") + szCall + " no MIDI output\r\n";
    EXPECT_EQ(m_Dir.ReadFile("log.txt"), strWant);
}

// Music as it reaches the sound output the game opens: in stereo at the
// device's rate, whatever primary format the sound effects ask for.
#include "audio/ds_sound.h"
#include "audio/midi_stream.h"
#include "core/report_log.h"
#include "platform/snd/midi_synth.h"
#include "smf_builder.h"
#include "sound_font_builder.h"
#include "support/test_env.h"
#include "support/tone_meter.h"

#include <gtest/gtest.h>

#include <thread>

using namespace smftest;

TEST(MusicOutput, AMidiNotePannedToOneSideIsSilentOnTheOther)
{
    // A sound font whose one instrument is a plain sine, so that nothing
    // of the font's own (pan, reverberation) reaches the other side.
    testenv::cTempDir dir;
    dir.WriteFile("sine.sf2", sftest::SineFont());
    setenv(platform::snd::SOUND_FONT_VARIABLE, (dir.Path() / "sine.sf2").c_str(), 1);
    ASSERT_EQ(CreateReportLog("log.txt"), 1);
    ASSERT_EQ(DS_Init(22050, 8, 1, platform::snd::Sink::Null), 1);
    ASSERT_EQ(g_lpDirectSound->Channels(), 2);
    const int nRate = g_lpDirectSound->SampleRate();
    struct Case {
        const char* szName;
        int nPan;  // controller 10: 0 hard left, 64 centre (127 falls a step short of hard right)
        bool bLeft, bRight;
    };
    const Case cases[] = {
        {"hard left", 0, true, false},
        {"centre", 64, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        // One half-second note, dry: no reverberation or chorus, which
        // would carry it to both sides.
        dir.WriteFile("bgm/pan.mid", Header(0, 1, 96) + Track(Ev(0, {0xC0, 0}) + Ev(0, {0xB0, 91, 0}) +
                                                              Ev(0, {0xB0, 93, 0}) + Ev(0, {0xB0, 10, c.nPan}) +
                                                              Ev(0, {0x90, 60, 100}) + Ev(96, {0x80, 60, 0}) +
                                                              EndOfTrack()));
        cMidiStream stream("bgm\\pan.mid");
        ASSERT_TRUE(stream.IsLoaded());
        stream.Restart(0);
        std::vector<float> out;
        while (out.size() < static_cast<size_t>(nRate / 4) * 2) {
            const std::vector<float> block = g_lpDirectSound->Pull(512);
            out.insert(out.end(), block.begin(), block.end());
            while (stream.PendingCallbacks() > 0) std::this_thread::yield();
        }
        for (const auto& [nChannel, bSounds] : {std::pair{0, c.bLeft}, std::pair{1, c.bRight}}) {
            const float fPeak = testenv::ChannelPeak(out, 2, nChannel);
            // A silent side holds nothing at all, not even a trace.
            EXPECT_TRUE(bSounds ? fPeak > 0.02f : fPeak < 1e-4f) << "channel " << nChannel << " peak " << fPeak;
        }
        if (c.bLeft && c.bRight) {
            const float fLeft = testenv::ChannelPeak(out, 2, 0);
            EXPECT_NEAR(testenv::ChannelPeak(out, 2, 1), fLeft, 0.01f * fLeft) << "the centre is as loud on each side";
        }
    }
    DSRelease();
    unsetenv(platform::snd::SOUND_FONT_VARIABLE);
}

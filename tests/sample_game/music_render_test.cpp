// The sample game's title music as a player hears it: rendered through each
// music back end (the Ogg player, the MIDI file library when the game folder
// holds its file, and the own MIDI stream player when it does not) into a
// WAV file, which must hold the tune for its length.
#include "audio/bgm_manager.h"
#include "audio/ds_sound.h"
#include "audio/music_back_ends.h"
#include "platform/snd/wav_writer.h"
#include "sample_game_fixture.h"
#include "tunes.h"

#include <cmath>
#include <filesystem>
#include <thread>

namespace {

constexpr int BLOCK = 1024;

struct Listened {
    double dSoundEnds = 0;  // seconds, where the last audible sample is
    double dLongestGap = 0;  // seconds of silence before the sound ends
    double dRms = 0;
};

// Interleaved stereo frames at nRate.
Listened Listen(const std::vector<float>& samples, int nRate)
{
    Listened l;
    long long nLast = -1;
    long long nGapStart = 0;
    double dSum = 0;
    for (size_t i = 0; i < samples.size(); ++i) {
        dSum += static_cast<double>(samples[i]) * samples[i];
        if (std::fabs(samples[i]) < 0.01f) continue;
        const long long n = static_cast<long long>(i / 2);
        l.dLongestGap = std::max(l.dLongestGap, static_cast<double>(n - nGapStart) / nRate);
        nGapStart = n;
        nLast = n;
    }
    l.dSoundEnds = static_cast<double>(nLast + 1) / nRate;
    l.dRms = std::sqrt(dSum / static_cast<double>(samples.size()));
    return l;
}

class MusicRender : public SampleGame {
protected:
    void SetUp() override
    {
        SampleGame::SetUp();
        // The null sink runs as a device does: in stereo at a usual rate.
        ASSERT_EQ(DS_Init(22050, 8, 1, platform::snd::Sink::Null), 1);
        ASSERT_EQ(g_lpDirectSound->Channels(), 2);
    }
    void TearDown() override
    {
        g_BgmManager.Release();
        SetMusicBackEnds(RealMusicBackEnds());
        DSRelease();
    }

    std::vector<float> Render(const char* szFile, double dSeconds)
    {
        BGMSLOT aOgg[BGMSLOT_COUNT] = {};
        BGMMIDISLOT aMid[BGMSLOT_COUNT] = {};
        EXPECT_EQ(g_BgmManager.Init(1, aOgg, aMid, BGMSLOT_COUNT, 1), 1);
        EXPECT_EQ(g_BgmManager.SetSlotFile(0, szFile, 100), 1);
        EXPECT_EQ(g_BgmManager.Play(0, 0, 0, 0, 1), 1);
        std::vector<float> out;
        while (out.size() < static_cast<size_t>(dSeconds * g_lpDirectSound->SampleRate()) * 2) {
            std::vector<float> block = g_lpDirectSound->Pull(BLOCK);
            out.insert(out.end(), block.begin(), block.end());
            // The own player's callback thread answers before time moves on.
            for (auto& pPlayer : g_BgmManager.m_Midi.m_vecPlayers)
                while (pPlayer && pPlayer->PendingCallbacks() > 0) std::this_thread::yield();
        }
        g_BgmManager.Release();
        return out;
    }
};

}  // namespace

TEST_F(MusicRender, TheTitleMusicIsHeardForItsLengthThroughEveryBackEnd)
{
    const cTune& title = SampleTunes()[0];
    const double dLength = 30.0 / title.nTempo * EIGHTHS_PER_BAR * static_cast<double>(title.vecBarRoot.size());
    struct Case {
        const char* szName;
        const char* szFile;
        bool bMidiLibrary;
        double dTail;  // the instruments' release after the last note
    };
    const Case cases[] = {
        {"ogg", "bgm\\Title.ogg", true, 0.1},
        {"midi-library", "bgm\\Title.mid", true, 1.5},
        {"midi-stream", "bgm\\Title.mid", false, 1.5},
    };
    for (const Case& c : cases) {
        // The MIDI file library plays for a game folder that holds its file.
        std::error_code ec;
        std::filesystem::remove("GuruGuruSMF4.dll", ec);
        if (c.bMidiLibrary) m_Dir.WriteFile("game/GuruGuruSMF4.dll", "");
        const std::vector<float> samples = Render(c.szFile, dLength + 3.0);
        EXPECT_EQ(g_BgmManager.m_bGgs4, c.bMidiLibrary ? 1 : 0) << c.szName;
        const int nRate = g_lpDirectSound->SampleRate();
        ASSERT_TRUE(platform::snd::WriteWavFile(m_Dir.Path() / (std::string(c.szName) + ".wav"), nRate, 2, samples));
        const Listened l = Listen(samples, nRate);
        EXPECT_GT(l.dRms, 0.02) << c.szName;
        EXPECT_GT(l.dSoundEnds, dLength - 0.5) << c.szName;
        EXPECT_LT(l.dSoundEnds, dLength + c.dTail) << c.szName;
        EXPECT_LT(l.dLongestGap, 0.5) << c.szName << ": the bass never rests that long";
    }
}

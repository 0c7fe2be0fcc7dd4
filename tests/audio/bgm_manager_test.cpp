/*
 * Tests the global background-music manager on fake Ogg and MIDI back ends that record each call
 * they get as a line of text in one shared Calls object. Each test first creates a report log. The
 * fixture's Init then installs back ends built from the case's choices and initializes
 * g_BgmManager on the fixture's own slot tables. Calls() takes the lines recorded since the last
 * take, so a test compares exact call sequences. TearDown releases the manager, puts the real back
 * ends back and calls DSRelease, so no global state reaches the next test.
 */
#include "audio/bgm_manager.h"

#include "audio/bgm_request.h"
#include "audio/ds_sound.h"
#include "audio/music_back_ends.h"
#include "core/report_log.h"
#include "data/database.h"
#include "data/play_record.h"
#include "data/system_record.h"
#include "music_fakes.h"
#include "smf_builder.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

using namespace musictest;
using Lines = std::vector<std::string>;

namespace {

// MIDI_ABSENT makes LoadMidi return null. The other two values are passed on to FakeMidiLibrary.
// With MIDI_FAILS, as with MIDI_ABSENT, the manager leaves m_bGgs4 at 0 and plays MIDI with its
// own players (see TheOwnPlayersTakeOverWhenTheMidiLibraryCannotPlay).
enum { MIDI_ABSENT = -1, MIDI_OPENS = 0, MIDI_FAILS = 1 };

class BgmManager : public ::testing::Test {
protected:
    // Some tests read log.txt and expect exactly the lines the manager wrote there, so the log is
    // created fresh before each test.
    void SetUp() override { ASSERT_EQ(CreateReportLog("log.txt"), 1); }
    void TearDown() override
    {
        g_BgmManager.Release();
        SetMusicBackEnds(RealMusicBackEnds());
        DSRelease();
    }

    // The manager on the fakes, with its own copies of the slot tables.
    int Init(bool bOgg, int nMidi, int bDirectMusic = 0)
    {
        // The lambdas capture the shared pointer by value, so fakes made by later loads still
        // record into this fixture's Calls object after Init has returned.
        auto calls = m_pCalls;
        cMusicBackEnds ends;
        ends.LoadOgg = [calls, bOgg]() -> std::shared_ptr<platform::snd::OggMusicLibrary> {
            return bOgg ? std::make_shared<FakeOggLibrary>(calls) : nullptr;
        };
        ends.LoadMidi = [calls, nMidi](const std::string&) -> std::shared_ptr<platform::snd::MidiFileLibrary> {
            return nMidi == MIDI_ABSENT ? nullptr : std::make_shared<FakeMidiLibrary>(calls, nMidi);
        };
        // Each sink gets a fresh recording of its own, and the int argument is ignored.
        ends.CreateMidiSink = [](int) {
            return std::make_unique<platform::snd::RecordingMidiSink>(std::make_shared<platform::snd::MidiRecording>());
        };
        SetMusicBackEnds(ends);
        int nResult = g_BgmManager.Init(1, m_aOgg, m_aMid, BGMSLOT_COUNT, bDirectMusic);
        // Discards the calls Init itself made, so a test's first Calls() holds only what the test
        // did afterwards.
        m_pCalls->Take();
        return nResult;
    }
    Lines Calls() { return m_pCalls->Take(); }

    testenv::cTempDir m_Dir;
    testenv::cFakeWindow m_Window;
    std::shared_ptr<musictest::Calls> m_pCalls = std::make_shared<musictest::Calls>();
    BGMSLOT m_aOgg[BGMSLOT_COUNT] = {};
    BGMMIDISLOT m_aMid[BGMSLOT_COUNT] = {};
};

}  // namespace

TEST_F(BgmManager, TheExtensionChoosesTheSlotTable)
{
    struct Case {
        const char* szPath;
        int nResult;
        int nKind;
        const char* szOgg;
        const char* szMid;
        int nVolume;  // of the rows written
    };
    // For example, "bgm\\a.MID" gives kind 2 and puts the lowercased "bgm\\a.mid" in the MIDI
    // table, leaving the Ogg row at "-". The mixed-case "a.Mid" is refused like ".wav", with both
    // tables taking the path. With no extension, both rows are cleared to "" with volume 0.
    const Case cases[] = {
        {"bgm\\a.ogg", 1, 1, "bgm\\a.ogg", "-", 70},
        {"bgm\\a.OGG", 1, 1, "bgm\\a.OGG", "-", 70},
        {"bgm\\a.mid", 1, 2, "-", "bgm\\a.mid", 70},
        {"bgm\\a.MID", 1, 2, "-", "bgm\\a.mid", 70},
        {"bgm\\a.Mid", 0, 0, "bgm\\a.Mid", "bgm\\a.Mid", 70},
        {"bgm\\a.wav", 0, 0, "bgm\\a.wav", "bgm\\a.wav", 70},
        {"bgm\\none", 0, 0, "", "", 0},
    };
    Init(true, MIDI_OPENS);
    for (const Case& c : cases) {
        // Slot 2 of both tables is reset to "-" and volume -1 first, so a row the call leaves
        // alone still shows these markers.
        std::snprintf(m_aOgg[2].szPath, MAX_PATH, "-");
        std::snprintf(m_aMid[2].szPath, MAX_PATH, "-");
        m_aOgg[2].nVolume = m_aMid[2].nVolume = -1;
        EXPECT_EQ(g_BgmManager.SetSlotFile(2, c.szPath, 70), c.nResult) << c.szPath;
        EXPECT_EQ(g_BgmManager.m_vSlotKind[2], c.nKind) << c.szPath;
        EXPECT_STREQ(m_aOgg[2].szPath, c.szOgg) << c.szPath;
        EXPECT_STREQ(m_aMid[2].szPath, c.szMid) << c.szPath;
        // A row counts as written when its expected path is not "-"; only then must it carry the
        // case's volume.
        EXPECT_EQ(m_aOgg[2].nVolume, c.szOgg[0] == '-' ? -1 : c.nVolume) << c.szPath;
        EXPECT_EQ(m_aMid[2].nVolume, c.szMid[0] == '-' ? -1 : c.nVolume) << c.szPath;
    }
}

TEST_F(BgmManager, EachFileGoesToItsBackEnd)
{
    struct Case {
        const char* szPath;
        int nVolume;
        int nResult;
        int nState;
        Lines calls;
    };
    // The cases run in order on one manager, so state carries over. "ogg stop" follows the MIDI
    // start of b.mid only because a.ogg was playing before it, and c.MID, which follows a MIDI
    // tune, has none. Volume 50 reaches Ogg as 0.5 but MIDI as -64, while 100 reaches MIDI as 0. A
    // loop flag of 1 becomes an Ogg loop count of 2147483647.
    const Case cases[] = {
        {"bgm\\a.ogg", 50, 1, 1,
         {"ogg unload", "ogg load bgm\\a.ogg", "ogg volume 0.5", "ogg loop 2147483647", "ogg play", "midi status",
          "midi stop"}},
        {"bgm\\b.mid", 50, 1, 2,
         {"midi status", "midi pause", "midi add bgm\\b.mid 0", "midi volume -64", "midi play 1 0", "ogg stop"}},
        {"bgm\\c.MID", 100, 1, 2,
         {"midi status", "midi pause", "midi add bgm\\c.mid 0", "midi volume 0", "midi play 1 0"}},
        // Tried as Ogg, then as MIDI; both refuse it and everything stops.
        {"bgm\\d.wav", 0, 0, 0,
         {"ogg unload", "ogg load bgm\\d.wav", "midi status", "midi pause", "midi status", "midi stop"}},
        {"bgm\\e", 80, 0, 0, {"midi status", "midi pause", "midi status", "midi stop"}},
    };
    Init(true, MIDI_OPENS);
    for (const Case& c : cases) {
        g_BgmManager.SetSlotFile(4, c.szPath, c.nVolume);
        EXPECT_EQ(g_BgmManager.Play(0, 4, 1, 0, 1), c.nResult) << c.szPath;
        EXPECT_EQ(Calls(), c.calls) << c.szPath;
        EXPECT_EQ(g_BgmManager.m_vChannelState[0], c.nState) << c.szPath;
        // A successful start makes slot 4 current, while a failed one leaves no current slot (-1).
        EXPECT_EQ(g_BgmManager.m_nCurSlot, c.nResult ? 4 : -1) << c.szPath;
    }
}

TEST_F(BgmManager, AnOggFileThePlayerRefusesIsSkippedWithOneLogLine)
{
    Init(true, MIDI_OPENS);
    g_BgmManager.SetSlotFile(4, "bgm\\bad.OGG", 100);
    EXPECT_EQ(g_BgmManager.Play(0, 4, 1, 0, 1), 0);
    // A single log line ending in CRLF, holding the path and, in parentheses, the reason the fake
    // library gave.
    EXPECT_EQ(m_Dir.ReadFile("log.txt"), "bgm\\bad.OGG の読み込みに失敗しました…(not an Ogg Vorbis stream)\r\n");
    g_BgmManager.SetSlotFile(4, "bgm\\good.ogg", 100);
    EXPECT_EQ(g_BgmManager.Play(0, 4, 1, 0, 1), 1) << "the next tune plays";
    EXPECT_EQ(g_BgmManager.m_vChannelState[0], 1);
}

TEST_F(BgmManager, ASlotStartsOnceUnlessForcedAndFullVolumeIsSetEveryTime)
{
    Init(true, MIDI_OPENS, 1);
    g_BgmManager.SetSlotFile(0, "bgm\\t.ogg", 50);
    g_BgmManager.SetSlotFile(1, "bgm\\w.ogg", 100);
    // The second Play of the already playing slot, not forced, starts nothing, so "ogg play" and
    // "ogg loop 0" each appear once across both calls.
    EXPECT_EQ(g_BgmManager.Play(0, 0, 0, 0, 0), 1);
    EXPECT_EQ(g_BgmManager.Play(0, 0, 0, 0, 0), 1);
    Lines calls = Calls();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "ogg play"), 1);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "ogg loop 0"), 1);
    g_BgmManager.Play(0, 1, 1, 0, 0);
    calls = Calls();
    // Slot 1's volume of 100 must be sent as 1 even though slot 0's 0.5 was the last volume set.
    EXPECT_NE(std::find(calls.begin(), calls.end(), "ogg volume 1"), calls.end()) << "not the 0.5 before it";
    g_BgmManager.Play(0, 1, 1, 0, 1);
    calls = Calls();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "ogg play"), 1) << "forced";
    g_BgmManager.Stop();
    EXPECT_EQ(Calls(), (Lines{"ogg stop", "midi status", "midi stop"}));
    // Stop silences both sides but keeps slot 1 as the current slot.
    EXPECT_EQ(g_BgmManager.m_nCurSlot, 1) << "kept by a stop";
}

TEST_F(BgmManager, AnOtherExtensionPausesTheMidiSideWhenAsked)
{
    Init(true, MIDI_OPENS);
    g_BgmManager.SetSlotFile(3, "bgm\\x.ogg", 50);
    g_BgmManager.SetSlotFile(4, "bgm\\x.ogg.bak", 50);
    // After SetSlotFile, the Ogg row is overwritten with a playable path, while the slot's kind
    // stays the one given by the ".bak" extension.
    std::snprintf(m_aOgg[4].szPath, MAX_PATH, "bgm\\x.ogg");
    g_BgmManager.Play(0, 4, 0, 1, 1);
    Lines calls = Calls();
    // With the fourth Play argument set to 1, the MIDI side is paused at the end.
    EXPECT_EQ(Lines(calls.end() - 2, calls.end()), (Lines{"midi status", "midi pause"}));
}

TEST_F(BgmManager, WithoutTheOggLibraryTheSlotsStillWorkAndMidiPlays)
{
    // Without the Ogg library, Init returns 0 and shows exactly one message box. Slots still take
    // files, an Ogg tune fails to play and a MIDI tune plays (state 2).
    EXPECT_EQ(Init(false, MIDI_OPENS), 0);
    ASSERT_EQ(m_Window.m_vecBoxes.size(), 1u);
    EXPECT_NE(m_Window.m_vecBoxes[0].find("oggの初期化に失敗！"), std::string::npos);
    EXPECT_EQ(g_BgmManager.SetSlotFile(0, "bgm\\t.ogg", 100), 1);
    EXPECT_EQ(g_BgmManager.Play(0, 0, 1, 0, 1), 0);
    EXPECT_EQ(g_BgmManager.SetSlotFile(0, "bgm\\t.mid", 100), 1);
    EXPECT_EQ(g_BgmManager.Play(0, 0, 1, 0, 1), 1);
    EXPECT_EQ(g_BgmManager.m_vChannelState[0], 2);
}

TEST_F(BgmManager, TheOwnPlayersTakeOverWhenTheMidiLibraryCannotPlay)
{
    // A minimal format-0 file with one empty track. The slot path "bgm\\T.MID" is lowercased when
    // set, so it names this file.
    m_Dir.WriteFile("bgm/t.mid", smftest::Header(0, 1) + smftest::Track(smftest::EndOfTrack(96)));
    for (int nMidi : {MIDI_ABSENT, MIDI_FAILS}) {
        Init(true, nMidi);
        EXPECT_EQ(g_BgmManager.m_bGgs4, 0);
        g_BgmManager.SetSlotFile(1, "bgm\\T.MID", 40);
        EXPECT_EQ(g_BgmManager.Play(0, 1, 1, 0, 1), 1) << nMidi;
        // Own player 0 is in state 1 while the tune plays and back in state 0 after Stop. Release
        // then removes every own player.
        ASSERT_TRUE(g_BgmManager.m_Midi.m_vecPlayers[0]);
        EXPECT_EQ(g_BgmManager.m_Midi.m_vecPlayers[0]->m_nState, 1);
        g_BgmManager.Stop();
        EXPECT_EQ(g_BgmManager.m_Midi.m_vecPlayers[0]->m_nState, 0);
        g_BgmManager.SetSlotFile(1, "bgm\\gone.mid", 40);
        EXPECT_EQ(g_BgmManager.Play(0, 1, 1, 0, 1), 0) << "a file that does not load";
        g_BgmManager.Release();
        EXPECT_TRUE(g_BgmManager.m_Midi.m_vecPlayers.empty());
    }
}

TEST_F(BgmManager, TheMidiLibraryCountsOnlyWhenTheGameFolderHoldsItsFile)
{
    struct Case {
        const char* szWhy;
        // Only the file's presence is checked; its name matches in any letter case, but only
        // directly in the game folder and only as a file.
        const char* szFile;  // written empty: the file is never read
        const char* szFolder;
        int bLibrary;
    };
    const Case cases[] = {
        {"no library file", nullptr, nullptr, 0},
        {"the file beside the game", "GuruGuruSMF4.dll", nullptr, 1},
        {"the name in other letter cases", "guruguruSMF4.DLL", nullptr, 1},
        {"only in another folder", "bgm/GuruGuruSMF4.dll", nullptr, 0},
        {"a folder of that name", nullptr, "GuruGuruSMF4.dll", 0},
    };
    for (const Case& c : cases) {
        testenv::cTempDir game;
        game.WriteFile("bgm/t.mid", smftest::Header(0, 1) + smftest::Track(smftest::EndOfTrack(96)));
        if (c.szFile) game.WriteFile(c.szFile, "");
        if (c.szFolder) std::filesystem::create_directory(game.Path() / c.szFolder);
        cMusicBackEnds ends;
        auto calls = m_pCalls;
        ends.LoadOgg = [calls]() -> std::shared_ptr<platform::snd::OggMusicLibrary> {
            return std::make_shared<FakeOggLibrary>(calls);
        };
        ends.CreateMidiSink = [](int) {
            return std::make_unique<platform::snd::RecordingMidiSink>(std::make_shared<platform::snd::MidiRecording>());
        };
        SetMusicBackEnds(ends);
        ASSERT_EQ(g_BgmManager.Init(1, m_aOgg, m_aMid, BGMSLOT_COUNT, 0), 1) << c.szWhy;
        EXPECT_EQ(g_BgmManager.m_bGgs4, c.bLibrary) << c.szWhy;
        g_BgmManager.SetSlotFile(0, "bgm\\t.mid", 100);
        EXPECT_EQ(g_BgmManager.Play(0, 0, 0, 0, 1), 1) << c.szWhy;
        // When the library counts, MIDI plays without any own player being created.
        EXPECT_EQ(g_BgmManager.m_Midi.m_vecPlayers.empty(), c.bLibrary == 1) << c.szWhy << ": the own players";
        g_BgmManager.Release();
    }
}

TEST_F(BgmManager, NothingHappensWhileMusicIsOff)
{
    // Before Init, SetSlotFile and Play both report 1 and make no back-end call.
    EXPECT_EQ(g_BgmManager.SetSlotFile(0, "bgm\\t.ogg", 100), 1);
    EXPECT_EQ(g_BgmManager.Play(0, 0, 1, 0, 1), 1);
    g_BgmManager.Stop();
    EXPECT_TRUE(Calls().empty());
    Init(true, MIDI_OPENS);
    g_BgmManager.Release();
    // Release after Init makes exactly one call, "midi close", and clears m_bInit.
    EXPECT_EQ(Calls(), (Lines{"midi close"}));
    EXPECT_EQ(g_BgmManager.m_bInit, 0);
}

TEST_F(BgmManager, RequestsTakeTheirEntriesFromTheSceneTableAndBgmDat)
{
    g_System.m_vecSceneBgm = {1, 0, 2, 1};
    g_System.m_vecSceneBgmLoop = {1, 1, 0, 1};
    g_Database.m_vecBgm.assign(3, cEdBgm{});
    g_Database.m_vecBgm[1].m_strFile = "bgm\\t.ogg";
    g_Database.m_vecBgm[2].m_strFile = "bgm\\w.mid";
    g_Database.m_vecBgm[2].m_nVolume = 50;
    Init(true, MIDI_OPENS);
    struct Case {
        uintptr_t nSlot;
        intptr_t nEntry;
        const char* szPlay;  // the start it makes, if any
        const char* szLast;  // its last call
    };
    // The request's slot and entry are read against the tables above. Slot 2, for example, has
    // scene entry 2 (bgm\\w.mid) with loop 0, so it ends in "midi play 0 0". Slot 1 has entry 0
    // and only stops, and slot 5 with entry 1 makes no call at all.
    const Case cases[] = {
        {0, 0, "ogg play", "midi stop"},       {1, 0, "", "midi stop"},
        {2, 0, "midi play 0 0", "midi play 0 0"}, {4, 2, "midi play 0 0", "midi play 0 0"},
        {4, 0, "", "midi stop"},               {5, 1, "", ""},
    };
    g_PlayRecord.m_bCurBgmLoop = 0;
    for (const Case& c : cases) {
        ServeBgmRequest(c.nSlot, c.nEntry);
        Lines calls = Calls();
        EXPECT_EQ(calls.empty() ? "" : calls.back(), std::string(c.szLast)) << c.nSlot << " " << c.nEntry;
        const bool bPlayed = std::find(calls.begin(), calls.end(), std::string(c.szPlay)) != calls.end();
        EXPECT_EQ(bPlayed, c.szPlay[0] != '\0') << c.nSlot << " " << c.nEntry;
    }
    EXPECT_EQ(g_PlayRecord.m_nCurBgm, 0);
    // Entry 9 lies beyond the three bgm entries. It is still recorded as the current bgm, and the
    // fake window is closed once.
    ServeBgmRequest(4, 9);
    EXPECT_EQ(g_PlayRecord.m_nCurBgm, 9);
    EXPECT_EQ(m_Window.m_nCloses, 1) << "a bad entry closes the program";
    g_System = cEdSystem{};
    g_Database.m_vecBgm.clear();
}

TEST_F(BgmManager, TheTwoThreadsNeverMeetInsideAPlayer)
{
    Init(true, MIDI_OPENS);
    std::atomic<bool> bDone{false};
    std::thread options([&] {
        for (int i = 0; i < 200; ++i) {
            g_BgmManager.Release();
            g_BgmManager.Init(1, m_aOgg, m_aMid, BGMSLOT_COUNT, 0);
        }
        bDone = true;
    });
    while (!bDone) {
        g_BgmManager.SetSlotFile(0, "bgm\\t.ogg", 100);
        g_BgmManager.Play(0, 0, 1, 0, 1);
        g_BgmManager.SetSlotFile(1, "bgm\\t.mid", 100);
        g_BgmManager.Play(0, 1, 1, 0, 1);
        g_BgmManager.Stop();
    }
    options.join();
    EXPECT_EQ(m_pCalls->clashes.load(), 0);
}

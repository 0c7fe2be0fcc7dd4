// A stage of the sample game played with scripted input, its replay written
// and read back, and played back: every frame of the playback must match the
// recorded play field by field.
#include "play_harness.h"
#include "sample_game.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using playharness::cDigest;
using playharness::cPlayHarness;

constexpr const char* FREE_STAGE = "data\\stg4\\Free.stg4_844";
constexpr int PLAY_STATE = 2;

class ReplayConsistency : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string strError;
        ASSERT_EQ(GenerateSampleGame(m_Dir.Path() / "game", strError), 1) << strError;
    }
    testenv::cTempDir m_Dir;
};

TEST_F(ReplayConsistency, PlaybackRepeatsTheRecordedPlayFrameByFrame)
{
    std::vector<std::vector<int>> vecScript;
    std::string strError;
    ASSERT_TRUE(playharness::ParseScript("40\n"            // the fade and the start label
                                         "60 RIGHT\n"
                                         "5 RIGHT Z\n"
                                         "20 LEFT X\n"
                                         "10 UP\n"
                                         "15 DOWN Z X\n"
                                         "60 RIGHT\n",
                                         vecScript, strError))
        << strError;

    std::vector<cDigest> vecLive, vecPlayback;
    const std::string strReplay = (m_Dir.Path() / "game" / "first.rpl4_844").string();
    {
        cPlayHarness harness;
        ASSERT_TRUE(harness.Open(m_Dir.Path() / "game", strError)) << strError;
        ASSERT_TRUE(harness.EnterStage(FREE_STAGE, strError)) << strError;
        for (const std::vector<int>& keys : vecScript) {
            harness.Frame(keys);
            vecLive.push_back(harness.Digest(true));
        }
        ASSERT_TRUE(harness.WriteReplay(strReplay));
        EXPECT_EQ(harness.Closes(), 0);
    }
    {
        cPlayHarness harness;
        ASSERT_TRUE(harness.Open(m_Dir.Path() / "game", strError)) << strError;
        ASSERT_TRUE(harness.EnterReplay(strReplay, strError)) << strError;
        for (size_t i = 0; i < vecScript.size(); ++i) {
            // Keys pressed during playback change nothing.
            harness.Frame({playharness::KeyCode("LEFT"), playharness::KeyCode("Z")});
            vecPlayback.push_back(harness.Digest(true));
        }
        EXPECT_EQ(harness.Closes(), 0);
    }

    // The start shows the stage's start label live and the replay label in
    // playback, for as many frames, and its last frame enters play; from the
    // next frame on, every field of every frame matches, the frame shown too.
    const auto FirstPlay = [](const std::vector<cDigest>& v) {
        size_t i = 0;
        while (i < v.size() && v[i].Get("state") != std::to_string(PLAY_STATE)) ++i;
        return i + 1;
    };
    const size_t nStart = FirstPlay(vecLive);
    ASSERT_LT(nStart + 100, vecLive.size());
    ASSERT_EQ(FirstPlay(vecPlayback), nStart);
    const std::vector<cDigest> live(vecLive.begin() + static_cast<long>(nStart), vecLive.end());
    const std::vector<cDigest> playback(vecPlayback.begin() + static_cast<long>(nStart), vecPlayback.end());
    EXPECT_EQ(playharness::FirstDifference(live, playback), "");
    // The script reached the play state: the arrows and buttons were played.
    std::set<std::string> setDir, setButton;
    for (const cDigest& d : live) {
        setDir.insert(d.Get("dir"));
        setButton.insert(d.Get("button"));
    }
    EXPECT_GE(setDir.size(), 4u);
    EXPECT_GE(setButton.size(), 3u);
}

}  // namespace

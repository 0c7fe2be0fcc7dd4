// A stage of the sample game played with scripted input, its replay written
// and read back, and played back: every frame of the playback must match the
// recorded play field by field.
#include "play_harness.h"
#include "sample_game.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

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
    // Plays the stage with the script, writes the replay, plays it back, and
    // compares the two runs from the first frame of play to the first frame
    // after it (a stage end, say): the start shows
    // the stage's start label live and the replay label in playback, for as
    // many frames, and its last frame enters play; from the next frame on,
    // every field of every frame must match, the frame shown too. The live
    // frames compared go to live.
    void PlayAndPlayBack(const std::string& strScript, std::vector<cDigest>& live)
    {
        std::vector<std::vector<int>> vecScript;
        std::string strError;
        ASSERT_TRUE(playharness::ParseScript(strScript, vecScript, strError)) << strError;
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
        const auto FirstPlay = [](const std::vector<cDigest>& v) {
            size_t i = 0;
            while (i < v.size() && v[i].Get("state") != std::to_string(PLAY_STATE)) ++i;
            return i + 1;
        };
        const size_t nStart = FirstPlay(vecLive);
        ASSERT_LT(nStart + 100, vecLive.size());
        ASSERT_EQ(FirstPlay(vecPlayback), nStart);
        // Play ends at the stage end: from there on the keys are read live
        // in playback too.
        size_t nEnd = nStart;
        while (nEnd < vecLive.size() && vecLive[nEnd].Get("state") == std::to_string(PLAY_STATE)) ++nEnd;
        nEnd = std::min(nEnd + 1, vecLive.size());
        live.assign(vecLive.begin() + static_cast<long>(nStart), vecLive.begin() + static_cast<long>(nEnd));
        const std::vector<cDigest> playback(vecPlayback.begin() + static_cast<long>(nStart),
                                            vecPlayback.begin() + static_cast<long>(nEnd));
        EXPECT_EQ(playharness::FirstDifference(live, playback), "");
    }

    testenv::cTempDir m_Dir;
};

TEST_F(ReplayConsistency, PlaybackRepeatsTheRecordedPlayFrameByFrame)
{
    std::vector<cDigest> live;
    PlayAndPlayBack("40\n"  // the fade and the start label
                    "60 RIGHT\n"
                    "5 RIGHT Z\n"
                    "20 LEFT X\n"
                    "10 UP\n"
                    "15 DOWN Z X\n"
                    "60 RIGHT\n",
                    live);
    // The script reached the play state: the arrows and buttons were played.
    std::set<std::string> setDir, setButton;
    for (const cDigest& d : live) {
        setDir.insert(d.Get("dir"));
        setButton.insert(d.Get("button"));
    }
    EXPECT_GE(setDir.size(), 4u);
    EXPECT_GE(setButton.size(), 3u);
}

// The free stage played to its goal: coins taken, a slime met, the stage
// end reached, the same in playback.
TEST_F(ReplayConsistency, AClearedStagePlaysBackToItsEnd)
{
    std::ifstream file(std::filesystem::path(PLAY_TRACE_DIR) / "free_stage_clear.txt");
    std::stringstream text;
    text << file.rdbuf();
    std::vector<cDigest> live;
    PlayAndPlayBack(text.str(), live);
    ASSERT_FALSE(live.empty());
    EXPECT_EQ(live.back().Get("state"), "4");
    EXPECT_NE(live.back().Get("stageScore"), "0");
}

}  // namespace

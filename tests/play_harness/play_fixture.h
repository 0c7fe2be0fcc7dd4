#pragma once
// Stage play of the sample game through the harness for the tests of the
// stage end and the menus: a plain stage (or a sample stage) entered as a
// given kind of play, frames driven with keys, the ranking display run for
// a few frames in place of waiting for a key.
#include "play_harness.h"
#include "sample_game.h"
#include "support/test_env.h"

#include "actors/player_chara.h"
#include "data/play_record.h"
#include "data/stage_data.h"
#include "shell/game.h"
#include "stage/pause_wait.h"
#include "stage/play_scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace playtest {

class cPlayFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string strError;
        ASSERT_EQ(GenerateSampleGame(m_Dir.Path() / "game", strError), 1) << strError;
        ASSERT_TRUE(m_Harness.Open(m_Dir.Path() / "game", strError)) << strError;
        // The folders start-up makes for the rankings and the progress.
        for (const char* szFolder : {"user_data/story", "user_data/challenge", "user_data/free"})
            std::filesystem::create_directories(szFolder);
        SetWaitRunner([this](cPlayScene& scene, int bRanking) {
            int nPasses = 0;
            if (bRanking) {
                ++m_nRankingShown;
                RankingLoop(scene, [&nPasses] { return ++nPasses > 3; });
            } else {
                PauseWaitLoop(scene, [] { return 0; });
            }
        });
    }

    // A plain floor with the hero on it, played as nPlayType in nMode with
    // nLives lives to start with; plays until the hero can move. `edit`,
    // when given, changes the stage's settings.
    void EnterPlain(int nPlayType, int nMode, int nLives, int bRanking,
                    const std::function<void(cEdStage&)>& edit = {})
    {
        std::vector<const char*> vecRow(13, "....................");
        vecRow[11] = ".....H..............";
        vecRow.push_back("####################");
        vecRow.push_back("%%%%%%%%%%%%%%%%%%%%");
        std::string strError;
        g_Game.DeleteScenes();
        ASSERT_TRUE(m_Harness.EnterLayout(vecRow, strError, edit)) << strError;
        SetPlay(nPlayType, nMode, nLives, bRanking);
        ASSERT_TRUE(FramesUntilState(PLAYSTATE_PLAY, 300));
        // The hero lands on the floor.
        for (int i = 0; i < 30; ++i) m_Harness.Frame({});
    }
    // The hero alone on a floor, with the flows `add` gives it after its
    // own, at the judge level given; in play once the stage's start is over.
    void EnterWithHeroFlows(int nJudgeLevel, const std::function<void(std::vector<cEdFlow>&)>& add)
    {
        std::vector<const char*> vecRow(13, "....................");
        vecRow[11] = ".....H..............";
        vecRow.push_back("####################");
        vecRow.push_back("%%%%%%%%%%%%%%%%%%%%");
        const auto edit = [&](cEdStage& stage) {
            stage.SetJudgeLevel(nJudgeLevel);
            for (cEdChara& chara : stage.m_vecChara) {
                if (chara.m_nControl != CONTROL_PLAYER) continue;
                std::fill(chara.m_vecInherit.begin(), chara.m_vecInherit.end(), 0);
                add(chara.m_vecFlow);
            }
        };
        g_Game.DeleteScenes();
        std::string strError;
        ASSERT_TRUE(m_Harness.EnterLayout(vecRow, strError, edit)) << strError;
        ASSERT_TRUE(FramesUntilState(PLAYSTATE_PLAY, 300));
        ASSERT_EQ(g_Stage.m_nLogicSteps, nJudgeLevel);
        ASSERT_FALSE(g_Players.empty());
    }
    // A stage file of the game instead.
    void EnterFile(const std::string& strFile, int nPlayType, int nMode, int nLives, int bRanking)
    {
        std::string strError;
        g_Game.DeleteScenes();
        ASSERT_TRUE(m_Harness.EnterStage(strFile, strError)) << strError;
        SetPlay(nPlayType, nMode, nLives, bRanking);
        ASSERT_TRUE(FramesUntilState(PLAYSTATE_PLAY, 300));
    }

    // Frames without keys until the play scene is in the state; false when
    // it is not within nMax frames.
    bool FramesUntilState(int nState, int nMax)
    {
        for (int i = 0; i < nMax; ++i) {
            if (g_pPlayScene && g_pPlayScene->m_nState == nState) return true;
            m_Harness.Frame({});
        }
        return g_pPlayScene && g_pPlayScene->m_nState == nState;
    }
    bool FramesUntilScene(int nScene, int nMax)
    {
        for (int i = 0; i < nMax && g_Game.m_nScene != nScene; ++i) m_Harness.Frame({});
        return g_Game.m_nScene == nScene;
    }
    // One frame with the keys (names of the harness); the digest after it.
    playharness::cDigest Frame(const std::vector<std::string>& vecKeys = {})
    {
        std::vector<int> vecCodes;
        for (const std::string& s : vecKeys) vecCodes.push_back(playharness::KeyCode(s));
        m_Harness.Frame(vecCodes);
        return m_Harness.Digest(false);
    }
    // The play scene's state, as the digest writes it.
    static std::string State() { return std::to_string(g_pPlayScene ? g_pPlayScene->m_nState : -1); }
    // The sounds of a digest.
    static std::vector<int> Sounds(const playharness::cDigest& d)
    {
        std::vector<int> vec;
        std::string s = d.Get("sounds");
        for (size_t i = 1; i < s.size();) {
            size_t j = s.find_first_of(",]", i);
            if (j == i) break;
            vec.push_back(std::stoi(s.substr(i, j - i)));
            i = j + 1;
        }
        return vec;
    }
    static int Count(const std::vector<int>& vec, int n)
    {
        int c = 0;
        for (int v : vec) c += v == n ? 1 : 0;
        return c;
    }

    testenv::cTempDir m_Dir;
    playharness::cPlayHarness m_Harness;
    int m_nRankingShown = 0;

private:
    void SetPlay(int nPlayType, int nMode, int nLives, int bRanking)
    {
        g_Game.m_nPlayType = nPlayType;
        g_Game.m_nGameMode = nMode;
        g_Game.m_bRankingOn = bRanking;
        g_PlayRecord.m_nLivesStart = nLives;
    }
};

}  // namespace playtest

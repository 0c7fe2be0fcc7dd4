// A replay saved with F1 and opened from the title plays its first pass from
// the play record its file holds, as every later pass does. The sample
// game's first challenge (three lives, no more) is played from the title;
// its hero reads the lives into stage variable 1 on every step. For a first
// attempt, for a second attempt after a lost life and for the second stage
// of the series entered with the first stage's score, the first pass of the
// replay reads the life the recorded attempt read and shows the score it
// showed on the status bar, frame by frame.
#include "play_harness.h"
#include "sample_flows.h"
#include "sample_game.h"
#include "sample_stages.h"
#include "support/test_env.h"

#include "actors/player_chara.h"
#include "core/record_file.h"
#include "data/command_kinds.h"
#include "data/game_modes.h"
#include "data/play_record.h"
#include "data/stage_data.h"
#include "data/system_record.h"
#include "platform/ui/dialog_host.h"
#include "platform/ui/file_chooser.h"
#include "shell/game.h"
#include "stage/play_scene.h"
#include "stage/status_bar_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using platform::ui::FileChooser;

constexpr int LIFE_VAR = 1;
// Frames of the recorded attempt before F1 saves it.
constexpr int RECORDED_FRAMES = 40;

cEdCommand Code(const char* szText)
{
    cEdCommand cmd = FlowCommand(CMD_RUN_CODE, 0, {});
    cmd.m_strText = szText;
    return cmd;
}

// The first challenge's two stages: the hero stands at the left on a floor;
// walking left drops it into a pit of spikes, walking right takes three
// coins (50 points each) and reaches the goal, which leads on to the next
// stage of the series. The second stage is a plain floor.
cStageLayout ChallengeLayout(int nStage)
{
    std::vector<const char*> vecRow(12, "....................");
    if (nStage == 1) {
        vecRow.push_back("...H.ooo....G.......");
        vecRow.push_back("#..#################");
        vecRow.push_back("%^^%%%%%%%%%%%%%%%%%");
    } else {
        vecRow.push_back("...H................");
        vecRow.push_back("####################");
        vecRow.push_back("%%%%%%%%%%%%%%%%%%%%");
    }
    return {STAGESET_CHALLENGE, 1, nStage, "challenge", 0, 0, vecRow};
}

// Stores the stage of the layout over the sample's, its hero reading the
// lives ("life") into stage variable 1 on every logic step.
bool WriteChallengeStage(int nStage)
{
    const cStageLayout layout = ChallengeLayout(nStage);
    cEdStage stage = BuildStage(layout);
    cEdFlow reader;
    reader.m_nTrigger = TRIG_ALWAYS;
    reader.m_vecCommand = {Code("S1 = life")};
    for (cEdChara& chara : stage.m_vecChara) {
        if (chara.m_nControl != CONTROL_PLAYER) continue;
        std::fill(chara.m_vecInherit.begin(), chara.m_vecInherit.end(), 0);
        chara.m_vecFlow.push_back(reader);
    }
    std::unique_ptr<cRecordFileOut> pFile = CreateRecordFile(StageFilePath(layout).c_str());
    if (!pFile) return false;
    stage.Save(pFile->writer);
    return CloseRecordFile(std::move(pFile)) == 1;
}

// What one frame of play shows of the run.
struct cShown {
    int32_t nPlayFrame = 0;
    int32_t nLifeRead = 0;
    int32_t nScore = 0;
    std::vector<uint32_t> vecScorePixels;  // the status bar's score

    bool operator==(const cShown& o) const
    {
        return nPlayFrame == o.nPlayFrame && nLifeRead == o.nLifeRead && nScore == o.nScore &&
               vecScorePixels == o.vecScorePixels;
    }
};

cShown Shown(const playharness::cPlayHarness& harness)
{
    cShown shown;
    shown.nPlayFrame = g_pPlayScene->m_nFrame;
    shown.nLifeRead = g_pPlayScene->m_vecStageVar[LIFE_VAR];
    shown.nScore = g_PlayRecord.m_nScore;
    const auto& items = g_System.m_vecStatusItem;
    const int x0 = LayoutStatusBar(items).anX[STATUS_SCORE];
    const int w = StatusItemWidth(items[STATUS_SCORE], STATUS_SCORE);
    const std::vector<uint32_t> vecPixels = harness.Pixels();
    for (int y = 0; y < 20; ++y)
        for (int x = x0; x < x0 + w; ++x) shown.vecScorePixels.push_back(vecPixels[static_cast<size_t>(y * 640 + x)]);
    return shown;
}

int PlayState() { return g_pPlayScene ? g_pPlayScene->m_nState : -1; }

class ReplayFirstPass : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string strError;
        ASSERT_EQ(GenerateSampleGame(m_Dir.Path() / "game", strError), 1) << strError;
    }

    // Opens the game and goes to the title with the cursor on the kind of
    // play (the title puts it on the kind played last).
    void OpenAtTitle(playharness::cPlayHarness& harness, int nPlayType)
    {
        std::string strError;
        ASSERT_TRUE(harness.Open(m_Dir.Path() / "game", strError)) << strError;
        for (const char* szFolder : {"user_data/rpl4", "user_data/challenge"}) fs::create_directories(szFolder);
        harness.AnswerFileDialogs(&m_User);
        g_Game.DeleteScenes();
        g_Game.m_nScene = g_Game.m_nNextScene = g_Game.m_nPrevScene = SCENE_TITLE;
        g_Game.m_nPlayType = nPlayType;
        g_Game.m_nChallengeRow = g_Game.m_nChallengeScroll = 0;
    }
    // Frames with the keys until bDone holds; false when it does not within
    // nMax frames. A key given is pressed on every other frame.
    static bool FramesUntil(playharness::cPlayHarness& harness, const std::function<bool()>& bDone,
                            const std::vector<int>& vecKeys, int nMax, bool bTap = false)
    {
        for (int i = 0; i < nMax && !bDone(); ++i) harness.Frame(bTap && i % 2 ? std::vector<int>{} : vecKeys);
        return bDone();
    }

    testenv::cTempDir m_Dir;
    platform::ui::ScriptedDialogResponder m_User;
};

TEST_F(ReplayFirstPass, ReadsTheRecordedLifeAndShowsTheRecordedScore)
{
    const int LEFT = playharness::KeyCode("LEFT"), RIGHT = playharness::KeyCode("RIGHT");
    const int Z = playharness::KeyCode("Z"), F1 = playharness::KeyCode("F1");
    enum Before { NOTHING, A_LOST_LIFE, THE_FIRST_STAGE };
    struct Case {
        const char* szName;
        const char* szReplay;
        Before nBefore;
        // A challenge starts with three lives, one of them taken as its
        // stage is entered; a death takes another; the second stage of a
        // series takes none and starts with the first one's score.
        int32_t nLife;
        int32_t nScore;
    };
    const Case cases[] = {
        {"a first attempt", "first.rpl4_844", NOTHING, 2, 0},
        {"a second attempt after a lost life", "second.rpl4_844", A_LOST_LIFE, 1, 0},
        {"the second stage of a series", "series.rpl4_844", THE_FIRST_STAGE, 2, 150},
    };
    // The status bar's score of each case's last recorded frame.
    std::vector<std::vector<uint32_t>> vecScoreShown;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        const std::string strReplay = c.szReplay;
        std::vector<cShown> vecRecorded, vecPlayed, vecSecondPass;
        {
            playharness::cPlayHarness harness;
            ASSERT_NO_FATAL_FAILURE(OpenAtTitle(harness, PLAY_CHALLENGE));
            ASSERT_TRUE(WriteChallengeStage(1));
            ASSERT_TRUE(WriteChallengeStage(2));
            // The title's challenge, then the first world of the list.
            ASSERT_TRUE(FramesUntil(harness, [] { return g_Game.m_nScene == SCENE_STAGE; }, {Z}, 600, true));
            ASSERT_TRUE(FramesUntil(harness, [] { return PlayState() == PLAYSTATE_PLAY; }, {}, 400));
            if (c.nBefore == A_LOST_LIFE) {
                const auto bDying = [] { return !g_Players.empty() && g_Players.front().m_bDying; };
                ASSERT_TRUE(FramesUntil(harness, bDying, {LEFT}, 300));
                ASSERT_TRUE(FramesUntil(harness, [] { return PlayState() == PLAYSTATE_READY; }, {}, 400));
                ASSERT_TRUE(FramesUntil(harness, [] { return PlayState() == PLAYSTATE_PLAY; }, {}, 400));
            } else if (c.nBefore == THE_FIRST_STAGE) {
                ASSERT_TRUE(FramesUntil(harness, [] { return PlayState() == PLAYSTATE_STAGEEND; }, {RIGHT}, 600));
                ASSERT_TRUE(FramesUntil(harness, [] { return PlayState() == PLAYSTATE_LEAVE; }, {Z}, 400, true));
                ASSERT_TRUE(FramesUntil(harness, [] { return PlayState() == PLAYSTATE_PLAY; }, {}, 400));
                ASSERT_NE(g_Stage.m_strFileName.find("c01-2"), std::string::npos) << g_Stage.m_strFileName;
            }
            ASSERT_EQ(g_pPlayScene->m_nFrame, 0);
            for (int i = 0; i < RECORDED_FRAMES; ++i) {
                harness.Frame(i < RECORDED_FRAMES / 2 ? std::vector<int>{RIGHT} : std::vector<int>{});
                vecRecorded.push_back(Shown(harness));
            }
            // F1 saves the attempt so far under the name the user types.
            m_User.PushFile([&](FileChooser& chooser) {
                chooser.SetName(strReplay);
                ASSERT_EQ(chooser.Confirm(), FileChooser::Outcome::Chosen);
            });
            harness.Frame({F1});
            ASSERT_TRUE(fs::exists(fs::path("user_data/rpl4") / strReplay));
            EXPECT_EQ(harness.Closes(), 0);
        }
        {
            playharness::cPlayHarness harness;
            ASSERT_NO_FATAL_FAILURE(OpenAtTitle(harness, PLAY_REPLAY));
            // The title's replays, and the file chosen in its dialog.
            m_User.PushFile([&](FileChooser& chooser) {
                chooser.SetName(strReplay);
                ASSERT_EQ(chooser.Confirm(), FileChooser::Outcome::Chosen);
            });
            ASSERT_TRUE(FramesUntil(harness, [] { return g_Game.m_nScene == SCENE_STAGE; }, {Z}, 600, true));
            ASSERT_EQ(g_Game.m_nPlayType, PLAY_REPLAY);
            ASSERT_TRUE(FramesUntil(harness, [] { return PlayState() == PLAYSTATE_PLAY; }, {}, 400));
            for (int i = 0; i < RECORDED_FRAMES && PlayState() == PLAYSTATE_PLAY; ++i) {
                harness.Frame({});
                vecPlayed.push_back(Shown(harness));
            }
            // The log is over: the replay starts again, from the same record.
            harness.Frame({});
            EXPECT_EQ(PlayState(), PLAYSTATE_READY);
            ASSERT_TRUE(FramesUntil(harness, [] { return PlayState() == PLAYSTATE_PLAY; }, {}, 400));
            harness.Frame({});
            vecSecondPass.push_back(Shown(harness));
            EXPECT_EQ(harness.Closes(), 0);
        }
        ASSERT_EQ(vecRecorded.size(), static_cast<size_t>(RECORDED_FRAMES));
        EXPECT_EQ(vecRecorded.back().nLifeRead, c.nLife);
        EXPECT_EQ(vecRecorded.back().nScore, c.nScore);
        vecScoreShown.push_back(vecRecorded.back().vecScorePixels);
        ASSERT_EQ(vecSecondPass.size(), 1u);
        EXPECT_TRUE(vecSecondPass[0] == vecRecorded[0]) << "the second pass";
        ASSERT_EQ(vecPlayed.size(), vecRecorded.size());
        for (size_t i = 0; i < vecRecorded.size(); ++i) {
            const cShown& r = vecRecorded[i];
            const cShown& p = vecPlayed[i];
            if (p == r) continue;
            ADD_FAILURE() << "play frame " << r.nPlayFrame << " (played " << p.nPlayFrame << "): life read "
                          << r.nLifeRead << " / " << p.nLifeRead << ", score " << r.nScore << " / " << p.nScore
                          << (p.vecScorePixels == r.vecScorePixels ? "" : ", the status bar's score differs");
            break;
        }
    }
    // The bar shows the score: 150 looks other than 0.
    ASSERT_EQ(vecScoreShown.size(), std::size(cases));
    EXPECT_TRUE(vecScoreShown[0] == vecScoreShown[1]);
    EXPECT_FALSE(vecScoreShown[0] == vecScoreShown[2]);
}

}  // namespace

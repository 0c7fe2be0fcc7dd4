// A failure that ends the program, met as a new player meets it on a copy
// of the sample game with one file missing or damaged: once its box is
// answered (and the question whether to quit, where the game asks it,
// answered yes) the program ends with a status that says it failed. A
// person's own quit still ends with 0.
#include "data/play_record.h"
#include "data/replay_log.h"
#include "data/stage_data.h"
#include "data/system_record.h"
#include "data/world_map.h"
#include "player_process.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

using namespace apptest;
namespace fs = std::filesystem;

namespace {

// The title menu's items, in their order.
enum TitleItem { ITEM_NEWGAME = 0, ITEM_FREE = 3, ITEM_REPLAY = 4, ITEM_QUIT = 6 };

// The title shows that one item alone, so that one press of the decide key
// chooses it, and a new game goes to the world map without the save slots.
void ShowTitleItemAlone(int nItem)
{
    cEdSystem system;
    ASSERT_EQ(system.LoadFromFile("data\\System.dat"), 1);
    for (size_t i = 0; i < system.m_vecTitleCmd.size(); ++i)
        system.m_vecTitleCmd[i].m_bEnabled = static_cast<int>(i) == nItem ? 1 : 0;
    system.m_bStorySlots = 0;
    ASSERT_EQ(system.SaveToFile("data\\System.dat"), 1);
}

// A new story starts on the world map's first stage, which starts at once.
// The stage file that it names is returned in strFile (a path of this folder).
void StartStoryOnTheFirstStage(std::string& strFile)
{
    cEdWorldMap map;
    ASSERT_EQ(map.LoadFromFile("data\\WorldMap.dat"), 1);
    ASSERT_FALSE(map.m_vecNode.empty());
    const cEdWorldNode& node = map.m_vecNode[0];
    ASSERT_FALSE(node.m_vecStage.empty());
    map.m_nStartX = node.m_nX;
    map.m_nStartY = node.m_nY;
    ASSERT_EQ(map.SaveToFile("data\\WorldMap.dat"), 1);
    strFile = node.m_vecStage[0].m_strStageFile + "_844";
    std::replace(strFile.begin(), strFile.end(), '\\', '/');
    ASSERT_TRUE(fs::exists(strFile)) << strFile;
}

// Cuts a file to its first half, as a copy broken off does.
void CutInHalf(const std::string& strFile)
{
    const std::uintmax_t nSize = fs::file_size(strFile);
    ASSERT_GT(nSize, 16u);
    fs::resize_file(strFile, nSize / 2);
}

// A replay of the sample game's free stage as the player writes one.
void WriteReplay(const std::string& strFile)
{
    cEdStage stage;
    ASSERT_EQ(stage.LoadFromFile("data\\stg4\\Free.stg4_844"), 1);
    cPlayRecord record;
    record.SetStageFile("data\\stg4\\Free.stg4", 0, 0, 0);
    cReplayLog log;
    for (uint16_t i = 0; i < 60; ++i) {
        const uint16_t awWords[2] = {static_cast<uint16_t>(i / 8), 0};
        log.Record(awWords);
    }
    fs::create_directories("user_data/rpl4");
    ASSERT_EQ(log.WriteReplay(strFile.c_str(), stage, stage, record), 1);
}

}  // namespace

TEST(PlayerFailure, EveryFailureThatEndsTheProgramEndsItWithAFailureStatus)
{
    enum class Damage { None, RemoveFile, CutFile, CutWorldStage };
    struct Case {
        const char* szName;
        int nTitleItem;
        Damage damage;
        const char* szFile;     // the file removed or cut
        const char* szChoose;   // the name chosen in the file dialog, or null
        const char* szLogLine;  // what the report log says of the failure, or null
        size_t nQuestions;      // whether to quit: asked in a window away from the title
        int nStatus;
    };
    const Case cases[] = {
        {"the title's picture missing", ITEM_NEWGAME, Damage::RemoveFile, "bmp/Title.bmp", nullptr,
         "LoadImage Err bmp\\Title.bmp", 0, 1},
        {"a world-map picture missing", ITEM_NEWGAME, Damage::RemoveFile, "bmp/WorldMapChip.bmp", nullptr,
         "LoadImage Err bmp\\WorldMapChip.bmp", 1, 1},
        {"a damaged stage chosen for free play", ITEM_FREE, Damage::CutFile, "data/stg4/Broken.stg4_844",
         "Broken.stg4_844", "ステージファイル data\\stg4\\Broken.stg4_844 が破損しています！", 0, 1},
        {"a damaged replay chosen for playback", ITEM_REPLAY, Damage::CutFile, "user_data/rpl4/Broken.rpl4_844",
         "Broken.rpl4_844", "user_data\\rpl4\\Broken.rpl4_844 の読み込みに失敗しました！", 0, 1},
        {"a damaged stage of the world map", ITEM_NEWGAME, Damage::CutWorldStage, nullptr, nullptr,
         ".stg4_844 が破損しています！", 1, 1},
        // Guard: a person's quit is no failure.
        {"the title's quit", ITEM_QUIT, Damage::None, nullptr, nullptr, nullptr, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        testenv::cTempDir dir;
        CopySampleGame(dir, true, true);
        ASSERT_NO_FATAL_FAILURE(ShowTitleItemAlone(c.nTitleItem));
        if (c.szChoose && c.nTitleItem == ITEM_FREE) fs::copy_file("data/stg4/Free.stg4_844", c.szFile);
        if (c.szChoose && c.nTitleItem == ITEM_REPLAY) {
            ASSERT_NO_FATAL_FAILURE(WriteReplay(c.szFile));
        }
        std::string strWorldStage;
        switch (c.damage) {
        case Damage::None: break;
        case Damage::RemoveFile: ASSERT_TRUE(fs::remove(c.szFile)); break;
        case Damage::CutFile: ASSERT_NO_FATAL_FAILURE(CutInHalf(c.szFile)); break;
        case Damage::CutWorldStage:
            ASSERT_NO_FATAL_FAILURE(StartStoryOnTheFirstStage(strWorldStage));
            ASSERT_NO_FATAL_FAILURE(CutInHalf(strWorldStage));
            break;
        }
        // Every box is answered as a person who wants to end the program.
        std::vector<std::string> vecArgs{"--answer", "yes"};
        if (c.szChoose) vecArgs.insert(vecArgs.end(), {"--choose", c.szChoose});
        cPlayerProcess player(SLOW_PLAYER_EXE, vecArgs);
        ASSERT_TRUE(player.Started());
        ASSERT_TRUE(WaitForLog(dir, "Start-up complete", 120s)) << ReadLog(dir);
        // The decide key until the failure's box shows, or the program has
        // ended; the title's menu takes keys once its picture has faded in.
        int nExit = -1;
        while (nExit == -1 && CountInLog(dir, "box shown") == 0) {
            player.Send("key Z");
            nExit = player.Wait(1s);
        }
        if (nExit == -1) nExit = player.Wait(60s);
        EXPECT_EQ(nExit, c.nStatus) << ReadLog(dir) << player.Stderr();
        if (c.szLogLine) {
            EXPECT_NE(ReadLog(dir).find(c.szLogLine), std::string::npos) << ReadLog(dir);
        }
        EXPECT_EQ(CountInLog(dir, "question shown"), c.nQuestions) << ReadLog(dir);
        if (c.szChoose) {
            EXPECT_EQ(CountInLog(dir, "file dialog shown"), 1u) << ReadLog(dir);
        }
        EXPECT_NE(ReadLog(dir).find("Shutdown complete"), std::string::npos) << ReadLog(dir);
        EXPECT_FALSE(HasSanitizerReport(player.Stderr())) << player.Stderr();
    }
}

// Where the game asks whether to quit after a failure (in a window, away
// from the title), a "no" plays on: the failure decides nothing, and the
// close that ends the program later decides its status.
TEST(PlayerFailure, AFailureWhoseQuestionIsAnsweredNoPlaysOn)
{
    testenv::cTempDir dir;
    CopySampleGame(dir, true, true);
    ASSERT_NO_FATAL_FAILURE(ShowTitleItemAlone(ITEM_NEWGAME));
    ASSERT_TRUE(fs::remove("bmp/WorldMapChip.bmp"));
    cPlayerProcess player(SLOW_PLAYER_EXE, {"--answer", "no"});
    ASSERT_TRUE(WaitForLog(dir, "Start-up complete", 120s)) << ReadLog(dir);
    while (CountInLog(dir, "box shown") == 0) {
        player.Send("key Z");
        ASSERT_EQ(player.Wait(1s), -1) << ReadLog(dir);
    }
    // The picture's box, then the question, answered no.
    ASSERT_TRUE(WaitForCount(dir, "question shown", 1, 60s)) << ReadLog(dir);
    // The world map goes on and asks again when its close box is pressed.
    player.Send("close");
    EXPECT_TRUE(WaitForCount(dir, "question shown", 2, 60s)) << ReadLog(dir);
    EXPECT_EQ(CountInLog(dir, "box shown"), 1u) << ReadLog(dir);
    // A termination request then ends it as it ends a game that went well.
    player.Terminate();
    EXPECT_EQ(player.Wait(60s), 0);
    EXPECT_FALSE(HasSanitizerReport(player.Stderr())) << player.Stderr();
}

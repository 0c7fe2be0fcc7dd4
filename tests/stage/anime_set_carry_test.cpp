// The basic animation set a command gives the hero: drawing takes the new
// set's offsets, and the stage end carries the set on to the next stage.
#include "actors/cmd_exec.h"
#include "actors/flow_runner.h"
#include "actors/player_chara.h"
#include "actors/sprite_lookup.h"
#include "core/data_version.h"
#include "core/record.h"
#include "core/record_file.h"
#include "data/command.h"
#include "data/database.h"
#include "data/game_modes.h"
#include "data/path_table.h"
#include "data/play_record.h"
#include "data/stage_data.h"
#include "data/system_record.h"
#include "graphics/display_fixture.h"
#include "platform/gfx/bmp_builder.h"
#include "recording_scene.h"
#include "shell/game.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

namespace {

using stagetest::cRecordingScene;

constexpr int SHEET_COLUMNS = 10;
constexpr int FRAME_BASE = 1;
constexpr int SET_A = 1, SET_B = 2;
constexpr int FLIGHT_A = 4, FLIGHT_B = 8;
// Character1.bmp in its two rows and its copy.
constexpr int SHEET_PICTURES[] = {4, 5, 22};

// Every column of cells of the sheet in a colour of its own.
std::uint32_t ColumnColour(int nColumn)
{
    return static_cast<std::uint32_t>(0x10 + 0x18 * nColumn) << 16 | 0x8020;
}

// A database list as its file: the version, the count and the records.
template <class T>
void WriteList(const testenv::cTempDir& dir, std::vector<T> vec, int nPath)
{
    cRecordWriter writer;
    writer.WriteInt32(g_nDataVersion);
    SaveRecordList(writer, vec);
    std::string strPath = g_PathTable[nPath];
    std::replace(strPath.begin(), strPath.end(), '\\', '/');
    dir.WriteFile(strPath, writer.Data());
}

cEdAnimeSet FlyingSet(const char* szName, int nFlight)
{
    cEdAnimeSet set;
    set.Reset();
    set.m_strName = szName;
    set.m_nCellOffsetC = nFlight;
    return set;
}

// A game folder whose animation sets A and B draw a flying character 4 and 8
// cells further on, a character sheet of two rows of ten cells, and a stage
// whose flying hero starts with set A and keeps its animation set from one
// stage to the next.
class AnimeSetCarry : public ::testing::Test {
protected:
    void SetUp() override
    {
        cEdDatabase db;
        db.m_vecAnimeSet = {db.m_vecAnimeSet.front(), FlyingSet("A", FLIGHT_A), FlyingSet("B", FLIGHT_B)};
        WriteList(m_Dir, db.m_vecAnimeSet, PATH_ANIME_SET);
        WriteList(m_Dir, db.m_vecAnime, PATH_ANIME);
        WriteList(m_Dir, db.m_vecBmpCharaExc, PATH_BMP_CHARA_EXC);
        WriteList(m_Dir, db.m_vecSwordType, PATH_SWORD_TYPE);
        WriteList(m_Dir, db.m_vecEffect, PATH_EFFECT);
        WriteList(m_Dir, db.m_vecCharaEffect, PATH_CHARA_EFFECT);
        WriteList(m_Dir, db.m_vecScrEffect, PATH_SCR_EFFECT);
        WriteList(m_Dir, db.m_vecPicture, PATH_PICTURE);
        WriteList(m_Dir, db.m_vecSound, PATH_SOUND);
        WriteList(m_Dir, db.m_vecBgm, PATH_BGM);
        ASSERT_EQ(g_Database.LoadFiles(), 1);

        std::vector<std::uint32_t> rgb;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 32 * SHEET_COLUMNS; ++x) rgb.push_back(ColumnColour(x / 32));
        m_Dir.WriteFile("bmp/Character1.bmp", testbmp::Build24(32 * SHEET_COLUMNS, 64, rgb));
        ASSERT_TRUE(m_Display.Open());
        ASSERT_TRUE(DDLoadPictures(g_Picture, SHEET_PICTURES, static_cast<int>(std::size(SHEET_PICTURES))));
        ASSERT_TRUE(DDCreateSurface(&m_Target, 640, 480, 1, 0, 0, 0, 0));

        g_Stage = cEdStage();
        g_Stage.m_nWidth = 40;
        g_Stage.m_nHeight = 15;
        g_Stage.m_bSaveCarryOver = 1;
        g_Stage.m_bLoadCarryOver = 1;
        g_Stage.m_vecChara.resize(1);
        cEdChara& hero = g_Stage.m_vecChara[0];
        hero.m_nControl = CONTROL_PLAYER;
        hero.m_nX = 5;
        hero.m_nY = 5;
        hero.m_nGraphicKind = SHEET_CHARA;
        hero.m_nGraphic = 1;
        hero.m_nGraphicSub = FRAME_BASE;
        hero.m_nFlying = 1;
        hero.m_nAnimeSet = SET_A;
        g_StageInfo.CopySettingsFrom(g_Stage);
        g_PlayerChara = hero;
        g_System = cEdSystem();
        g_System.m_vecCarryFlag.assign(CARRY_FLAGS, 0);
        g_System.m_vecCarryFlag[CARRY_ANIME_SET] = 1;
        g_System.m_vecCarryReset.assign(CARRY_FLAGS, 0);
        g_PlayRecord = cPlayRecord();
        g_Game.m_nPlayType = PLAY_FREE;
        g_pPlayScene = &m_Scene;
    }
    void TearDown() override
    {
        g_Players.clear();
        g_Game.m_nPlayType = PLAY_NEWGAME;
        g_pPlayScene = nullptr;
        for (int n : SHEET_PICTURES) {
            DDReleaseSurface(&g_Picture[n]);
            g_Picture[n].nWidth = g_Picture[n].nHeight = 0;
        }
        DDReleaseSurface(&m_Target);
        g_Database = cEdDatabase();
    }

    // The column of the sheet the hero shows at its drawing centre.
    int DrawnColumn()
    {
        cPlayerChara& hero = g_Players.front();
        DDFillRect(&m_Target, 0, 0, 640, 480, 1);
        hero.Draw(&m_Target, 0);
        const DWORD c = PixelOf(&m_Target, hero.m_rcScreen.left + 16, hero.m_rcScreen.top + 16) & 0xFFFFFF;
        for (int n = 0; n < SHEET_COLUMNS; ++n)
            if (c == ColumnColour(n)) return n;
        return -1;
    }

    testenv::cTempDir m_Dir;
    testenv::cFakeWindow m_Fake;
    stagetest::cSoundWindow m_Window;
    cDisplay m_Display{TestMode{0, 32, 1}, 640, 480, true};
    DDSURFACEDATA m_Target;
    cRecordingScene m_Scene;
};

TEST_F(AnimeSetCarry, TheNewSetDrawsTheFlyingHeroAndGoesOnToTheNextStage)
{
    m_Scene.SetStage(0, 1);
    ASSERT_FALSE(g_Players.empty());
    EXPECT_EQ(DrawnColumn(), FRAME_BASE + FLIGHT_A);

    cEdCommand cmd;
    cmd.m_nFamily = FAMILY_FLOW;
    cmd.m_nKind = CMD_CHANGE_ANIMESET;
    cmd.m_vecParam = {SET_B};
    cFlowCmdInst inst;
    inst.pCmd = &cmd;
    ExecCommand(&g_Players.front(), inst);
    EXPECT_EQ(g_Players.front().m_Def.m_nAnimeSet, SET_B);
    EXPECT_EQ(DrawnColumn(), FRAME_BASE + FLIGHT_B);

    // The stage is cleared; the next one starts from the hero as loaded and
    // takes the carried set.
    m_Scene.m_nNextStage = 0;
    m_Scene.FinishStage();
    EXPECT_EQ(g_PlayRecord.m_vecCarryOver.at(0).m_Chara.m_nAnimeSet, SET_B);
    m_Scene.SetStage(0, 1);
    ASSERT_FALSE(g_Players.empty());
    EXPECT_EQ(g_Players.front().m_Def.m_nAnimeSet, SET_B);
    EXPECT_EQ(DrawnColumn(), FRAME_BASE + FLIGHT_B);
}

}  // namespace

// Every file of the sample game that the player can write back (stages, the
// common palette, the world map) loads and saves to the same bytes: reading
// and validating a valid file changes nothing in it.
#include "data/database.h"
#include "data/palette.h"
#include "data/path_table.h"
#include "data/stage_data.h"
#include "data/test_play_flag.h"
#include "data/world_map.h"
#include "sample_game_fixture.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

std::string HostBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Loads szPath into a fresh record of its class and saves it beside it.
template <class T>
void ExpectSavedAsRead(const std::string& strPath)
{
    SCOPED_TRACE(strPath);
    T record;
    ASSERT_EQ(record.LoadFromFile(strPath.c_str()), 1);
    const std::string strCopy = "data\\work\\resaved.dat";
    ASSERT_EQ(record.SaveToFile(strCopy.c_str()), 1);
    std::string strHost = strPath;
    for (char& c : strHost)
        if (c == '\\') c = '/';
    EXPECT_TRUE(HostBytes(strHost) == HostBytes("data/work/resaved.dat"));
}

}  // namespace

TEST_F(SampleGame, DataFilesSaveBackTheBytesTheyWereReadFrom)
{
    g_Database = cEdDatabase();
    ASSERT_EQ(g_Database.LoadFiles(), 1);
    ASSERT_EQ(g_CommonPalette.LoadFromFile(g_PathTable[PATH_COMMON_PALETTE].c_str()), 1);
    std::filesystem::create_directories("data/work");
    // Test-play flows stay in the definitions only in test play.
    const int32_t bTestPlay = g_bTestPlay;
    g_bTestPlay = 1;

    ExpectSavedAsRead<cEdPalette>(g_PathTable[PATH_COMMON_PALETTE]);
    ExpectSavedAsRead<cEdWorldMap>(g_PathTable[PATH_WORLD_MAP]);
    int nStages = 0;
    for (const auto& entry : std::filesystem::directory_iterator("data/stg4")) {
        if (!entry.is_regular_file()) continue;
        ExpectSavedAsRead<cEdStage>("data\\stg4\\" + entry.path().filename().string());
        ++nStages;
    }
    EXPECT_GT(nStages, 0);
    g_bTestPlay = bTestPlay;
}

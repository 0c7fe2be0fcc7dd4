// The generator writes the same bytes every time, and "default\" is a copy
// of "data\".
#include "sample_game_fixture.h"

#include <fstream>
#include <map>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// Every file below the folder by its relative name, with its bytes.
std::map<std::string, std::string> FolderFiles(const fs::path& folder)
{
    std::map<std::string, std::string> files;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(folder)) {
        if (!e.is_regular_file()) continue;
        std::ifstream in(e.path(), std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        files[fs::relative(e.path(), folder).generic_string()] = ss.str();
    }
    return files;
}

}  // namespace

TEST_F(SampleGame, SecondGenerationWritesTheSameBytes)
{
    std::string strError;
    ASSERT_EQ(GenerateSampleGame(m_Dir.Path() / "again", strError), 1) << strError;
    const std::map<std::string, std::string> first = FolderFiles(m_Dir.Path() / "game");
    const std::map<std::string, std::string> second = FolderFiles(m_Dir.Path() / "again");
    ASSERT_EQ(first.size(), second.size());
    for (const auto& [strName, data] : first) {
        const auto it = second.find(strName);
        ASSERT_NE(it, second.end()) << strName;
        EXPECT_TRUE(it->second == data) << strName;
    }
    // Generating over an existing game leaves the same game.
    ASSERT_EQ(GenerateSampleGame(m_Dir.Path() / "game", strError), 1) << strError;
    EXPECT_TRUE(FolderFiles(m_Dir.Path() / "game") == first);
}

TEST_F(SampleGame, DefaultFolderIsACopyOfData)
{
    const std::map<std::string, std::string> data = FolderFiles(m_Dir.Path() / "game" / "data");
    EXPECT_FALSE(data.empty());
    EXPECT_TRUE(FolderFiles(m_Dir.Path() / "game" / "default") == data);
}

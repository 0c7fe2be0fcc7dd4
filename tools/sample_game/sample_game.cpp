#include "sample_game.h"

#include "core/data_version.h"
#include "data/path_table.h"
#include "game_files.h"
#include "music_files.h"
#include "pictures.h"
#include "sample_chara_states.h"
#include "sample_database.h"
#include "sample_definitions.h"
#include "sample_items.h"
#include "sample_shots.h"
#include "sample_solid_objects.h"
#include "sample_stage_code.h"
#include "sample_stage_commands.h"
#include "sample_stage_talk.h"
#include "sample_stages.h"
#include "sample_system.h"
#include "sample_world_map.h"
#include "sound_effects.h"

#include <system_error>

namespace {

// The folders the generator owns; they are emptied before each run so no
// file of an older sample stays behind. Saves under "user_data\" are kept.
const char* const c_aOwnFolders[] = {"data", "default", "bmp", "wave", "bgm"};

// Enters a folder for the time it lives.
class cFolderVisit {
public:
    explicit cFolderVisit(const std::filesystem::path& folder) : m_Previous(std::filesystem::current_path())
    {
        std::filesystem::create_directories(folder);
        std::filesystem::current_path(folder);
    }
    ~cFolderVisit()
    {
        std::error_code ec;
        std::filesystem::current_path(m_Previous, ec);
    }
    cFolderVisit(const cFolderVisit&) = delete;
    cFolderVisit& operator=(const cFolderVisit&) = delete;

private:
    std::filesystem::path m_Previous;
};

void Generate()
{
    g_nDataVersion = DATA_VERSION_CURRENT;
    for (const char* szFolder : c_aOwnFolders) RemoveGameFolder(szFolder);

    BuildSampleDatabase();
    WriteSampleDatabase();
    WriteSampleSystem();

    cEdPalette palette = BuildCommonPalette();
    WriteCommonPalette(palette);
    g_CommonPalette = palette;
    WriteSampleStages();
    WriteLiftStage();
    WriteCommandStage();
    WriteItemStage();
    WriteCodeStage();
    WriteTalkStage();
    WriteShotStage();
    WriteStateStage();
    WriteWorldMap();

    WritePictures();
    WriteSoundEffects();
    WriteMusicFiles();

    // Start-up makes "data\" from this copy when "data\" is missing.
    CopyGameFolder(g_PathTable[PATH_DATA].substr(0, g_PathTable[PATH_DATA].size() - 1),
                   g_PathTable[PATH_DEFAULT].substr(0, g_PathTable[PATH_DEFAULT].size() - 1));
    // Last, so that the build sees a complete folder by this file's date.
    WriteSampleSystemIni();
}

}  // namespace

int GenerateSampleGame(const std::filesystem::path& folder, std::string& strError)
{
    try {
        cFolderVisit visit(folder);
        Generate();
        return 1;
    } catch (const cGenerateError& e) {
        strError = e.what();
    } catch (const std::filesystem::filesystem_error& e) {
        strError = e.what();
    }
    return 0;
}

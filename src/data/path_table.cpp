/*
 * Holds the fixed relative paths and extensions of game and user data, and creates the data folder
 * from the default folder when it is missing. Code indexes g_PathTable with the PATH_ constants.
 * From entry 5 to entry 36, each data file comes as a pair: the data folder's entry first, then
 * the default folder's. CreateDefaultData resolves both folders through the host path, asks the
 * user before it copies, and removes a partial copy on failure.
 */
#include "data/path_table.h"

#include "core/main_window_link.h"
#include "platform/win/file_ops.h"
#include "platform/win/host_path.h"

const std::string g_PathTable[PATH_TABLE_SIZE] = {
    "data\\",
    "default\\",
    "data\\stg4\\old_ver\\",
    "data\\work\\",
    "e_data\\EditConfig.dat",
    "data\\PrjOption.dat",
    "default\\PrjOption.dat",
    "data\\CommonPalette.cplt4",
    "default\\CommonPalette.cplt4",
    "data\\GValInfo.dat",
    "default\\GValInfo.dat",
    "data\\stg4\\Default.stg4_***",
    "default\\stg4\\Default.stg4_***",
    "data\\WorldMap.dat",
    "default\\WorldMap.dat",
    "data\\database\\AnimeSet.dat",
    "default\\database\\AnimeSet.dat",
    "data\\database\\Anime.dat",
    "default\\database\\Anime.dat",
    "data\\database\\Bmp_CharaExc.dat",
    "default\\database\\Bmp_CharaExc.dat",
    "data\\database\\SwordType.dat",
    "default\\database\\SwordType.dat",
    "data\\database\\Effect.dat",
    "default\\database\\Effect.dat",
    "data\\database\\CharaEffect.dat",
    "default\\database\\CharaEffect.dat",
    "data\\database\\ScrEffect.dat",
    "default\\database\\ScrEffect.dat",
    "data\\database\\Picture.dat",
    "default\\database\\Picture.dat",
    "data\\database\\Sound.dat",
    "default\\database\\Sound.dat",
    "data\\database\\Bgm.dat",
    "default\\database\\Bgm.dat",
    "data\\System.dat",
    "default\\System.dat",
    "data\\stg4\\c",
    "user_data\\story\\",
    "user_data\\challenge\\",
    "user_data\\free\\",
    "user_data\\story\\Story",
    "user_data\\challenge\\Challenge.dat",
    "user_data\\Option.dat",
    "user_data\\",
    "user_data\\KeyConfig.dat",
    "user_data\\Boot.dat",
    "user_data\\Window.dat",
};

const std::string g_ExtTable[EXT_TABLE_SIZE] = {"cplt4", "stg4", "plt4", "rkg"};

int CreateDefaultData()
{
    auto data = platform::HostPath(g_PathTable[PATH_DATA]);
    auto def = platform::HostPath(g_PathTable[PATH_DEFAULT]);
    // A folder the host path cannot resolve counts as failure.
    if (!data || !def) return 0;
    // An existing data folder needs nothing, so the user is not asked.
    if (platform::IsDirectory(*data)) return 1;
    // Without a default folder there is nothing to copy from.
    if (!platform::IsDirectory(*def)) return 0;
    int nAnswer = GetMainWindowLink().ShowBox("データが存在しません！デフォルトデータを作成しますか？\n",
                                              "デフォルトデータ作成の確認", MB_YESNO | MB_ICONQUESTION);
    if (nAnswer != IDYES) return 0;
    // A file named like the folder blocks the copy; nothing of it is removed.
    if (platform::Exists(*data)) return 0;
    if (platform::CopyFolderTree(*def, *data)) return 1;
    // Removing the partial tree after a failed copy keeps a half-filled folder from passing the
    // next call's IsDirectory check.
    platform::RemoveFolderTree(*data);
    return 0;
}

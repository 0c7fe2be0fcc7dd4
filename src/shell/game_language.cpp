#include "shell/game_language.h"

#include "core/data_version.h"
#include "data/path_table.h"
#include "data/system_record.h"
#include "shell/system_ini.h"

std::optional<platform::BoxLanguage> ReadGameLanguage()
{
    // The system record is read at this player's data version, as start-up
    // sets it; whoever asks this early finds it as it was.
    const int32_t nVersion = g_nDataVersion;
    g_nDataVersion = DATA_VERSION_CURRENT;
    cEdSystem system;
    const int bRead = system.LoadFromFile(g_PathTable[PATH_SYSTEM].c_str());
    g_nDataVersion = nVersion;
    if (!bRead) return std::nullopt;
    cSystemIni ini;
    ini.SetDefaults(system.m_vecIniKey);
    if (!ini.Read("System.ini", system.m_vecIniKey)) ini.SetDefaults(system.m_vecIniKey);
    return ini.m_nEnglish ? platform::BoxLanguage::English : platform::BoxLanguage::Japanese;
}

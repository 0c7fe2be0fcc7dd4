#include "sample_system.h"

#include "core/format.h"
#include "data/path_table.h"
#include "data/system_record.h"
#include "game_files.h"
#include "sample_names.h"
#include "sound_effects.h"

#include <string>

namespace {

// System.ini values that differ from the key table's defaults: the device
// back end without the start-up question, in a window, without the
// frame-rate display.
struct cIniValue {
    int nKey;
    int nValue;
};
const cIniValue c_aIniValues[] = {{INI_DIRECT3D, 1}, {INI_WINDOWMODE, 1}, {INI_SHOWFPS, 0}};

}  // namespace

void WriteSampleSystem()
{
    cEdSystem system;
    system.SetDefaults();
    system.m_strTitle = "サンプルゲーム";
    for (int i = 0; i < SYSTEM_SOUNDS; ++i) system.m_vecSystemSound[static_cast<size_t>(i)] = g_aSystemSoundFiles[i].szFile;
    system.m_vecSceneBgm = {BGM_TITLE, BGM_WORLDMAP, BGM_CHALLENGE, BGM_OPTION};
    system.m_nChallengeWorlds = SAMPLE_CHALLENGE_WORLDS;
    system.m_bPauseKey = 1;
    // Story and challenge count lives; free play and replays do not.
    system.m_vecStartLives = {3, 3, 3, 99};
    system.m_vecNoLivesLimit = {0, 0, 1, 1};
    system.m_bExtraLife = 1;
    system.m_nExtraLifeScore = 3000;
    // Invincible characters with a colour index glow in the animated colours.
    system.m_bColorCycle = 1;
    SaveRecordFile(system, g_PathTable[PATH_SYSTEM]);
}

void WriteSampleSystemIni()
{
    cEdSystem system;
    system.SetDefaults();
    std::string strIni;
    for (size_t i = 0; i < system.m_vecIniKey.size(); ++i) {
        const cEdIniKey& key = system.m_vecIniKey[i];
        if (key.m_nType == INIKEY_STRING) {
            AppendFormat(strIni, "%s=%s\n", key.m_strKey.c_str(), key.m_strDefault.c_str());
            continue;
        }
        int32_t nValue = key.m_nDefault;
        for (const cIniValue& v : c_aIniValues)
            if (v.nKey == static_cast<int>(i)) nValue = v.nValue;
        AppendFormat(strIni, "%s=%d\n", key.m_strKey.c_str(), nValue);
    }
    // The file counts as read only when it ends with this line.
    strIni += "Exit\n";
    WriteGameFile("System.ini", strIni);
}

#include "frontend/run_start.h"

#include "core/checked_access.h"
#include "core/path_util.h"
#include "data/game_modes.h"
#include "data/play_record.h"
#include "data/stage_data.h"
#include "data/stage_loader.h"
#include "data/system_record.h"
#include "data/world_map.h"
#include "shell/shell_state.h"

#include <string>

void SetStartLives(cPlayRecord& rec, int nMode, bool bUnlimited)
{
    if (bUnlimited || CheckedAt(g_System.m_vecNoLivesLimit, nMode) != 0) {
        rec.m_nLivesStart = rec.m_nLives = LIVES_UNLIMITED;
        return;
    }
    rec.m_nLivesStart = CheckedAt(g_System.m_vecStartLives, nMode);
    rec.m_nLives = rec.m_nLivesStart - 1;
}

namespace {

// The reset a new run of either kind starts from.
void ResetRun()
{
    g_PlayRecord.ResetForNewGame();
    g_PlayRecord.SetMapStage(nullptr);
}

}  // namespace

int StartStoryGame()
{
    ResetRun();
    g_PlayRecord.m_nMapX = g_WorldMap.m_nStartX;
    g_PlayRecord.m_nMapY = g_WorldMap.m_nStartY;
    SetStartLives(g_PlayRecord, MODE_STORY, false);
    return g_PlayRecord.m_nLives;
}

int StartStageFile(const char* szPath, int bResolveName)
{
    // The caller's buffer may be the one the loader reports into.
    std::string strPath = szPath ? szPath : "";
    // The run is reset before the stage is read, so a stage that cannot be
    // read leaves no trace of the run before it (its ranking name, for one).
    ResetRun();
    if (!LoadStage(strPath.c_str(), bResolveName, &g_StageInfo, &g_PlayerChara)) return 0;
    g_PlayRecord.m_nWorld = 1;
    g_PlayRecord.m_nStageNo = 1;
    SetStartLives(g_PlayRecord, MODE_FREE, g_FreeStageStart.load() != 0);
    MakeRelativePathStr(strPath);
    g_PlayRecord.SetStageFile(strPath.c_str(), 0, 0, 0);
    return 1;
}

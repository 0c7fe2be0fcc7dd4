#pragma once
// Loading a stage file for play. The file is read on thLoadStage into a
// stage object of its own while the calling thread keeps serving its
// messages; the stage becomes g_Stage only when the whole load succeeded, so
// a failed load leaves the stage in play, its settings and its player
// character as they were.
#include "data/palette.h"
#include "data/stage_data.h"

#include <string>

// Loads the stage named by szName: with bResolveName, the newest existing
// "<name>.stg4_NNN" (the name's extension replaced); otherwise that file.
// Refuses a damaged file, one that cannot be read, and a stage without a
// player character, telling the user. On success fills pStageInfo with the
// settings part (its definition lists empty) and pPlayerChara with the player
// character, when given, and returns 1.
//
// A WM_QUIT that reaches the calling thread during the load stops the load
// (0) and is posted again, so the caller's own loop still ends.
int LoadStage(const char* szName, int bResolveName, cEdStage* pStageInfo, cEdChara* pPlayerChara);

// The stage file LoadStage would read: 0 when bResolveName is set and no
// numbered file of that name exists.
int ResolveStagePath(std::string& strPath, const char* szName, int bResolveName);

// The procedure of thLoadStage; its argument is the load it runs.
unsigned LoadStageThreadProc(void* pArg);

// Called on the loading thread before the file is read, with the check the
// read asks between definitions (tests hold a load there to watch the
// caller's loop). Null removes it.
using STAGELOADHOOK = void (*)(const cReadCancel& cancelled);
void SetStageLoadStartHook(STAGELOADHOOK pfnHook);

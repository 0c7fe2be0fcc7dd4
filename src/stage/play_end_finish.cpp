// After the stage end: the ranking registration, the next stage of a
// series, and the booking of the clear by the kind of play, which picks the
// scene that follows.
#include "actors/player_chara.h"
#include "core/checked_access.h"
#include "core/format.h"
#include "core/path_util.h"
#include "core/report_log.h"
#include "core/requests.h"
#include "data/game_modes.h"
#include "data/path_table.h"
#include "data/play_record.h"
#include "data/ranking.h"
#include "data/replay_log.h"
#include "data/stage_data.h"
#include "data/stage_loader.h"
#include "data/system_record.h"
#include "data/world_map.h"
#include "shell/shell_state.h"
#include "shell/user_records.h"
#include "stage/play_scene.h"
#include "stage/play_scene_links.h"

#include <algorithm>

namespace {

enum : int { SOUND_REFUSED = 3, SOUND_RANKED = 16 };

// The entry modes with a name typed by the player.
bool AsksName(int nMode) { return nMode == 0 || nMode == 2; }

void SetFlag(std::vector<int32_t>& vec, int32_t n)
{
    if (n >= 0 && static_cast<size_t>(n) < vec.size()) vec[static_cast<size_t>(n)] = 1;
}

// The challenge world's result: its clear, its best score and the run's
// total of the best scores, and the next world opened.
void BookChallengeWorld(cPlayRecord& rec)
{
    // One result per challenge world, as the stored progress keeps them.
    rec.Validate();
    const int32_t n = rec.m_nWorld - 1;
    if (n >= 0 && static_cast<size_t>(n) < rec.m_vecWorldResult.size()) {
        cWorldResult& result = rec.m_vecWorldResult[static_cast<size_t>(n)];
        result.m_bCleared = 1;
        if (rec.m_nScore > result.m_nBest) {
            rec.m_nTotal += rec.m_nScore - result.m_nBest;
            result.m_nBest = rec.m_nScore;
        }
    }
    if (rec.m_nUnlockedWorlds <= rec.m_nWorld)
        rec.m_nUnlockedWorlds = std::min(rec.m_nWorld + 1, g_System.m_nChallengeWorlds);
    if (!rec.SaveChallenge()) {
        // The previous file stays as it was; the progress lives on in memory
        // until the next clear saves it again.
        WriteReportLog("%s : the challenge progress could not be saved", g_PathTable[PATH_CHALLENGE].c_str());
        RequestSound(SOUND_REFUSED);
    }
}

}  // namespace

void cPlayScene::RegisterRanking()
{
    if (!g_Game.m_bRankingOn || !m_bRankIn || m_bRanked) return;
    cPlayRecord& rec = g_PlayRecord;
    if (AsksName(g_OptionData.m_nRankEntryMode)) {
        m_strRankName = rec.m_strRankName;
        RequestRankingName(m_strRankName);
        rec.m_strRankName = m_strRankName;
    } else {
        m_strRankName = g_OptionData.m_strPlayerName;
    }
    RequestSound(SOUND_RANKED);
    for (size_t k = 0; k < g_Ranking.m_vecTable.size() && k < m_vecRankPos.size(); ++k)
        if (m_vecRankPos[k] != -1) g_Ranking.m_vecTable[k].Insert(m_strRankName, CheckedAt(m_vecRankValue, static_cast<int>(k)));
    if (!g_Ranking.SaveFile(g_Game.m_nGameMode, rec.m_strStageFile.c_str(), rec.m_bCourse, rec.m_nCourseA,
                            rec.m_nCourseB)) {
        // The previous file stays as it was; the entry lives on in memory
        // until the stage's ranking is read again.
        WriteReportLog("%s : the ranking could not be saved", rec.m_strStageFile.c_str());
        RequestSound(SOUND_REFUSED);
    }
    m_bRanked = 1;
    RunRankingDisplay();
}

int cPlayScene::GetNextStageFile(std::string& strName, int n)
{
    strName.clear();
    if (!g_PlayRecord.m_bStageSeries || n == 0) return 0;
    const char* szExt = g_ExtTable[EXT_STG4].c_str();
    if (!m_strNextStage.empty()) {
        Format(strName, "%s.%s", m_strNextStage.substr(0, m_strNextStage.size() - 1).c_str(), szExt);
    } else {
        // The series is recorded by its name and ".": "abc." numbers "abc-n".
        const std::string& strFile = g_PlayRecord.m_strStageFile;
        const std::string strBase = strFile.empty() ? strFile : strFile.substr(0, strFile.size() - 1);
        Format(strName, "%s-%d.%s", strBase.c_str(), n, szExt);
    }
    std::string strFound;
    if (!FindLastNumberedFileStr(strFound, strName, szExt)) {
        strName.clear();
        return 0;
    }
    strName = strFound;
    return 1;
}

int cPlayScene::IsLastStage(int n)
{
    std::string strName;
    return GetNextStageFile(strName, n) ? 0 : 1;
}

int cPlayScene::FinishStage()
{
    cPlayRecord& rec = g_PlayRecord;
    if (g_Stage.m_bSaveCarryOver) {
        int i = 0;
        for (const cPlayerChara& hero : g_Players) {
            // The character effect goes on as it runs now, not as the
            // definition started it (a command may have changed or ended it).
            const cCharaEffect& effect = hero.m_EffectRun;
            rec.StoreCarryOver(i++, hero.m_Def, hero.m_nHp, hero.m_nSp, static_cast<int16_t>(effect.nId),
                               static_cast<uint8_t>(effect.nMode), static_cast<uint8_t>(effect.nLoop), m_nTimeLeft,
                               rec.m_nLives, rec.m_nCurBgm);
        }
    }
    const int32_t nSaved = rec.m_nStageNo;
    // The next stage of a series, when there is one and it loads.
    const auto nextStage = [&] {
        if (!rec.m_bStageSeries || m_nNextStage == 0) return false;
        rec.m_nStageNo = m_nNextStage;
        std::string strName;
        if (!GetNextStageFile(strName, m_nNextStage) || !LoadStage(strName.c_str(), 1, &g_StageInfo, &g_PlayerChara))
            return false;
        g_ReplayLog.Clear();
        g_PrevReplayLog.Clear();
        return true;
    };
    switch (g_Game.m_nPlayType) {
    case PLAY_NEWGAME:
    case PLAY_CONTINUE:
        if (nextStage()) return SCENE_STAGE;
        SetFlag(rec.m_vecWorldClear, rec.m_nWorld);
        rec.RecordStageResult(rec.m_strStageFile, rec.m_strStageKey, rec.m_bCourse, rec.m_nCourseA, rec.m_nCourseB,
                              rec.m_nScore);
        switch (rec.GetAfterClear()) {
        case AFTERCLEAR_TITLE:
            // The ending: the title menu stands on the way the story began.
            SetMenuCursorRow(g_Game.m_nPlayType);
            return SCENE_TITLE;
        case AFTERCLEAR_NEXT_ROUND:
            rec.BeginNextRound();
            rec.m_nStageNo = nSaved;
            return SCENE_WORLDMAP;
        default:
            rec.m_nStageNo = nSaved;
            return SCENE_WORLDMAP;
        }
    case PLAY_CHALLENGE:
        if (nextStage()) return SCENE_STAGE;
        BookChallengeWorld(rec);
        rec.m_nStageNo = nSaved;
        return SCENE_CHALLENGE;
    case PLAY_FREE:
        if (rec.m_bStageSeries && !g_FreeStageStart.load()) {
            if (nextStage()) return SCENE_STAGE;
            rec.m_nStageNo = nSaved;
            return SCENE_TITLE;
        }
        // A single stage is played again from its own start.
        rec.m_bStartPos = 0;
        return SCENE_STAGE;
    case PLAY_REPLAY:
        rec.RestoreSnapshot(1);
        return SCENE_STAGE;
    default:
        return SCENE_CHALLENGE;
    }
}

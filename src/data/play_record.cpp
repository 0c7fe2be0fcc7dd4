/*
 * Stores the player's progress: map position, the stage in play, scores, lives, carried state,
 * results, flags and game variables. A load reads the declared fields, then the save time and the
 * counted lists. It then applies every upgrade whose version gate lies above the file's version
 * and validates list sizes against the system and the world map. LoadProgressFile reads into a
 * copy and replaces the record only when the body was read.
 */
#include "data/play_record.h"

#include "core/data_version.h"
#include "core/record_damaged.h"
#include "core/requests.h"
#include "data/path_table.h"
#include "data/stage_file_name.h"
#include "data/system_record.h"
#include "data/value_list.h"
#include "data/world_map.h"

#include <algorithm>

cPlayRecord g_PlayRecord;
cPlayRecord g_PlayRecord2;
cPlayRecord g_PlayRecord3;

namespace {

// The stage music's loop flag, stored where the window thread reads it when
// it starts the tune.
void StoreStageBgmLoop(int bLoop) { g_PlayRecord.m_bCurBgmLoop = bLoop; }

// This static object's constructor hands StoreStageBgmLoop to SetStageBgmLoopStore during static
// initialization.
const struct cBgmLoopStoreInstaller {
    cBgmLoopStoreInstaller() { SetStageBgmLoopStore(&StoreStageBgmLoop); }
} s_BgmLoopStoreInstaller;

// Saves from this version on store the carry flags.
constexpr uint32_t CARRY_FLAGS_VERSION = 501;
// Results from this version on carry their key and course.
constexpr uint32_t RESULT_KEY_VERSION = 759;

// One upgrade of an older save: applied when the file's version is below
// the gate.
struct cPlayRecordUpgrade {
    // A step runs only for files below this version; for example nBelow 166 runs for version 165
    // and older.
    uint32_t nBelow;
    void (*pfnApply)(cPlayRecord& rec);
};

// The steps run in table order, so the 724 step copies m_strStageFile as it stands. Each gate
// matches the version where DeclareFields starts storing that field, for example 166 here against
// > 165 there.
const cPlayRecordUpgrade c_aUpgrades[] = {
    {166, [](cPlayRecord& r) { r.m_bCurBgmLoop = 1; }},
    {169, [](cPlayRecord& r) { r.m_bAutoSave = 0; }},
    {182, [](cPlayRecord& r) { r.m_nHpLeftSum = r.m_nSpLeftSum = 0; }},
    {190, [](cPlayRecord& r) { r.m_bReturnToMap = 0; }},
    {191, [](cPlayRecord& r) { r.m_nReturnX = r.m_nReturnY = 0; }},
    {194, [](cPlayRecord& r) { r.m_nMapState = 0; }},
    {501, [](cPlayRecord& r) { r.m_vecCarryFlag.assign(CARRY_FLAGS, 1); }},
    // Before keys existed a stage was known by its file name.
    {724, [](cPlayRecord& r) { r.m_strStageKey = r.m_strStageFile; }},
    {754,
     [](cPlayRecord& r) {
         // This only grows the lists, keeping the variables the file held.
         if (r.m_vecVar.size() < GAME_VARS) r.m_vecVar.resize(GAME_VARS, 0);
         if (r.m_vecVarSnapshot.size() < GAME_VARS) r.m_vecVarSnapshot.resize(GAME_VARS, 0);
     }},
    {804,
     [](cPlayRecord& r) {
         if (r.m_vecWorldClear.empty()) r.m_vecWorldClear.resize(WORLD_CLEAR_FLAGS, 0);
         r.m_vecWorldClear[0] = 1;
     }},
};

// Pads a list to n values, keeping what it holds.
void PadTo(std::vector<int32_t>& vec, size_t n)
{
    // A list is never shrunk; a longer one keeps its extra values.
    if (vec.size() < n) vec.resize(n, 0);
}

}  // namespace

void cCarryOver::DeclareFields(cFields& fields, uint32_t)
{
    fields.AddField4(&m_nCarryHp);
    fields.AddField4(&m_nCarrySp);
    fields.AddField4(&m_nCarryTime);
    fields.AddField4(&m_nCarryLives);
    fields.AddField4(&m_nCarryBgm);
}

void cCarryOver::Load(cRecordReader& file)
{
    cRecord::Load(file);
    // The carried character is read only when the record body was read.
    if (!file.Failed()) m_Chara.Load(file);
}

void cCarryOver::Save(cRecordWriter& file)
{
    cRecord::Save(file);
    m_Chara.Save(file);
}

void cStageResult::DeclareFields(cFields& fields, uint32_t nVersion)
{
    fields.AddStrings(&m_strName);
    if (nVersion > 758) {
        fields.AddStrings(&m_strKey);
        fields.AddField4(&m_bCourse);
        fields.AddField4(&m_nCourseA);
        fields.AddField4(&m_nCourseB);
    }
    fields.AddField4(&m_nBest);
}

void cStageResult::Load(cRecordReader& file)
{
    cRecord::Load(file);
    // An older result stored no key, since its key fields are declared only above 758, so its name
    // serves as the key.
    if (static_cast<uint32_t>(g_nFileVersion) < RESULT_KEY_VERSION) m_strKey = m_strName;
}

void cWorldResult::DeclareFields(cFields& fields, uint32_t)
{
    fields.AddField4(&m_bCleared);
    fields.AddField4(&m_nBest);
}

// ResetForNewGame does not set m_vecVarSnapshot, so it is sized to GAME_VARS here.
cPlayRecord::cPlayRecord() : m_vecVarSnapshot(GAME_VARS, 0) { ResetForNewGame(); }

void cPlayRecord::DeclareFields(cFields& fields, uint32_t nVersion)
{
    fields.AddField4(&m_bCarried);
    fields.AddField4(&m_nMapX);
    fields.AddField4(&m_nMapY);
    fields.AddField4(&m_nMapStageSlot);
    fields.AddField4(&m_nRound);
    fields.AddStrings(&m_strStageFile);
    if (nVersion > 723) fields.AddStrings(&m_strStageKey);
    if (nVersion > 757) {
        fields.AddField4(&m_bCourse);
        fields.AddField4(&m_nCourseA);
        fields.AddField4(&m_nCourseB);
    }
    fields.AddField4(&m_nWorld);
    fields.AddField4(&m_nStageNo);
    fields.AddField4(&m_nLivesStart);
    fields.AddField4(&m_nLives);
    fields.AddField4(&m_nStageScore);
    fields.AddField4(&m_nScore);
    fields.AddField4(&m_nTotal);
    fields.AddField4(&m_nTimeLeftSum);
    fields.AddField4(&m_nClearTimeSum);
    if (nVersion > 181) {
        fields.AddField4(&m_nHpLeftSum);
        fields.AddField4(&m_nSpLeftSum);
    }
    fields.AddField4(&m_bStageSeries);
    fields.AddField4(&m_nCurBgm);
    if (nVersion > 165) fields.AddField4(&m_bCurBgmLoop);
    if (nVersion > 193) fields.AddField4(&m_nMapState);
    if (nVersion > 189) fields.AddField4(&m_bReturnToMap);
    if (nVersion > 190) {
        fields.AddField4(&m_nReturnX);
        fields.AddField4(&m_nReturnY);
    }
    fields.AddField4(&m_nUnlockedWorlds);
    fields.AddField4(&m_nSaveSlot);
    if (nVersion > 168) fields.AddField4(&m_bAutoSave);
    fields.AddStrings(&m_strRankName);
    fields.AddField4(&m_bShowRanking);
    fields.AddField4(&m_nRankKind);
    if (nVersion > 677) {
        fields.AddField4(&m_bStartPos);
        fields.AddField4(&m_nStartX);
        fields.AddField4(&m_nStartY);
    }
    if (nVersion > 678) fields.AddField4(&m_nStartDir);
}

void cPlayRecord::ResetForNewGame()
{
    Clear();
    m_vecCarryFlag.assign(CARRY_FLAGS, 0);
    // One carry-over entry, the least Validate keeps.
    ResizeCarryOver(1);
    m_vecWorldClear.assign(WORLD_CLEAR_FLAGS, 0);
    m_vecWorldClear[0] = 1;
    m_vecVar.assign(GAME_VARS, 0);
    m_vecStageResult.clear();
    m_vecWorldResult.clear();
    m_nUnlockedWorlds = 1;
    m_nSaveSlot = -1;
    m_strRankName = "aaa";
}

void cPlayRecord::ResizeCarryOver(int n)
{
    m_vecCarryOver.resize(static_cast<size_t>(std::max(n, 0)));
}

void cPlayRecord::Load(cRecordReader& file) { LoadAsFarAsItGoes(file); }

bool cPlayRecord::LoadAsFarAsItGoes(cRecordReader& file)
{
    cRecord::Load(file);
    // When the body fails, no list is read, but Upgrade and Validate still run on the members as
    // they are.
    const bool bBody = !file.Failed();
    const uint32_t nVersion = static_cast<uint32_t>(g_nFileVersion);
    if (bBody) LoadLists(file, nVersion);
    Upgrade(nVersion);
    Validate();
    return bBody;
}

void cPlayRecord::LoadLists(cRecordReader& file, uint32_t nFileVersion)
{
    // A failed save-time read stops before any list is touched, so every list keeps its earlier
    // values.
    if (!file.Read(&m_stSaveTime, sizeof(m_stSaveTime))) return;
    // Files below 501 store no carry flags; Upgrade then sets CARRY_FLAGS of them to 1.
    if (nFileVersion >= CARRY_FLAGS_VERSION) ReadValueListAsFarAsItGoes(file, m_vecCarryFlag);
    LoadRecordListAsFarAsItGoes(file, m_vecCarryOver);
    LoadRecordListAsFarAsItGoes(file, m_vecStageResult);
    LoadRecordListAsFarAsItGoes(file, m_vecWorldResult);
    ReadValueListAsFarAsItGoes(file, m_vecWorldClear);
    ReadValueListAsFarAsItGoes(file, m_vecVar);
}

int cPlayRecord::LoadProgressFile(const char* szPath, int bReport)
{
    std::unique_ptr<cRecordReader> pFile = OpenRecordFile(szPath);
    if (!pFile) return 0;
    // Reading into a copy of the current record means fields the file lacks start from the present
    // values, and a failed body leaves *this untouched.
    cPlayRecord loaded = *this;
    const bool bBody = loaded.LoadAsFarAsItGoes(*pFile);
    // A failed read is reported only when bReport is set, and the message says whether the body
    // was read.
    if (pFile->Failed() && bReport)
        ReportDamagedRecordFile(szPath, *pFile, bBody ? "read as far as it goes" : "not read", KeepDamagedCopy(szPath));
    // A list that failed part way is still accepted; only a failed body rejects the file.
    if (!bBody) return 0;
    *this = std::move(loaded);
    return 1;
}

void cPlayRecord::Upgrade(uint32_t nFileVersion)
{
    // For example, a version-180 file gets every step from 182 on, but not the steps at 166 and
    // 169.
    for (const cPlayRecordUpgrade& step : c_aUpgrades)
        if (nFileVersion < step.nBelow) step.pfnApply(*this);
}

void cPlayRecord::Save(cRecordWriter& file)
{
    Validate();
    m_nMapStageSlot = 0;
    cRecord::Save(file);
    file.Write(&m_stSaveTime, sizeof(m_stSaveTime));
    WriteValueList(file, m_vecCarryFlag);
    SaveRecordList(file, m_vecCarryOver);
    SaveRecordList(file, m_vecStageResult);
    SaveRecordList(file, m_vecWorldResult);
    WriteValueList(file, m_vecWorldClear);
    WriteValueList(file, m_vecVar);
}

void cPlayRecord::Validate()
{
    // Each axis falls back to the world map's start cell on its own; for example, an X of 40 on a
    // 30-wide map becomes m_nStartX while Y stays.
    if (m_nMapX >= g_WorldMap.m_nWidth) m_nMapX = g_WorldMap.m_nStartX;
    if (m_nMapY >= g_WorldMap.m_nHeight) m_nMapY = g_WorldMap.m_nStartY;
    // A negative world count in the system gives no worlds at all.
    const int32_t nWorlds = std::clamp(g_System.m_nChallengeWorlds, 0, CHALLENGE_WORLDS_MAX);
    SizeWorldResults();
    if (m_nUnlockedWorlds > nWorlds) m_nUnlockedWorlds = nWorlds;
    // Every list the system indexes by number holds all its numbers.
    PadTo(m_vecCarryFlag, CARRY_FLAGS);
    PadTo(m_vecWorldClear, WORLD_CLEAR_FLAGS);
    PadTo(m_vecVar, GAME_VARS);
    PadTo(m_vecVarSnapshot, GAME_VARS);
    if (m_vecCarryOver.empty()) ResizeCarryOver(1);
    if (m_nRankKind < 0 || m_nRankKind >= RANKING_KINDS) m_nRankKind = RANKING_SCORE;
}

void cPlayRecord::SizeWorldResults()
{
    // The list is resized downward as well, which drops the results of worlds beyond the system's
    // count.
    m_vecWorldResult.resize(static_cast<size_t>(std::clamp(g_System.m_nChallengeWorlds, 0, CHALLENGE_WORLDS_MAX)));
}

void cPlayRecord::SetStageFile(const char* szName, int bCourse, int nCourseA, int nCourseB)
{
    // A null name counts as empty; the file name, key and series flag all come from
    // MakeStageFileKey.
    const cStageFileKey key = MakeStageFileKey(szName ? szName : "", bCourse, nCourseA, nCourseB);
    m_strStageFile = key.strStageFile;
    m_strStageKey = key.strStageKey;
    m_bStageSeries = key.bStageSeries;
    m_bCourse = bCourse;
    m_nCourseA = nCourseA;
    m_nCourseB = nCourseB;
}

int32_t cPlayRecord::GetAfterClear() const { return m_pMapStage ? m_pMapStage->m_nAfterClear : AFTERCLEAR_NONE; }

int cPlayRecord::LoadChallenge()
{
    // A failed load leaves the record as it was and skips the lives rule.
    if (!LoadProgressFile(g_PathTable[PATH_CHALLENGE].c_str(), 1)) return 0;
    ApplyLivesRule(MODE_CHALLENGE);
    return 1;
}

int cPlayRecord::SaveChallenge() { return SaveToFile(g_PathTable[PATH_CHALLENGE].c_str()); }

void cPlayRecord::ApplyLivesRule(int nMode)
{
    // A mode that indexes no entry of a system list reads as 0, so such a mode gets limited lives,
    // with a start of 0.
    auto valueAt = [nMode](const std::vector<int32_t>& vec) {
        return (nMode >= 0 && static_cast<size_t>(nMode) < vec.size()) ? vec[static_cast<size_t>(nMode)] : 0;
    };
    // With the limit off, only a count left unlimited from before is replaced by the mode's start
    // lives; a finite count stays.
    if (valueAt(g_System.m_vecNoLivesLimit) != 0) {
        m_nLivesStart = m_nLives = LIVES_UNLIMITED;
    } else if (m_nLives == LIVES_UNLIMITED) {
        m_nLives = valueAt(g_System.m_vecStartLives);
    }
}

#include "data/ranking.h"

#include "core/data_version.h"
#include "core/format.h"
#include "core/path_util.h"
#include "core/record_damaged.h"
#include "core/record_file.h"
#include "data/game_modes.h"
#include "data/path_table.h"
#include "data/stage_file_name.h"

#include <cstring>

cRanking g_Ranking;

const int32_t g_RankingHighFirst[RANKING_KINDS] = {1, 1, 0, 1, 1};

namespace {

// Files up to this version hold three tables; the HP and SP tables came after.
constexpr uint32_t RANKING_THREE_TABLES_VERSION = 180;
// The string part of a row whose name was stored as the length 1: the
// string count and that length word.
constexpr size_t EMPTY_NAME_BYTES = 8;

}  // namespace

void cRankingEntry::DeclareFields(cFields& fields, uint32_t)
{
    fields.AddField4(&m_bUsed);
    fields.AddStrings(&m_strName);
    fields.AddField4(&m_nValue);
}

void cRankingEntry::Load(cRecordReader& file)
{
    cFields fields = Declare(static_cast<uint32_t>(g_nFileVersion));
    LoadFields(file, fields);
    const size_t nStringsAt = file.Position();
    LoadStrings(file, fields);
    // Some ranking files follow an empty name's length 1 with the zero byte
    // that would end the name. What follows a row in a ranking file (the
    // next row or the next table) starts with its field count, 2 or 1, so a
    // zero byte here is that ending and is passed over.
    uint8_t byNext = 0;
    if (file.Position() - nStringsAt == EMPTY_NAME_BYTES && file.PeekByte(byNext) && byNext == 0)
        file.Read(&byNext, 1);
}

void cRankingTable::DeclareFields(cFields& fields, uint32_t) { fields.AddField4(&m_bHighFirst); }

void cRankingTable::Load(cRecordReader& file)
{
    cRecord::Load(file);
    LoadRecordList(file, m_vecEntry);
}

void cRankingTable::Save(cRecordWriter& file)
{
    cRecord::Save(file);
    SaveRecordList(file, m_vecEntry);
}

void cRankingTable::Reset()
{
    m_bHighFirst = 0;
    m_vecEntry.assign(RANKING_ROWS, cRankingEntry());
}

int cRankingTable::FindRow(int32_t nValue) const
{
    for (size_t i = 0; i < m_vecEntry.size(); ++i) {
        const cRankingEntry& row = m_vecEntry[i];
        if (row.m_bUsed == 0) return static_cast<int>(i);
        if (m_bHighFirst ? nValue > row.m_nValue : nValue < row.m_nValue) return static_cast<int>(i);
    }
    return -1;
}

void cRankingTable::Insert(const std::string& strName, int32_t nValue)
{
    const int nRow = FindRow(nValue);
    // A result that ranks nowhere would only be dropped again.
    if (nRow < 0 || m_vecEntry.empty()) return;
    cRankingEntry row;
    row.m_bUsed = 1;
    row.m_strName = strName;
    row.m_nValue = nValue;
    m_vecEntry.insert(m_vecEntry.begin() + nRow, std::move(row));
    m_vecEntry.pop_back();
}

void cRanking::Reset()
{
    Clear();
    m_vecTable.assign(RANKING_KINDS, cRankingTable());
    for (int k = 0; k < RANKING_KINDS; ++k) m_vecTable[static_cast<size_t>(k)].m_bHighFirst = g_RankingHighFirst[k];
}

void cRanking::Load(cRecordReader& file)
{
    cRecord::Load(file);
    LoadRecordList(file, m_vecTable);
    if (file.Failed()) return;
    // Later files keep their tables and rows as stored; where they are
    // read, a table or row a file lacks reads as empty.
    if (static_cast<uint32_t>(g_nFileVersion) > RANKING_THREE_TABLES_VERSION) return;
    m_vecTable.resize(RANKING_KINDS);
    m_vecTable[RANKING_HP_LEFT].m_bHighFirst = 1;
    m_vecTable[RANKING_SP_LEFT].m_bHighFirst = 1;
}

const cRankingTable& cRanking::TableOf(int nKind) const
{
    static const cRankingTable s_Empty;
    if (nKind < 0 || static_cast<size_t>(nKind) >= m_vecTable.size()) return s_Empty;
    return m_vecTable[static_cast<size_t>(nKind)];
}

void cRanking::Save(cRecordWriter& file)
{
    cRecord::Save(file);
    SaveRecordList(file, m_vecTable);
}

int cRanking::LoadFile(int nMode, const char* szKey, int bCourse, int nCourseA, int nCourseB)
{
    std::string strPath;
    std::unique_ptr<cRecordReader> pFile;
    if (MakeRankingPathStr(strPath, nMode, szKey, bCourse, nCourseA, nCourseB))
        pFile = OpenRecordFile(strPath.c_str());
    if (pFile) {
        cRanking loaded;
        loaded.Load(*pFile);
        if (!pFile->Failed()) {
            *this = std::move(loaded);
            return 1;
        }
        // The run's results are saved over this file: its ranks stay in the
        // copy. Rankings are read again whenever a stage is shown, so the
        // file is named once, when its copy is made.
        const cKeptCopy kept = KeepDamagedCopy(strPath.c_str());
        if (kept.bNew || kept.strPath.empty())
            ReportDamagedRecordFile(strPath.c_str(), *pFile, "the ranking starts empty", kept);
    }
    Reset();
    return 0;
}

int cRanking::SaveFile(int nMode, const char* szKey, int bCourse, int nCourseA, int nCourseB)
{
    std::string strPath;
    if (!MakeRankingPathStr(strPath, nMode, szKey, bCourse, nCourseA, nCourseB)) return 0;
    return SaveToFile(strPath.c_str());
}

int MakeRankingPathStr(std::string& strOut, int nMode, const char* szKey, int bCourse, int nCourseA, int nCourseB)
{
    int nFolder = 0;
    switch (nMode) {
    case MODE_STORY: nFolder = PATH_RANKING_STORY; break;
    case MODE_CHALLENGE: nFolder = PATH_RANKING_CHALLENGE; break;
    case MODE_FREE: nFolder = PATH_RANKING_FREE; break;
    default: return 0;
    }
    std::string strName = szKey ? szKey : "";
    if (nMode == MODE_STORY) AppendStageSuffix(strName, bCourse, nCourseA, nCourseB);
    StripDirectoryStr(strName);
    Format(strOut, "%s%s%s", g_PathTable[nFolder].c_str(), strName.c_str(), g_ExtTable[EXT_RKG].c_str());
    return 1;
}

int MakeRankingPath(char* szOut, int nMode, const char* szKey, int bCourse, int nCourseA, int nCourseB)
{
    std::string strPath;
    if (!MakeRankingPathStr(strPath, nMode, szKey, bCourse, nCourseA, nCourseB)) return 0;
    if (szOut) {
        const size_t n = std::min(strPath.size(), static_cast<size_t>(MAX_PATH - 1));
        std::memcpy(szOut, strPath.data(), n);
        szOut[n] = '\0';
    }
    return 1;
}

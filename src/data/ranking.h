#pragma once
// The ranking of one stage in one game mode: five tables, one per ranking
// kind (score, time left, clear time, HP left, SP left), of twenty rows each,
// best first. g_Ranking holds the ranking of the stage in hand; it is read
// from the stage's ranking file ("<mode folder><stage>.rkg"), the play scene
// enters a finished run's results, and it is written back.
#include "core/record.h"
#include "data/system_items.h"

#include <cstdint>
#include <string>
#include <vector>

constexpr int RANKING_ROWS = 20;

// One row.
class cRankingEntry : public cRecord {
public:
    void DeclareFields(cFields& fields, uint32_t nVersion) override;
    // The row's body; an empty name reads whether it was stored as its
    // length alone (as Save writes it) or followed by a zero byte.
    void Load(cRecordReader& file) override;

    int32_t m_bUsed = 0;
    std::string m_strName;
    int32_t m_nValue = 0;
};

// The table of one ranking kind.
class cRankingTable : public cRecord {
public:
    // Lower first, twenty free rows.
    cRankingTable() { Reset(); }
    void DeclareFields(cFields& fields, uint32_t nVersion) override;
    // The order flag, then the rows as stored.
    void Load(cRecordReader& file) override;
    void Save(cRecordWriter& file) override;

    // Lower first, exactly twenty free rows.
    void Reset();
    // The row a result of that value would take; -1 when it ranks nowhere.
    // A value equal to a ranked one enters below it.
    int FindRow(int32_t nValue) const;
    // Enters the result at its row; the last row drops out.
    void Insert(const std::string& strName, int32_t nValue);

    std::vector<cRankingEntry> m_vecEntry;
    // 1: a higher value ranks higher.
    int32_t m_bHighFirst = 0;
};

class cRanking : public cRecord {
public:
    cRanking() { Reset(); }
    // The tables; files of version 180 or lower get the tables of the HP and
    // SP kinds. Later files keep their table and row counts as stored.
    void Load(cRecordReader& file) override;
    void Save(cRecordWriter& file) override;

    // Five tables of twenty free rows, ordered as their kinds rank.
    void Reset();
    // Reads the ranking of a stage; 0 (and the default ranking) when the
    // mode keeps none or the file is missing, damaged or too new. A damaged
    // file is kept beside itself as a copy before a save can replace it.
    int LoadFile(int nMode, const char* szKey, int bCourse, int nCourseA, int nCourseB);
    // Writes it; 0 when the mode keeps none or the file could not be written.
    int SaveFile(int nMode, const char* szKey, int bCourse, int nCourseA, int nCourseB);
    // The table of a kind; twenty free rows for a kind the file lacks.
    const cRankingTable& TableOf(int nKind) const;

    std::vector<cRankingTable> m_vecTable;
};

// The order of each kind's table: all higher first but the clear time.
extern const int32_t g_RankingHighFirst[RANKING_KINDS];

// The ranking file of a stage for a game mode, into a buffer of MAX_PATH
// bytes: the mode's folder, the stage key without its folders (with the
// course suffix in story mode), "rkg". 0 for a mode without rankings.
int MakeRankingPath(char* szOut, int nMode, const char* szKey, int bCourse, int nCourseA, int nCourseB);
int MakeRankingPathStr(std::string& strOut, int nMode, const char* szKey, int bCourse, int nCourseA, int nCourseB);

extern cRanking g_Ranking;

#pragma once
// The element records of the system record: menu entries, status display
// items, per-mode ranking settings and System.ini keys.
#include "core/record.h"

#include <cstdint>
#include <string>
#include <vector>

// One menu entry.
class cCmd : public cRecord {
public:
    void DeclareFields(cFields& fields, uint32_t nVersion) override;

    // The index of the n-th shown entry (n from 0). When the list has no such
    // entry, a debug report and 0.
    static int32_t GetCmdNum(int32_t n, const std::vector<cCmd>& vecCmd);

    // Non-zero: the entry is shown.
    int32_t m_bEnabled = 1;
    std::string m_strText;
};

// The number of shown entries of a menu.
int32_t CountEnabledCmds(const std::vector<cCmd>& vecCmd);

// One item of the status display.
class cEdStatusItem : public cRecord {
public:
    void DeclareFields(cFields& fields, uint32_t nVersion) override;
    void Load(cRecordReader& file) override;

    int32_t m_bShow = 0;
    // A 16 x 16 icon instead of the label.
    int32_t m_bIcon = 0;
    std::string m_strLabel;
    // Width of the number in characters (the gauges are 50 pixels wide).
    int32_t m_nDigits = 0;
    // The HP and SP gauges also show their number.
    int32_t m_bShowValue = 0;
    // A gauge at or below this level shows its warning colour ...
    int32_t m_nLowLevel = 0;
    // ... taken as a percentage of the maximum when set.
    int32_t m_bLowPercent = 0;
};

// Ranking kinds, the order of cEdRankingSetting::m_vecKind.
enum RankingKind : int32_t {
    RANKING_SCORE = 0,
    RANKING_TIME_LEFT = 1,
    RANKING_CLEAR_TIME = 2,
    RANKING_HP_LEFT = 3,
    RANKING_SP_LEFT = 4,
};
constexpr int RANKING_KINDS = 5;

// The ranking of one game mode.
class cEdRankingSetting : public cRecord {
public:
    cEdRankingSetting() : m_vecKind(RANKING_KINDS, 0) {}
    void DeclareFields(cFields& fields, uint32_t nVersion) override;
    void Load(cRecordReader& file) override;
    void Save(cRecordWriter& file) override;

    int32_t m_bRanking = 0;
    // Which ranking kinds the mode offers.
    std::vector<uint8_t> m_vecKind;
};

enum IniKeyType : int32_t { INIKEY_INT = 0, INIKEY_STRING = 1 };

// One key System.ini may set.
class cEdIniKey : public cRecord {
public:
    void DeclareFields(cFields& fields, uint32_t nVersion) override;
    // Makes the entry an integer key; the string default stays.
    void SetInt(const char* szKey, int32_t nDefault);

    int32_t m_nType = INIKEY_INT;
    // The key as written before "=".
    std::string m_strKey;
    int32_t m_nDefault = 0;
    std::string m_strDefault;
};

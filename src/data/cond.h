#pragma once
// Conditions: one test on variables, statuses, states or distances, and the
// switchable condition list that "フローの操作" carries.
#include "core/record.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <vector>

// cEdCond::m_nKind.
enum CondKind : uint8_t {
    COND_NONE = 0,
    COND_COMMON_VAR = 1,
    COND_STAGE_VAR = 2,
    COND_CHARA_VAR = 3,
    COND_STATUS = 4,
    COND_STATUS2 = 5,
    COND_STATUS3 = 6,
    COND_DISTANCE = 7,
};

// cCondList::m_nMode and cEdFlow::m_nCondMode; any other value never holds.
enum CondListMode : uint8_t {
    CONDLIST_ALL = 0,
    CONDLIST_ANY = 1,
};

class cEdCond : public cRecord {
public:
    void DeclareFields(cFields& fields, uint32_t nVersion) override;
    void Load(cRecordReader& file) override;

    uint8_t m_nKind = 0;
    uint8_t m_nLeftType = 0;
    uint8_t m_nLeftVarScope = 0;
    uint8_t m_nSubject = 0;
    uint8_t m_nItem = 0;
    int16_t m_nIndex = 0;
    uint8_t m_nOperandType = 0;
    int32_t m_nValue = 0;
    int32_t m_nRandMin = 0;
    int32_t m_nRandMax = 0;
    uint8_t m_nOperandSubject = 0;
    uint8_t m_nOperandItem = 0;
    uint8_t m_nOperandVarScope = 0;
    int16_t m_nOperandIndex = 0;
    uint8_t m_nOp = 0;
    uint8_t m_nPercent = 0;
    uint8_t m_nAxis = 0;
    // Two values that files before version 110 carry and nothing reads.
    int16_t m_anRetired[2] = {0, 0};
};

class cCondList : public cRecord {
public:
    void DeclareFields(cFields& fields, uint32_t nVersion) override;
    void Load(cRecordReader& file) override;
    void Save(cRecordWriter& file) override;

    uint8_t m_bEnabled = 0;
    uint8_t m_nMode = CONDLIST_ALL;
    std::vector<cEdCond> m_vecCond;
};

using cCondListPtr = boost::shared_ptr<cCondList>;

// Empties the target; when the source holds a list, the target gets a list
// of its own with the source's contents, so no two commands share one.
void CopyCondListPart(cCondListPtr& pTarget, const cCondListPtr& pSource);

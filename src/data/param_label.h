#pragma once

#include <cstdint>
#include <string>

// One row of a parameter table: the label the editor shows for a parameter,
// the range it accepts and the value a new entry starts with. The effect
// parameter tables and the shot formation and trajectory tables are arrays of it.
class cParamLabel {
public:
    cParamLabel() = default;
    // A null label stands for a parameter the kind does not have.
    cParamLabel(const char* pszName, int16_t nMin, int16_t nMax, int32_t nDefault)
        : m_strName(pszName != nullptr ? pszName : ""), m_nMin(nMin), m_nMax(nMax), m_nDefault(nDefault) {}

    std::string m_strName;
    int16_t m_nMin = 0;
    int16_t m_nMax = 0;
    int32_t m_nDefault = 0;
};

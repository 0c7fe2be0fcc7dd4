#pragma once
// Effect animations of the database (Effect.dat): a strip of equal cells in
// one picture, shown frame by frame.
#include "core/record.h"

#include <cstdint>
#include <string>
#include <vector>

class cEdEffectFrame : public cRecord {
public:
    void DeclareFields(cFields& fields, uint32_t nVersion) override;

    int32_t m_nCell = 0;
    // Tenths of a second.
    int32_t m_nDuration = 1;
};

class cEdEffect : public cRecord {
public:
    cEdEffect();
    void DeclareFields(cFields& fields, uint32_t nVersion) override;
    void Load(cRecordReader& file) override;
    void Save(cRecordWriter& file) override;

    // 32 x 32 cells and one frame of cell 0 lasting 1/10 s.
    void Reset();
    void LoadFrames(cRecordReader& file);

    int32_t m_nTag = 0;
    // Cell n is taken from x = n x m_nWidth, y = 0.
    int32_t m_nWidth = 32;
    int32_t m_nHeight = 32;
    // Shown at a hit, the effect grows with the attack's scale when that is above 1.
    int32_t m_bScalable = 0;
    std::string m_strName;
    std::string m_strFile;
    std::vector<cEdEffectFrame> m_vecFrame;
};

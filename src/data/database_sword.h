#pragma once
// Sword types of the database (SwordType.dat): the sword's two pictures and
// the steps of its swing.
#include "core/record.h"

#include <cstdint>
#include <string>
#include <vector>

// cEdSwordPart::m_nAnchor: where the sword sits beside its owner.
enum SwordAnchor : int32_t {
    SWORDANCHOR_FRONT = 0,  // beside the owner on the side it faces, vertically centred
    SWORDANCHOR_BACK = 1,   // beside it on the other side, turned the other way
    SWORDANCHOR_ABOVE = 2,  // above it, horizontally centred
    SWORDANCHOR_BELOW = 3,  // below it, horizontally centred
};
// The anchor names the data tools show, closed by an empty string.
extern const char* const g_SwordAnchorLabels[5];

// One step of a swing.
class cEdSwordPart : public cRecord {
public:
    void DeclareFields(cFields& fields, uint32_t nVersion) override;

    // Offsets from the anchor in pixels, multiplied by the sword's scale.
    int32_t m_nOffsetX = 0;
    int32_t m_nOffsetY = 0;
    // When the owner faces right the offset is subtracted instead of added.
    int32_t m_bFlipX = 1;
    int32_t m_bFlipY = 0;
    int32_t m_nAnchor = SWORDANCHOR_FRONT;
    // The step's image in the sword picture; also the sword object's size.
    int32_t m_nSrcX = 0;
    int32_t m_nSrcY = 0;
    int32_t m_nWidth = 0;
    int32_t m_nHeight = 0;
    // Tenths of a second; after the last step the swing ends.
    int32_t m_nDuration = 0;
};

class cEdSwordType : public cRecord {
public:
    cEdSwordType();
    void DeclareFields(cFields& fields, uint32_t nVersion) override;
    void Load(cRecordReader& file) override;
    void Save(cRecordWriter& file) override;

    // A sword of one blank step lasting 1/10 s.
    void Reset();
    void LoadParts(cRecordReader& file);
    // The whole swing in tenths of a second, at most 9999.
    int32_t GetTotalDuration() const;

    int32_t m_nTag = 0;
    std::string m_strName;
    // One picture for each facing of the owner.
    std::string m_strFileA;
    std::string m_strFileB;
    std::vector<cEdSwordPart> m_vecPart;
};

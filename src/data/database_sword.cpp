/*
 * Reads and writes sword types: the tag from version 151 and three names, then the list of parts.
 * Each part stores an offset, flips (from 138), an anchor, a source rectangle and a duration.
 * GetTotalDuration adds up the part durations.
 */
#include "data/database_sword.h"

#include "core/data_version.h"
#include "data/duration.h"
#include "data/entry_list.h"

// Four anchor labels and the closing empty label.
const char* const g_SwordAnchorLabels[5] = {"前", "後", "上", "下", ""};

void cEdSwordPart::DeclareFields(cFields& fields, uint32_t nVersion)
{
    fields.AddField4(&m_nOffsetX);
    fields.AddField4(&m_nOffsetY);
    // Parts from files before 138 are not flipped by these fields, which keep their prior values.
    if (nVersion >= 138) {
        fields.AddField4(&m_bFlipX);
        fields.AddField4(&m_bFlipY);
    }
    fields.AddField4(&m_nAnchor);
    fields.AddField4(&m_nSrcX);
    fields.AddField4(&m_nSrcY);
    fields.AddField4(&m_nWidth);
    fields.AddField4(&m_nHeight);
    fields.AddField4(&m_nDuration);
}

cEdSwordType::cEdSwordType()
{
    // A new sword type already holds one part of duration 1.
    Reset();
}

void cEdSwordType::DeclareFields(cFields& fields, uint32_t nVersion)
{
    if (nVersion >= 151) fields.AddField4(&m_nTag);
    fields.AddStrings(&m_strName);
    fields.AddStrings(&m_strFileA);
    fields.AddStrings(&m_strFileB);
}

void cEdSwordType::Reset()
{
    Clear();
    m_vecPart.assign(1, cEdSwordPart());
    m_vecPart[0].m_nDuration = 1;
}

void cEdSwordType::LoadParts(cRecordReader& file)
{
    LoadEntryList(file, m_vecPart, cEdSwordPart());
}

void cEdSwordType::Load(cRecordReader& file)
{
    cRecord::Load(file);
    LoadParts(file);
    // Tags of files before 153 were scratch values of the editor.
    if (static_cast<uint32_t>(g_nFileVersion) < 153) m_nTag = 0;
}

void cEdSwordType::Save(cRecordWriter& file)
{
    cRecord::Save(file);
    SaveRecordList(file, m_vecPart);
}

int32_t cEdSwordType::GetTotalDuration() const
{
    // The cap holds after each part, so a later negative part lowers a
    // total that had reached it.
    int64_t nTotal = 0;
    // The sum is kept in 64 bits, so adding a large duration cannot overflow before the cap is
    // taken.
    for (const cEdSwordPart& part : m_vecPart) nTotal = std::min<int64_t>(nTotal + part.m_nDuration, MAX_DURATION);
    // Negative durations can take the sum below the 32-bit range: two parts of INT32_MIN give
    // twice that value, which returns as INT32_MIN.
    return static_cast<int32_t>(std::max<int64_t>(nTotal, INT32_MIN));
}

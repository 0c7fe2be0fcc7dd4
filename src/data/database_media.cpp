/*
 * Reads the database entries that name one file each. DeclareFields adds the tag from version 151
 * (152 for character pictures) and further fields by version, and each Load clears tags that old
 * files wrote.
 */
#include "data/database_media.h"

#include "core/data_version.h"

#include <algorithm>

namespace {

// Tags of files before 153 were scratch values of the editor.
void ForgetOldTag(int32_t& nTag)
{
    // g_nFileVersion is the version of the file being read.
    if (static_cast<uint32_t>(g_nFileVersion) < 153) nTag = 0;
}

}  // namespace

void cEdBmpCharaExc::DeclareFields(cFields& fields, uint32_t nVersion)
{
    if (nVersion >= 152) fields.AddField4(&m_nTag);
    // Files before 172 carry no cell size, so these two fields keep what the entry held before the
    // read.
    if (nVersion >= 172) {
        fields.AddField4(&m_bLargeCell);
        fields.AddField4(&m_nCellBlocks);
    }
    fields.AddStrings(&m_strName);
    fields.AddStrings(&m_strFile);
}

void cEdBmpCharaExc::Load(cRecordReader& file)
{
    cRecord::Load(file);
    ForgetOldTag(m_nTag);
}

int32_t cEdBmpCharaExc::GetCellBlocks() const
{
    if (!m_bLargeCell) return 1;
    // With large cells a stored 0 gives 1 block, 4 gives 4 and 20 gives 16, which is 512 pixels.
    return std::clamp<int32_t>(m_nCellBlocks, 1, 16);
}

void cEdPicture::DeclareFields(cFields& fields, uint32_t nVersion)
{
    if (nVersion >= 151) fields.AddField4(&m_nTag);
    fields.AddStrings(&m_strName);
    fields.AddStrings(&m_strFile);
}

void cEdPicture::Load(cRecordReader& file)
{
    cRecord::Load(file);
    ForgetOldTag(m_nTag);
}

void cEdSound::DeclareFields(cFields& fields, uint32_t nVersion)
{
    if (nVersion >= 151) fields.AddField4(&m_nTag);
    fields.AddStrings(&m_strName);
    fields.AddStrings(&m_strFile);
}

void cEdSound::Load(cRecordReader& file)
{
    cRecord::Load(file);
    ForgetOldTag(m_nTag);
}

void cEdBgm::DeclareFields(cFields& fields, uint32_t nVersion)
{
    if (nVersion >= 151) fields.AddField4(&m_nTag);
    // Before 814 the volume is not read and keeps the entry's value, 100 for a new one.
    if (nVersion >= 814) fields.AddField4(&m_nVolume);
    fields.AddStrings(&m_strName);
    fields.AddStrings(&m_strFile);
}

void cEdBgm::Load(cRecordReader& file)
{
    cRecord::Load(file);
    ForgetOldTag(m_nTag);
}

/*
 * Reads and writes effect animations: the tag (from version 151), cell size, scaling switch and
 * names, then the frame list. Reset restores 32 by 32 cells with one frame.
 */
#include "data/database_effect.h"

#include "core/data_version.h"
#include "data/entry_list.h"

void cEdEffectFrame::DeclareFields(cFields& fields, uint32_t)
{
    fields.AddField4(&m_nCell);
    fields.AddField4(&m_nDuration);
}

cEdEffect::cEdEffect()
{
    // A new effect holds one frame of cell 0, so its frame list is never empty before a load.
    m_vecFrame.resize(1);
}

void cEdEffect::DeclareFields(cFields& fields, uint32_t nVersion)
{
    if (nVersion >= 151) fields.AddField4(&m_nTag);
    fields.AddField4(&m_nWidth);
    fields.AddField4(&m_nHeight);
    fields.AddField4(&m_bScalable);
    fields.AddStrings(&m_strName);
    fields.AddStrings(&m_strFile);
}

void cEdEffect::Reset()
{
    Clear();
    m_nWidth = 32;
    m_nHeight = 32;
    m_bScalable = 0;
    m_vecFrame.assign(1, cEdEffectFrame());
}

void cEdEffect::LoadFrames(cRecordReader& file)
{
    LoadEntryList(file, m_vecFrame, cEdEffectFrame());
}

void cEdEffect::Load(cRecordReader& file)
{
    cRecord::Load(file);
    LoadFrames(file);
    // Tags of files before 153 were scratch values of the editor.
    if (static_cast<uint32_t>(g_nFileVersion) < 153) m_nTag = 0;
}

void cEdEffect::Save(cRecordWriter& file)
{
    cRecord::Save(file);
    SaveRecordList(file, m_vecFrame);
}

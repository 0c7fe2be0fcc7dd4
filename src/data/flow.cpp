/*
 * Reads and writes flows: the field record, then the start conditions, key steps and commands, in
 * that order both ways. Loading renumbers the triggers of older files and validates the commands.
 */
#include "data/flow.h"

#include "core/data_version.h"

void cEdFlow::DeclareFields(cFields& f, uint32_t nVersion)
{
    f.AddField1(&m_nId);
    f.AddField1(&m_nGroup);
    f.AddField1(&m_bTestPlayOnly);
    f.AddField1(&m_nCondMode);
    f.AddField1(&m_bCondOnce);
    f.AddField1(&m_nTrigger);
    // Fields added later are declared only for the versions that carry them, so older records keep
    // the defaults.
    if (nVersion > 761) f.AddField1(&m_bSetPartner);
    if (nVersion > 766) f.AddField1(&m_nPartnerTarget);
    f.AddField1(&m_nKeyWindow);
    f.AddField1(&m_bKeyHold);
    if (nVersion > 675) f.AddStrings(&m_strName);
}

void cEdFlow::Load(cRecordReader& file)
{
    cRecord::Load(file);
    LoadRecordList(file, m_vecCond);
    ReadKeyCondList(file, m_vecKeyCond);
    ReadCommandList(file, m_vecCommand);
    // Upgrades and validation are skipped once reading has failed.
    if (file.Failed()) return;
    // The shifts run oldest first, each on the numbering the previous one produced. In a version
    // 100 file, trigger 12 becomes 13 and then 15; the 762 step leaves it, since 15 is below 18.
    const uint32_t nFile = static_cast<uint32_t>(g_nFileVersion);
    // Triggers were inserted at 132 (one before 11), 164 (two before 5) and
    // 762 (three before 18); groups applied only to "常時" from 163.
    if (nFile <= 131 && m_nTrigger >= 11) m_nTrigger += 1;
    if (nFile < 163 && m_nTrigger != TRIG_ALWAYS) m_nGroup = 0;
    if (nFile < 164 && m_nTrigger >= 5) m_nTrigger += 2;
    if (nFile < 762 && m_nTrigger >= 18) m_nTrigger += 3;
    // The player has no use for the editor's names.
    m_strName.clear();
    Validate();
}

void cEdFlow::Save(cRecordWriter& file)
{
    Validate();
    cRecord::Save(file);
    SaveRecordList(file, m_vecCond);
    SaveRecordList(file, m_vecKeyCond);
    WriteCommandList(file, m_vecCommand);
}

void cEdFlow::Validate()
{
    for (cEdCommand& cmd : m_vecCommand) ValidateCmdParams(cmd);
}

void cEdFlow::ValidateRefs(const cPaletteRefCounts& palettes)
{
    for (cEdCommand& cmd : m_vecCommand) cmd.ValidateRefs(palettes);
}

void ReadFlowList(cRecordReader& file, std::vector<cEdFlow>& vecFlow)
{
    LoadRecordList(file, vecFlow);
}

void WriteFlowList(cRecordWriter& file, std::vector<cEdFlow>& vecFlow)
{
    SaveRecordList(file, vecFlow);
}

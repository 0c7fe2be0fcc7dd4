/*
 * Declares the file fields of the system record's element records and offers lookups by shown menu
 * entry. Each DeclareFields lists a record's members, gating those that joined the file later by
 * version. cEdStatusItem::Load fills in a default that older files lack, and the ranking setting
 * reads and writes its kind flags as a counted byte list after the fields. GetCmdNum and
 * CountEnabledCmds count only entries whose m_bEnabled is non-zero.
 */
#include "data/system_items.h"

#include "core/data_version.h"
#include "core/message_box.h"
#include "core/report_log.h"

void cCmd::DeclareFields(cFields& fields, uint32_t)
{
    fields.AddField4(&m_bEnabled);
    fields.AddStrings(&m_strText);
}

int32_t cCmd::GetCmdNum(int32_t n, const std::vector<cCmd>& vecCmd)
{
    // Walks the list skipping hidden entries: with flags 1, 0, 1 and n = 1, the second shown entry
    // is found at index 2.
    int32_t nShown = 0;
    for (size_t i = 0; i < vecCmd.size(); ++i) {
        if (!vecCmd[i].m_bEnabled) continue;
        if (nShown == n) return static_cast<int32_t>(i);
        ++nShown;
    }
    // A developer's box: shown only while the debug log is on.
    if (IsDebugLogEnabled()) ShowErrorBox("cCmd::GetCmdNum 番号が不正です！");
    return 0;
}

int32_t CountEnabledCmds(const std::vector<cCmd>& vecCmd)
{
    int32_t nShown = 0;
    for (const cCmd& cmd : vecCmd)
        if (cmd.m_bEnabled) ++nShown;
    return nShown;
}

void cEdStatusItem::DeclareFields(cFields& fields, uint32_t nVersion)
{
    fields.AddField4(&m_bShow);
    fields.AddField4(&m_bIcon);
    fields.AddStrings(&m_strLabel);
    fields.AddField4(&m_nDigits);
    // The value switch and the warning level joined the file at versions 204 and 587.
    if (nVersion >= 204) fields.AddField4(&m_bShowValue);
    if (nVersion >= 587) {
        fields.AddField4(&m_nLowLevel);
        fields.AddField4(&m_bLowPercent);
    }
}

void cEdStatusItem::Load(cRecordReader& file)
{
    cRecord::Load(file);
    // Gauges always showed their number before the switch existed.
    if (static_cast<uint32_t>(g_nFileVersion) < 204) m_bShowValue = 1;
}

void cEdRankingSetting::DeclareFields(cFields& fields, uint32_t)
{
    fields.AddField4(&m_bRanking);
}

void cEdRankingSetting::Load(cRecordReader& file)
{
    cRecord::Load(file);
    int32_t nCount = 0;
    // With element size 1; when the count is refused m_vecKind keeps what it had, five zeros for a
    // newly built setting.
    if (!file.ReadCount(nCount, 1)) return;
    // The file may hold fewer than RANKING_KINDS flags; cEdSystem::PadLists widens such a list
    // with zeros.
    m_vecKind.assign(static_cast<size_t>(nCount), 0);
    if (nCount > 0) file.Read(m_vecKind.data(), m_vecKind.size());
}

void cEdRankingSetting::Save(cRecordWriter& file)
{
    cRecord::Save(file);
    // The count, then one byte per kind, the layout Load reads.
    file.WriteInt32(static_cast<int32_t>(m_vecKind.size()));
    if (!m_vecKind.empty()) file.Write(m_vecKind.data(), m_vecKind.size());
}

void cEdIniKey::DeclareFields(cFields& fields, uint32_t)
{
    fields.AddField4(&m_nType);
    fields.AddStrings(&m_strKey);
    fields.AddField4(&m_nDefault);
    fields.AddStrings(&m_strDefault);
}

void cEdIniKey::SetInt(const char* szKey, int32_t nDefault)
{
    m_nType = INIKEY_INT;
    m_strKey = szKey;
    m_nDefault = nDefault;
}

/*
 * Reads and writes one key step: the declared fields as the record body, then a 32-bit count and
 * that many one-byte key states, so a step keeps however many keys it was saved with.
 */
#include "data/key_cond.h"

void cEdKeyCond::DeclareFields(cFields& f, uint32_t)
{
    f.AddField1(&m_bRelative);
    f.AddField2(&m_nHoldMin);
    f.AddField2(&m_nHoldMax);
    f.AddField1(&m_bAnyHold);
    f.AddField1(&m_nMode);
}

void cEdKeyCond::Load(cRecordReader& file)
{
    cRecord::Load(file);
    int32_t nKeys = 0;
    // A count the rest of the file cannot hold is refused, and the step then keeps the key states
    // it had.
    if (!file.ReadCount(nKeys, 1)) return;
    m_vecKeyState.assign(static_cast<size_t>(nKeys), KEY_ANY);
    file.Read(m_vecKeyState.data(), m_vecKeyState.size());
}

void cEdKeyCond::Save(cRecordWriter& file)
{
    cRecord::Save(file);
    file.WriteInt32(static_cast<int32_t>(m_vecKeyState.size()));
    if (!m_vecKeyState.empty()) file.Write(m_vecKeyState.data(), m_vecKeyState.size());
}

void cEdKeyCond::Reset()
{
    cRecord::Clear();
    m_vecKeyState.resize(KEY_COND_KEYS, KEY_ANY);
}

void ReadKeyCondList(cRecordReader& file, std::vector<cEdKeyCond>& vecKeyCond)
{
    LoadRecordList(file, vecKeyCond);
}

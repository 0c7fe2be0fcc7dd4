/*
 * Reads and writes a record's declared members as a flat binary body, and clears, copies and
 * strips them through the same list. Declare asks the virtual DeclareFields for the members of one
 * data version. Load and Save walk those members in order: a field count and each field's raw
 * bytes, then a string count and length-prefixed strings. Loading declares by g_nFileVersion and
 * everything else by g_nDataVersion, so a file may hold fewer members than the running version
 * declares.
 */
#include "core/record.h"

#include "core/checked_access.h"
#include "core/data_version.h"
#include "core/record_file.h"

#include <bit>
#include <cstring>

// Fields are copied as raw bytes between memory and file, so the file layout only matches on a
// little-endian host.
static_assert(std::endian::native == std::endian::little, "record files are little-endian");

// With no override a record declares nothing and its body is just two zero counts.
void cRecord::DeclareFields(cFields&, uint32_t) {}

cFields cRecord::Declare(uint32_t nVersion)
{
    cFields fields(this);
    DeclareFields(fields, nVersion);
    return fields;
}

namespace {

// Converted to size_t before multiplying; three 4-byte members give 12, and a zero or negative
// count gives 0.
size_t FieldBytes(const RECORDFIELD& f)
{
    return f.nCount > 0 ? static_cast<size_t>(f.nCount) * f.cbSize : 0;
}

void RemoveCR(std::string& s)
{
    std::erase(s, '\r');
}

}  // namespace

void cRecord::Load(cRecordReader& file)
{
    // The file's own version picks the member list, and OpenRecordFile set that version just
    // before.
    cFields fields = Declare(static_cast<uint32_t>(g_nFileVersion));
    LoadFields(file, fields);
    LoadStrings(file, fields);
}

void cRecord::LoadFields(cRecordReader& file, const cFields& fields)
{
    int32_t nFields = 0;
    if (!file.ReadInt32(nFields)) return;
    if (nFields < 0) {
        file.Fail();
        return;
    }
    for (int32_t i = 0; i < nFields; ++i) {
        // A file with fewer fields than declared leaves the rest unchanged: declared 5, stored 3
        // reads the first three. Stored 6 fails at index 5.
        if (static_cast<size_t>(i) >= fields.m_vecField.size()) {
            // More fields than this version declares: the file is not ours.
            ReportBadIndex('V', i, static_cast<int>(fields.m_vecField.size()), sizeof(RECORDFIELD));
            file.Fail();
            return;
        }
        const RECORDFIELD& f = fields.m_vecField[static_cast<size_t>(i)];
        // A short file has already marked the reader failed, so the remaining fields keep their
        // values.
        if (!file.Read(f.lpData, FieldBytes(f))) return;
    }
}

void cRecord::LoadStrings(cRecordReader& file, const cFields& fields)
{
    int32_t nStrings = 0;
    if (!file.ReadInt32(nStrings)) return;
    if (nStrings < 0) {
        file.Fail();
        return;
    }
    for (int32_t i = 0; i < nStrings; ++i) {
        if (static_cast<size_t>(i) >= fields.m_vecString.size()) {
            ReportBadIndex('V', i, static_cast<int>(fields.m_vecString.size()), sizeof(RECORDSTRING));
            file.Fail();
            return;
        }
        int32_t nLen = 0;
        if (!file.ReadInt32(nLen)) return;
        std::string& s = *fields.m_vecString[static_cast<size_t>(i)].lpString;
        // The stored length counts the terminating NUL, so 1 is an empty string with no bytes
        // after it. "hello" is stored as 6.
        if (nLen == 1) {
            s.clear();
            continue;
        }
        if (nLen < 1) {
            file.Fail();
            return;
        }
        if (!file.ReadStringBytes(s, static_cast<size_t>(nLen))) return;
    }
    // Every declared string is stripped, including ones the file did not reach.
    if (g_bStripCR) {
        for (const RECORDSTRING& rs : fields.m_vecString) RemoveCR(*rs.lpString);
    }
}

void cRecord::Save(cRecordWriter& file)
{
    cFields fields = Declare(static_cast<uint32_t>(g_nDataVersion));
    file.WriteInt32(static_cast<int32_t>(fields.m_vecField.size()));
    for (const RECORDFIELD& f : fields.m_vecField) file.Write(f.lpData, FieldBytes(f));
    SaveStrings(file, fields);
}

void cRecord::SaveStrings(cRecordWriter& file, const cFields& fields)
{
    file.WriteInt32(static_cast<int32_t>(fields.m_vecString.size()));
    for (const RECORDSTRING& rs : fields.m_vecString) {
        std::string& s = *rs.lpString;
        // The member itself is cut at its first NUL, so "ab\0c" becomes "ab" and is stored with
        // length 3.
        size_t nul = s.find('\0');
        if (nul != std::string::npos) s.resize(nul);
        file.WriteInt32(static_cast<int32_t>(s.size() + 1));
        // An empty string writes only its length 1, which LoadStrings reads back as empty.
        if (!s.empty()) file.Write(s.c_str(), s.size() + 1);
    }
}

void cRecord::Clear()
{
    cFields fields = Declare(static_cast<uint32_t>(g_nDataVersion));
    for (const RECORDFIELD& f : fields.m_vecField) std::memset(f.lpData, 0, FieldBytes(f));
    for (const RECORDSTRING& rs : fields.m_vecString) rs.lpString->clear();
}

void cRecord::CopyFrom(cRecord& source)
{
    if (&source == this) return;
    cFields mine = Declare(static_cast<uint32_t>(g_nDataVersion));
    cFields theirs = source.Declare(static_cast<uint32_t>(g_nDataVersion));
    // Members pair by index up to the shorter list, and each copy takes the smaller byte size of
    // the pair.
    size_t nFields = std::min(mine.m_vecField.size(), theirs.m_vecField.size());
    for (size_t i = 0; i < nFields; ++i) {
        const RECORDFIELD& d = mine.m_vecField[i];
        const RECORDFIELD& s = theirs.m_vecField[i];
        std::memmove(d.lpData, s.lpData, std::min(FieldBytes(d), FieldBytes(s)));
    }
    size_t nStrings = std::min(mine.m_vecString.size(), theirs.m_vecString.size());
    for (size_t i = 0; i < nStrings; ++i) *mine.m_vecString[i].lpString = *theirs.m_vecString[i].lpString;
}

void cRecord::StripCR()
{
    cFields fields = Declare(static_cast<uint32_t>(g_nDataVersion));
    for (const RECORDSTRING& rs : fields.m_vecString) RemoveCR(*rs.lpString);
}

int cRecord::LoadFromFile(const char* szPath)
{
    std::unique_ptr<cRecordReader> pFile = OpenRecordFile(szPath);
    if (!pFile) return 0;
    Load(*pFile);
    // On a damaged body this returns 0, but the record keeps whatever Load filled in.
    return CloseRecordFile(std::move(pFile));
}

int cRecord::SaveToFile(const char* szPath)
{
    std::unique_ptr<cRecordFileOut> pFile = CreateRecordFile(szPath);
    if (!pFile) return 0;
    // CreateRecordFile already wrote the version word; nothing reaches disk until CloseRecordFile.
    Save(pFile->writer);
    return CloseRecordFile(std::move(pFile));
}

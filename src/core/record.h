#pragma once
// The versioned record: a class lists its stored members per data version in
// DeclareFields, and that one list drives reading, writing, clearing and
// copying. The list is built for one operation and dropped after it, so a
// record holds no addresses of its own members and copies member-wise.
#include <boost/container/small_vector.hpp>

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

class cRecord;
class cRecordReader;
class cRecordWriter;

// One numeric member: nCount elements of cbSize bytes at lpData.
struct RECORDFIELD {
    cRecord* lpRecord;
    void* lpData;
    int nCount;
    uint8_t cbSize;
};

// One string member.
struct RECORDSTRING {
    cRecord* lpRecord;
    std::string* lpString;
};

// The members one DeclareFields call registers, in file order.
class cFields {
public:
    explicit cFields(cRecord* pOwner) : m_pOwner(pOwner) {}

    template <class T> void AddField1(T* p, int nCount = 1) { Add<T, 1>(p, nCount); }
    template <class T> void AddField2(T* p, int nCount = 1) { Add<T, 2>(p, nCount); }
    template <class T> void AddField4(T* p, int nCount = 1) { Add<T, 4>(p, nCount); }
    template <class T> void AddField8(T* p, int nCount = 1) { Add<T, 8>(p, nCount); }
    void AddStrings(std::string* p, int nCount = 1)
    {
        for (int i = 0; i < nCount; ++i) m_vecString.push_back({m_pOwner, p});
    }

    // Most records declare a few dozen members: keep them off the heap.
    boost::container::small_vector<RECORDFIELD, 48> m_vecField;
    boost::container::small_vector<RECORDSTRING, 16> m_vecString;

private:
    template <class T, int N> void Add(T* p, int nCount)
    {
        static_assert(sizeof(T) == N, "member width does not match its declaration");
        static_assert(std::is_arithmetic_v<T> || std::is_enum_v<T>, "only numbers are stored as fields");
        static_assert(!std::is_same_v<T, bool>, "store flags as uint8_t or int32_t");
        static_assert(!std::is_same_v<std::remove_cv_t<T>, long> && !std::is_same_v<std::remove_cv_t<T>, unsigned long>,
                      "stored members use fixed-width types");
        static_assert(N != 8 || std::is_same_v<T, double> || std::is_same_v<T, int64_t> || std::is_same_v<T, uint64_t>,
                      "8-byte members are doubles or 64-bit integers");
        m_vecField.push_back({m_pOwner, static_cast<void*>(p), nCount, static_cast<uint8_t>(N)});
    }

    cRecord* m_pOwner;
};

class cRecord {
public:
    cRecord() = default;
    cRecord(const cRecord&) = default;
    cRecord& operator=(const cRecord&) = default;
    virtual ~cRecord() = default;

    // Registers the members stored in that data version, in file order.
    // Gates compare the version unsigned ("if (nVersion > 208)").
    virtual void DeclareFields(cFields& fields, uint32_t nVersion);
    // Reads one record body. A class with lists or upgrades overrides it:
    // base body first, then its lists, then its upgrades by g_nFileVersion.
    // A damaged body marks the reader failed; the caller sees it there.
    virtual void Load(cRecordReader& file);
    // Writes one record body.
    virtual void Save(cRecordWriter& file);

    // The declared members for the version.
    cFields Declare(uint32_t nVersion);

    // The two parts of a body as Load reads them: the numbers, then the
    // strings.
    void LoadFields(cRecordReader& file, const cFields& fields);
    void LoadStrings(cRecordReader& file, const cFields& fields);
    void SaveStrings(cRecordWriter& file, const cFields& fields);
    void Clear();
    void CopyFrom(cRecord& source);
    void StripCR();

    // A whole record file holding this one record. 1 on success, 0 when the
    // file cannot be opened, is too new, or is damaged (then the record may
    // hold part of the file). A failed save leaves the previous file intact.
    int LoadFromFile(const char* szPath);
    int SaveToFile(const char* szPath);
};

// Counted lists of records: a 4-byte count, then each element's body. The
// reader empties the vector and loads the elements in order; a count the file
// cannot hold fails the reader without allocating for it.
#include "core/record_file.h"

template <class T>
void LoadRecordList(cRecordReader& file, std::vector<T>& vec)
{
    int32_t nCount = 0;
    // Every body holds at least its field count and its string count.
    if (!file.ReadCount(nCount, 8)) return;
    vec.clear();
    // A count the file can hold; reserve for it unless that would be huge.
    if (static_cast<uint64_t>(nCount) * sizeof(T) <= (64u << 20)) vec.reserve(static_cast<size_t>(nCount));
    for (int32_t i = 0; i < nCount && !file.Failed(); ++i) {
        vec.emplace_back();
        vec.back().Load(file);
    }
}

// The same list in a file of the player's progress, read as far as the file
// goes: the elements before the file ends are kept, the one it ends in with
// the members it reached, and the list holds no more than that. Every element
// takes at least its two counts, so a damaged count cannot make it loop long.
template <class T>
void LoadRecordListAsFarAsItGoes(cRecordReader& file, std::vector<T>& vec)
{
    int32_t nCount = 0;
    if (!file.ReadInt32(nCount)) return;
    if (nCount < 0) {
        file.Fail();
        return;
    }
    vec.clear();
    for (int32_t i = 0; i < nCount && !file.Failed(); ++i) {
        vec.emplace_back();
        vec.back().Load(file);
    }
}

template <class T>
void SaveRecordList(cRecordWriter& file, std::vector<T>& vec)
{
    file.WriteInt32(static_cast<int32_t>(vec.size()));
    for (T& e : vec) e.Save(file);
}

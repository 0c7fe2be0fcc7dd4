#pragma once
// Lists of plain numbers in a record file: a 4-byte count, then the values.
// A count the rest of the file cannot hold fails the reader and leaves the
// list as it was.
#include "core/record_file.h"

#include <algorithm>
#include <cstdint>
#include <vector>

template <class T>
bool ReadValueList(cRecordReader& file, std::vector<T>& vec)
{
    int32_t nCount = 0;
    if (!file.ReadCount(nCount, sizeof(T))) return false;
    std::vector<T> values(static_cast<size_t>(nCount), T{});
    if (nCount > 0 && !file.Read(values.data(), values.size() * sizeof(T))) return false;
    vec = std::move(values);
    return true;
}

// The same list in a file of the player's progress, read as far as the file
// goes: the list holds the values that are there, and the reader fails when
// the count promised more.
template <class T>
void ReadValueListAsFarAsItGoes(cRecordReader& file, std::vector<T>& vec)
{
    int32_t nCount = 0;
    if (!file.ReadInt32(nCount)) return;
    if (nCount < 0) {
        file.Fail();
        return;
    }
    const size_t nThere = std::min(static_cast<size_t>(nCount), file.Remaining() / sizeof(T));
    std::vector<T> values(nThere, T{});
    if (nThere > 0) file.Read(values.data(), nThere * sizeof(T));
    vec = std::move(values);
    if (nThere < static_cast<size_t>(nCount)) file.Fail();
}

template <class T>
void WriteValueList(cRecordWriter& file, const std::vector<T>& vec)
{
    file.WriteInt32(static_cast<int32_t>(vec.size()));
    if (!vec.empty()) file.Write(vec.data(), vec.size() * sizeof(T));
}

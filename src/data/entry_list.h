#pragma once
// Lists of database entries and of their nested parts: a count, then that
// many bodies, each read over a copy of a default element, so members that an
// older file lacks take that element's values.
#include "core/record.h"

#include <cstdint>
#include <vector>

// Replaces the list with the file's elements.
template <class T>
void LoadEntryList(cRecordReader& file, std::vector<T>& vec, const T& defaultElement)
{
    int32_t nCount = 0;
    // Every body holds at least its field count and its string count.
    if (!file.ReadCount(nCount, 8)) return;
    vec.assign(static_cast<size_t>(nCount), defaultElement);
    for (T& e : vec) {
        if (file.Failed()) return;
        e.Load(file);
    }
}

// Resizes the list to the file's count, keeping the entries it already has
// and appending copies of the default element, then reads every entry.
template <class T>
void LoadEntryListKeep(cRecordReader& file, std::vector<T>& vec, const T& defaultElement)
{
    int32_t nCount = 0;
    if (!file.ReadCount(nCount, 8)) return;
    vec.resize(static_cast<size_t>(nCount), defaultElement);
    for (T& e : vec) {
        if (file.Failed()) return;
        e.Load(file);
    }
}

#pragma once
// Checked element access: a bad index is logged, the main window is asked to
// close, and the caller carries on with element 0 (or, for lists, a default
// element), so the current frame or load finishes before the program ends.
#include <cstdint>
#include <iterator>
#include <list>
#include <stdexcept>
#include <vector>

// Writes "err V[%d] ( %d , %d )" (cKind 'V') or "err L[...]" (cKind 'L') to
// the debug and report logs and posts WM_CLOSE to the main window.
void ReportBadIndex(char cKind, int nIndex, int nSize, int nElemSize);

template <class T, class A>
T& CheckedAt(std::vector<T, A>& v, int nIndex)
{
    if (static_cast<unsigned>(nIndex) < v.size()) return v[static_cast<size_t>(nIndex)];
    ReportBadIndex('V', nIndex, static_cast<int>(v.size()), static_cast<int>(sizeof(T)));
    if (v.empty()) throw std::out_of_range("invalid vector<T> subscript");
    return v[0];
}

template <class T, class A>
const T& CheckedAt(const std::vector<T, A>& v, int nIndex)
{
    return CheckedAt(const_cast<std::vector<T, A>&>(v), nIndex);
}

// The element a bad list index yields: one per element type, built zeroed on
// first use and kept (with whatever a caller wrote into it) until exit.
template <class T>
T& CheckedListDefault()
{
    static T s_Default{};
    return s_Default;
}

template <class T, class A>
T& CheckedListAt(std::list<T, A>& l, int nIndex)
{
    if (static_cast<unsigned>(nIndex) < l.size()) return *std::next(l.begin(), nIndex);
    ReportBadIndex('L', nIndex, static_cast<int>(l.size()), static_cast<int>(sizeof(T)));
    return CheckedListDefault<T>();
}

void FillVectorInt(std::vector<int32_t>& v, int32_t nValue);
void FillVectorChar(std::vector<uint8_t>& v, uint8_t byValue);

/*
 * Builds printf-style text into std::string, capped at FORMAT_LIMIT bytes, plus fixed-width
 * decimal numbers and NUL-trimmed substrings. Format and AppendFormat both go through FormatV, so
 * every formatted text is cut the same way.
 */
#include "core/format.h"

#include <cstdio>
#include <cstring>
#include <vector>

// vsnprintf returns the full length it wanted, so len is clipped to nLimit; a null fmt formats as
// empty and an encoding error gives an empty string.
std::string FormatV(int nLimit, const char* fmt, va_list args)
{
    std::vector<char> buf(static_cast<size_t>(nLimit) + 1);
    va_list copy;
    // Formats from a copy, so the caller's va_list is left untouched.
    va_copy(copy, args);
    int n = std::vsnprintf(buf.data(), buf.size(), fmt ? fmt : "", copy);
    va_end(copy);
    if (n < 0) return std::string();
    // A NUL produced by %c stays part of the text, as the runtime writes it.
    size_t len = static_cast<size_t>(n) < buf.size() ? static_cast<size_t>(n) : buf.size() - 1;
    return std::string(buf.data(), len);
}

void Format(std::string& out, const char* fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    std::string text = FormatV(FORMAT_LIMIT, fmt, args);
    va_end(args);
    out = std::move(text);
}

std::string& AppendFormat(std::string& out, const char* fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    std::string text = FormatV(FORMAT_LIMIT, fmt, args);
    va_end(args);
    out += text;
    return out;
}

// Truncating division makes the sign irrelevant: -123 gives -12, -1, 0, so 3 digits. 0 counts as 1
// digit, and no int has more than 10.
int CountDigits(int n)
{
    int nDigits = 0;
    do {
        n /= 10;
        ++nDigits;
    } while (n != 0 && nDigits < 10);
    return nDigits;
}

// Example: -42 with nMinDigits 5 and no zero padding becomes "00042", then "   42", then "-   42",
// so the sign goes before the padding.
void FormatNumber(std::string& out, int nValue, int nMinDigits, int bZeroPad, int bPlus)
{
    int nDigits = CountDigits(nValue);
    if (nMinDigits != 0 && nMinDigits >= nDigits) nDigits = nMinDigits;
    // The magnitude in 64 bits, so the smallest int has one too.
    long long b = nValue < 0 ? -static_cast<long long>(nValue) : nValue;
    std::string strDigits(static_cast<size_t>(nDigits), '0');
    for (size_t i = strDigits.size(); i-- > 0;) {
        strDigits[i] = static_cast<char>('0' + b % 10);
        b /= 10;
    }
    if (!bZeroPad) {
        // Stops before the last digit, so a value of 0 keeps its "0".
        for (size_t i = 0; i + 1 < strDigits.size() && strDigits[i] == '0'; ++i) strDigits[i] = ' ';
    }
    out.clear();
    if (nValue < 0) out += '-';
    if (bPlus && nValue >= 0) out += '+';
    out += strDigits;
}

// Cuts s in place at its first NUL, then at FORMAT_LIMIT, and returns the new length.
int TrimStrAtNul(std::string& s)
{
    size_t nul = s.find('\0');
    if (nul != std::string::npos) s.resize(nul);
    if (s.size() > static_cast<size_t>(FORMAT_LIMIT)) s.resize(FORMAT_LIMIT);
    return static_cast<int>(s.size());
}

// Trims s in place. A negative nStart shortens the count, so ("abcdef", -2, 4) gives "ab"; a
// negative count takes everything to the end.
std::string MidStr(std::string& s, int nStart, int nCount)
{
    if (nStart < 0) {
        nCount += nStart;
        nStart = 0;
    } else {
        TrimStrAtNul(s);
        if (static_cast<size_t>(nStart) > s.size()) return std::string();
    }
    if (nCount == 0) return std::string();
    TrimStrAtNul(s);
    if (nCount < 0) return s.substr(nStart);
    return s.substr(nStart, static_cast<size_t>(nCount));
}

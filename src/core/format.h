#pragma once
// printf-style formatting into strings, fixed-width numbers and string cuts.
#include <cstdarg>
#include <string>

// Formatted texts hold at most this many bytes (the rest is cut).
constexpr int FORMAT_LIMIT = 5119;

void Format(std::string& out, const char* fmt, ...) __attribute__((format(printf, 2, 3)));
std::string& AppendFormat(std::string& out, const char* fmt, ...) __attribute__((format(printf, 2, 3)));
// The formatted text, cut at nLimit bytes.
std::string FormatV(int nLimit, const char* fmt, va_list args);

int CountDigits(int n);
void FormatNumber(std::string& out, int nValue, int nMinDigits, int bZeroPad, int bPlus);
int TrimStrAtNul(std::string& s);
std::string MidStr(std::string& s, int nStart, int nCount);

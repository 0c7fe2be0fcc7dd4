#include "core/text_number.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

int Atoi(const std::string& strText)
{
    // Beyond the int range the reading stays at the nearest end of it.
    constexpr int64_t CAP = int64_t{INT32_MAX} + 1;
    size_t i = 0;
    while (i < strText.size() && std::isspace(static_cast<unsigned char>(strText[i]))) ++i;
    int bNegative = 0;
    if (i < strText.size() && (strText[i] == '+' || strText[i] == '-')) bNegative = strText[i++] == '-';
    int64_t n = 0;
    for (; i < strText.size() && strText[i] >= '0' && strText[i] <= '9'; ++i) {
        n = std::min(n * 10 + (strText[i] - '0'), CAP);
    }
    return static_cast<int32_t>(bNegative ? -n : std::min(n, CAP - 1));
}

#include "core/message_box.h"

#include "core/format.h"
#include "core/main_window_link.h"

#include <cstdarg>

namespace {
constexpr int BOX_TEXT_LIMIT = 1023;
}

int ShowErrorBox(const char* szText)
{
    return GetMainWindowLink().ShowBox(szText ? szText : "", "エラー", MB_OK | MB_ICONERROR);
}

int ShowErrorBoxF(const char* fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    std::string strText = FormatV(BOX_TEXT_LIMIT, fmt, args);
    va_end(args);
    return ShowErrorBox(strText.c_str());
}

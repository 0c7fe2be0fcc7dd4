/*
 * Formats and shows message boxes through the installed main window link, clipping box texts to
 * BOX_TEXT_LIMIT bytes.
 */
#include "core/message_box.h"

#include "core/format.h"
#include "core/report_log.h"

#include <cstdarg>

namespace {
constexpr int BOX_TEXT_LIMIT = 1023;
}

int ShowMessageBox(const char* szText, const char* szCaption, unsigned uType)
{
    // Null texts become empty strings before they reach the link.
    return GetMainWindowLink().ShowBox(szText ? szText : "", szCaption ? szCaption : "", uType);
}

int ShowErrorBox(const char* szText) { return ShowMessageBox(szText, "エラー", MB_OK | MB_ICONERROR); }

int ShowErrorBoxF(const char* fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    std::string strText = FormatV(BOX_TEXT_LIMIT, fmt, args);
    va_end(args);
    return ShowErrorBox(strText.c_str());
}

int ShowDebugBoxF(const char* fmt, ...)
{
    // When the debug log is off, the arguments are never formatted.
    if (!IsDebugLogEnabled()) return 0;
    va_list args;
    va_start(args, fmt);
    std::string strText = FormatV(BOX_TEXT_LIMIT, fmt, args);
    va_end(args);
    return ShowErrorBox(strText.c_str());
}

void ReportOutOfMemory()
{
    ShowErrorBox("メモリが不足しています！");
    // ShowErrorBox returns only after the box is dismissed, so the close is posted after the user
    // has seen the message.
    PostMainWindowFailureClose();
}

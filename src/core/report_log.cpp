/*
 * Writes the report log and the debug log, with every write serialized by one mutex.
 * CreateReportLog empties the report file and remembers its path, and each later line reopens that
 * path to append. SetDebugLog switches the debug log on and names it, and the first debug write
 * empties that file. The echo variants cap the text at ECHO_LIMIT and write it to both logs. The
 * box variant also shows it in an error box, and the close variant posts a failure close.
 */
#include "core/report_log.h"

#include "core/format.h"
#include "core/main_window_link.h"
#include "core/message_box.h"
#include "platform/win/file_ops.h"
#include "platform/win/host_path.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace {

// Passed to FormatV as the length limit, where FormatWhole passes the measured full length.
constexpr int ECHO_LIMIT = 1023;

// Lines from several threads never interleave.
std::mutex s_Mutex;
std::string s_strReportPath;

int s_bDebugEnabled = 0;
std::string s_strDebugPath;
bool s_bDebugWritten = false;

// The log files are text files: each line ends in CR LF.
std::string AsTextLines(const std::string& s)
{
    std::string out;
    out.reserve(s.size() + 8);
    for (char c : s) {
        // A CR goes before each LF: "a\nb" becomes "a\r\nb".
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

int AppendReportLocked(const std::string& strText)
{
    // Before CreateReportLog succeeds, every report write returns 0.
    if (s_strReportPath.empty()) return 0;
    auto host = platform::HostPath(s_strReportPath);
    if (!host) return 0;
    return platform::AppendToExistingFile(*host, AsTextLines(strText)) ? 1 : 0;
}

int WriteDebugLocked(const std::string& strText)
{
    if (!s_bDebugEnabled) return 0;
    auto host = platform::HostPath(s_strDebugPath);
    // The flag is set before the path check, so the file is emptied at most once for each run.
    bool bFirst = !s_bDebugWritten;
    s_bDebugWritten = true;
    if (!host) return 0;
    if (bFirst && !platform::CreateEmptyFile(*host)) return 0;
    platform::AppendToFile(*host, AsTextLines(strText + "\n"));
    return 0;
}

// The echoing writes: report log, then debug log; 0 when the report log
// cannot be opened (the debug log then gets nothing either).
int EchoLine(const std::string& strText)
{
    std::lock_guard<std::mutex> lock(s_Mutex);
    // The debug log only gets the line once the report log took it.
    if (AppendReportLocked(strText + "\n") == 0) return 0;
    WriteDebugLocked(strText);
    return 1;
}

// The whole formatted text, however long: only the echoing writes have a
// limit.
std::string FormatWhole(const char* fmt, va_list args)
{
    va_list copy;
    va_copy(copy, args);
    // A null buffer makes vsnprintf return the length only; args is copied because measuring
    // consumes it.
    const int n = std::vsnprintf(nullptr, 0, fmt ? fmt : "", copy);
    va_end(copy);
    return FormatV(n > 0 ? n : 0, fmt, args);
}

}  // namespace

int CreateReportLog(const char* szPath)
{
    std::lock_guard<std::mutex> lock(s_Mutex);
    std::string strPath = szPath ? szPath : "";
    auto host = platform::HostPath(strPath);
    // An empty or unusable path keeps any previously remembered path.
    if (strPath.empty() || !host || !platform::CreateEmptyFile(*host)) return 0;
    s_strReportPath = strPath;
    return 1;
}

std::string GetReportLogPath()
{
    std::lock_guard<std::mutex> lock(s_Mutex);
    return s_strReportPath;
}

int AppendReportLogText(const std::string& strText)
{
    std::lock_guard<std::mutex> lock(s_Mutex);
    return AppendReportLocked(strText);
}

int WriteReportLog(const char* fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    std::string strText = FormatWhole(fmt, args);
    va_end(args);
    return AppendReportLogText(strText + "\n");
}

int WriteReportLogEcho(const char* fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    std::string strText = FormatV(ECHO_LIMIT, fmt, args);
    va_end(args);
    return EchoLine(strText);
}

int WriteReportLogBox(const char* fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    std::string strText = FormatV(ECHO_LIMIT, fmt, args);
    va_end(args);
    // The box is shown only when the report log took the line.
    if (EchoLine(strText) == 0) return 0;
    ShowErrorBoxF("%s", strText.c_str());
    return 1;
}

void SetDebugLog(int bEnabled, const char* szPath)
{
    std::lock_guard<std::mutex> lock(s_Mutex);
    s_bDebugEnabled = bEnabled;
    s_strDebugPath = szPath ? szPath : "";
}

int IsDebugLogEnabled()
{
    std::lock_guard<std::mutex> lock(s_Mutex);
    return s_bDebugEnabled;
}

int WriteDebugLog(const char* szText)
{
    std::lock_guard<std::mutex> lock(s_Mutex);
    return WriteDebugLocked(szText ? szText : "");
}

int WriteDebugLogText(const char* szText) { return WriteDebugLog(szText); }

int WriteDebugLogF(const char* fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    std::string strText = FormatWhole(fmt, args);
    va_end(args);
    return WriteDebugLog(strText.c_str());
}

void WriteDebugLogClose(const char* fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    std::string strText = FormatWhole(fmt, args);
    va_end(args);
    WriteDebugLog(strText.c_str());
    // The close is posted whether or not the debug log is on.
    PostMainWindowFailureClose();
}

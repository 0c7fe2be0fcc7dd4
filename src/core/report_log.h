#pragma once
// The report log "Report_Game.txt" (every line appended by reopening the file)
// and the debug log, which start-up switches off.
#include <string>

int CreateReportLog(const char* szPath);
// The remembered report-log path (empty before CreateReportLog succeeded).
std::string GetReportLogPath();

int WriteReportLog(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
int WriteReportLogEcho(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
int WriteReportLogBox(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

void SetDebugLog(int bEnabled, const char* szPath);
int IsDebugLogEnabled();
int WriteDebugLog(const char* szText);
int WriteDebugLogText(const char* szText);
int WriteDebugLogF(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
// Writes the line to the debug log (when on) and always posts WM_CLOSE.
void WriteDebugLogClose(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

// Appends raw text (already formatted, may span lines) to the report log.
int AppendReportLogText(const std::string& strText);

#include "graphics/dd_missing.h"

#include "core/report_log.h"

#include <set>
#include <string>

void LogMissingSurface(const char* szCall, const char* szFileName)
{
    // Only the drawing thread of the moment draws, so the set needs no lock.
    static std::set<std::string> s_Logged;
    if (!s_Logged.insert(szCall).second) return;
    WriteReportLog("%s Err no surface (%s)", szCall, szFileName ? szFileName : "");
}

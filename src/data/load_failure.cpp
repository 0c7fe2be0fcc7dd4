/*
 * Reports a failed data file read in a log box, adding the newer-version line while
 * g_bVersionError is set.
 */
#include "data/load_failure.h"

#include "core/data_version.h"
#include "core/report_log.h"

void ReportLoadFailure(const std::string& strFile)
{
    if (g_bVersionError)
        WriteReportLogBox("%s の読み込みに失敗しました！\nソフトより上位のバージョンのファイルは使用できません。",
                          strFile.c_str());
    else
        WriteReportLogBox("%s の読み込みに失敗しました！", strFile.c_str());
}

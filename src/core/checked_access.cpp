/*
 * Reports a bad index to both logs and asks the main window to close. The fill helpers write each
 * element through CheckedAt.
 */
#include "core/checked_access.h"

#include "core/format.h"
#include "core/main_window_link.h"
#include "core/report_log.h"

#include <string>

void ReportBadIndex(char cKind, int nIndex, int nSize, int nElemSize)
{
    std::string strMsg;
    // For example, index 5 into 3 elements of 4 bytes gives "err V[5] ( 3 , 4 )".
    Format(strMsg, cKind == 'L' ? "err L[%d] ( %d , %d )" : "err V[%d] ( %d , %d )", nIndex, nSize, nElemSize);
    WriteDebugLog(strMsg.c_str());
    WriteReportLog("%s", strMsg.c_str());
    PostMainWindowFailureClose();
}

void FillVectorInt(std::vector<int32_t>& v, int32_t nValue)
{
    // Indices here never go past the size, so no report is made.
    for (int i = 0; i < static_cast<int>(v.size()); ++i) CheckedAt(v, i) = nValue;
}

void FillVectorChar(std::vector<uint8_t>& v, uint8_t byValue)
{
    for (int i = 0; i < static_cast<int>(v.size()); ++i) CheckedAt(v, i) = byValue;
}

/*
 * Keeps a byte copy of an unreadable record file beside it and reports it. KeepDamagedCopy reads
 * the file whole and tries the names ".damaged", ".damaged2" and on up to ".damaged99". It reuses
 * a name whose copy holds identical bytes, and otherwise writes the first free name.
 * ReportDamagedRecordFile then logs the reader's reason, the outcome and that name.
 */
#include "core/record_damaged.h"

#include "core/format.h"
#include "core/record_file.h"
#include "core/report_log.h"
#include "platform/win/file_ops.h"
#include "platform/win/host_path.h"

namespace {

// Copies of one file kept at most; past that the oldest copies stay.
constexpr int DAMAGED_COPIES = 99;

}  // namespace

cKeptCopy KeepDamagedCopy(const char* szPath)
{
    cKeptCopy kept;
    const std::string strPath = szPath ? szPath : "";
    const auto host = platform::HostPath(strPath);
    std::string image;
    if (strPath.empty() || !host || !platform::ReadWholeFile(*host, image, RECORD_FILE_LIMIT)) return kept;
    for (int n = 1; n <= DAMAGED_COPIES; ++n) {
        std::string strCopy = strPath + ".damaged";
        // n = 1 gives "x.damaged", n = 3 gives "x.damaged3".
        if (n > 1) AppendFormat(strCopy, "%d", n);
        const auto copyHost = platform::HostPath(strCopy);
        if (!copyHost) return kept;
        if (platform::Exists(*copyHost)) {
            std::string strKept;
            // A copy with other bytes, or one that cannot be read, moves on to the next name.
            if (platform::ReadWholeFile(*copyHost, strKept, RECORD_FILE_LIMIT) && strKept == image) {
                kept.strPath = std::move(strCopy);
                return kept;
            }
            continue;
        }
        if (!platform::WriteFileAtomic(*copyHost, image)) return kept;
        kept.strPath = std::move(strCopy);
        kept.bNew = true;
        return kept;
    }
    // All 99 names hold other bytes, so the path stays empty.
    return kept;
}

void ReportDamagedRecordFile(const char* szPath, const cRecordReader& file, const char* szOutcome,
                             const cKeptCopy& kept)
{
    const std::string strWhy = DescribeUnreadableRecordFile(szPath, &file);
    if (kept.strPath.empty())
        WriteReportLog("%s : %s; %s, and no copy of it could be kept", szPath, strWhy.c_str(), szOutcome);
    else
        WriteReportLog("%s : %s; %s, a copy of it is kept as %s", szPath, strWhy.c_str(), szOutcome,
                       kept.strPath.c_str());
}

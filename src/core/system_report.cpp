/*
 * Writes the machine's OS, CPU, memory and free-disk figures to the report log and answers fixed
 * version probes. Each figure is read from the platform layer, formatted into one text block and
 * appended in a single call. Version checks compare against fixed newest numbers instead of the
 * running system.
 */
#include "core/system_report.h"

#include "core/format.h"
#include "core/report_log.h"
#include "platform/win/file_ops.h"
#include "platform/win/system_info.h"

#include <cstdio>

namespace {
// The newest system version the game code tells apart.
constexpr int NEWEST_MAJOR = 6;
constexpr int NEWEST_MINOR = 2;
constexpr double MB = 1048576.0;
}  // namespace

int IsWindowsVersionAtLeast(int nMajor, int nMinor)
{
    // Against 6.2: (6,1) gives 1, (6,3) gives 0, and (10,0) gives 0.
    return (NEWEST_MAJOR > nMajor || (NEWEST_MAJOR == nMajor && NEWEST_MINOR >= nMinor)) ? 1 : 0;
}

int GetDisplayDDIVersion() { return 9; }

std::string SystemVersionName(const platform::OsInfo& os)
{
    // The kernel's release "6.18.44-…" gives its numbers.
    int nMajor = 0, nMinor = 0, nPatch = 0;
    // Parts the release lacks stay 0: "5.10" gives patch 0.
    std::sscanf(os.release.c_str(), "%d.%d.%d", &nMajor, &nMinor, &nPatch);
    std::string s;
    AppendFormat(s, "%s %s PID %d Build %d", os.kernel.c_str(), os.release.c_str(), nMajor, nPatch);
    return s;
}

int ReportSystemInfo()
{
    platform::OsInfo os = platform::ReadOsInfo();
    platform::CpuInfo cpu = platform::ReadCpuInfo();
    platform::MemoryInfo mem = platform::ReadMemoryInfo();
    long long nFree = platform::FreeDiskBytes(".");
    // The report keeps the classic 32-bit cap of the free-disk figure.
    if (nFree < 0) nFree = 0;
    // Clamped to 0..2147483647 bytes, so "HD Free" shows at most about 2048 MB.
    if (nFree > 2147483647LL) nFree = 2147483647LL;

    std::string s;
    AppendFormat(s, "OS : %s\n", SystemVersionName(os).c_str());
    // Hertz times 0.000001 gives MHz: 3,400,000,000 shows as 3400.
    AppendFormat(s, "CPU : %s %s %d\n", cpu.vendor.c_str(), cpu.brand.c_str(), static_cast<int>(cpu.clockHz * 0.000001));
    AppendFormat(s, "Mem Total : %.3fMB\n", mem.totalPhys / MB);
    AppendFormat(s, "Mem Free : %3.fMB\n", mem.availPhys / MB);
    AppendFormat(s, "Vir Total : %.3fMB\n", mem.totalVirtual / MB);
    AppendFormat(s, "Vir Free : %3.fMB\n", mem.availVirtual / MB);
    AppendFormat(s, "HD Free : %3.fMB\n", nFree / MB);
    return AppendReportLogText(s);
}

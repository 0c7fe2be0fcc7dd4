#pragma once
// Facts about the machine for the start-up report, read from the usual
// Linux sources (/etc/os-release, uname, cpuid, /proc, statvfs).
#include <cstdint>
#include <string>

namespace platform {

struct OsInfo {
    std::string name;     // "Debian GNU/Linux 12 (bookworm)"
    std::string release;  // kernel release, "6.1.0-18-amd64"
    std::string machine;  // "x86_64"
    std::string kernel;   // the kernel's name, "Linux"
};
OsInfo ReadOsInfo();

struct CpuInfo {
    std::string vendor;
    std::string brand;
    bool mmx = false, sse = false, sse2 = false, now3d = false, now3dExt = false;
    double clockHz = 0;  // nominal clock; 0 when unknown
};
// Never waits: the clock comes from what the kernel reports, or from a short
// measurement of the time-stamp counter when it reports nothing.
CpuInfo ReadCpuInfo();

struct MemoryInfo {
    std::uint64_t totalPhys = 0, availPhys = 0, totalVirtual = 0, availVirtual = 0;
};
MemoryInfo ReadMemoryInfo();

}  // namespace platform

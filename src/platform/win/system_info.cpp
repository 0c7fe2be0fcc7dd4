/*
 * Gathers facts about the operating system, the CPU and memory into plain structs. Each Read
 * function stands alone and leaves empty strings or zeros when its source is missing; ReadOsInfo
 * uses the name "Linux" in that case. On x86, ReadCpuInfo takes the vendor, feature bits and brand
 * from cpuid. The clock comes from the kernel first and from a timed count of time-stamp ticks
 * second.
 */
#include "platform/win/system_info.h"

#include <chrono>
#include <cstring>
#include <fstream>
#include <sstream>

#include <sys/utsname.h>
#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#include <x86intrin.h>
#endif

namespace platform {
namespace {

std::string ReadFirstLine(const char* path)
{
    // A missing or unreadable file gives an empty string.
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    return line;
}

std::string Unquote(std::string s)
{
    // Only a matching pair of quotes is removed. For example, "Ubuntu 22.04" loses its quotes, but
    // a value that opens with " and ends with ' is kept as it is.
    if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front()) s = s.substr(1, s.size() - 2);
    return s;
}

// "cpu MHz : 2400.000" lines of /proc/cpuinfo, or cpufreq's maximum.
double KernelClockHz()
{
    // This file gives kHz. For example, 3600000 becomes 3.6e9 Hz.
    std::string khz = ReadFirstLine("/sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq");
    if (!khz.empty()) {
        double v = std::strtod(khz.c_str(), nullptr);
        if (v > 0) return v * 1000.0;
    }
    std::ifstream in("/proc/cpuinfo");
    std::string line;
    while (std::getline(in, line)) {
        // rfind at position 0 is a prefix test. Only the first matching line is used.
        if (line.rfind("cpu MHz", 0) == 0) {
            size_t colon = line.find(':');
            if (colon != std::string::npos) return std::strtod(line.c_str() + colon + 1, nullptr) * 1e6;
        }
    }
    // The result is 0 when neither source gives a value.
    return 0;
}

#if defined(__x86_64__) || defined(__i386__)
// Counts time-stamp ticks over 20 ms: enough for a report line, short
// enough not to hold start-up.
double MeasureTscHz()
{
    using clock = std::chrono::steady_clock;
    auto t0 = clock::now();
    unsigned long long r0 = __rdtsc();
    // The loop spins rather than sleeps, so the wait is as close to 20 ms as the clock allows.
    while (clock::now() - t0 < std::chrono::milliseconds(20)) {
    }
    unsigned long long r1 = __rdtsc();
    double secs = std::chrono::duration<double>(clock::now() - t0).count();
    // Ticks are divided by the elapsed seconds. For example, 48,000,000 ticks in 0.02 s give 2.4e9
    // Hz.
    return secs > 0 ? static_cast<double>(r1 - r0) / secs : 0;
}
#endif

}  // namespace

OsInfo ReadOsInfo()
{
    OsInfo info;
    std::ifstream in("/etc/os-release");
    std::string line;
    while (std::getline(in, line)) {
        // substr(12) skips the 12 characters of "PRETTY_NAME=". If the key appears more than once,
        // the last one wins.
        if (line.rfind("PRETTY_NAME=", 0) == 0) info.name = Unquote(line.substr(12));
    }
    if (info.name.empty()) info.name = "Linux";
    struct utsname u {};
    // If uname fails, release, machine and kernel stay empty.
    if (::uname(&u) == 0) {
        info.release = u.release;
        info.machine = u.machine;
        info.kernel = u.sysname;
    }
    return info;
}

CpuInfo ReadCpuInfo()
{
    CpuInfo info;
#if defined(__x86_64__) || defined(__i386__)
    unsigned a = 0, b = 0, c = 0, d = 0;
    // Leaf 0 gives the highest basic leaf in EAX and the vendor text in EBX, EDX and ECX, in that
    // order.
    if (__get_cpuid(0, &a, &b, &c, &d) && a > 0) {
        char vendor[13] = {};
        std::memcpy(vendor, &b, 4);
        std::memcpy(vendor + 4, &d, 4);
        std::memcpy(vendor + 8, &c, 4);
        info.vendor = vendor;
        if (__get_cpuid(1, &a, &b, &c, &d)) {
            info.mmx = d & (1u << 23);
            info.sse = d & (1u << 25);
            info.sse2 = d & (1u << 26);
        }
        // This returns the highest extended leaf. The leaves above it are read only when the CPU
        // reports them.
        unsigned maxExt = __get_cpuid_max(0x80000000u, nullptr);
        if (maxExt >= 0x80000001u && __get_cpuid(0x80000001u, &a, &b, &c, &d)) {
            info.now3d = d & (1u << 31);
            info.now3dExt = d & (1u << 30);
        }
        if (maxExt >= 0x80000004u) {
            // The brand needs three leaves of 16 bytes each, plus one byte for the terminating
            // zero.
            char brand[49] = {};
            for (unsigned i = 0; i < 3; ++i) {
                __get_cpuid(0x80000002u + i, &a, &b, &c, &d);
                std::memcpy(brand + i * 16, &a, 4);
                std::memcpy(brand + i * 16 + 4, &b, 4);
                std::memcpy(brand + i * 16 + 8, &c, 4);
                std::memcpy(brand + i * 16 + 12, &d, 4);
            }
            info.brand = brand;
        }
    }
#endif
    info.clockHz = KernelClockHz();
#if defined(__x86_64__) || defined(__i386__)
    if (info.clockHz <= 0) info.clockHz = MeasureTscHz();
#endif
    return info;
}

MemoryInfo ReadMemoryInfo()
{
    MemoryInfo info;
    std::ifstream in("/proc/meminfo");
    std::string key;
    std::uint64_t value = 0;
    std::string unit;
    std::uint64_t swapTotal = 0, swapFree = 0;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream ls(line);
        if (!(ls >> key >> value)) continue;
        // /proc/meminfo gives these values in kB.
        std::uint64_t bytes = value * 1024;
        if (key == "MemTotal:") info.totalPhys = bytes;
        else if (key == "MemAvailable:") info.availPhys = bytes;
        else if (key == "SwapTotal:") swapTotal = bytes;
        else if (key == "SwapFree:") swapFree = bytes;
    }
    // Virtual memory is counted as physical memory plus swap.
    info.totalVirtual = info.totalPhys + swapTotal;
    info.availVirtual = info.availPhys + swapFree;
    return info;
}

}  // namespace platform

/*
 * Answers how much memory the game should assume. An override wins over the system's figure, which
 * comes from sysconf or else from /proc/meminfo, and zero stands for unknown throughout.
 */
#include "engine/platform/Device.h"

#include <unistd.h>

#include <atomic>
#include <climits>
#include <cstdint>
#include <fstream>
#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Zero means no override, which is why SetMemoryOverrideMB refuses values below 1.
std::atomic<int> memoryOverride{0};

int ToMegabytes(std::uint64_t bytes) {
    std::uint64_t megabytes = bytes / (1024 * 1024);
    // Caps the figure where an int would overflow.
    return megabytes > std::uint64_t(INT_MAX) ? INT_MAX : int(megabytes);
}

// Fallback where sysconf lacks the figure: "MemTotal:  16318812 kB".
int MemTotalMB() {
    std::ifstream meminfo("/proc/meminfo");
    std::string label;
    std::uint64_t kilobytes = 0;
    while (meminfo >> label >> kilobytes) {
        // The figure is in units of 1024 bytes: 16318812 kB gives 15936 MB.
        if (label == "MemTotal:") return ToMegabytes(kilobytes * 1024);
        meminfo.ignore(INT_MAX, '\n');
    }
    return 0;
}

}  // namespace

int Device::SystemMemoryMB() {
    long pages = sysconf(_SC_PHYS_PAGES);
    long pageSize = sysconf(_SC_PAGESIZE);
    if (pages > 0 && pageSize > 0)
        return ToMegabytes(std::uint64_t(pages) * std::uint64_t(pageSize));
    return MemTotalMB();
}

int Device::MemoryMB() {
    if (int megabytes = memoryOverride.load()) return megabytes;
    int megabytes = SystemMemoryMB();
    static std::atomic<bool> reported{false};
    // exchange lets only the first caller through, so the warning appears once even with several
    // threads.
    if (megabytes == 0 && !reported.exchange(true))
        Log::Warning("Device: the memory size is unknown; assuming a small device");
    return megabytes;
}

bool Device::SetMemoryOverrideMB(int megabytes) {
    if (megabytes < 1) return false;
    memoryOverride.store(megabytes);
    return true;
}

void Device::ClearMemoryOverride() {
    memoryOverride.store(0);
}

}  // namespace engine

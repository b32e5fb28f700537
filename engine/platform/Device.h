#pragma once

namespace engine {

// Facts about the machine the game runs on. Memory decides quality (shadows need more
// than 4096 MB); the executable's --ram-mb N overrides it so low-memory play can be tried
// and tested on any machine.
class Device {
public:
    // The memory the game should assume, in megabytes: the override when set, otherwise
    // the operating system's figure; 0 when neither is known (the game then treats the
    // device as a small one).
    static int MemoryMB();
    // Physical memory reported by the operating system, 0 when it cannot be read.
    static int SystemMemoryMB();
    // False (and nothing changes) for a value below 1.
    static bool SetMemoryOverrideMB(int megabytes);
    static void ClearMemoryOverride();
};

}  // namespace engine

#pragma once

// Small facts about the machine, shared by every quality decision of the game.
class Utils {
public:
    class Device {
    public:
        // At or below this the device is a low-memory one: no real-time shadow light, no
        // path-driven stunt animations, a fixed look-at camera instead of cinematics.
        static constexpr float LowMemoryMB = 4096;

        // The system memory in megabytes (the executable's --ram-mb override included).
        static float RAM();
        static bool IsLowMemory() { return RAM() <= LowMemoryMB; }
    };
};

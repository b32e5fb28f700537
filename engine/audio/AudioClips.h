#pragma once

#include <memory>
#include <string_view>

#include "engine/audio/AudioClip.h"

namespace engine {

// Clips by content name: "coins_pickup" is "Audio/coins_pickup.wav" (or ".ogg") in the
// first asset root that has it (see AssetPaths). Each name is read once per process and the
// clip shared; a name that cannot be played is logged once, with the name, and reads as none
// from then on, so a missing sound never floods the log or stops the game. Main thread.
class AudioClips {
public:
    static constexpr const char* folder = "Audio";

    static std::shared_ptr<const AudioClip> Load(std::string_view name);
    // Forgets every clip and every failure, so the next Load reads the files again (tests,
    // content written while the process runs). Clips still held elsewhere stay valid.
    static void Clear();
};

}  // namespace engine

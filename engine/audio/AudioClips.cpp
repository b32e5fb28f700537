#include "engine/audio/AudioClips.h"

#include <map>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/AssetPaths.h"

namespace engine {
namespace {

// Failures are kept as null entries so they are reported once.
std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>>& Cache() {
    static std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> cache;
    return cache;
}

std::shared_ptr<const AudioClip> Read(const std::string& name) {
    if (name.empty()) return nullptr;
    // A name is a path below the Audio folder, never a way out of the asset roots.
    if (name.find('.') != std::string::npos || name.find('\\') != std::string::npos ||
        !AssetPaths::IsSafeRelativePath(name)) {
        Log::Error("Audio clip '" + name + "' is not a valid clip name");
        return nullptr;
    }
    for (const char* extension : {".wav", ".ogg"}) {
        if (std::optional<std::string> path =
                AssetPaths::Find(std::string(AudioClips::folder) + "/" + name + extension))
            return AudioClip::FromFile(name, *path);
    }
    Log::Error("Audio clip '" + name + "' not found: no " + AudioClips::folder + "/" + name +
               ".wav or .ogg in the asset folders");
    return nullptr;
}

}  // namespace

std::shared_ptr<const AudioClip> AudioClips::Load(std::string_view name) {
    auto& cache = Cache();
    if (auto found = cache.find(name); found != cache.end()) return found->second;
    std::string key(name);
    auto clip = Read(key);
    cache.emplace(std::move(key), clip);
    return clip;
}

void AudioClips::Clear() {
    Cache().clear();
}

}  // namespace engine

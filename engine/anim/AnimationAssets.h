#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"

namespace engine {

// Clips and controllers as content files (the format: assets/Resources/Animations/README.md).
// A clip "Walk" is Animations/Clips/Walk.json, a controller "Rider" is
// Animations/Controllers/Rider.json, and a controller names its clips. A missing or faulty
// file is reported in the log with the file, the place and what was expected, and the
// caller gets none: nothing half-loaded ever plays.
class AnimationAssets {
public:
    // The clip of a name, for the clips that a controller or a mirrored clip names.
    using ClipSource = std::function<std::shared_ptr<const AnimationClip>(std::string_view)>;

    static std::shared_ptr<const AnimationClip> LoadClip(std::string_view name);
    static std::shared_ptr<const AnimatorController> LoadController(std::string_view name);

    // The same from text that came from fileName, its clips taken from source.
    static std::shared_ptr<const AnimationClip> ParseClip(std::string_view text,
                                                          std::string_view fileName,
                                                          std::string_view name,
                                                          const ClipSource& source);
    static std::shared_ptr<const AnimatorController> ParseController(std::string_view text,
                                                                     std::string_view fileName,
                                                                     std::string_view name,
                                                                     const ClipSource& source);
};

}  // namespace engine

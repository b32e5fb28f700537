#pragma once

#include "game/ads/DesktopAdNetworkConfig.h"

namespace engine {
class SceneLoader;
}

// Every scene of the build, by name and build index.
class GameScenes {
public:
    static constexpr const char* kSplash = "Splash";
    // ads: how the desktop advert network that the first scene starts behaves.
    static void Register(engine::SceneLoader& scenes, const DesktopAdNetworkConfig& ads = {});
};

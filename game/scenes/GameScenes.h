#pragma once

namespace engine {
class SceneLoader;
}

// Every scene of the build, by name and build index.
class GameScenes {
public:
    static constexpr const char* kSplash = "Splash";
    static void Register(engine::SceneLoader& scenes);
};

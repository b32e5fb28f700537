#pragma once

namespace engine {
class Scene;
}

// The first scene of the build: the sky with the game's title, and the loading animation
// that SplashUI shows while the advertising SDK comes up.
class SplashScene {
public:
    static void Build(engine::Scene& scene);
};

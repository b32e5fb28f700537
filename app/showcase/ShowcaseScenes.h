#pragma once

namespace engine {
class SceneLoader;
}

namespace showcase {

// The scenes that show what the engine draws, started with --scene NAME. Each one also
// runs in CTest as a headless screenshot that must not come out blank.
class ShowcaseScenes {
public:
    static constexpr const char* kRenderShowcase = "RenderShowcase";
    static constexpr const char* kBenchReference = "BenchReference";
    static constexpr const char* kCinematicsShowcase = "CinematicsShowcase";
    static constexpr const char* kUIShowcase = "UIShowcase";
    static constexpr const char* kAdsShowcase = "AdsShowcase";
    static constexpr const char* kPhysicsTestTrack = "PhysicsTestTrack";
    static constexpr const char* kAnimationShowcase = "AnimationShowcase";
    static void Register(engine::SceneLoader& scenes);
};

}  // namespace showcase

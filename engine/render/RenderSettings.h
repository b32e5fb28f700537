#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/Color.h"
#include "engine/render/SkyMaterial.h"

namespace engine {

class Light;
class Scene;

enum class FogMode { Off, Linear, Exponential, ExponentialSquared };

// The look of a scene as a whole: its sky, ambient light, fog and shadow reach. Each scene
// has its own; what is drawn follows the active scene's.
struct RenderSettings {
    std::shared_ptr<SkyMaterial> sky;  // none: cameras that clear to the sky use their colour
    Color ambientSky = Colors::Hex(0x8c9aab);     // light from above
    Color ambientGround = Colors::Hex(0x4a4540);  // light bounced from below
    float ambientIntensity = 1;
    FogMode fogMode = FogMode::Off;
    Color fogColor = Colors::Hex(0xbfcfdf);
    float fogDensity = 0.01f;  // the exponential modes
    float fogStart = 50;       // the linear mode, in metres from the camera
    float fogEnd = 500;
    float shadowDistance = 120;  // metres from the camera that shadows reach; 0: no shadows
    Ref<Light> sun;              // the light the sky's sun follows; none: the brightest directional

    // The distance beyond which the fog hides everything (no more than one step in 255
    // shows through); infinite without fog. Nothing beyond it needs drawing.
    float FogOpaqueDistance() const;

    // Takes the sky and the ambient and fog colours it suggests.
    void UseSky(std::shared_ptr<SkyMaterial> sky);

    static RenderSettings& Of(const Scene& scene);
    // The active scene's settings; with no scene loaded, a default that is never drawn.
    static RenderSettings& Active();
    // Drops the settings of scenes that are no longer loaded.
    static void Prune(const std::vector<std::uint64_t>& loadedSceneHandles);
};

}  // namespace engine

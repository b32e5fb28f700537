/*
 * Keeps one RenderSettings per scene in a map keyed by the scene's handle, and works out how far
 * one can see through the fog. Of() makes an entry with the defaults on first request, Active()
 * goes through Of() for the active scene, and Prune() erases the entries whose handles are not in
 * its list.
 */
#include "engine/render/RenderSettings.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace engine {
namespace {

std::map<std::uint64_t, RenderSettings>& ByScene() {
    static std::map<std::uint64_t, RenderSettings> settings;
    return settings;
}

}  // namespace

void RenderSettings::UseSky(std::shared_ptr<SkyMaterial> newSky) {
    sky = std::move(newSky);
    if (!sky) return;
    ambientSky = sky->ambientSky;
    ambientGround = sky->ambientGround;
    fogColor = sky->fogColor;
}

float RenderSettings::FogOpaqueDistance() const {
    // ln 255 is about 5.54, so a density of 0.01 gives 554 metres in the exponential mode and 235
    // in the squared one.
    const float lastStep = std::log(255.0f);
    switch (fogMode) {
        case FogMode::Off:
            break;
        case FogMode::Linear:
            return std::max(fogEnd, 0.0f);
        case FogMode::Exponential:
            if (fogDensity > 0) return lastStep / fogDensity;
            break;
        case FogMode::ExponentialSquared:
            if (fogDensity > 0) return std::sqrt(lastStep) / fogDensity;
            break;
    }
    return std::numeric_limits<float>::infinity();
}

RenderSettings& RenderSettings::Of(const Scene& scene) {
    return ByScene()[scene.handle()];
}

RenderSettings& RenderSettings::Active() {
    if (Scene* scene = SceneManager::GetActiveScene()) return Of(*scene);
    static RenderSettings none;
    // Reset on each call, so changes made through an earlier reference do not last.
    none = RenderSettings{};
    return none;
}

void RenderSettings::Prune(const std::vector<std::uint64_t>& loaded) {
    std::erase_if(ByScene(), [&](const auto& entry) {
        return std::find(loaded.begin(), loaded.end(), entry.first) == loaded.end();
    });
}

}  // namespace engine

/*
 * Adds a light to the scene that shines from the sky's sun, coloured and scaled from the sky's own
 * settings.
 */
#include "engine/render/SkySun.h"

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/render/Light.h"
#include "engine/render/SkyMaterial.h"

namespace engine {

Light& AddSkySun(Scene& scene, const SkyMaterial& sky, float intensityScale, std::string name) {
    GameObject& sun = GameObject::Create(std::move(name), scene);
    // The light faces away from the sun, hence the minus; sunDirection needs a non-zero length to
    // be normalized.
    sun.transform().SetRotation(Math::LookRotation(-glm::normalize(sky.sunDirection)));
    Light& light = sun.AddComponent<Light>();
    light.color = sky.sunLightColor;
    light.intensity = sky.sunLightIntensity * intensityScale;
    return light;
}

}  // namespace engine

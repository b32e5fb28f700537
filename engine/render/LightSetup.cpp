/*
 * Picks the lights that one camera's picture will use and puts them in shader order. Gather splits
 * the lights into directional and local ones, sorts each group by its own measure, cuts it to its
 * limit and converts the colours to linear. The shadow caster is moved to the front before the
 * cut, and the sun is chosen separately. The result keeps plain pointers to the lights, so it must
 * not outlive them.
 */
#include "engine/render/LightSetup.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/Transform.h"
#include "engine/render/Color.h"
#include "engine/render/Light.h"

namespace engine {

LightSetup LightSetup::Gather(const std::vector<Light*>& lights, const Vector3& cameraPosition,
                              const Light* preferredSun, const Frustum* view) {
    LightSetup setup;
    std::vector<const Light*> directional, local;
    const Light* shadowCaster = nullptr;
    for (const Light* light : lights) {
        if (light->intensity <= 0) continue;
        if (light->type == LightType::Directional) {
            directional.push_back(light);
            // Among several lights with shadows on, the lowest render sequence wins, whatever
            // their order in the list.
            if (light->shadows &&
                (!shadowCaster || light->renderSequence() < shadowCaster->renderSequence()))
                shadowCaster = light;
        } else if (light->range > 0 &&
                   (!view || view->Intersects(light->transform().position(), light->range))) {
            // The view test uses the whole sphere of the range, for spot lights as well, so a spot
            // may be kept although its cone points out of view.
            local.push_back(light);
        }
    }
    // Equal intensities fall back on the render sequence, since std::sort does not keep the order
    // of equals and lights could otherwise swap places.
    std::sort(directional.begin(), directional.end(), [](const Light* a, const Light* b) {
        if (a->intensity != b->intensity) return a->intensity > b->intensity;
        return a->renderSequence() < b->renderSequence();
    });
    // The shadow caster keeps its place among the four whatever its brightness.
    if (shadowCaster) {
        // Going to the front saves it from the cut below and makes index 0 right for it. With
        // intensities 5, 4, 3, 2 and a caster of 1, the four kept are 1, 5, 4, 3.
        std::erase(directional, shadowCaster);
        directional.insert(directional.begin(), shadowCaster);
    }
    if (directional.size() > std::size_t(maxDirectional)) directional.resize(maxDirectional);
    for (const Light* light : directional) {
        Vector3 color = Colors::Linear(light->color) * light->intensity;
        setup.directional.push_back({light->transform().forward(), color, light});
    }
    if (shadowCaster) setup.shadowIndex = 0;

    // Distance to the edge of the light's range, negative when the camera is inside it. A light 30
    // m away with range 25 scores 5 and comes before one 10 m away with range 2, which scores 8.
    auto reach = [&](const Light* light) {
        return glm::distance(light->transform().position(), cameraPosition) - light->range;
    };
    std::sort(local.begin(), local.end(), [&](const Light* a, const Light* b) {
        float ra = reach(a), rb = reach(b);
        if (ra != rb) return ra < rb;
        return a->renderSequence() < b->renderSequence();
    });
    if (local.size() > std::size_t(maxLocal)) local.resize(maxLocal);
    for (const Light* light : local) {
        Vector3 color = Colors::Linear(light->color) * light->intensity;
        // A 40 degree cone gives cos 20, about 0.94. The clamp keeps the half angle below 90
        // degrees, so a spot's cosine is above 0, while -2 lies below any real cosine and marks a
        // point light.
        float cosine =
            light->type == LightType::Spot
                ? std::cos(std::clamp(light->spotAngle, 1.0f, 179.0f) * 0.5f * Math::Deg2Rad)
                : -2.0f;
        setup.local.push_back({light->transform().position(), light->range, color,
                               light->transform().forward(), cosine, light});
    }

    setup.sun = preferredSun;
    // Searches the full list, not the four kept, and so also finds directional lights of zero
    // intensity. On a tie the earlier one stays.
    if (!setup.sun) {
        for (const Light* light : lights)
            if (light->type == LightType::Directional &&
                (!setup.sun || light->intensity > setup.sun->intensity))
                setup.sun = light;
    }
    return setup;
}

}  // namespace engine

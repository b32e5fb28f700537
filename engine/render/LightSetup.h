#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Frustum.h"

namespace engine {

class Light;

// The lights one camera's picture uses, in linear colour, in the order the shaders take.
struct LightSetup {
    static constexpr int maxDirectional = 4;
    static constexpr int maxLocal = 8;

    struct Directional {
        Vector3 direction;  // the way the light travels
        Vector3 color;      // linear, times intensity
        const Light* light;
    };
    struct Local {
        Vector3 position;
        float range;
        Vector3 color;
        Vector3 spotDirection;
        float spotCosine;  // of the half cone; -2 for a point light
        const Light* light;
    };

    std::vector<Directional> directional;  // brightest first
    std::vector<Local> local;              // the nearest to the camera
    int shadowIndex = -1;  // 0 when the first directional light casts the shadow map, else -1
    // The light the sky draws its sun at: the scene's chosen sun, else the brightest.
    const Light* sun = nullptr;

    // From every enabled light: the four brightest directional ones (the first with shadows
    // on casts the shadow map, and is kept even when dimmer) and the eight point and spot
    // lights that reach nearest to the camera, leaving out those whose reach the view does
    // not touch (each costs every pixel drawn).
    static LightSetup Gather(const std::vector<Light*>& lights, const Vector3& cameraPosition,
                             const Light* preferredSun, const Frustum* view = nullptr);
};

}  // namespace engine

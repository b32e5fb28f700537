#pragma once

#include <string>

namespace engine {

class Light;
class Scene;
struct SkyMaterial;

// A directional light standing where the sky draws its sun, in the sun's colour, at the
// sky's sun intensity times intensityScale (a bright course wants more light than the
// sky alone suggests). It casts no shadow until asked.
Light& AddSkySun(Scene& scene, const SkyMaterial& sky, float intensityScale = 1,
                 std::string name = "Sun");

}  // namespace engine

#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct ShaderSource {
    std::string name;
    std::string vertex;  // bodies without a #version line
    std::string fragment;
};

// Every GLSL program the renderer uses. The bodies are written to the common ground of
// GLSL 3.30 core and GLSL ES 3.00 (explicit float literals, declared precisions, no
// binding layouts), so the phone path compiles exactly what the desktop runs.
class ShaderSources {
public:
    static constexpr int maxDirectionalLights = 4;
    static constexpr int maxLocalLights = 8;

    // The mesh programs come in variants: lit or not, textured or not, reading the shadow
    // map or not, and the number of lights compiled in.
    struct MeshVariant {
        bool lit = true;
        bool textured = false;
        bool shadowed = false;      // lit only, with at least one directional light
        int directionalLights = 0;  // 0..maxDirectionalLights
        int localLights = 0;        // 0, 1, 2, 4 or 8: see LocalLightSlots
        std::string Name() const;
        bool operator==(const MeshVariant&) const = default;
    };
    static ShaderSource Mesh(const MeshVariant& variant);
    // Every variant the renderer may ask for.
    static std::vector<MeshVariant> MeshVariants();
    // The program slots for count lights: 0, 1, 2, 4 or 8 (the unused ones are dark).
    static int LocalLightSlots(int count);

    // The other programs: shadow casters, sky, particles, the 2D batch, the flare probe.
    static const std::vector<ShaderSource>& All();
    // Throws std::out_of_range for a name not among All().
    static const ShaderSource& Get(std::string_view name);
    // The body with the #version line and precisions of the desktop or the ES dialect.
    static std::string Versioned(std::string_view body, bool gles);
};

}  // namespace engine

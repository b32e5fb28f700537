#pragma once

#include <memory>
#include <string>

#include "engine/render/Color.h"
#include "engine/render/Texture.h"

namespace engine {

enum class Shading {
    Lit,    // lights, shadows, ambient, fog
    Unlit,  // colour and texture only (fog still applies)
};

enum class BlendMode {
    Opaque,
    Transparent,  // alpha blended, drawn after the opaque scene from back to front
    Additive,     // glows: adds light, never darkens
};

// How a surface looks. Renderers that share one material and one mesh are drawn together
// in one instanced call, so give repeated objects the same material object.
struct Material {
    std::string name;
    Shading shading = Shading::Lit;
    Color color = Colors::white;  // alpha is the opacity when blended
    std::shared_ptr<Texture> texture;
    Vector2 textureScale{1, 1};
    Vector2 textureOffset{0, 0};
    Color emission = Colors::black;  // light the surface gives off itself
    float emissionStrength = 1;
    float smoothness = 0.3f;  // 0 matt .. 1 mirror-like highlights
    float metallic = 0;       // 1 tints highlights and reflections with the colour (gold)
    BlendMode blend = BlendMode::Opaque;
    bool doubleSided = false;

    static std::shared_ptr<Material> Create(std::string name, const Color& color,
                                            Shading shading = Shading::Lit);
};

}  // namespace engine

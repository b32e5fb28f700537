/*
 * Builds a new material on each call, with every field not passed in left at its default.
 */
#include "engine/render/Material.h"

namespace engine {

std::shared_ptr<Material> Material::Create(std::string name, const Color& color, Shading shading) {
    auto material = std::make_shared<Material>();
    material->name = std::move(name);
    material->color = color;
    material->shading = shading;
    return material;
}

}  // namespace engine

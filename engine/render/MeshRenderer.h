#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/geometry/Mesh.h"
#include "engine/render/Material.h"
#include "engine/render/RenderWorld.h"

namespace engine {

// Draws a mesh with a material at its object's transform. Many renderers with the same mesh
// and material cost one draw call between them.
class MeshRenderer : public Component, public RenderListed {
public:
    MeshRenderer() = default;
    MeshRenderer(std::shared_ptr<const Mesh> mesh, std::shared_ptr<Material> material)
        : mesh(std::move(mesh)), material(std::move(material)) {}

    std::shared_ptr<const Mesh> mesh;
    std::shared_ptr<Material> material;
    bool castShadows = true;
    bool receiveShadows = true;

    void OnEnable() override { RenderWorld::Get().renderers.Add(*this); }
    void OnDisable() override { RenderWorld::Get().renderers.Remove(*this); }
};

}  // namespace engine

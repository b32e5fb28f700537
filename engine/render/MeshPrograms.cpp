#include "engine/render/MeshPrograms.h"

#include "engine/render/ShaderProgram.h"

namespace engine {

MeshPrograms::MeshPrograms(bool gles) : gles_(gles) {
    Get({true, true, true, ShaderSources::maxDirectionalLights, ShaderSources::maxLocalLights});
    Get({true, false, false, 0, 0});
    Get({false, true, false, 0, 0});
}

MeshPrograms::~MeshPrograms() = default;

ShaderProgram& MeshPrograms::Get(const ShaderSources::MeshVariant& v) {
    Key key{v.lit, v.textured, v.shadowed, v.directionalLights, v.localLights};
    auto found = programs_.find(key);
    if (found != programs_.end()) return *found->second;
    ShaderSource source = ShaderSources::Mesh(v);
    auto program =
        std::make_unique<ShaderProgram>(source.name, source.vertex, source.fragment, gles_);
    return *programs_.emplace(key, std::move(program)).first->second;
}

}  // namespace engine

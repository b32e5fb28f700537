#include "engine/render/MeshPrograms.h"

#include "engine/render/ShaderProgram.h"

namespace engine {

MeshPrograms::MeshPrograms(bool gles) : gles_(gles) {
    // Proved here, not kept: a software driver holds megabytes for each program it has
    // linked, and a level seldom needs the fullest or the plainest variants.
    for (const ShaderSources::MeshVariant& v :
         {ShaderSources::MeshVariant{true, true, true, ShaderSources::maxDirectionalLights,
                                     ShaderSources::maxLocalLights},
          ShaderSources::MeshVariant{true, false, false, 0, 0},
          ShaderSources::MeshVariant{false, true, false, 0, 0}}) {
        ShaderSource source = ShaderSources::Mesh(v);
        ShaderProgram(source.name, source.vertex, source.fragment, gles_);
    }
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

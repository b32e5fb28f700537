#pragma once

#include <map>
#include <memory>
#include <tuple>

#include "engine/render/ShaderSources.h"

namespace engine {

class ShaderProgram;

// The mesh programs by variant, compiled the first time a frame needs one. Construction
// compiles the fullest and the plainest variants (and lets them go again), so a driver that
// refuses the source is found before the first frame.
class MeshPrograms {
public:
    explicit MeshPrograms(bool gles);
    ~MeshPrograms();
    MeshPrograms(const MeshPrograms&) = delete;
    MeshPrograms& operator=(const MeshPrograms&) = delete;

    // Throws ShaderError when the variant does not compile.
    ShaderProgram& Get(const ShaderSources::MeshVariant& variant);
    std::size_t compiled() const { return programs_.size(); }

private:
    using Key = std::tuple<bool, bool, bool, int, int>;
    bool gles_;
    std::map<Key, std::unique_ptr<ShaderProgram>> programs_;
};

}  // namespace engine

#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class GpuResources;
class ParticleSystem;
class ShaderProgram;
struct RenderSettings;
struct RenderStats;
struct RenderView;

// Every particle system a camera sees, farthest first, each in one instanced call of
// camera-facing quads.
class ParticlePass {
public:
    ParticlePass(ShaderProgram& program, GpuResources& resources, RenderStats& stats);
    ~ParticlePass();
    ParticlePass(const ParticlePass&) = delete;
    ParticlePass& operator=(const ParticlePass&) = delete;

    void Draw(const RenderView& view, const RenderSettings& settings);

private:
    struct Instance {
        Vector4 centerSize;
        std::uint8_t color[4];
        Vector4 velocityRotation;
    };
    ShaderProgram& program_;
    GpuResources& resources_;
    RenderStats& stats_;
    unsigned vertexArray_ = 0, cornerBuffer_ = 0, instanceBuffer_ = 0;
    std::vector<Instance> instances_;
};

}  // namespace engine

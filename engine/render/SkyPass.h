#pragma once

#include <vector>

namespace engine {

class Light;
class ShaderProgram;
struct RenderSettings;
struct RenderStats;
struct RenderView;
struct SkyMaterial;

// The procedural sky behind everything a camera drew.
class SkyPass {
public:
    SkyPass(ShaderProgram& program, RenderStats& stats);
    ~SkyPass();
    SkyPass(const SkyPass&) = delete;
    SkyPass& operator=(const SkyPass&) = delete;

    // sun: the light whose direction the sun disc takes; null: the sky's own direction.
    void Draw(const RenderView& view, const SkyMaterial& sky, const RenderSettings& settings,
              const Light* sun, float time);

private:
    // The gradient (with the fog's haze at the horizon) as a strip of colours by height,
    // remade only when its colours change: a lookup a pixel instead of two powers.
    void UpdateGradient(const SkyMaterial& sky, const RenderSettings& settings);

    ShaderProgram& program_;
    RenderStats& stats_;
    unsigned vertexArray_ = 0;
    unsigned cloudNoise_ = 0;
    unsigned gradient_ = 0;
    std::vector<float> gradientKey_;  // the colours it was made from
};

}  // namespace engine

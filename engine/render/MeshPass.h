#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/geometry/Bounds.h"

namespace engine {

class GpuResources;
class Mesh;
class MeshPrograms;
class MeshRenderer;
class ShaderProgram;
struct LightSetup;
struct Material;
struct RenderSettings;
struct RenderStats;
struct RenderView;

// Draws the mesh renderers: every frame it takes their world matrices once, then for each
// camera culls them, sorts them by material and mesh, and draws each group with one
// instanced call. The shadow pass groups by mesh alone.
class MeshPass {
public:
    MeshPass(MeshPrograms& programs, ShaderProgram& shadow, GpuResources& resources,
             RenderStats& stats);
    ~MeshPass();
    MeshPass(const MeshPass&) = delete;
    MeshPass& operator=(const MeshPass&) = delete;

    // Once a frame, before any camera.
    void Collect();

    struct Shadow {
        bool enabled = false;
        Matrix4x4 matrix{1};
        float normalOffset = 0;
        float texel = 0;
        float fadeStart = 0;
        float fadeEnd = 0;
        float strength = 0;
        unsigned texture = 0;  // the depth map (a dummy when disabled, so the sampler is valid)
    };

    // Depth of the shadow casters seen by the light's box (the shadow map is bound).
    void DrawShadowCasters(const Matrix4x4& lightViewProjection);
    void DrawOpaque(const RenderView& view, const LightSetup& lights,
                    const RenderSettings& settings, const Shadow& shadow);
    // Transparent and additive surfaces, farthest first, after the sky.
    void DrawBlended(const RenderView& view, const LightSetup& lights,
                     const RenderSettings& settings, const Shadow& shadow);

private:
    struct Item {
        const MeshRenderer* renderer;
        Matrix4x4 model;
        Bounds bounds;
    };
    struct Batch {
        const Mesh* mesh;
        const Material* material;
        const MeshRenderer* renderer;  // the first of the group: its mesh and material
        bool receiveShadows;           // and within the shadow's reach
        int first;
        int count;
        std::uint8_t lightMask;  // bit n: the camera's local light n reaches the group
    };
    void Upload();
    void DrawBatches(const RenderView& view, const LightSetup& lights,
                     const RenderSettings& settings, const Shadow& shadow, bool blended);
    void SetFrameUniforms(ShaderProgram& program, bool lit, const RenderView& view,
                          const LightSetup& lights, const RenderSettings& settings,
                          const Shadow& shadow);
    void SetMaterial(ShaderProgram& program, const Material& material, bool lit);
    void SetLocalLights(ShaderProgram& program, const LightSetup& lights, std::uint8_t mask);
    ShaderProgram& ProgramFor(const Batch& batch, const LightSetup& lights);
    void DrawInstances(const MeshRenderer& renderer, int first, int count);

    MeshPrograms& programs_;
    ShaderProgram& shadow_;
    GpuResources& resources_;
    RenderStats& stats_;
    unsigned instanceBuffer_ = 0;
    std::vector<Item> items_;
    std::vector<std::uint32_t> visible_;
    std::vector<float> distance_;          // from the camera, by item
    std::vector<std::uint8_t> lightMask_;  // local lights reaching it, by item
    std::vector<std::uint8_t> receives_;   // reads the shadow map, by item
    std::vector<Batch> batches_;
    std::vector<Matrix4x4> instances_;
};

}  // namespace engine

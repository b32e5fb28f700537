#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/MeshPass.h"
#include "engine/render/RenderStats.h"

namespace engine {

class Batch2D;
class Camera;
class FlarePass;
class GpuResources;
class Light;
class MeshPrograms;
class ParticlePass;
class ShaderProgram;
class ShadowMap;
class SkyPass;
struct LifeToken;
struct RenderSettings;
struct RenderView;

// The forward renderer on the current GL context: every enabled camera in order of depth
// into the window or its render texture, each with its shadow map, opaque meshes, sky,
// blended surfaces, particles and lens flares. With no camera the window is black.
class Renderer {
public:
    // Compiles every program for the context's dialect; throws ShaderError (naming the
    // program, with the driver's log) when one fails.
    explicit Renderer(bool gles);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // The whole 3D frame into the window's framebuffer of this size.
    void RenderFrame(int width, int height, float time, float deltaTime);

    // For the UI and anything else drawn over the scene.
    Batch2D& batch() { return *batch_; }
    GpuResources& resources() { return *resources_; }
    const RenderStats& stats() const { return stats_; }
    bool gles() const { return gles_; }

private:
    // Each camera's shadow map is drawn after its picture and read in its next frame. A
    // software rasteriser draws in order: reading a map drawn earlier in the same frame
    // makes the CPU wait until the GPU has finished it, which more than halves the frame
    // rate. The price is that shadows of moving casters are a frame behind. A camera's
    // first frame (or its first since its shadow was last drawn) draws the map first.
    struct CameraShadow {
        std::shared_ptr<LifeToken> camera;  // held, so no other camera can take its address
        std::unique_ptr<ShadowMap> map;
        MeshPass::Shadow shadow;
        long lastFrame = -10;
    };

    void RenderCamera(Camera& camera, int screenWidth, int screenHeight, float time,
                      float deltaTime);
    RenderView ViewOf(const Camera& camera, int width, int height) const;
    // Renders the caster's shadow map for this view into state and says how to read it.
    void RenderShadowMap(CameraShadow& state, const Camera& camera, const RenderView& view,
                         const Light& caster, const RenderSettings& settings);

    bool gles_;
    RenderStats stats_;
    std::unique_ptr<MeshPrograms> meshPrograms_;
    std::unique_ptr<ShaderProgram> shadow_, sky_, particle_, batchProgram_, probe_;
    std::unique_ptr<GpuResources> resources_;
    std::unordered_map<const LifeToken*, CameraShadow> shadows_;
    std::unique_ptr<ShadowMap> noShadow_;  // 1x1, keeps the shadow sampler valid
    long frame_ = 0;
    std::unique_ptr<MeshPass> meshes_;
    std::unique_ptr<SkyPass> skyPass_;
    std::unique_ptr<ParticlePass> particles_;
    std::unique_ptr<Batch2D> batch_;
    std::unique_ptr<FlarePass> flares_;
};

}  // namespace engine

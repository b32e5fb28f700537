#pragma once

#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

class Batch2D;
class Light;
class ShaderProgram;
class Texture;
struct RenderView;

// Lens flares of lights that show on screen. Whether a light is hidden behind something is
// asked of the GPU with an occlusion query that is read a frame later, so the CPU never
// waits; the flare fades in and out instead of popping.
class FlarePass {
public:
    FlarePass(ShaderProgram& probe, Batch2D& batch);
    ~FlarePass();
    FlarePass(const FlarePass&) = delete;
    FlarePass& operator=(const FlarePass&) = delete;

    // camera tells the flares of one camera from another's.
    void Draw(const RenderView& view, const std::vector<Light*>& lights, const void* camera,
              float deltaTime);
    // Frees the queries of lights and cameras not seen for a while.
    void EndFrame();

private:
    struct State {
        unsigned query = 0;
        bool pending = false;
        bool visible = false;
        float visibility = 0;
        long lastFrame = 0;
    };
    ShaderProgram& probe_;
    Batch2D& batch_;
    unsigned vertexArray_ = 0;
    std::map<std::pair<const void*, const void*>, State> states_;
    std::shared_ptr<Texture> glow_;
    std::shared_ptr<Texture> ring_;
    long frame_ = 0;
};

}  // namespace engine

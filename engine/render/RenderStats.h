#pragma once

namespace engine {

// What the renderer did in one frame.
struct RenderStats {
    int drawCalls = 0;
    long triangles = 0;
    int objectsDrawn = 0;  // mesh renderers that passed culling, over every camera and pass
    int camerasRendered = 0;
    // Milliseconds of the CPU spent preparing the frame: culling, sorting, batching and the
    // uploads of instance and particle data.
    double prepareMs = 0;
};

}  // namespace engine

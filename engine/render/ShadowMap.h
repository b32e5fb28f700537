#pragma once

#include "engine/core/Math.h"

namespace engine {

// Where the one shadow map looks: an orthographic box along the light that holds the
// camera's view out to the shadow distance. The box is a sphere's, and it moves in whole
// texels, so the shadows neither swim as the camera turns nor crawl as it moves.
struct ShadowFit {
    Matrix4x4 viewProjection{1};  // world to the light's clip space
    Matrix4x4 shadowMatrix{1};    // world to the map's 0..1 texture and depth coordinates
    float worldTexel = 0;         // metres one texel covers

    // cameraInverseViewProjection: of the camera's projection cut at the shadow distance.
    static ShadowFit Fit(const Matrix4x4& cameraInverseViewProjection,
                         const Vector3& lightDirection, int resolution, float casterReach);
};

// The depth texture the shadow pass renders into.
class ShadowMap {
public:
    explicit ShadowMap(int resolution = 2048);
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    int resolution() const { return resolution_; }
    unsigned texture() const { return texture_; }
    // Binds the map's framebuffer and viewport and clears its depth.
    void BeginPass();

private:
    int resolution_;
    unsigned texture_ = 0;
    unsigned framebuffer_ = 0;
};

}  // namespace engine

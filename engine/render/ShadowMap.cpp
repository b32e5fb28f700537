/*
 * Computes where the light's camera stands for the shadow pass and owns the depth texture that
 * pass fills. ShadowFit::Fit is pure arithmetic: it wraps the view's corners in a sphere, snaps
 * its centre to the texel grid and returns the matrices for drawing and for lookup. ShadowMap
 * needs a current GL context for its whole life, and BeginPass must come before the casters are
 * drawn. Both must be given the same resolution, or the snapping no longer matches the real
 * texels.
 */
#include "engine/render/ShadowMap.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/matrix.hpp>

namespace engine {

ShadowFit ShadowFit::Fit(const Matrix4x4& inverseViewProjection, const Vector3& lightDirection,
                         int resolution, float casterReach) {
    Vector3 corners[8];
    Vector3 center(0);
    for (int i = 0; i < 8; ++i) {
        // The bits of i pick the sides of the clip cube, so 0..7 visits each corner once; dividing
        // by w undoes the perspective.
        Vector4 ndc((i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f, (i & 4) ? 1.0f : -1.0f, 1);
        Vector4 world = inverseViewProjection * ndc;
        corners[i] = Vector3(world) / world.w;
        center += corners[i] / 8.0f;
    }
    float radius = 0;
    for (const Vector3& c : corners) radius = std::max(radius, glm::distance(c, center));
    // A radius in steps keeps the texel size still while the view turns.
    radius = std::ceil(radius * 4) / 4;

    Vector3 forward = glm::normalize(lightDirection);
    // A light pointing almost straight up or down is nearly parallel to the usual up vector, which
    // would leave the rotation undefined, so another axis takes over.
    Quaternion rotation =
        Math::LookRotation(forward, std::abs(forward.y) > 0.99f ? Vec3::forward : Vec3::up);
    Matrix4x4 toLight = glm::mat4_cast(glm::inverse(rotation));
    float texelsPerMetre = float(resolution) / (2 * radius);
    Vector3 local = Vector3(toLight * Vector4(center, 1));
    // With resolution 2048 and radius 16 there are 64 texels per metre, so x = 3.14 becomes
    // floor(200.96) / 64 = 3.125. Snapping happens in light space because the texel grid is
    // aligned with the light's axes.
    local.x = std::floor(local.x * texelsPerMetre) / texelsPerMetre;
    local.y = std::floor(local.y * texelsPerMetre) / texelsPerMetre;
    Matrix4x4 view = glm::translate(Matrix4x4(1), -local) * toLight;
    // The near plane is pulled back towards the light by casterReach, so objects outside the view
    // can still throw shadows into it.
    Matrix4x4 projection =
        glm::orthoLH_NO(-radius, radius, -radius, radius, -radius - casterReach, radius);
    ShadowFit fit;
    fit.viewProjection = projection * view;
    Matrix4x4 toTexture =
        glm::translate(Matrix4x4(1), Vector3(0.5f)) * glm::scale(Matrix4x4(1), Vector3(0.5f));
    fit.shadowMatrix = toTexture * fit.viewProjection;
    fit.worldTexel = 1 / texelsPerMetre;
    return fit;
}

ShadowMap::ShadowMap(int resolution) : resolution_(resolution) {
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    // 16 bits: half the memory of 24 (which a software rasteriser keeps in 32-bit words),
    // and clearing and drawing it are no slower on llvmpipe. A step of the depth is a few
    // millimetres over the light's whole reach, far below the bias the lookup applies.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, resolution, resolution, 0,
                 GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Comparison mode is what sampler2DShadow requires: a lookup returns how lit the point is,
    // passing where its depth is no greater than the stored one.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
    const GLenum none = GL_NONE;
    // With no colour attachment, both the draw and read buffers are set to none so that the
    // framebuffer counts as complete on desktop GL.
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

ShadowMap::~ShadowMap() {
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteTextures(1, &texture_);
}

void ShadowMap::BeginPass() {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, resolution_, resolution_);
    // glClear obeys the scissor box and the depth mask, so both are reset first; otherwise old
    // depth could survive in parts of the map.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
}

}  // namespace engine

/*
 * Draws particles as instanced quads, rebuilding one shared instance buffer for each system just
 * before its draw call. The fixed vertex layout is recorded once in the constructor, so Draw only
 * refills the buffer and sets uniforms and blending. Systems are sorted against each other, but
 * the particles inside one are drawn in the order the simulation holds them. Depth is tested and
 * not written, so opaque geometry must already be in the depth buffer.
 */
#include "engine/render/ParticlePass.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

#include <glm/geometric.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/GameObject.h"
#include "engine/render/GpuResources.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PrepareTimer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderStats.h"
#include "engine/render/RenderView.h"
#include "engine/render/ShaderProgram.h"

namespace engine {
namespace {

// Clamps before scaling so that bright colours saturate instead of wrapping: 1.7 gives 255, and
// 0.5 gives 127.5, which rounds to 128.
std::uint8_t Byte(float v) {
    return std::uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

}  // namespace

// The vertex array remembers the buffer names and not their storage, so Draw can respecify the
// instance buffer without setting the attributes again. Attribute 0 advances with each corner; 1
// to 3 have divisor 1 and advance with each particle.
ParticlePass::ParticlePass(ShaderProgram& program, GpuResources& resources, RenderStats& stats)
    : program_(program), resources_(resources), stats_(stats) {
    glGenVertexArrays(1, &vertexArray_);
    glBindVertexArray(vertexArray_);
    // Ordered for a triangle strip: the two lower corners, then the two upper ones.
    const float corners[8] = {-1, -1, 1, -1, -1, 1, 1, 1};
    glGenBuffers(1, &cornerBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, cornerBuffer_);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glGenBuffers(1, &instanceBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    const auto stride = GLsizei(sizeof(Instance));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Instance, centerSize)));
    glVertexAttribDivisor(1, 1);
    glEnableVertexAttribArray(2);
    // Normalized, so a byte of 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<void*>(offsetof(Instance, color)));
    glVertexAttribDivisor(2, 1);
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Instance, velocityRotation)));
    glVertexAttribDivisor(3, 1);
    glBindVertexArray(0);
}

ParticlePass::~ParticlePass() {
    glDeleteBuffers(1, &cornerBuffer_);
    glDeleteBuffers(1, &instanceBuffer_);
    glDeleteVertexArrays(1, &vertexArray_);
}

void ParticlePass::Draw(const RenderView& view, const RenderSettings& settings) {
    std::vector<std::pair<float, ParticleSystem*>> systems;
    {
        PrepareTimer timer(stats_.prepareMs);
        for (ParticleSystem* system : RenderWorld::Get().particleSystems.items()) {
            // Systems without particles are dropped here, so every draw below has at least one
            // instance.
            if (system->simulation().particleCount() == 0) continue;
            int layer = system->gameObject().layer();
            // As for meshes, a layer outside 0 to 31 passes every mask.
            if (layer >= 0 && layer <= 31 && !(view.cullingMask & (1u << layer))) continue;
            // Measured to the system's own transform, even when its particles live in world space.
            float distance = glm::distance(system->transform().position(), view.position);
            systems.emplace_back(distance, system);
        }
        std::sort(systems.begin(), systems.end(),
                  [](const auto& a, const auto& b) { return a.first > b.first; });
    }
    // Leaves before any GL state is touched.
    if (systems.empty()) return;

    ShaderProgram& p = program_;
    p.Use();
    glUniformMatrix4fv(p.Location("uViewProjection"), 1, GL_FALSE,
                       glm::value_ptr(view.viewProjection));
    glUniform3fv(p.Location("uCameraPosition"), 1, glm::value_ptr(view.position));
    glUniform3fv(p.Location("uCameraRight"), 1, glm::value_ptr(view.right));
    glUniform3fv(p.Location("uCameraUp"), 1, glm::value_ptr(view.up));
    glUniform4f(p.Location("uFog"), float(int(settings.fogMode)), settings.fogDensity,
                settings.fogStart, settings.fogEnd);
    glUniform3fv(p.Location("uFogColor"), 1, glm::value_ptr(Vector3(settings.fogColor)));
    glUniform1i(p.Location("uTexture"), 0);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBindVertexArray(vertexArray_);
    for (const auto& [distance, system] : systems) {
        const ParticleSimulation& sim = system->simulation();
        {
            PrepareTimer timer(stats_.prepareMs);
            bool local = sim.settings().space == ParticleSpace::Local;
            Matrix4x4 toWorld = local ? system->transform().localToWorldMatrix() : Matrix4x4(1);
            // The upper 3x3 part leaves out the translation: velocities are turned and scaled with
            // the object but not shifted. For an object moved by 10 along x, a local particle at x
            // = 1 is drawn at 11 with its velocity unchanged.
            glm::mat3 turn(toWorld);
            instances_.clear();
            for (const Particle& q : sim.particles()) {
                Vector3 center = local ? Vector3(toWorld * Vector4(q.position, 1)) : q.position;
                Vector3 velocity = local ? turn * q.velocity : q.velocity;
                // Size and rotation travel in the w components. The size is taken as it is,
                // without the object's scale, and the rotation is converted from degrees to
                // radians.
                instances_.push_back(
                    {Vector4(center, q.size),
                     {Byte(q.color.r), Byte(q.color.g), Byte(q.color.b), Byte(q.color.a)},
                     Vector4(velocity, q.rotation * Math::Deg2Rad)});
            }
            glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
            // Overwrites the previous system's instances, which is why each system is uploaded and
            // drawn before the next is prepared.
            glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(instances_.size() * sizeof(Instance)),
                         instances_.data(), GL_STREAM_DRAW);
        }
        bool additive = system->blend == ParticleBlend::Additive;
        // Additive colour is added without being multiplied by alpha here, unlike additive meshes;
        // uAdditive tells the shader which mode is in force. The target's alpha is kept.
        if (additive)
            glBlendFuncSeparate(GL_ONE, GL_ONE, GL_ZERO, GL_ONE);
        else
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE,
                                GL_ONE_MINUS_SRC_ALPHA);
        glUniform1i(p.Location("uLook"), int(system->look));
        glUniform1f(p.Location("uStreakLength"), system->streakLength);
        glUniform1i(p.Location("uAdditive"), additive ? 1 : 0);
        glUniform1i(p.Location("uTextured"), system->texture ? 1 : 0);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, resources_.TextureFor(system->texture));
        glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, GLsizei(instances_.size()));
        stats_.drawCalls += 1;
        // Each strip of four corners makes two triangles, so 100 particles add 200.
        stats_.triangles += long(instances_.size()) * 2;
    }
    glBindVertexArray(0);
    // Puts back the depth writes, blending and culling changed above, so later passes and depth
    // clears aren't affected.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
}

}  // namespace engine

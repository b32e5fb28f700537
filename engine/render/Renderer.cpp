/*
 * Draws a frame by sorting the enabled cameras, clearing the window where needed and running the
 * passes for each camera in turn. RenderCamera() picks the target, gathers the lights, gets a
 * shadow map ready and draws from opaque meshes to flares; RenderShadowMap() then prepares the map
 * for that camera's next frame. The frame counter ties these together: it tells whether a stored
 * shadow map is from the frame just before and when it is old enough to drop.
 */
#include "engine/render/Renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/matrix.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Batch2D.h"
#include "engine/render/Camera.h"
#include "engine/render/FlarePass.h"
#include "engine/render/GpuResources.h"
#include "engine/render/Light.h"
#include "engine/render/LightSetup.h"
#include "engine/render/MeshPass.h"
#include "engine/render/MeshPrograms.h"
#include "engine/render/ParticlePass.h"
#include "engine/render/PrepareTimer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderView.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/ShaderSources.h"
#include "engine/render/ShadowMap.h"
#include "engine/render/SkyPass.h"

namespace engine {
namespace {

constexpr int kShadowResolution = 1024;
constexpr float kShadowCasterReach = 150;  // metres towards the light beyond the view

std::unique_ptr<ShaderProgram> Program(const std::string& name, bool gles) {
    const ShaderSource& s = ShaderSources::Get(name);
    return std::make_unique<ShaderProgram>(s.name, s.vertex, s.fragment, gles);
}

}  // namespace

Renderer::Renderer(bool gles) : gles_(gles) {
    meshPrograms_ = std::make_unique<MeshPrograms>(gles);
    shadow_ = Program("Shadow", gles);
    sky_ = Program("Sky", gles);
    particle_ = Program("Particle", gles);
    batchProgram_ = Program("Batch2D", gles);
    probe_ = Program("FlareProbe", gles);
    resources_ = std::make_unique<GpuResources>();
    noShadow_ = std::make_unique<ShadowMap>(1);
    // The passes take references to the programs, resources and stats, so those must exist before
    // this point.
    meshes_ = std::make_unique<MeshPass>(*meshPrograms_, *shadow_, *resources_, stats_);
    skyPass_ = std::make_unique<SkyPass>(*sky_, stats_);
    particles_ = std::make_unique<ParticlePass>(*particle_, *resources_, stats_);
    batch_ = std::make_unique<Batch2D>(*batchProgram_, *resources_, stats_);
    flares_ = std::make_unique<FlarePass>(*probe_, *batch_);
}

// Defined here, where the types the header only declares are complete. Members are destroyed in
// reverse order of declaration, so the passes go before the resources and programs they were
// given.
Renderer::~Renderer() = default;

RenderView Renderer::ViewOf(const Camera& camera, int width, int height) const {
    RenderView v;
    // At least one pixel each way, so the aspect ratio below never divides by zero.
    v.width = std::max(width, 1);
    v.height = std::max(height, 1);
    v.view = camera.ViewMatrix();
    v.projection = camera.ProjectionMatrix(float(v.width) / float(v.height));
    v.viewProjection = v.projection * v.view;
    const Transform& t = camera.transform();
    v.position = t.position();
    v.right = t.right();
    v.up = t.up();
    v.nearPlane = camera.nearClipPlane;
    v.farPlane = camera.farClipPlane;
    v.cullingMask = camera.cullingMask;
    if (camera.smallObjectPixels > 0) {
        float halfFov = glm::radians(std::clamp(camera.fieldOfView, 1.0f, 179.0f)) * 0.5f;
        // Half the height over the tangent of half the angle: 1080 pixels at 60 degrees give 540 /
        // 0.577, about 935 pixels per radian, so something 1 metre wide 100 metres away covers
        // about 9. The clamp above keeps the tangent finite and above zero.
        v.pixelsPerRadian = float(v.height) * 0.5f / std::tan(halfFov);
        v.smallestPixels = camera.smallObjectPixels;
    }
    v.frustum = Frustum(v.viewProjection);
    return v;
}

void Renderer::RenderFrame(int width, int height, float time, float deltaTime) {
    // Assigned in place rather than replaced, because the passes were built with a reference to
    // this same object.
    stats_ = RenderStats{};
    ++frame_;
    std::vector<Camera*> cameras;
    {
        PrepareTimer timer(stats_.prepareMs);
        resources_->CollectGarbage();
        std::vector<std::uint64_t> loaded;
        for (const auto& scene : Engine::Current().world().scenes())
            loaded.push_back(scene->handle());
        RenderSettings::Prune(loaded);
        // A copy, so sorting leaves the registration order in RenderWorld alone. Between equal
        // depths, a camera that was disabled and enabled again draws last, since it gets a new
        // sequence number.
        cameras = RenderWorld::Get().cameras.items();
        std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) {
            if (a->depth != b->depth) return a->depth < b->depth;
            return a->renderSequence() < b->renderSequence();
        });
    }
    // The window starts black: with no camera that is the picture, and a camera that keeps
    // what is below it finds black rather than last frame. When the first camera on the
    // window covers all of it anyway, that clear is left out: a software rasteriser spends
    // much of its time filling memory.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);
    // Clears obey the colour and depth masks and the scissor, so state left by earlier drawing
    // would leave parts of the window uncleared.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    auto toWindow = std::find_if(cameras.begin(), cameras.end(),
                                 [](const Camera* c) { return !c->targetTexture; });
    // The list is sorted, so this is the first camera that draws to the window. One with a
    // viewport of (0, 0, 0.5, 1), or one that clears only depth, does not count as covering it,
    // and the window is cleared.
    bool covered = toWindow != cameras.end() && (*toWindow)->viewport == Vector4(0, 0, 1, 1) &&
                   ((*toWindow)->clearFlags == CameraClear::Sky ||
                    (*toWindow)->clearFlags == CameraClear::SolidColor);
    if (!covered) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    // Done once before the camera loop, as every camera's mesh and shadow drawing shares what it
    // gathers.
    if (!cameras.empty()) meshes_->Collect();
    for (Camera* camera : cameras) RenderCamera(*camera, width, height, time, deltaTime);
    // The last camera may have left a render texture or a smaller viewport set; what draws over
    // the scene expects the whole window.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);
    flares_->EndFrame();
    // Shadow maps of cameras that are gone or have not drawn for a while go too.
    std::erase_if(shadows_, [&](const auto& entry) {
        // A camera that last drew in frame 100 loses its map in frame 161. The entry holds the
        // token, so it can still be asked after the camera is gone.
        return !entry.second.camera->alive || frame_ - entry.second.lastFrame > 60;
    });
}

void Renderer::RenderShadowMap(CameraShadow& state, const Camera& camera, const RenderView& view,
                               const Light& caster, const RenderSettings& settings) {
    if (!state.map) state.map = std::make_unique<ShadowMap>(kShadowResolution);
    // Kept at twice the near plane or more, so the far side of the cut stays beyond the near one:
    // a shadow distance of 0.1 with a near plane of 0.3 gives 0.6.
    float reach = std::max(std::min(settings.shadowDistance, view.farPlane), view.nearPlane * 2);
    // A little wider than the view, which will have moved on by the frame that uses it.
    Matrix4x4 cut =
        glm::perspectiveLH_NO(glm::radians(std::clamp(camera.fieldOfView * 1.08f, 1.0f, 179.0f)),
                              float(view.width) / float(view.height), view.nearPlane, reach);
    ShadowFit fit = ShadowFit::Fit(glm::inverse(cut * view.view), caster.transform().forward(),
                                   kShadowResolution, kShadowCasterReach);
    state.map->BeginPass();
    meshes_->DrawShadowCasters(fit.viewProjection);
    MeshPass::Shadow& s = state.shadow;
    s.enabled = true;
    s.matrix = fit.shadowMatrix;
    s.normalOffset = fit.worldTexel * 1.5f;
    s.texel = 1.0f / float(kShadowResolution);
    // Shadows fade over the last fifth of the reach, from 96 to 120 metres at a reach of 120,
    // instead of ending at a hard edge.
    s.fadeStart = reach * 0.8f;
    s.fadeEnd = reach;
    s.strength = std::clamp(caster.shadowStrength, 0.0f, 1.0f);
    s.texture = state.map->texture();
}

void Renderer::RenderCamera(Camera& camera, int screenWidth, int screenHeight, float time,
                            float deltaTime) {
    int targetWidth = screenWidth, targetHeight = screenHeight;
    unsigned framebuffer = 0;
    if (camera.targetTexture) {
        const GpuResources::Target& target = resources_->TargetFor(camera.targetTexture->texture());
        framebuffer = target.framebuffer;
        targetWidth = target.width;
        targetHeight = target.height;
    }
    const Vector4 r = glm::clamp(camera.viewport, Vector4(0), Vector4(1));
    int x = int(std::lround(r.x * float(targetWidth)));
    int y = int(std::lround(r.y * float(targetHeight)));
    // A part that runs past the target is cut at its edge: x 0.75 and width 0.5 on 800 pixels give
    // 200 pixels starting at 600.
    int w = int(std::lround(std::min(r.z, 1 - r.x) * float(targetWidth)));
    int h = int(std::lround(std::min(r.w, 1 - r.y) * float(targetHeight)));
    // An empty part leaves before the counters and the shadow state are touched, so the camera
    // does not count as rendered.
    if (w <= 0 || h <= 0) return;

    const RenderSettings& settings = camera.look ? *camera.look : RenderSettings::Active();
    RenderView view = ViewOf(camera, w, h);
    LightSetup lights;
    {
        PrepareTimer timer(stats_.prepareMs);
        lights = LightSetup::Gather(RenderWorld::Get().lights.items(), view.position,
                                    settings.sun.TryGet(), &view.frustum);
    }

    // The shadow map drawn after this camera's last frame, or a fresh one.
    const Light* caster = lights.shadowIndex >= 0 && settings.shadowDistance > 0
                              ? lights.directional[std::size_t(lights.shadowIndex)].light
                              : nullptr;
    // Stays null without a shadow caster; the meshes then get the 1x1 map and no map is drawn
    // afterwards.
    CameraShadow* state = nullptr;
    MeshPass::Shadow shadow;
    shadow.texture = noShadow_->texture();
    if (caster) {
        state = &shadows_[camera.lifeToken().get()];
        state->camera = camera.lifeToken();
        // A camera that drew in frame 7 and next in frame 9 finds 7 instead of 8 and redraws its
        // map first. A new entry starts at -10, which never matches because the first frame is 1.
        if (state->lastFrame != frame_ - 1)
            RenderShadowMap(*state, camera, view, *caster, settings);
        state->lastFrame = frame_;
        shadow = state->shadow;
    }

    // Bound after the shadow step, which may have just drawn into a map of its own.
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(x, y, w, h);
    // Clears stay inside the camera's own part of the target.
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, w, h);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    const SkyMaterial* sky = settings.sky.get();
    // Without a sky material, a camera that clears to the sky falls through to its background
    // colour below.
    const bool drawsSky = camera.clearFlags == CameraClear::Sky && sky;
    switch (camera.clearFlags) {
        case CameraClear::Sky:
        case CameraClear::SolidColor: {
            // The sky pass paints every pixel nothing else covers: only depth needs clearing.
            if (drawsSky) {
                glClear(GL_DEPTH_BUFFER_BIT);
                break;
            }
            const Color& c = camera.backgroundColor;
            glClearColor(c.r, c.g, c.b, c.a);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        }
        case CameraClear::DepthOnly:
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClear::Nothing:
            break;
    }
    glDisable(GL_SCISSOR_TEST);

    meshes_->DrawOpaque(view, lights, settings, shadow);
    // After the opaque meshes, so the sky is needed only where they left gaps, and before the
    // blended ones, which must mix with it.
    if (drawsSky) skyPass_->Draw(view, *sky, settings, lights.sun, time);
    meshes_->DrawBlended(view, lights, settings, shadow);
    particles_->Draw(view, settings);
    flares_->Draw(view, RenderWorld::Get().lights.items(), &camera, deltaTime);
    // Last, when this camera's picture no longer needs the old map. The caster is set whenever
    // state is.
    if (state) RenderShadowMap(*state, camera, view, *caster, settings);
    stats_.camerasRendered += 1;
    camera.framesRendered_ += 1;
}

}  // namespace engine

/*
 * Runs the camera step of a frame from the lists in CameraWorld: the brains first, then the
 * look-at cameras. Find and Install look the system up in an engine, and Install adds it only when
 * there is none yet, so calling it again returns the same one.
 */
#include "engine/camera/CameraSystem.h"

#include <vector>

#include "engine/camera/CameraBrain.h"
#include "engine/camera/CameraWorld.h"
#include "engine/camera/LookAtCamera.h"
#include "engine/core/Log.h"
#include "engine/render/RenderSystem.h"

namespace engine {

CameraSystem* CameraSystem::Find() {
    return Engine::Exists() ? Engine::Current().GetSystem<CameraSystem>() : nullptr;
}

CameraSystem& CameraSystem::Install(Engine& engine) {
    if (CameraSystem* system = engine.GetSystem<CameraSystem>()) return *system;
    if (engine.GetSystem<RenderSystem>())
        Log::Warning(
            "CameraSystem added after the RenderSystem: cameras show the pose of the frame "
            "before (add it first)");
    return engine.AddSystem<CameraSystem>();
}

void CameraSystem::Render() {
    CameraWorld& world = CameraWorld::Get();
    // Copies: a brain's activation event may enable or disable cameras.
    std::vector<Ref<CameraBrain>> brains(world.brains.items().begin(), world.brains.items().end());
    // Each reference is checked again at its turn, because an earlier brain's event may have
    // destroyed or disabled this one.
    for (const Ref<CameraBrain>& brain : brains)
        if (CameraBrain* b = brain.TryGet(); b && b->isActiveAndEnabled()) b->ManualUpdate();
    // Copied only after the brains have run, so look-at cameras that their events enabled still
    // turn this frame.
    std::vector<Ref<LookAtCamera>> cameras(world.lookAtCameras.items().begin(),
                                           world.lookAtCameras.items().end());
    for (const Ref<LookAtCamera>& camera : cameras)
        if (LookAtCamera* c = camera.TryGet(); c && c->isActiveAndEnabled()) c->ManualUpdate();
}

}  // namespace engine

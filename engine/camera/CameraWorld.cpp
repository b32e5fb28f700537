/*
 * Holds the one registry of enabled camera components, created on first use, and picks a brain's
 * live camera from it by a single pass over the virtual cameras.
 */
#include "engine/camera/CameraWorld.h"

#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"

namespace engine {

CameraWorld& CameraWorld::Get() {
    static CameraWorld world;
    return world;
}

VirtualCamera* CameraWorld::Live(std::uint32_t layerMask) const {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* camera : virtualCameras.items()) {
        int layer = camera->gameObject().layer();
        // Shifting a 32-bit value by a negative amount or by 32 or more is undefined, so the range
        // test must come first. Layer 3, for example, tests mask bit 8.
        if (layer < 0 || layer > 31 || !(layerMask & (1u << layer))) continue;
        if (!best || camera->priority > best->priority ||
            (camera->priority == best->priority &&
             camera->activationSequence() > best->activationSequence()))
            best = camera;
    }
    return best;
}

}  // namespace engine

/*
 * Each frame, keeps the light beside it enabled only while the shadow light is gone or its object
 * is inactive.
 */
#include "game/scenes/LowMemorySun.h"

#include "engine/core/GameObject.h"
#include "engine/render/Light.h"

void LowMemorySun::Update() {
    auto* sun = GetComponent<engine::Light>();
    if (!sun) return;
    const engine::Light* shadows = shadowLight.TryGet();
    const bool needed = !shadows || !shadows->gameObject().activeInHierarchy();
    if (sun->enabled() != needed) sun->SetEnabled(needed);
}

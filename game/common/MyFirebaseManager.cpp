/*
 * Logging formats one line without touching instance, so it works with no manager present; Awake
 * only settles which manager holds instance.
 */
#include "game/common/MyFirebaseManager.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

using namespace engine;

void MyFirebaseManager::LogEvent(std::string_view scene, std::string_view logEvent,
                                 std::int32_t val) {
    Log::Info("Analytics: scene=" + std::string(scene) + " event=" + std::string(logEvent) +
              " val=" + std::to_string(val));
}

void MyFirebaseManager::Awake() {
    if (instance && instance != this) {
        Destroy(gameObject());
        return;
    }
    instance = this;
}

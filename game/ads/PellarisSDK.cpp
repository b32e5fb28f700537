#include "game/ads/PellarisSDK.h"

#include "engine/core/GameObject.h"

using namespace engine;

void PellarisSDK::Awake() {
    if (instance && instance != this) {
        Destroy(gameObject());
        return;
    }
    instance = this;
    DontDestroyOnLoad(gameObject());
}

void PellarisSDK::HideBanner() {}

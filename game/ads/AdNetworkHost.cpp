/*
 * Builds the desktop advert network when the component wakes and takes it down when the component
 * is destroyed. Awake settles which instance is kept, then picks a presentation, then creates the
 * network, which needs both the presentation and the dispatcher, and last makes it reachable
 * through AdHelper. OnDestroy goes the other way.
 */
#include "game/ads/AdNetworkHost.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/MainThreadSystem.h"
#include "engine/platform/WindowSystem.h"
#include "game/ads/AdHelper.h"
#include "game/ads/DesktopAdNetwork.h"
#include "game/ads/HeadlessAdPresentation.h"
#include "game/ads/UiAdPresentation.h"

using namespace engine;

namespace {

bool EngineHasWindow() {
    if (!Engine::Exists()) return false;
    const WindowSystem* windows = Engine::Current().GetSystem<WindowSystem>();
    return windows && windows->window();
}

}  // namespace

AdNetworkHost::AdNetworkHost(DesktopAdNetworkConfig config,
                             std::unique_ptr<AdPresentation> presentation)
    : config_(config), presentation_(std::move(presentation)) {}

AdNetworkHost::~AdNetworkHost() = default;

void AdNetworkHost::Awake() {
    // A duplicate returns before it creates a network, so its own OnDestroy finds network_ empty
    // and leaves the kept instance's network installed.
    if (instance && instance != this) {
        Destroy(gameObject());
        return;
    }
    instance = this;
    DontDestroyOnLoad(gameObject());
    if (!presentation_) {
        if (EngineHasWindow())
            presentation_ = std::make_unique<UiAdPresentation>(transform());
        else
            presentation_ = std::make_unique<HeadlessAdPresentation>();
    }
    MainThreadDispatcher* dispatcher = MainThreadSystem::Current();
    if (!dispatcher) {
        Log::Error("AdNetworkHost: the engine has no main-thread dispatcher; adverts are off.");
        return;
    }
    network_ = std::make_unique<DesktopAdNetwork>(config_, *dispatcher, *presentation_);
    AdHelper::SetNetwork(network_.get());
}

void AdNetworkHost::OnDestroy() {
    if (!network_) return;
    // Another network may have been installed since, and that one must stay. Clearing comes before
    // the reset so that AdHelper never points at a destroyed network.
    if (AdHelper::network() == network_.get()) AdHelper::SetNetwork(nullptr);
    network_.reset();
}

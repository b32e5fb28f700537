#include "game/ads/AdNetworkHost.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/MainThreadSystem.h"
#include "game/ads/AdHelper.h"
#include "game/ads/DesktopAdNetwork.h"
#include "game/ads/HeadlessAdPresentation.h"

using namespace engine;

AdNetworkHost::AdNetworkHost(DesktopAdNetworkConfig config,
                             std::unique_ptr<AdPresentation> presentation)
    : config_(config),
      presentation_(presentation ? std::move(presentation)
                                 : std::make_unique<HeadlessAdPresentation>()) {}

AdNetworkHost::~AdNetworkHost() = default;

void AdNetworkHost::Awake() {
    if (instance && instance != this) {
        Destroy(gameObject());
        return;
    }
    instance = this;
    DontDestroyOnLoad(gameObject());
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
    if (AdHelper::network() == network_.get()) AdHelper::SetNetwork(nullptr);
    network_.reset();
}

#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/ads/AdPresentation.h"
#include "game/ads/DesktopAdNetworkConfig.h"

class DesktopAdNetwork;

// Runs the advert network for as long as the engine runs: it starts the desktop network on
// the engine's main-thread dispatcher, installs it behind AdHelper, and removes and stops it
// (worker thread included) before the engine's systems go. Keeps the first instance; its
// object survives scene loads, and so do the adverts drawn under it. Without a main-thread
// dispatcher in the engine there is no network, so every advert call does nothing.
class AdNetworkHost : public engine::Component {
public:
    static inline engine::Ref<AdNetworkHost> instance;

    // With no presentation the host picks one when it wakes: adverts are drawn on a canvas
    // of their own (UiAdPresentation) when the engine has a window, visible or offscreen,
    // and shown logically (HeadlessAdPresentation) when it has none.
    explicit AdNetworkHost(DesktopAdNetworkConfig config = {},
                           std::unique_ptr<AdPresentation> presentation = nullptr);
    ~AdNetworkHost() override;

    // The kept instance's, from its Awake on.
    AdPresentation& presentation() const { return *presentation_; }

    void Awake() override;
    void OnDestroy() override;

private:
    DesktopAdNetworkConfig config_;
    std::unique_ptr<AdPresentation> presentation_;
    std::unique_ptr<DesktopAdNetwork> network_;  // after the presentation: it goes first
};

#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

// The banner and interstitial facade some screens use: it asks the ad manager for them
// unless the player's adverts are removed. Native and rewarded adverts never pass through
// here and are never suppressed. Keeps the first instance; a later copy removes its object.
class MyAdsManager : public engine::Component {
public:
    static inline engine::Ref<MyAdsManager> instance;

    // The ledger's remove-adverts flag, or its unlock-everything flag.
    static bool AdsRemoved();

    void Awake() override;

    void ShowTopBanner();
    void ShowInterstitial();
    // Placements the screens call that this build has no advert for.
    void ShowAppOpen() {}
    void ShowBottomBanner() {}
    void ShowMREC() {}
    void HideMREC() {}
};

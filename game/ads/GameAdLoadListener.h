#pragma once

#include "game/ads/AdCallbacks.h"

// Told how one load of an interstitial, rewarded or native advert ended. The network calls
// the lower-case methods (the SDK's own callback names) on the main thread.
struct GameAdLoadListener {
    AdErrorAction OnAdError;
    AdAction OnAdLoaded;

    void onAdLoaded() const { RunAdCallback(OnAdLoaded); }
    void onAdFailedToLoad(std::int32_t errorCode, const std::string& errorMsg) const {
        RunAdCallback(OnAdError, errorCode, errorMsg);
    }
};

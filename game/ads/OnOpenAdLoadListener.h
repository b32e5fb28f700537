#pragma once

#include "game/ads/AdCallbacks.h"

// Told how one load of an app-open advert ended. The network calls the lower-case methods
// (the SDK's own callback names) on the main thread.
struct OnOpenAdLoadListener {
    AdErrorAction OnAdError;
    AdAction OnAdLoaded;

    void onAdLoaded() const { RunAdCallback(OnAdLoaded); }
    void onAdError(std::int32_t errorCode, const std::string& errorMsg) const {
        RunAdCallback(OnAdError, errorCode, errorMsg);
    }
};

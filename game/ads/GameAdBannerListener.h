#pragma once

#include "game/ads/AdCallbacks.h"

// Told what happens to one banner: loaded (and so shown), opened and closed (the player
// tapped it and came back), seen, or failed to load. The network calls the lower-case
// methods (the SDK's own callback names) on the main thread.
struct GameAdBannerListener {
    AdErrorAction OnAdError;
    AdAction OnAdLoaded;
    AdAction OnAdOpened;
    AdAction OnAdClosed;
    AdAction OnAdImpression;

    void onAdLoaded() const { RunAdCallback(OnAdLoaded); }
    void onAdFailedToLoad(std::int32_t errorCode, const std::string& errorMsg) const {
        RunAdCallback(OnAdError, errorCode, errorMsg);
    }
    void onAdOpened() const { RunAdCallback(OnAdOpened); }
    void onAdClosed() const { RunAdCallback(OnAdClosed); }
    void onAdImpression() const { RunAdCallback(OnAdImpression); }
};

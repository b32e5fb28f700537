#pragma once

#include "game/ads/AdCallbacks.h"

// Told what happens to one app-open advert on screen. The network calls the lower-case
// methods (the SDK's own callback names) on the main thread.
struct OnOpenAdShowListener {
    AdAction OnAdShown;
    AdAction OnAdClicked;
    AdAction OnAdDismissed;
    AdErrorAction OnAdError;

    void onAdShowed() const { RunAdCallback(OnAdShown); }
    void onAdDismissed() const { RunAdCallback(OnAdDismissed); }
    void onAdClicked() const { RunAdCallback(OnAdClicked); }
    void onAdError(std::int32_t errorCode, const std::string& errorMsg) const {
        RunAdCallback(OnAdError, errorCode, errorMsg);
    }
};

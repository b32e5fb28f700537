#pragma once

#include "game/ads/AdCallbacks.h"

// Told what happens to one interstitial or native advert on screen. The network calls the
// lower-case methods (the SDK's own callback names) on the main thread.
struct GameAdShowListener {
    AdAction OnShow;
    AdAction OnClick;
    AdAction OnClose;
    AdAction OnImpression;
    AdErrorAction OnShowError;

    void onShow() const { RunAdCallback(OnShow); }
    void onAdImpression() const { RunAdCallback(OnImpression); }
    void onClick() const { RunAdCallback(OnClick); }
    void onClose() const { RunAdCallback(OnClose); }
    void onShowFailed(std::int32_t errorCode, const std::string& errorMsg) const {
        RunAdCallback(OnShowError, errorCode, errorMsg);
    }
};

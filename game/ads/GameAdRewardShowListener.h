#pragma once

#include "game/ads/AdCallbacks.h"

// Told what happens to one rewarded advert on screen, and when the player has earned the
// reward. The network calls the lower-case methods (the SDK's own callback names) on the
// main thread.
struct GameAdRewardShowListener {
    AdAction OnShow;
    AdAction OnClick;
    AdAction OnClose;
    AdAction OnImpression;
    AdAction OnUserEarnedReward;
    AdErrorAction OnShowError;

    void onShow() const { RunAdCallback(OnShow); }
    void onAdImpression() const { RunAdCallback(OnImpression); }
    void onClick() const { RunAdCallback(OnClick); }
    void onClose() const { RunAdCallback(OnClose); }
    void onShowFailed(std::int32_t errorCode, const std::string& errorMsg) const {
        RunAdCallback(OnShowError, errorCode, errorMsg);
    }
    // The SDK passes the reward item too; the game never reads it.
    void onUserEarnedReward() const { RunAdCallback(OnUserEarnedReward); }
};

#pragma once

// How a rewarded advert asked for with PellarisSDK::ShowRewardedAd ended.
enum class RewardedShowEnd {
    Watched,      // closed after the reward was earned
    ClosedEarly,  // closed before it: nothing is granted
    Failed,       // never shown (not loaded, or the show failed)
};

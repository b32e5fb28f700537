#pragma once

#include <functional>

#include "game/ads/AdFormat.h"
#include "game/ads/AdRect.h"
#include "game/ads/BannerPlacement.h"
#include "game/ads/HouseAd.h"

// The parts of the screen an advert can take.
enum class AdSurface { FullScreen, Native, Banner };

// A full-screen advert (interstitial, rewarded or app-open) as the player sees it.
struct FullScreenAd {
    AdFormat format = AdFormat::Interstitial;
    HouseAd ad;
    // The count-down: seconds until the interstitial may be closed, or of the rewarded
    // advert still to watch; 0 when it is over.
    int secondsLeft = 0;
    // The close button shows: on a rewarded advert before the end it is a skip that forfeits
    // the reward.
    bool closeShown = false;
};

// Puts the house network's adverts on screen and reports what the player does with them.
// The network decides every rule (when the close button shows, when the reward is earned);
// a presentation only displays and reports. Main thread only.
class AdPresentation {
public:
    // What the player did; the network connects these once and disconnects before it goes.
    struct PlayerActions {
        std::function<void()> closeFullScreen;  // close (or skip) pressed
        std::function<void(AdSurface)> click;   // the advert itself tapped
    };

    virtual ~AdPresentation() = default;

    virtual void Connect(PlayerActions actions) = 0;

    virtual void ShowFullScreen(const FullScreenAd& ad) = 0;
    virtual void UpdateCountdown(int secondsLeft, bool closeShown) = 0;
    virtual void HideFullScreen() = 0;

    virtual void ShowNative(const HouseAd& ad, AdRect rect) = 0;
    virtual void HideNative() = 0;

    // A banner stays once shown; a later one replaces it.
    virtual void ShowBanner(const HouseAd& ad, const BannerPlacement& placement) = 0;
};

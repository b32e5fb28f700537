/*
 * Forwards banner and interstitial requests to the ad manager, and drops them when the player's
 * purchases remove adverts or no ad manager exists. Removal is looked up afresh on every request.
 */
#include "game/ads/MyAdsManager.h"

#include "engine/core/GameObject.h"
#include "game/ads/PellarisSDK.h"
#include "game/data/MyIAPManager.h"

bool MyAdsManager::AdsRemoved() {
    return MyIAPManager::UnlockedRemoveAds() || MyIAPManager::UnlockedEverything();
}

void MyAdsManager::Awake() {
    if (instance && instance != this) {
        engine::Destroy(gameObject());
        return;
    }
    instance = this;
}

void MyAdsManager::ShowTopBanner() {
    if (!AdsRemoved() && PellarisSDK::instance) PellarisSDK::instance->ShowBanner();
}

void MyAdsManager::ShowInterstitial() {
    if (!AdsRemoved() && PellarisSDK::instance) PellarisSDK::instance->ShowInterstitial();
}

#include "game/ui/panels/AdLoadingUI.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "game/ads/MyAdsManager.h"
#include "game/boot/LoadingUI.h"
#include "game/data/GameSettings.h"

using namespace engine;

namespace {

// Set the first time the menu starts in this process: before it, leaving a screen shows no
// interstitial (the app-open advert has only just gone).
bool AppOpenShown() {
    const LoadingUI* loading = LoadingUI::instance.TryGet();
    return loading && loading->AppOpenShown();
}

}  // namespace

void AdLoadingUI::Open(bool isBottomBanner, bool shouldShowBanner, bool resetMRec,
                       std::function<void()> onClose) {
    onAdClose = std::move(onClose);
    bottomBanner = isBottomBanner;
    showBanner = shouldShowBanner;
    if (resetMRec) active = true;
    gameObject().SetActive(true);
    if (!active) Close();
}

void AdLoadingUI::Awake() {
    instance = this;
}

void AdLoadingUI::Start() {
    const float configured =
        GameSettings::Instance().Configuration().settingsConfig.adLoadingDuration;
    if (std::isfinite(configured) && configured >= 0)
        loadingDuration = configured;
    else
        Log::Error("AdLoadingUI: an advert wait of " + std::to_string(configured) +
                   " s is not a duration; keeping " + std::to_string(loadingDuration) + " s");
    // A panel nobody has opened only goes out of the way: no advert, no continuation.
    if (!active) gameObject().SetActive(false);
}

void AdLoadingUI::Update() {
    if (!active) return;
    if (timer < loadingDuration) {
        timer += Time::deltaTime();
        if (Image* fill = image_Fill.TryGet())
            fill->SetFillAmount(loadingDuration > 0 ? std::min(timer / loadingDuration, 1.0f) : 1);
        return;
    }
    Close();
}

void AdLoadingUI::Close() {
    if (AppOpenShown()) {
        if (MyAdsManager* ads = MyAdsManager::instance.TryGet()) ads->ShowInterstitial();
        bottomBanner = false;
        showBanner = false;
    }
    active = false;
    timer = 0;
    // Out of the way before the continuation: one that fails must not leave the panel
    // covering the screen, and one that opens the panel again must find it open.
    gameObject().SetActive(false);
    Time::SetTimeScale(1);
    if (onAdClose) onAdClose();
}

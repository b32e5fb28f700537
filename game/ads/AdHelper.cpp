/*
 * Passes the game's advert calls to one installed network, held as a plain pointer shared by all
 * these functions. Each call tests that pointer before using it. With no network, a load or show
 * call ends here: its listener is let go and hears nothing, neither success nor failure, so
 * callers must not wait for a report. Apart from the short banner configuration, arguments go on
 * unchanged and results come back as the network gives them.
 */
#include "game/ads/AdHelper.h"

#include <utility>

#include "game/ads/AdNetwork.h"

namespace {
// Borrowed, not owned: nothing here deletes it. Whoever destroys the network must clear this
// first, or the next call would go through a dangling pointer.
AdNetwork* installed = nullptr;
}

void AdHelper::SetNetwork(AdNetwork* network) {
    installed = network;
}
AdNetwork* AdHelper::network() {
    return installed;
}

void AdHelper::InitSDK(const std::string& env, bool isDebuggable) {
    if (installed) installed->Init(env, isDebuggable);
}
// The leading :: is needed because inside this class the plain name InitListener means this
// method, not the listener type.
void AdHelper::InitListener(std::shared_ptr<::InitListener> initListener) {
    if (installed) installed->SetInitListener(std::move(initListener));
}
bool AdHelper::IsInitialized() {
    return installed && installed->IsInitialized();
}

void AdHelper::LoadInterstitial(std::shared_ptr<GameAdLoadListener> listener) {
    if (installed) installed->LoadInterstitial(std::move(listener));
}
bool AdHelper::IsInterstitialReady() {
    return installed && installed->IsInterstitialReady();
}
void AdHelper::ShowInterstitial(std::shared_ptr<GameAdShowListener> listener) {
    if (installed) installed->ShowInterstitial(std::move(listener));
}

void AdHelper::LoadReward(std::shared_ptr<GameAdLoadListener> listener) {
    if (installed) installed->LoadReward(std::move(listener));
}
bool AdHelper::IsRewardReady() {
    return installed && installed->IsRewardReady();
}
void AdHelper::ShowReward(std::shared_ptr<GameAdRewardShowListener> listener) {
    if (installed) installed->ShowReward(std::move(listener));
}

void AdHelper::LoadBanner(std::shared_ptr<GameAdBannerListener> listener) {
    if (installed) installed->LoadBanner(std::move(listener));
}
// ConfigBanner(1) becomes (-1, -1, -1, 1, 0), which BannerPlacement resolves on a 1920x1080 screen
// to a strip 1920 wide and 140 tall at the top edge.
void AdHelper::ConfigBanner(std::int32_t vertical) {
    ConfigBanner(-1, -1, -1, vertical, 0);
}
void AdHelper::ConfigBanner(std::int32_t width, std::int32_t height, std::int32_t marinLeft,
                            std::int32_t vertical, std::int32_t horizontal) {
    if (installed) installed->ConfigBanner(width, height, marinLeft, vertical, horizontal);
}

void AdHelper::LoadOpenAd(std::shared_ptr<OnOpenAdLoadListener> listener) {
    if (installed) installed->LoadAppOpenAd(std::move(listener));
}
bool AdHelper::IsOpenAdReady() {
    return installed && installed->IsOpenAppAdReady();
}
void AdHelper::ShowOpenAd(std::shared_ptr<OnOpenAdShowListener> listener) {
    if (installed) installed->ShowAppOpenAd(std::move(listener));
}

void AdHelper::LoadNative(std::shared_ptr<GameAdLoadListener> listener) {
    if (installed) installed->LoadNative(std::move(listener));
}
void AdHelper::ShowNative(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                          std::int32_t templateType, std::shared_ptr<GameAdShowListener> listener) {
    if (installed) installed->ShowNative(x, y, width, height, templateType, std::move(listener));
}
bool AdHelper::IsNativeReady() {
    return installed && installed->IsNativeReady();
}
void AdHelper::CloseNative() {
    if (installed) installed->CloseNative();
}

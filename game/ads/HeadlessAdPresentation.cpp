/*
 * Stands in for a screen and a player: three optionals hold what would be visible, and presses go
 * out through the actions given to Connect. Showing a full-screen advert or moving its count-down
 * can run the close action before the call returns, as both end in CloseIfOver.
 */
#include "game/ads/HeadlessAdPresentation.h"

#include <utility>

#include "game/ads/AdCallbacks.h"
#include "game/ads/AdScreen.h"

bool HeadlessAdPresentation::PressClose() {
    if (!fullScreen_ || !fullScreen_->closeShown) return false;
    // The advert stays recorded here until HideFullScreen is called.
    RunAdCallback(actions_.closeFullScreen);
    return true;
}

bool HeadlessAdPresentation::Click(AdSurface surface) {
    const bool shown = surface == AdSurface::FullScreen ? fullScreen_.has_value()
                       : surface == AdSurface::Native   ? native_.has_value()
                                                        : banner_.has_value();
    if (shown) RunAdCallback(actions_.click, surface);
    return shown;
}

void HeadlessAdPresentation::Connect(PlayerActions actions) {
    actions_ = std::move(actions);
}

void HeadlessAdPresentation::ShowFullScreen(const FullScreenAd& ad) {
    fullScreen_ = ad;
    CloseIfOver();
}

void HeadlessAdPresentation::UpdateCountdown(int secondsLeft, bool closeShown) {
    if (!fullScreen_) return;
    fullScreen_->secondsLeft = secondsLeft;
    fullScreen_->closeShown = closeShown;
    CloseIfOver();
}

void HeadlessAdPresentation::HideFullScreen() {
    fullScreen_.reset();
}

void HeadlessAdPresentation::ShowNative(const HouseAd& ad, AdRect rect) {
    native_ = Placed{ad, rect};
}

void HeadlessAdPresentation::HideNative() {
    native_.reset();
}

void HeadlessAdPresentation::ShowBanner(const HouseAd& ad, const BannerPlacement& placement) {
    banner_ = Placed{ad, placement.Resolve(AdScreen::Current())};
}

void HeadlessAdPresentation::CloseIfOver() {
    // Needs a full-screen advert, which both callers ensure. At 0 seconds PressClose still refuses
    // while the button is hidden.
    if (autoClose_ && fullScreen_->secondsLeft == 0) PressClose();
}

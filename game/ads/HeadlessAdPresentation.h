#pragma once

#include <optional>

#include "game/ads/AdPresentation.h"

// Shows adverts logically: it keeps what would be on screen, and plays the player. By
// default the player closes each full-screen advert the moment its count-down is over and
// its close button shows (so a rewarded advert is watched to the end); a test can press
// close (or skip) earlier, or tap an advert.
class HeadlessAdPresentation : public AdPresentation {
public:
    struct Placed {
        HouseAd ad;
        AdRect rect;
    };

    const std::optional<FullScreenAd>& fullScreen() const { return fullScreen_; }
    const std::optional<Placed>& native() const { return native_; }
    const std::optional<Placed>& banner() const { return banner_; }

    // Off: the player leaves every full-screen advert open until a test presses close.
    void SetAutoClose(bool autoClose) { autoClose_ = autoClose; }

    // The player presses close (or skip); false when no full-screen advert shows the button.
    bool PressClose();
    // The player taps the advert on that surface; false when there is none.
    bool Click(AdSurface surface);

    void Connect(PlayerActions actions) override;
    void ShowFullScreen(const FullScreenAd& ad) override;
    void UpdateCountdown(int secondsLeft, bool closeShown) override;
    void HideFullScreen() override;
    void ShowNative(const HouseAd& ad, AdRect rect) override;
    void HideNative() override;
    void ShowBanner(const HouseAd& ad, const BannerPlacement& placement) override;

private:
    void CloseIfOver();

    PlayerActions actions_;
    bool autoClose_ = true;
    std::optional<FullScreenAd> fullScreen_;
    std::optional<Placed> native_;
    std::optional<Placed> banner_;
};

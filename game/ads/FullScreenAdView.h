#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/ads/AdCreativeParts.h"
#include "game/ads/AdPresentation.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

// A full-screen house advert on the advert canvas: the creative's picture and words over
// its colours, and the controls of its kind. An interstitial counts down in a ring where
// its close button then appears; a rewarded advert counts the seconds left to watch in a
// tag and a bar along the top, with a skip button (no reward) until the reward is earned
// and a close button after; an app-open advert can be left at once. The network says when
// the count-down moves and when closing is allowed; this view only shows it.
class FullScreenAdView : public engine::Component {
public:
    struct Actions {
        AdCreativeParts::Action close;  // the close or skip button
        AdCreativeParts::Action tap;    // the advert itself
    };

    // Fills layer, whose size is units canvas units.
    static FullScreenAdView& Build(engine::RectTransform& layer, const engine::Vector2& units,
                                   const FullScreenAd& ad, Actions actions);

    void SetCountdown(int secondsLeft, bool closeShown);

    const FullScreenAd& ad() const { return ad_; }
    // The X that closes the advert: shown once the network allows closing (on a rewarded
    // advert, once the reward is earned).
    engine::Button* closeButton() const { return close_.TryGet(); }
    // A rewarded advert's skip, shown until the reward is earned; none on other kinds.
    engine::Button* skipButton() const { return skip_.TryGet(); }
    // The words of the count-down; none on an app-open advert.
    engine::Text* countdown() const { return countdown_.TryGet(); }

private:
    engine::RectTransform& Root() const;
    void Assemble(const engine::Vector2& units, const Actions& actions);
    void BuildCreative(const engine::Vector2& units, const Actions& actions);
    void BuildInterstitialTimer();
    void BuildRewardTimer(const Actions& actions);
    void BuildLeaveBar(const Actions& actions);
    engine::Button& MakeClose(const Actions& actions);

    FullScreenAd ad_;
    int total_ = 0;  // seconds of count-down at the start
    engine::Ref<engine::Button> close_;
    engine::Ref<engine::Button> skip_;
    engine::Ref<engine::Text> countdown_;
    engine::Ref<engine::GameObject> timer_;  // the ring, or the reward tag
    engine::Ref<engine::Image> progress_;    // the ring's fill, or the bar's
};

#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/ads/AdPresentation.h"

namespace engine {
class Canvas;
class GameObject;
class RectTransform;
class Transform;
}  // namespace engine

class FullScreenAdView;

// Draws the house adverts with the UI toolkit, on a canvas of its own above every screen
// of the game: full-screen adverts over everything, a native panel in the rectangle the
// game gave, a banner strip where its placement says. While it exists, the advert screen
// (AdScreen) is the screen this canvas covers, so the game places adverts in the window's
// pixels. The player's taps and presses go to the network through the connected actions;
// what is on screen is read back through handles, none once its objects are gone. Main
// thread only.
class UiAdPresentation : public AdPresentation {
public:
    // Above the game's screens and its loading screen: an advertising SDK draws over the
    // whole app.
    static constexpr int kSortingOrder = 30000;

    // The canvas goes under parent, best an object that survives scene loads (the advert
    // network host's), so that an advert stays up across a load and goes with its network.
    explicit UiAdPresentation(engine::Transform& parent);
    ~UiAdPresentation() override;
    UiAdPresentation(const UiAdPresentation&) = delete;
    UiAdPresentation& operator=(const UiAdPresentation&) = delete;

    // Null when none is on screen or its objects were destroyed.
    engine::Canvas* canvas() const { return canvas_.TryGet(); }
    FullScreenAdView* fullScreen() const { return fullScreen_.TryGet(); }
    engine::RectTransform* native() const { return native_.TryGet(); }
    engine::RectTransform* banner() const { return banner_.TryGet(); }

    void Connect(PlayerActions actions) override;
    void ShowFullScreen(const FullScreenAd& ad) override;
    void UpdateCountdown(int secondsLeft, bool closeShown) override;
    void HideFullScreen() override;
    void ShowNative(const HouseAd& ad, AdRect rect) override;
    void HideNative() override;
    void ShowBanner(const HouseAd& ad, const BannerPlacement& placement) override;

private:
    enum Layer { BannerLayer, NativeLayer, FullScreenLayer, kLayers };

    // The layer, with the canvas made again if something destroyed it; null when the
    // parent is gone too.
    engine::RectTransform* LayerOf(Layer layer);
    // The canvas's size in its own units.
    engine::Vector2 Units() const;
    engine::RectTransform& Area(engine::RectTransform& layer, const char* name, AdRect rect,
                                engine::Vector2& units) const;
    void BuildFullScreen();
    std::function<void()> Tap(AdSurface surface) const;
    std::function<void()> Close() const;

    engine::Ref<engine::GameObject> parent_;
    // Shared with the buttons' listeners, which hold it weakly: a tap that comes after this
    // presentation has gone reaches nobody.
    std::shared_ptr<PlayerActions> actions_;
    engine::Ref<engine::Canvas> canvas_;
    engine::Ref<engine::RectTransform> layers_[kLayers];
    engine::Ref<FullScreenAdView> fullScreen_;
    engine::Ref<engine::RectTransform> native_;
    engine::Ref<engine::RectTransform> banner_;
    // What the full-screen advert shows, kept so that it can be drawn again.
    std::optional<FullScreenAd> shown_;
};

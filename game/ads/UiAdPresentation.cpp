#include "game/ads/UiAdPresentation.h"

#include <cmath>

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiSystem.h"
#include "game/ads/AdScreen.h"
#include "game/ads/FullScreenAdView.h"
#include "game/ads/PlacedAdView.h"

using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

namespace {

// Gone from the screen this frame, released at its end.
template <class T>
void TakeDown(engine::Ref<T>& handle) {
    if (T* shown = handle.TryGet()) {
        shown->gameObject().SetActive(false);
        engine::Destroy(shown->gameObject());
    }
    handle.Reset();
}

// The adverts place themselves at fixed pixels made for a phone's screen, 1080 pixels tall.
// The window is reported at that height, its width in proportion, so a native advert takes
// the same share of a small window as of a phone instead of covering the game's panels.
constexpr float kAdScreenHeight = 1080;

ScreenSize UiScreen() {
    const engine::UiSystem* ui = engine::UiSystem::Current();
    if (!ui) return {0, 0};
    const Vector2 size = ui->screenSize();
    if (size.x <= 0 || size.y <= 0) return {0, 0};
    return {std::int32_t(std::lround(size.x * kAdScreenHeight / size.y)),
            std::int32_t(kAdScreenHeight)};
}

}  // namespace

UiAdPresentation::UiAdPresentation(engine::Transform& parent)
    : parent_(&parent.gameObject()), actions_(std::make_shared<PlayerActions>()) {
    AdScreen::Follow(UiScreen);
    LayerOf(BannerLayer);
}

UiAdPresentation::~UiAdPresentation() {
    AdScreen::Follow({});
}

void UiAdPresentation::Connect(PlayerActions actions) {
    *actions_ = std::move(actions);
}

RectTransform* UiAdPresentation::LayerOf(Layer layer) {
    if (!canvas_) {
        GameObject* parent = parent_.TryGet();
        if (!parent) return nullptr;
        GameObject& root = GameObject::Create("Adverts", &parent->transform());
        root.AddComponent<RectTransform>();
        engine::Canvas& canvas = root.AddComponent<engine::Canvas>();
        canvas.sortingOrder = kSortingOrder;
        canvas_ = &canvas;
        // Later siblings draw over earlier ones and take taps first.
        const char* names[kLayers] = {"Banner", "Native", "FullScreen"};
        for (int i = 0; i < kLayers; ++i) {
            RectTransform& r = engine::UiBuilder::Element(canvas.rectTransform(), names[i]);
            r.Stretch();
            layers_[i] = &r;
        }
    }
    return layers_[layer].TryGet();
}

Vector2 UiAdPresentation::Units() const {
    const ScreenSize screen = AdScreen::Current();
    const Vector2 pixels(float(screen.width), float(screen.height));
    const engine::Canvas* canvas = canvas_.TryGet();
    return pixels / (canvas ? canvas->ScaleFor(pixels) : 1.0f);
}

RectTransform& UiAdPresentation::Area(RectTransform& layer, const char* name, AdRect rect,
                                      Vector2& units) const {
    // The rectangle is in the advert screen's pixels, y down; anchors in fractions of the
    // canvas keep it on the same pixels, and in proportion when the window is resized.
    const ScreenSize screen = AdScreen::Current();
    const float w = float(screen.width), h = float(screen.height);
    RectTransform& area = engine::UiBuilder::Element(layer, name);
    area.SetAnchors({float(rect.x) / w, 1 - float(rect.y + rect.height) / h},
                    {float(rect.x + rect.width) / w, 1 - float(rect.y) / h});
    area.SetSizeDelta({0, 0});
    area.SetAnchoredPosition({0, 0});
    const Vector2 canvasUnits = Units();
    units = {canvasUnits.x * float(rect.width) / w, canvasUnits.y * float(rect.height) / h};
    return area;
}

std::function<void()> UiAdPresentation::Tap(AdSurface surface) const {
    return [actions = std::weak_ptr<PlayerActions>(actions_), surface] {
        if (auto a = actions.lock(); a && a->click) a->click(surface);
    };
}

std::function<void()> UiAdPresentation::Close() const {
    return [actions = std::weak_ptr<PlayerActions>(actions_)] {
        if (auto a = actions.lock(); a && a->closeFullScreen) a->closeFullScreen();
    };
}

void UiAdPresentation::ShowFullScreen(const FullScreenAd& ad) {
    TakeDown(fullScreen_);
    shown_ = ad;
    BuildFullScreen();
}

void UiAdPresentation::BuildFullScreen() {
    RectTransform* layer = LayerOf(FullScreenLayer);
    if (!layer || !shown_) return;
    fullScreen_ =
        &FullScreenAdView::Build(*layer, Units(), *shown_, {Close(), Tap(AdSurface::FullScreen)});
}

void UiAdPresentation::UpdateCountdown(int secondsLeft, bool closeShown) {
    if (!shown_) return;
    shown_->secondsLeft = secondsLeft;
    shown_->closeShown = closeShown;
    if (FullScreenAdView* view = fullScreen_.TryGet())
        view->SetCountdown(secondsLeft, closeShown);
    else
        // Its objects were destroyed under it: the player still needs a way out.
        BuildFullScreen();
}

void UiAdPresentation::HideFullScreen() {
    TakeDown(fullScreen_);
    shown_.reset();
}

void UiAdPresentation::ShowNative(const HouseAd& ad, AdRect rect) {
    TakeDown(native_);
    RectTransform* layer = LayerOf(NativeLayer);
    if (!layer) return;
    Vector2 units;
    RectTransform& area = Area(*layer, "NativeAd", rect, units);
    PlacedAdView::Native(area, units, ad, Tap(AdSurface::Native));
    native_ = &area;
}

void UiAdPresentation::HideNative() {
    TakeDown(native_);
}

void UiAdPresentation::ShowBanner(const HouseAd& ad, const BannerPlacement& placement) {
    TakeDown(banner_);
    RectTransform* layer = LayerOf(BannerLayer);
    if (!layer) return;
    Vector2 units;
    RectTransform& area = Area(*layer, "BannerAd", placement.Resolve(AdScreen::Current()), units);
    PlacedAdView::Banner(area, units, ad, Tap(AdSurface::Banner));
    banner_ = &area;
}

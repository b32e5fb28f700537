// The drawn adverts in a running engine, without GL: the ad manager asks, the desktop
// network decides, and the player taps what the UI shows.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Input.h"
#include "engine/platform/MainThreadSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiQuery.h"
#include "engine/ui/UiSystem.h"
#include "game/ads/AdNetworkHost.h"
#include "game/ads/AdScreen.h"
#include "game/ads/FullScreenAdView.h"
#include "game/ads/PellarisSDK.h"
#include "game/ads/UiAdPresentation.h"
#include "tests/game/GameTestFixture.h"

using engine::GameObject;
using engine::Rect;
using engine::Vector2;

namespace {

// The ad manager over the desktop network, its adverts drawn on a 1280x720 screen, with
// every advert preloaded.
class DrawnAdverts : public GameTest {
protected:
    DrawnAdverts() {
        engine::Input::Reset();
        engine->AddSystem<engine::MainThreadSystem>();
        ui = &engine->AddSystem<engine::UiSystem>();
        ui->SetScreenSize({1280, 720});
        GameObject& host = GameObject::Create("Ad Network");
        auto drawn = std::make_unique<UiAdPresentation>(host.transform());
        presentation = drawn.get();
        host.AddComponent<AdNetworkHost>(DesktopAdNetworkConfig{}, std::move(drawn));
        sdk = &GameObject::Create("Pellaris SDK").AddComponent<PellarisSDK>();
        Frames(61);
    }
    ~DrawnAdverts() override {
        engine.reset();
        engine::Input::Reset();
    }

    void Frame(void (*feed)(const Vector2&) = nullptr, Vector2 at = {}) {
        engine::Input::BeginFrame();
        if (feed) feed(at);
        engine->Step();
    }
    // A finger down on the point and up again a frame later, then a frame for the network
    // to release what the tap caused.
    void TapAt(const Vector2& at) {
        Frame([](const Vector2& p) { engine::Input::TouchDown(0, p); }, at);
        Frame([](const Vector2& p) { engine::Input::TouchUp(0, p); }, at);
        Frame();
    }
    // False when the object is hidden or covered, as a player would find it.
    bool Tap(GameObject& object) {
        std::optional<Vector2> at = engine::UiQuery::TapPoint(object);
        if (!at) return false;
        TapAt(*at);
        return true;
    }
    static std::string Words(engine::Text* text) { return text ? text->PlainText() : "(none)"; }
    static bool Shown(engine::Button* button) {
        return button && button->gameObject().activeInHierarchy();
    }
    // The on-screen rectangle in pixels, bottom-left origin, after the frame's layout.
    static void ExpectBounds(engine::RectTransform* area, Rect expected) {
        ASSERT_TRUE(area);
        const Rect r = area->ScreenBounds();
        EXPECT_NEAR(r.x, expected.x, 0.5f);
        EXPECT_NEAR(r.y, expected.y, 0.5f);
        EXPECT_NEAR(r.width, expected.width, 0.5f);
        EXPECT_NEAR(r.height, expected.height, 0.5f);
    }

    engine::UiSystem* ui = nullptr;
    UiAdPresentation* presentation = nullptr;
    engine::Ref<PellarisSDK> sdk;
};

TEST_F(DrawnAdverts, TheInterstitialsCloseButtonWaitsForTheNetworkAndThenClosesThroughIt) {
    sdk->ShowInterstitial();
    Frame();
    FullScreenAdView* view = presentation->fullScreen();
    ASSERT_TRUE(view);
    EXPECT_FALSE(Shown(view->closeButton()));
    EXPECT_EQ(Words(view->countdown()), "5");
    // On the count-down, where the close button will be, an early tap reaches the advert.
    const Vector2 corner = view->countdown()->rectTransform().ScreenCenter();
    TapAt(corner);
    EXPECT_TRUE(Logged("PV>> The interstitial ad clicked."));
    EXPECT_FALSE(Logged("PV>> The interstitial ad closed."));

    RunFor(2);
    EXPECT_EQ(Words(view->countdown()), "3");
    RunFor(3);
    ASSERT_TRUE(Shown(view->closeButton()));
    EXPECT_FALSE(view->countdown()->gameObject().activeInHierarchy());
    ASSERT_TRUE(Tap(view->closeButton()->gameObject()));
    EXPECT_TRUE(Logged("PV>> The interstitial ad closed."));
    EXPECT_EQ(presentation->fullScreen(), nullptr);
}

TEST_F(DrawnAdverts, TheRewardedCountDownShowsTheSecondsLeftUntilTheRewardIsEarned) {
    sdk->ShowRewardedAd();
    Frame();
    FullScreenAdView* view = presentation->fullScreen();
    ASSERT_TRUE(view);
    EXPECT_EQ(Words(view->countdown()), "Reward in 15 s");
    EXPECT_TRUE(Shown(view->skipButton()));
    EXPECT_FALSE(Shown(view->closeButton()));
    RunFor(3);
    EXPECT_EQ(Words(view->countdown()), "Reward in 12 s");
    RunFor(12);
    EXPECT_EQ(Words(view->countdown()), "Reward earned!");
    EXPECT_TRUE(Logged("The reward ad earned."));
    EXPECT_FALSE(Shown(view->skipButton()));
    ASSERT_TRUE(Shown(view->closeButton()));
    ASSERT_TRUE(Tap(view->closeButton()->gameObject()));
    EXPECT_TRUE(Logged("The reward ad closed."));
}

TEST_F(DrawnAdverts, SkippingARewardedAdvertClosesItAndForfeitsTheReward) {
    sdk->ShowRewardedAd();
    RunFor(3);
    ASSERT_TRUE(presentation->fullScreen());
    ASSERT_TRUE(Tap(presentation->fullScreen()->skipButton()->gameObject()));
    EXPECT_TRUE(Logged("The reward ad closed."));
    EXPECT_EQ(presentation->fullScreen(), nullptr);
    RunFor(15);
    EXPECT_FALSE(Logged("The reward ad earned."));
}

TEST_F(DrawnAdverts, BannersGoToTheEdgeTheirPlacementSays) {
    struct Case {
        const char* name;
        void (PellarisSDK::*show)();
        Rect bounds;  // pixels, origin at the bottom left
    };
    // The top banner: half the width, 400 pixels in, at the top edge; the bottom one: the
    // network's default strip across the whole bottom edge; advert pixels of a screen 1080
    // tall, which the 1280x720 window shows at two thirds.
    const float k = 720.0f / 1080;
    const Case cases[] = {{"top", &PellarisSDK::ShowBanner, {400 * k, 720 - 140 * k, 640, 140 * k}},
                          {"bottom", &PellarisSDK::ShowBannerBottom, {0, 0, 1280, 140 * k}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        (*sdk.Get().*c.show)();
        RunFor(0.5);
        Frame();
        ExpectBounds(presentation->banner(), c.bounds);
    }
    // The second banner took the first one's place.
    EXPECT_EQ(GameObject::Find("Ad Network/Adverts/Banner")->transform().childCount(), 1u);
}

TEST_F(DrawnAdverts, ANativeAdvertFillsTheRectangleTheGameGaveAndTakesTaps) {
    // 512x512 at x 300, y (1080 - 512) / 2 + 100 from the top of a 1920x1080 advert
    // screen, which the 1280x720 window shows at two thirds.
    sdk->ShowNative();
    Frame();
    const float k = 720.0f / 1080;
    ExpectBounds(presentation->native(), {300 * k, 720 - (384 + 512) * k, 512 * k, 512 * k});
    ASSERT_TRUE(Tap(presentation->native()->gameObject()));
    EXPECT_TRUE(Logged("The native ad clicked."));
    sdk->CloseNative();
    Frame();
    EXPECT_EQ(presentation->native(), nullptr);
    EXPECT_TRUE(Logged("The native ad closed."));
}

TEST_F(DrawnAdverts, AdvertsAreLaidOutOnTheScreenTheirCanvasCovers) {
    // In the pixels of a screen 1080 tall, the window's shape kept.
    EXPECT_EQ(AdScreen::Current().width, 1920);
    EXPECT_EQ(AdScreen::Current().height, 1080);
    ui->SetScreenSize({2400, 1000});
    EXPECT_EQ(AdScreen::Current().width, 2592);
    EXPECT_EQ(AdScreen::Current().height, 1080);
    sdk->ShowNative();
    Frame();
    const float k = 1000.0f / 1080;
    ExpectBounds(presentation->native(), {300 * k, 1000 - (384 + 512) * k, 512 * k, 512 * k});
}

TEST_F(DrawnAdverts, TheAdvertCanvasIsAboveEveryOtherAndStaysUpAcrossASceneLoad) {
    engine->scenes().Register("Next", 1,
                              [](engine::Scene&) { engine::UiBuilder::MakeCanvas("Menu", 100); });
    sdk->ShowRewardedAd();
    engine::SceneManager::LoadSceneAsync("Next");
    RunFor(2);
    ASSERT_TRUE(GameObject::Find("Menu"));
    FullScreenAdView* view = presentation->fullScreen();
    ASSERT_TRUE(view);
    EXPECT_EQ(Words(view->countdown()), "Reward in 13 s");
    EXPECT_EQ(ui->passes().back().canvas(), presentation->canvas());
}

TEST_F(DrawnAdverts, DestroyedAdvertObjectsReadAsNoneAndTheAdvertComesBackToBeClosed) {
    sdk->ShowRewardedAd();
    Frame();
    engine::Destroy(presentation->canvas()->gameObject());
    Frame();
    EXPECT_EQ(presentation->canvas(), nullptr);
    EXPECT_EQ(presentation->fullScreen(), nullptr);
    // The next second of the count-down draws it again, so the player is never stuck.
    RunFor(1);
    ASSERT_TRUE(presentation->fullScreen());
    EXPECT_EQ(Words(presentation->fullScreen()->countdown()), "Reward in 14 s");
    ASSERT_TRUE(Tap(presentation->fullScreen()->skipButton()->gameObject()));
    EXPECT_TRUE(Logged("The reward ad closed."));
}

TEST_F(DrawnAdverts, GoingAwayWithAnAdvertUpLeavesNothingToTapOrDraw) {
    sdk->ShowInterstitial();
    RunFor(5);
    const Vector2 close = presentation->fullScreen()->closeButton()->rectTransform().ScreenCenter();
    engine::Destroy(AdNetworkHost::instance->gameObject());
    Frame();
    EXPECT_FALSE(AdNetworkHost::instance);
    for (const engine::Canvas* c : engine::Canvas::Enabled())
        EXPECT_NE(c->sortingOrder, UiAdPresentation::kSortingOrder);
    EXPECT_EQ(AdScreen::Current().width, 1920);  // back to the reference
    log.clear();
    TapAt(close);
    RunFor(1);
    EXPECT_FALSE(Logged("interstitial"));
}

}  // namespace

/*
 * Runs the game's adverts through AdHelper, from start-up to the callbacks of each show. Awake
 * starts the SDK, and a success state then requests the app-open, native, rewarded and
 * interstitial adverts. Showing an advert means building a listener whose callbacks hold a Ref to
 * the manager and test it before acting. Interstitials are gated by isAdshow, which the close
 * callback clears and Update sets again after the pause. A rewarded show reports through two
 * separate events, one for the reward and one for how the show ended.
 */
#include "game/ads/PellarisSDK.h"

#include "engine/core/Bindings.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/ads/AdHelper.h"
#include "game/ads/AdScreen.h"
#include "game/ads/GameAdBannerListener.h"
#include "game/ads/GameAdLoadListener.h"
#include "game/ads/GameAdRewardShowListener.h"
#include "game/ads/GameAdShowListener.h"
#include "game/ads/InitListener.h"
#include "game/ads/OnOpenAdLoadListener.h"
#include "game/ads/OnOpenAdShowListener.h"

using namespace engine;

namespace {

constexpr std::int32_t kInitialized = 200;
constexpr std::int32_t kNativeTemplate = 1;
constexpr float kRewardDelay = 0.5f;
constexpr const char* kHideNativeLog = "Hide Native Ad  called";

// A callback that writes its fixed line, as long as its ad manager exists.
AdAction Logs(Ref<PellarisSDK> self, std::string line) {
    return [self, line = std::move(line)] {
        if (self) Log::Info(line);
    };
}

// "prefix" + code + separator + message, as long as its ad manager exists.
AdErrorAction LogsError(Ref<PellarisSDK> self, std::string prefix, std::string separator) {
    // With the prefix "The open ad load error:", separator ":", code 3 and message "No fill.", the
    // line reads "The open ad load error:3:No fill.".
    return [self, prefix = std::move(prefix), separator = std::move(separator)](
               std::int32_t code, const std::string& message) {
        if (self) Log::Info(prefix + std::to_string(code) + separator + message);
    };
}

// Serves any listener type with OnAdError and OnAdLoaded members. Both callbacks only log, so a
// load that fails is not retried from here and one that succeeds is not shown by itself.
template <class Listener>
std::shared_ptr<Listener> LoadListener(Ref<PellarisSDK> self, const char* loaded,
                                       const char* errorPrefix) {
    auto listener = std::make_shared<Listener>();
    listener->OnAdError = LogsError(self, errorPrefix, ":");
    listener->OnAdLoaded = Logs(self, loaded);
    return listener;
}

}  // namespace

void PellarisSDK::Awake() {
    InitAds();
    if (instance && instance != this) {
        Destroy(gameObject());
        return;
    }
    instance = this;
    DontDestroyOnLoad(gameObject());
}

void PellarisSDK::Update() {
    // The timer runs only during a pause. With adTime at 30, a closed interstitial blocks further
    // ones until 30 seconds of deltaTime have been added; then the flag is set and the timer
    // returns to 0 for the next pause. With adTime at 0 the pause ends at the next Update.
    if (!isAdshow) adTimer += Time::deltaTime();
    if (adTimer >= adTime) {
        isAdshow = true;
        adTimer = 0;
    }
}

void PellarisSDK::InitAds() {
    auto listener = std::make_shared<InitListener>();
    // The state is the process's, not this copy's: a later copy re-initialises and then
    // destroys itself before the answer comes, so the kept ad manager takes it.
    listener->Callback = [self = Ref<PellarisSDK>(this)](std::int32_t state, const std::string&) {
        // A copy that still exists takes the answer itself. Both references can be empty, hence
        // the null test below.
        PellarisSDK* manager = self ? self.TryGet() : instance.TryGet();
        if (manager) manager->OnInitialization(state);
    };
    // Registered before InitSDK, so that the state it reports has a listener to go to.
    AdHelper::InitListener(listener);
    buildType = testBuild ? "test" : "release";
    AdHelper::InitSDK(buildType, true);
}

void PellarisSDK::OnInitialization(std::int32_t state) {
    // Any other state is left alone: nothing is loaded and nothing is retried.
    if (state != kInitialized) return;
    Log::Info("PV>> Initialization succeeded.");
    // The open, rewarded and interstitial loaders skip a kind that is already ready, so a second
    // success state, after ServerInitialized for example, requests only what is missing.
    // LoadNative has no such test and requests again.
    LoadOpenAd();
    LoadNative();
    LoadRewardAd();
    LoadInterstitial();
}

void PellarisSDK::ShowBanner() {
    if (!AdHelper::IsInitialized()) return;
    // The first argument is the middle of the screen, 960 on a screen 1920 pixels wide.
    AdHelper::ConfigBanner(AdScreen::Current().width / 2, kTopBannerHeight, 400, 1, 1);
    bannerCalling();
}

void PellarisSDK::ShowBannerBottom() {
    AdHelper::ConfigBanner(0);
    bannerCalling();
}

// Takes no placement of its own: both callers pass theirs to ConfigBanner first.
void PellarisSDK::bannerCalling() {
    if (!AdHelper::IsInitialized()) return;
    Ref<PellarisSDK> self(this);
    auto listener = std::make_shared<GameAdBannerListener>();
    listener->OnAdError =
        LogsError(self, "PV>> The banner show error, the error code = ", ",error message = ");
    listener->OnAdLoaded = Logs(self, "PV>> AdLoaded");
    listener->OnAdOpened = Logs(self, "PV>> AdOpened");
    listener->OnAdClosed = Logs(self, "PV>> AdClosed");
    listener->OnAdImpression = Logs(self, "PV>> AdImpression");
    AdHelper::LoadBanner(listener);
}

void PellarisSDK::ShowInterstitial() {
    // Requests during the pause are dropped without a load.
    if (!AdHelper::IsInitialized() || !isAdshow) return;
    // A request that finds nothing ready only starts a load. The advert does not appear when that
    // load completes; it takes a later request to show it.
    if (!AdHelper::IsInterstitialReady()) {
        LoadInterstitial();
        return;
    }
    Ref<PellarisSDK> self(this);
    auto listener = std::make_shared<GameAdShowListener>();
    listener->OnShow = Logs(self, "PV>> The interstitial ad is shown.");
    listener->OnClick = Logs(self, "PV>> The interstitial ad clicked.");
    listener->OnImpression = Logs(self, "PV>> The interstitial ad impression.");
    listener->OnClose = [self] {
        if (!self) return;
        Log::Info("PV>> The interstitial ad closed.");
        // Only a close starts the pause. After a show error the flag stays true, so the next
        // request may try again at once.
        self->isAdshow = false;
    };
    listener->OnShowError = LogsError(self, "PV>> The interstitial ad show error:", ":");
    AdHelper::ShowInterstitial(listener);
}

void PellarisSDK::LoadInterstitial() {
    if (AdHelper::IsInterstitialReady()) {
        Log::Info("PV>> The interstitial ad has loaded.");
        return;
    }
    AdHelper::LoadInterstitial(LoadListener<GameAdLoadListener>(
        this, "PV>> The interstitial ad is loaded.", "PV>> The interstitial ad load error:"));
}

void PellarisSDK::ShowRewardedAd() {
    Log::Info("Show Rewarded ad ");
    if (!AdHelper::IsRewardReady()) {
        Log::Info("The reward ad has not been loaded.");
        LoadRewardAd();
        // Reports the end even though nothing was shown, so a dialogue waiting on OnRewardAdEnded
        // is not left hanging. Its listener must be in place before ShowRewardedAd is called.
        EndRewardedShow(RewardedShowEnd::Failed);
        return;
    }
    Log::Info("Ad is Ready");
    // Cleared for each show, otherwise a reward from an earlier show would make this one count as
    // watched when closed early.
    rewardEarned_ = false;
    Ref<PellarisSDK> self(this);
    auto listener = std::make_shared<GameAdRewardShowListener>();
    listener->OnShow = Logs(self, "The reward ad shown.");
    listener->OnClick = Logs(self, "The reward ad is shown.");
    listener->OnImpression = Logs(self, "The reward ad impression.");
    listener->OnClose = [self] {
        if (!self) return;
        Log::Info("The reward ad closed.");
        // The result rests on whether the reward was reported before the close: reward then close
        // gives Watched, a close alone gives ClosedEarly.
        self->EndRewardedShow(self->rewardEarned_ ? RewardedShowEnd::Watched
                                                  : RewardedShowEnd::ClosedEarly);
    };
    listener->OnUserEarnedReward = [self] {
        if (self) self->OnRewardEarned();
    };
    // A failed show has to end the show as well as log, so this wraps the logging callback instead
    // of using it directly.
    listener->OnShowError = [self, logError = LogsError(self, "The reward ad show error:", ":")](
                                int code, const std::string& message) {
        logError(code, message);
        if (self) self->EndRewardedShow(RewardedShowEnd::Failed);
    };
    AdHelper::ShowReward(listener);
}

void PellarisSDK::LoadRewardAd() {
    if (AdHelper::IsRewardReady()) {
        Log::Info("PV>> The reward ad has loaded.");
        return;
    }
    AdHelper::LoadReward(LoadListener<GameAdLoadListener>(this, "PV>> The reward ad is loaded.",
                                                          "PV>> The reward ad load error:"));
}

// Asks for no load when nothing is ready; a caller that wants one uses LoadRewardAd.
bool PellarisSDK::IsRewardedLoaded() {
    const bool ready = AdHelper::IsRewardReady();
    if (ready) Log::Info("PV>> The reward ad has loaded.");
    return ready;
}

void PellarisSDK::OfferReward(const Object& owner, std::function<void()> grant) {
    // Without this, a grant left over from an earlier offer would run too: after offers A and B,
    // one reward would pay out both.
    OnRewardAdReward.RemoveAllListeners();
    OnRewardAdReward.AddListener(owner, std::move(grant));
}

void PellarisSDK::EndRewardedShow(RewardedShowEnd end) {
    OnRewardAdEnded.Invoke(end);
}

void PellarisSDK::OnRewardEarned() {
    // Set at once, while the grant waits for rewardCall. A close during that wait therefore counts
    // as Watched, and OnRewardAdEnded can fire before OnRewardAdReward.
    rewardEarned_ = true;
    Log::Info("The reward ad earned.");
    StartRoutine(rewardCall());
}

Routine PellarisSDK::rewardCall() {
    co_await WaitForSeconds(kRewardDelay);
    // The listeners that run are those registered when the wait ends, not those present when the
    // reward was reported.
    OnRewardAdReward.Invoke();
}

void PellarisSDK::LoadOpenAd() {
    if (AdHelper::IsOpenAdReady()) {
        Log::Info("Open Ad Loaded.");
        return;
    }
    AdHelper::LoadOpenAd(LoadListener<OnOpenAdLoadListener>(this, "The open ad is loaded.",
                                                            "The open ad load error:"));
}

// Follows the interstitial's pattern of loading now and showing on a later request, but without
// the pause: neither isAdshow nor the timer is consulted or changed.
void PellarisSDK::ShowOpenAd() {
    if (!AdHelper::IsOpenAdReady()) {
        LoadOpenAd();
        return;
    }
    Ref<PellarisSDK> self(this);
    auto listener = std::make_shared<OnOpenAdShowListener>();
    listener->OnAdShown = Logs(self, "The open ad is shown.");
    listener->OnAdClicked = Logs(self, "The open ad is clicked.");
    listener->OnAdDismissed = Logs(self, "The open ad is dismissed.");
    listener->OnAdError = LogsError(self, "The open ad show error:", ":");
    AdHelper::ShowOpenAd(listener);
}

// Unlike the other loaders it does not skip the request when an advert is ready. CloseNative
// relies on this to ask for a replacement each time.
void PellarisSDK::LoadNative() {
    if (!AdHelper::IsInitialized()) return;
    auto listener = LoadListener<GameAdLoadListener>(this, "The native ad is loaded.",
                                                     "The native ad load error:");
    Log::Info("Initiate a request to load the native ad.");
    AdHelper::LoadNative(listener);
}

void PellarisSDK::ShowNative() {
    const ScreenSize screen = AdScreen::Current();
    // On a screen 1080 pixels tall with the default adHeight of 512, y is 284 + 100 = 384, which
    // is 100 below the vertical centre. The x of 300 does not depend on the screen's width.
    if (DisplayNative(300, (screen.height - adHeight) / 2 + 100, adWidth, adHeight,
                      Position::LeftCenter))
        Log::Info(kHideNativeLog);
}

void PellarisSDK::showNativeModeSelection() {
    const ScreenSize screen = AdScreen::Current();
    // At 1920 x 1080 the centred corner is (772, 310), the halved 1545 being rounded down, and the
    // offsets move it to (1172, 325).
    DisplayNative((screen.width - 375) / 2 + 400, (screen.height - 460) / 2 + 15, 375, 460,
                  Position::Center);
}

void PellarisSDK::showNativeShop() {
    const ScreenSize screen = AdScreen::Current();
    // The same size as in mode selection with other offsets: (1162, 380) at 1920 x 1080.
    DisplayNative((screen.width - 375) / 2 + 390, (screen.height - 460) / 2 + 70, 375, 460,
                  Position::Center);
}

// The coordinates are used as given; position is only recorded in adPosition and does not move the
// advert. When none is ready this asks for no load, as native loads come from initialisation and
// from CloseNative.
bool PellarisSDK::DisplayNative(std::int32_t x, std::int32_t y, std::int32_t width,
                                std::int32_t height, Position position) {
    if (!AdHelper::IsNativeReady()) {
        Log::Info("The native ad has not been loaded.");
        return false;
    }
    Log::Info("Initiate display of native ads.");
    auto listener = NativeShowListener();
    adPosition = position;
    AdHelper::ShowNative(x, y, width, height, kNativeTemplate, listener);
    return true;
}

std::shared_ptr<GameAdShowListener> PellarisSDK::NativeShowListener() {
    Ref<PellarisSDK> self(this);
    auto listener = std::make_shared<GameAdShowListener>();
    listener->OnShow = Logs(self, "The native ad is shown.");
    listener->OnClick = Logs(self, "The native ad clicked.");
    listener->OnImpression = Logs(self, "The native ad impression.");
    listener->OnClose = Logs(self, "The native ad closed.");
    listener->OnShowError = LogsError(self, "The native ad show error:", ":");
    return listener;
}

void PellarisSDK::CloseNative() {
    Log::Info(kHideNativeLog);
    AdHelper::CloseNative();
    // The next native advert is asked for at once, whether or not one was on screen.
    LoadNative();
}

// Margins are added as they are, whichever edge is chosen, so a negative margin moves a right or
// bottom placement inwards. On a 1920 x 1080 screen, a 400 x 140 rectangle at RightBottom with
// margins -10 and -20 starts at (1520 - 10, 940 - 20) = (1510, 920). A rectangle larger than the
// screen gets a negative corner: 2000 wide and centred, x is -40 before the margin.
std::pair<std::int32_t, std::int32_t> PellarisSDK::CalculatePosition(Position position,
                                                                     std::int32_t width,
                                                                     std::int32_t height,
                                                                     std::int32_t marginX,
                                                                     std::int32_t marginY) const {
    const ScreenSize screen = AdScreen::Current();
    const std::int32_t left = 0;
    const std::int32_t centerX = (screen.width - width) / 2;
    const std::int32_t right = screen.width - width;
    const std::int32_t top = 0;
    const std::int32_t centerY = (screen.height - height) / 2;
    const std::int32_t bottom = screen.height - height;
    // Starting from the top left lets each case set only the axis that differs.
    std::int32_t x = left, y = top;
    switch (position) {
        case Position::LeftCenter:
            y = centerY;
            break;
        case Position::LeftBottom:
            y = bottom;
            break;
        case Position::CenterTop:
            x = centerX;
            break;
        case Position::Center:
            x = centerX, y = centerY;
            break;
        case Position::CenterBottom:
            x = centerX, y = bottom;
            break;
        case Position::RightTop:
            x = right;
            break;
        case Position::RightCenter:
            x = right, y = centerY;
            break;
        case Position::RightBottom:
            x = right, y = bottom;
            break;
        default:  // LeftTop and any value outside the enumeration
            break;
    }
    return {marginX + x, marginY + y};
}

void PellarisSDK::RegisterBindings() {
    // The strings are the names that content binds to, so they must stay the same if the C++
    // methods are renamed. Both handlers ignore the binding's argument.
    Bindings::Register<PellarisSDK>(
        "PellarisSDK", "showNativeModeSelection",
        [](PellarisSDK& sdk, const BindingArgument&) { sdk.showNativeModeSelection(); });
    Bindings::Register<PellarisSDK>(
        "PellarisSDK", "showNativeShop",
        [](PellarisSDK& sdk, const BindingArgument&) { sdk.showNativeShop(); });
}

/*
 * Plays the part of an advertising SDK with house adverts. A load asks the server for an advert
 * and passes the answer through the queue after the configured latency; a filled one waits in a
 * slot for its format until a show call takes it out, except a banner, which goes on screen as
 * soon as it arrives. Loads fail until Init has succeeded. The presentation draws adverts and
 * reports closes and taps, which are matched against the full-screen, native and banner state kept
 * here. Refusals, taps and closes reach listeners through the same queue as the server's answers.
 */
#include "game/ads/DesktopAdNetwork.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/ads/GameAdBannerListener.h"
#include "game/ads/GameAdLoadListener.h"
#include "game/ads/GameAdRewardShowListener.h"
#include "game/ads/GameAdShowListener.h"
#include "game/ads/InitListener.h"
#include "game/ads/OnOpenAdLoadListener.h"
#include "game/ads/OnOpenAdShowListener.h"

namespace {

constexpr std::int32_t kNativeTemplate = 1;
const char* const kNoAnswerText = "The advert server did not answer in time.";

// A listener's method as a callback; none when there is no listener.
template <class Listener>
AdAction Notice(const std::shared_ptr<Listener>& listener, void (Listener::*method)() const) {
    // An empty action stands for "nobody to tell", and ReleaseNow drops it. Otherwise the lambda
    // holds its own shared_ptr, so the listener lives at least as long as the callback.
    if (!listener) return {};
    return [listener, method] { ((*listener).*method)(); };
}

template <class Listener>
AdErrorAction Failure(const std::shared_ptr<Listener>& listener,
                      void (Listener::*method)(std::int32_t, const std::string&) const) {
    if (!listener) return {};
    return [listener, method](std::int32_t code, const std::string& message) {
        ((*listener).*method)(code, message);
    };
}

// Returns its argument so that it can sit in the constructor's initialiser list. A bad
// configuration therefore throws before the constructor's body connects anything to the
// presentation.
const DesktopAdNetworkConfig& Checked(const DesktopAdNetworkConfig& config) {
    const std::string problem = config.Problem();
    if (!problem.empty()) throw std::invalid_argument("DesktopAdNetwork: " + problem);
    return config;
}

// Seconds from showing an advert to the end of its count-down. For a rewarded advert this is the
// watch time that earns the reward, not a wait for the close button, which is there from the
// start. Other formats get 0 and have no count-down.
float CloseDelay(AdFormat format) {
    switch (format) {
        case AdFormat::Interstitial:
            return DesktopAdNetwork::kInterstitialCloseDelay;
        case AdFormat::Rewarded:
            return DesktopAdNetwork::kRewardedWatchTime;
        default:
            return 0;
    }
}

}  // namespace

DesktopAdNetwork::DesktopAdNetwork(const DesktopAdNetworkConfig& config,
                                   engine::MainThreadDispatcher& dispatcher,
                                   AdPresentation& presentation, Clock clock)
    : config_(Checked(config)),
      presentation_(presentation),
      server_(config.fillRate, config.seed),
      queue_(dispatcher,
             clock ? std::move(clock) : Clock([] { return engine::Time::unscaledTime(); }),
             config.answerWait) {
    // Both actions capture a bare this, so the destructor has to replace them with empty ones
    // before the presentation could call a network that is gone.
    presentation_.Connect({[this] { CloseFullScreen(); }, [this](AdSurface s) { Click(s); }});
}

DesktopAdNetwork::~DesktopAdNetwork() {
    // What this network put up goes with it; a banner stays, as it always does.
    if (fullScreen_) presentation_.HideFullScreen();
    if (native_) presentation_.HideNative();
    presentation_.Connect({});
}

void DesktopAdNetwork::SetInitListener(std::shared_ptr<InitListener> listener) {
    initListener_ = std::move(listener);
}

// Asks the server at once and handles its answer after the latency. Only the kInitialized code
// opens the network for loads; any other code just goes to the listener. Nothing here sets
// initialized_ back to false, so a later start-up that fails does not undo an earlier one that
// worked.
void DesktopAdNetwork::Init(const std::string& env, bool isDebuggable) {
    queue_.Schedule<HouseAdServer::Answer>(
        queue_.Now() + config_.latency, server_.Initialize(env),
        [this, isDebuggable](const HouseAdServer::Answer& answer) {
            if (answer.code == HouseAdServer::kInitialized) {
                // Set before the state is reported, so a listener can start its first loads from
                // inside onStateChange.
                initialized_ = true;
                if (isDebuggable) {
                    char settings[96];
                    std::snprintf(settings, sizeof settings, " Fill %.2f, latency %.2f s.",
                                  config_.fillRate, config_.latency);
                    engine::Log::Info("House adverts: " + answer.message + settings);
                }
            }
            ReportState(answer.code, answer.message);
        },
        [this] {
            engine::Log::Warning("House adverts: the server did not answer the start-up.");
            ReportState(kInitNoAnswer, kNoAnswerText);
        });
}

void DesktopAdNetwork::ReportState(std::int32_t state, const std::string& message) {
    // Held here: the listener may register another one, which would release this one.
    std::shared_ptr<InitListener> listener = initListener_;
    if (listener) listener->onStateChange(state, message);
}

// The path shared by all loads, with one of three ends: filled gets the advert, failed gets the
// server's own code when it has none to give, or failed gets kNoAnswer when no answer came. A load
// before initialisation fails without asking the server.
void DesktopAdNetwork::Load(std::function<void(const HouseAd&)> filled, AdErrorAction failed) {
    if (!initialized_) {
        Fail(failed, kNotInitialized, "The advert network is not initialised.");
        return;
    }
    queue_.Schedule<HouseAdServer::Answer>(
        queue_.Now() + config_.latency, server_.Fill(),
        [filled, failed](const HouseAdServer::Answer& answer) {
            if (answer.ad)
                filled(*answer.ad);
            else
                RunAdCallback(failed, answer.code, answer.message);
        },
        [failed] {
            engine::Log::Warning("House adverts: the server did not answer an advert request.");
            RunAdCallback(failed, kNoAnswer, kNoAnswerText);
        });
}

// There is one slot per format, so a second load replaces an advert not yet shown: two filled
// interstitial loads still allow just one show.
void DesktopAdNetwork::LoadInto(AdFormat format, AdAction loaded, AdErrorAction failed) {
    Load(
        [this, format, loaded = std::move(loaded)](const HouseAd& ad) {
            // Stored before the callback runs, so a listener can show the advert straight from its
            // loaded notice.
            loaded_[format] = ad;
            RunAdCallback(loaded);
        },
        std::move(failed));
}

// Empties the slot, so each loaded advert is shown at most once and readiness ends here. The
// advert is moved out first because erase destroys the entry.
std::optional<HouseAd> DesktopAdNetwork::Take(AdFormat format) {
    auto found = loaded_.find(format);
    if (found == loaded_.end()) return std::nullopt;
    HouseAd ad = std::move(found->second);
    loaded_.erase(found);
    return ad;
}

void DesktopAdNetwork::LoadInterstitial(std::shared_ptr<GameAdLoadListener> listener) {
    LoadInto(AdFormat::Interstitial, Notice(listener, &GameAdLoadListener::onAdLoaded),
             Failure(listener, &GameAdLoadListener::onAdFailedToLoad));
}

void DesktopAdNetwork::LoadReward(std::shared_ptr<GameAdLoadListener> listener) {
    LoadInto(AdFormat::Rewarded, Notice(listener, &GameAdLoadListener::onAdLoaded),
             Failure(listener, &GameAdLoadListener::onAdFailedToLoad));
}

void DesktopAdNetwork::LoadAppOpenAd(std::shared_ptr<OnOpenAdLoadListener> listener) {
    LoadInto(AdFormat::AppOpen, Notice(listener, &OnOpenAdLoadListener::onAdLoaded),
             Failure(listener, &OnOpenAdLoadListener::onAdError));
}

void DesktopAdNetwork::LoadNative(std::shared_ptr<GameAdLoadListener> listener) {
    LoadInto(AdFormat::Native, Notice(listener, &GameAdLoadListener::onAdLoaded),
             Failure(listener, &GameAdLoadListener::onAdFailedToLoad));
}

// The callbacks are matched by position: shown, impression, clicked, closed, earned, failed. The
// first five share one type, so a swapped pair would still compile. The empty fifth means that
// this format earns no reward.
void DesktopAdNetwork::ShowInterstitial(std::shared_ptr<GameAdShowListener> listener) {
    ShowFullScreen(AdFormat::Interstitial, {Notice(listener, &GameAdShowListener::onShow),
                                            Notice(listener, &GameAdShowListener::onAdImpression),
                                            Notice(listener, &GameAdShowListener::onClick),
                                            Notice(listener, &GameAdShowListener::onClose),
                                            {},
                                            Failure(listener, &GameAdShowListener::onShowFailed)});
}

void DesktopAdNetwork::ShowReward(std::shared_ptr<GameAdRewardShowListener> listener) {
    ShowFullScreen(AdFormat::Rewarded,
                   {Notice(listener, &GameAdRewardShowListener::onShow),
                    Notice(listener, &GameAdRewardShowListener::onAdImpression),
                    Notice(listener, &GameAdRewardShowListener::onClick),
                    Notice(listener, &GameAdRewardShowListener::onClose),
                    Notice(listener, &GameAdRewardShowListener::onUserEarnedReward),
                    Failure(listener, &GameAdRewardShowListener::onShowFailed)});
}

// The second and fifth places are empty: an app-open advert reports neither an impression nor a
// reward.
void DesktopAdNetwork::ShowAppOpenAd(std::shared_ptr<OnOpenAdShowListener> listener) {
    ShowFullScreen(AdFormat::AppOpen, {Notice(listener, &OnOpenAdShowListener::onAdShowed),
                                       {},
                                       Notice(listener, &OnOpenAdShowListener::onAdClicked),
                                       Notice(listener, &OnOpenAdShowListener::onAdDismissed),
                                       {},
                                       Failure(listener, &OnOpenAdShowListener::onAdError)});
}

void DesktopAdNetwork::ShowFullScreen(AdFormat format, ShowCallbacks callbacks) {
    // Tested before Take, so a show refused because the screen is busy leaves the loaded advert in
    // its slot for another try.
    if (fullScreen_) {
        Fail(callbacks.failed, kAnotherOnScreen, "Another advert is on screen.");
        return;
    }
    std::optional<HouseAd> ad = Take(format);
    if (!ad) {
        Fail(callbacks.failed, kNotLoaded, "No advert of this kind is loaded.");
        return;
    }
    const float closeAfter = CloseDelay(format);
    // A rewarded advert can be skipped from the start, and one without a delay can be closed at
    // once. An interstitial has to wait for CountDown to reach 0.
    const bool closable = format == AdFormat::Rewarded || closeAfter <= 0;
    // Count-down steps stay queued after a show has ended. The fresh number lets CountDown tell
    // that they belong to an earlier advert.
    const std::uint64_t id = ++lastShowId_;
    // Released before anything the presentation reports back, even a close at once.
    ReleaseNow([shown = callbacks.shown, impression = callbacks.impression] {
        RunAdCallback(shown);
        RunAdCallback(impression);
    });
    // Filled in before the presentation is told, so that a close or tap reported during the call
    // below finds the show it belongs to.
    fullScreen_ = FullScreenShow{id, format, std::move(callbacks), closable, false};
    const int whole = int(std::ceil(closeAfter));
    presentation_.ShowFullScreen({format, std::move(*ad), whole, closable});
    // Each whole second of the count-down, the last one when it is over.
    const double start = queue_.Now();
    // With a delay of 4.5 seconds, whole is 5: the display starts at 5, turns to 4 after 0.5
    // seconds and reaches 0 after exactly 4.5. With no delay, left starts at -1 and nothing is
    // scheduled.
    for (int left = whole - 1; left >= 0; --left)
        queue_.Schedule(start + closeAfter - left, [this, id, left] { CountDown(id, left); });
}

// Does nothing for a step whose show is over, has been replaced or is already closing.
void DesktopAdNetwork::CountDown(std::uint64_t id, int secondsLeft) {
    if (!fullScreen_ || fullScreen_->id != id || fullScreen_->closing) return;
    // The end of the count-down makes an interstitial closable and earns a rewarded advert its
    // reward. The interstitial's earned callback is empty, so for it just the button changes.
    if (secondsLeft == 0) {
        fullScreen_->closable = true;
        AdAction earned = fullScreen_->callbacks.earned;
        RunAdCallback(earned);
    }
    presentation_.UpdateCountdown(secondsLeft, fullScreen_->closable);
}

// A press that comes too early, or a second one while closing, is ignored. A valid press marks the
// show and leaves the rest to FinishFullScreen.
void DesktopAdNetwork::CloseFullScreen() {
    if (!fullScreen_ || !fullScreen_->closable || fullScreen_->closing) return;
    // From here the count-down is void: a rewarded advert skipped a moment before its end
    // earns nothing.
    fullScreen_->closing = true;
    ReleaseNow([this, id = fullScreen_->id] { FinishFullScreen(id); });
}

void DesktopAdNetwork::FinishFullScreen(std::uint64_t id) {
    if (!fullScreen_ || fullScreen_->id != id) return;
    // The show is moved out and the state cleared before the closed notice runs. A listener can
    // then show the next advert from onClose; otherwise ShowFullScreen would refuse it with
    // kAnotherOnScreen.
    FullScreenShow show = std::move(*fullScreen_);
    fullScreen_.reset();
    presentation_.HideFullScreen();
    // The game asks for a rewarded advert only when it finds none ready, which its offers
    // never do; keeping one loaded after each show is the network's job.
    if (show.format == AdFormat::Rewarded) LoadInto(AdFormat::Rewarded, {}, {});
    RunAdCallback(show.callbacks.closed);
}

// Only stores the values. A banner already on screen, or one still loading, keeps the placement it
// was requested with.
void DesktopAdNetwork::ConfigBanner(std::int32_t width, std::int32_t height,
                                    std::int32_t marginLeft, std::int32_t vertical,
                                    std::int32_t horizontal) {
    bannerPlacement_ = {width, height, marginLeft, vertical, horizontal};
}

void DesktopAdNetwork::LoadBanner(std::shared_ptr<GameAdBannerListener> listener) {
    Load(
        [this, listener, placement = bannerPlacement_](const HouseAd& ad) {
            // Set even when the listener is null, so that taps on the new banner are not reported
            // to the previous banner's listener.
            banner_ = listener;
            presentation_.ShowBanner(ad, placement);
            if (!listener) return;
            listener->onAdLoaded();
            listener->onAdImpression();
        },
        Failure(listener, &GameAdBannerListener::onAdFailedToLoad));
}

void DesktopAdNetwork::ShowNative(std::int32_t x, std::int32_t y, std::int32_t width,
                                  std::int32_t height, std::int32_t templateType,
                                  std::shared_ptr<GameAdShowListener> listener) {
    ShowCallbacks callbacks{Notice(listener, &GameAdShowListener::onShow),
                            Notice(listener, &GameAdShowListener::onAdImpression),
                            Notice(listener, &GameAdShowListener::onClick),
                            Notice(listener, &GameAdShowListener::onClose),
                            {},
                            Failure(listener, &GameAdShowListener::onShowFailed)};
    // The template and size are checked before Take, so a request with bad arguments does not use
    // up the loaded advert.
    if (templateType != kNativeTemplate) {
        Fail(callbacks.failed, kInvalidNative,
             "Unknown native template " + std::to_string(templateType) + ".");
        return;
    }
    if (width <= 0 || height <= 0) {
        Fail(callbacks.failed, kInvalidNative,
             "A native advert needs a positive width and height.");
        return;
    }
    std::optional<HouseAd> ad = Take(AdFormat::Native);
    if (!ad) {
        Fail(callbacks.failed, kNotLoaded, "No native advert is loaded.");
        return;
    }
    // A new native advert takes the place of the one on screen, which closes.
    if (native_) {
        presentation_.HideNative();
        // The old advert's closed notice is handed to the queue ahead of the new one's shown
        // notice. It must be taken now, because native_ is overwritten below.
        ReleaseNow(std::move(native_->closed));
    }
    // Works on copies of the two callbacks, since the whole set is moved into native_ next.
    ReleaseNow([shown = callbacks.shown, impression = callbacks.impression] {
        RunAdCallback(shown);
        RunAdCallback(impression);
    });
    native_ = std::move(callbacks);
    presentation_.ShowNative(*ad, {x, y, width, height});
}

// Without a native advert on screen this does nothing, so it can be called twice. The closed
// callback is moved out first because reset destroys the set it belongs to. Unlike a rewarded
// show, no new advert is loaded afterwards.
void DesktopAdNetwork::CloseNative() {
    if (!native_) return;
    AdAction closed = std::move(native_->closed);
    native_.reset();
    presentation_.HideNative();
    ReleaseNow(std::move(closed));
}

// A tap is just reported; it neither closes the advert nor stops its count-down. Taps with no
// matching advert or listener are dropped, as are taps on a full-screen advert that is already
// closing.
void DesktopAdNetwork::Click(AdSurface surface) {
    switch (surface) {
        case AdSurface::FullScreen:
            if (fullScreen_ && !fullScreen_->closing) ReleaseNow(fullScreen_->callbacks.clicked);
            break;
        case AdSurface::Native:
            if (native_) ReleaseNow(native_->clicked);
            break;
        case AdSurface::Banner:
            // A tap opens the advert; with house adverts the player is back at once.
            if (banner_)
                ReleaseNow([banner = banner_] {
                    banner->onAdOpened();
                    banner->onAdClosed();
                });
            break;
    }
}

// Schedules the action as due at the current time, and skips empty ones so that callers need not
// test for a missing listener.
void DesktopAdNetwork::ReleaseNow(AdAction action) {
    if (action) queue_.Schedule(queue_.Now(), std::move(action));
}

// For refusals known on the spot. The lambda owns copies of the callback and the text, as the
// caller's own may be gone by the time it runs.
void DesktopAdNetwork::Fail(const AdErrorAction& failed, std::int32_t code, std::string message) {
    if (failed) ReleaseNow([failed, code, message = std::move(message)] { failed(code, message); });
}

#include "game/ui/panels/RewardAdWait.h"

#include <memory>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/ads/PellarisSDK.h"

using namespace engine;

namespace {

void SetShown(const Ref<GameObject>& object, bool shown) {
    if (GameObject* o = object.TryGet()) o->SetActive(shown);
}

// The grant as the reward event calls it: once at most, and only while owner exists; a
// reward that grants nothing says so in the log.
std::function<void()> GrantOnceWhileAlive(const Object& owner, std::function<void()> grant) {
    return [owner = Ref<const Object>(&owner), grant = std::move(grant),
            granted = std::make_shared<bool>(false)] {
        if (*granted) {
            Log::Warning(
                "RewardAdWait: a second reward for an offer already granted; nothing "
                "more is granted");
            return;
        }
        *granted = true;
        if (!owner) {
            Log::Warning(
                "RewardAdWait: the reward was earned after the screen that offered it "
                "closed; nothing is granted");
            return;
        }
        grant();
    };
}

// The key of this dialogue's listener to the show in progress.
constexpr const char* kShowEndKey = "RewardAdWait";

}  // namespace

void RewardAdWait::Offer(const Object& owner, std::function<void()> grant) {
    if (PellarisSDK* sdk = PellarisSDK::instance.TryGet())
        // Held under the ad manager rather than under owner, so that a reward earned after
        // owner went is reported instead of vanishing with its listener.
        sdk->OfferReward(*sdk, GrantOnceWhileAlive(owner, std::move(grant)));
    else
        Log::Warning("RewardAdWait: there is no ad manager, so no rewarded advert can be shown");
    ShowAdDialog();
}

void RewardAdWait::ShowAdDialog() {
    // A show left from an earlier advert must not speak for this one.
    StopWatching();
    // Already open (its failure showing, or a check under way): it starts over, with one
    // check only.
    if (gameObject().activeSelf()) {
        StopAllRoutines();
        ResetLook();
    }
    gameObject().SetActive(true);
    StartRoutine(Load());
}

void RewardAdWait::CancelDialog() {
    gameObject().SetActive(false);
}

void RewardAdWait::OnEnable() {
    ResetLook();
}

void RewardAdWait::ResetLook() {
    Time::SetTimeScale(1);
    SetShown(crossButton, false);
    SetShown(loadFailedText, false);
    SetShown(waitingIndicator, true);
}

void RewardAdWait::StopWatching() {
    if (PellarisSDK* sdk = PellarisSDK::instance.TryGet())
        sdk->OnRewardAdEnded.RemoveListener(*this, kShowEndKey);
}

Routine RewardAdWait::Load() {
    co_await NextFrame();
    PellarisSDK* sdk = PellarisSDK::instance.TryGet();
    Log::Info(std::string("Rewarded Status:") +
              (sdk && sdk->isRewardAdLoaded() ? "True" : "False"));
    if (sdk && sdk->isRewardAdLoaded())
        StartAdvert();
    else
        ShowFailure(kNoAdvertText);
}

void RewardAdWait::StartAdvert() {
    // Listening before asking: an SDK may report a failed show within the call. The
    // listener goes with this dialogue, and after the one show it is about.
    PellarisSDK& sdk = *PellarisSDK::instance;
    sdk.OnRewardAdEnded.AddListener(*this, kShowEndKey, [this](RewardedShowEnd end) {
        StopWatching();
        OnShowEnded(end);
    });
    sdk.ShowRewardedAd();
    // Hidden unless the show already failed and brought the dialogue back.
    if (!loadFailedText || !loadFailedText->activeSelf()) gameObject().SetActive(false);
}

void RewardAdWait::OnShowEnded(RewardedShowEnd end) {
    if (end == RewardedShowEnd::Watched) return;
    gameObject().SetActive(true);
    ShowFailure(end == RewardedShowEnd::ClosedEarly ? kClosedEarlyText : kShowFailedText);
}

void RewardAdWait::ShowFailure(std::string_view text) {
    if (Text* label = text_Failure.TryGet()) label->SetText(text);
    SetShown(waitingIndicator, false);
    SetShown(crossButton, true);
    SetShown(loadFailedText, true);
}

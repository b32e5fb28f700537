#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/ads/RewardedShowEnd.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

// The dialogue between a reward offer and its advert. Opened, it sets the game running
// (time scale 1, also over a paused game), and one frame later either starts the rewarded
// advert and hides itself, or, when none is loaded, stays with a failure text and a close
// button. It comes back with a failure text when the advert is closed before its end or
// cannot be shown, since then nothing is granted. The grant itself is not its business: it
// runs from the ad manager's reward event, possibly after this dialogue is gone.
class RewardAdWait : public engine::Component {
public:
    static constexpr std::string_view kNoAdvertText =
        "No video is available right now.\nPlease try again in a little while.";
    static constexpr std::string_view kClosedEarlyText =
        "The video was closed before the end,\nso there is no reward this time.";
    static constexpr std::string_view kShowFailedText =
        "The video could not be played.\nPlease try again in a little while.";

    bool mrecWasEnabled = false;
    engine::Ref<engine::Text> counterText;  // left from an older layout; nothing reads it
    engine::Ref<engine::GameObject> loadFailedText;
    engine::Ref<engine::GameObject> crossButton;
    // The words inside loadFailedText, which depend on what went wrong.
    engine::Ref<engine::Text> text_Failure;
    // Shown while the dialogue looks for an advert (a spinner and a caption).
    engine::Ref<engine::GameObject> waitingIndicator;

    // A rewarded offer in one call: grant replaces every earlier offer's grant on the ad
    // manager's reward event, then this dialogue opens. grant runs at most once, 0.5 s of
    // game time after the advert reports the reward, and only if owner still exists then
    // (a reward for a screen that is gone is written to the log, not dropped silently).
    // Without an ad manager the dialogue opens straight onto its no-advert text.
    void Offer(const engine::Object& owner, std::function<void()> grant);

    // For screens that registered their grant themselves.
    void ShowAdDialog();
    // The close button's action.
    void CancelDialog();

    void OnEnable() override;

private:
    engine::Routine Load();
    // Game running, waiting look, no failure: each time the dialogue is shown.
    void ResetLook();
    void StartAdvert();
    void OnShowEnded(RewardedShowEnd end);
    void StopWatching();
    void ShowFailure(std::string_view text);
};

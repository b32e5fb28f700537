#pragma once

namespace engine {
class RectTransform;
}

class AdLoadingUI;
class AdNotAvailableUI;
class RewardAdWait;

// The widget trees of the advert dialogues, built under a canvas element: a dark veil that
// takes every tap, and a card that pops in with an icon badge, a title, and what the player
// waits for or what went wrong. The rewarded and no-advert dialogues start hidden; the
// advert-wait panel starts shown and puts itself away at its first start (it registers
// itself when it wakes), so build it under an active parent.

// Card with a play badge, "WATCH A VIDEO", a spinner while it looks for the advert, and the
// failure text with a close button when there is none or it ended early.
RewardAdWait& BuildRewardAdWait(engine::RectTransform& parent);
// Card with an "AD" badge, "AD LOADING", a spinner and the filling bar.
AdLoadingUI& BuildAdLoadingUI(engine::RectTransform& parent);
// Card with a badge, "NO VIDEO AVAILABLE", a line of explanation and an okay button.
AdNotAvailableUI& BuildAdNotAvailableUI(engine::RectTransform& parent);

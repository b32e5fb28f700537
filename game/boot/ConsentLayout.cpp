/*
 * Builds the splash and the privacy question as one tree of UI objects and connects it to the
 * Loading component on its root. Loading then drives it: its handlers answer the buttons, and it
 * switches the two panels on through the pointers stored here. Both panels are left inactive, so
 * nothing shows until Loading acts.
 */
#include "game/boot/ConsentLayout.h"

#include <functional>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TweenScale.h"
#include "engine/ui/UiBuilder.h"
#include "game/boot/BootArt.h"
#include "game/boot/Loading.h"
#include "game/common/SoundManager.h"
#include "game/data/GameSettings.h"

using namespace engine;

namespace {

constexpr std::string_view kQuestion =
    "We use adverts to keep <b>SkyStunt</b> free. May our advertising partners use data "
    "about this device to show adverts that suit you? You can still play either way.";

// Plays the button click, then acts.
void OnClick(Button& button, Loading& owner, void (Loading::*action)()) {
    // The listener holds owner by reference, so it must not run once that Loading is gone. The
    // sound manager and the clip are looked up at each click, and without a manager the action
    // still runs.
    button.onClick.AddListener(owner, [&owner, action] {
        if (SoundManager* sound = SoundManager::instance.TryGet())
            sound->PlaySound(GameSettings::Instance().SoundClips().buttonClick);
        (owner.*action)();
    });
}

}  // namespace

Loading& ConsentLayout::Build(RectTransform& parent) {
    const UiBuilder ui;
    RectTransform& root = UiBuilder::Element(parent, "Consent");
    root.Stretch();
    Loading& loading = root.gameObject().AddComponent<Loading>();

    RectTransform& splash = UiBuilder::Element(root, "splash_Panel");
    splash.Stretch();
    BootArt::SkyBackdrop(splash);
    BootArt::GameTitle(ui, splash, 230).rectTransform().Place({0.5f, 0.5f}, {0, 60}, {1500, 260});
    splash.gameObject().SetActive(false);

    // Made after the splash so that it draws over it.
    RectTransform& popup = UiBuilder::Element(root, "GDPR_Popup");
    popup.Stretch();
    // The veil takes every tap while the question is open.
    popup.gameObject().AddComponent<Image>().color = Color(0.02f, 0.03f, 0.08f, 0.7f);
    Image& card = ui.Panel(popup, "Card");
    card.rectTransform().SetSizeDelta({1200, 720});
    TweenScale& pop = card.gameObject().AddComponent<TweenScale>();
    pop.from = {0.7f, 0.7f, 1};
    pop.duration = 0.35f;
    pop.ease = Ease::OutBack;
    // Game time is stopped while the dialogue is open.
    pop.unscaledTime = true;
    // The popup is switched off below, so the card pops when CheckForGDPR switches it on.
    pop.playOnEnable = true;

    Text& heading =
        ui.Label(card.rectTransform(), "text_Title", "YOUR PRIVACY", 64, ui.style().primaryTop);
    heading.bold = true;
    heading.rectTransform().Place({0.5f, 1}, {0, -50}, {1000, 90});
    Text& question = ui.Label(card.rectTransform(), "text_Question", kQuestion, 40);
    question.rectTransform().Place({0.5f, 1}, {0, -170}, {1040, 240});

    Button& accept = ui.MakeButton(card.rectTransform(), "button_Accept", "YES, PERSONALISE",
                                   UiBuilder::Tone::Success, {540, 110});
    // Centred 285 to either side, the two 540-wide buttons leave a gap of 30 and stay inside the
    // 1200-wide card. They start 150 above its lower edge, clear of the policy button, which ends
    // at 120.
    accept.rectTransform().Place({0.5f, 0}, {-285, 150}, {540, 110});
    Button& decline = ui.MakeButton(card.rectTransform(), "button_Decline", "NO, THANKS",
                                    UiBuilder::Tone::Secondary, {540, 110});
    decline.rectTransform().Place({0.5f, 0}, {285, 150}, {540, 110});
    Button& policy = ui.MakeButton(card.rectTransform(), "button_PrivacyPolicy", "PRIVACY POLICY",
                                   UiBuilder::Tone::Panel, {420, 80});
    policy.rectTransform().Place({0.5f, 0}, {0, 40}, {420, 80});
    popup.gameObject().SetActive(false);

    // Accept and decline both end in StoreAnswer, which closes the popup and restarts game time;
    // the policy button leaves the question open.
    OnClick(accept, loading, &Loading::OnUserClickAccept);
    OnClick(decline, loading, &Loading::OnUserClickCancel);
    OnClick(policy, loading, &Loading::OnUserClickPrivacyPolicy);
    // Loading::Start leads straight to the splash panel, so these pointers must be set before it
    // runs.
    loading.GDPR_Popup = &popup.gameObject();
    loading.splash_Panel = &splash.gameObject();
    // Without a configured link the address is left as it was; the click handler logs an error if
    // it is empty.
    if (const Link* link = GameSettings::Instance().Links().Find(LinkEnum::PrivacyPolicy))
        loading.privacyPolicyUrl = link->url;
    return loading;
}

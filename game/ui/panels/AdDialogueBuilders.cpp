/*
 * Assembles three advert dialogues in code from shared parts: a root, a card, a badge, a title and
 * a body text. Each builder creates its widgets first, then adds the dialogue component to the
 * root and hands it references to the parts it will drive. The helpers at the top keep text,
 * spinner and buttons alike across the dialogues. The returned references belong to the objects
 * under the given parent, so they last only as long as that tree.
 */
#include "game/ui/panels/AdDialogueBuilders.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TweenFade.h"
#include "engine/ui/TweenRotate.h"
#include "engine/ui/TweenScale.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiSprites.h"
#include "game/common/SoundManager.h"
#include "game/data/GameSettings.h"
#include "game/ui/panels/AdLoadingUI.h"
#include "game/ui/panels/AdNotAvailableUI.h"
#include "game/ui/panels/DialogueParts.h"
#include "game/ui/panels/RewardAdWait.h"

using namespace engine;

namespace {

void IconBadge(const UiBuilder& ui, RectTransform& card, UiIcon icon, const Color& color,
               const Color& top) {
    ui.Icon(DialogueBadge(ui, card, color, top), "Icon", icon, 84);
}

// The y offset counts from the middle of the parent, upwards. Longer text may shrink down to size
// 22 to fit the 130-high box. The label is returned so that callers can change its colour or size.
Text& Body(const UiBuilder& ui, RectTransform& parent, std::string name, std::string_view text,
           float y, float width) {
    Text& body = ui.Label(parent, std::move(name), text, 38, ui.style().mutedText);
    body.lineSpacing = 1.15f;
    body.bestFit = true;
    body.minSize = 22;
    body.rectTransform().Place({0.5f, 0.5f}, {0, y}, {width, 130});
    return body;
}

// A short arc running round a faint ring for ever, in real time.
RectTransform& Spinner(const UiBuilder& ui, RectTransform& parent, float size) {
    RectTransform& spinner = UiBuilder::Element(parent, "Spinner");
    spinner.SetSizeDelta({size, size});
    // The ring's radius in sprite pixels: a size of 120 at a sprite scale of 1 gives 60, and a
    // thickness of 60 / 5 = 12. The lower limit of 3 keeps the ring of a small spinner visible.
    const int px = int(std::lround(size * 0.5f * UiBuilder::SpriteScale()));
    const int thickness = std::max(3, px / 5);
    Image& track = spinner.gameObject().AddComponent<Image>();
    track.sprite = UiSprites::RoundedFrame(px, thickness);
    track.type = Image::Type::Sliced;
    // Brings the radius in pixels back to half the element's side, so a finer sprite gives a
    // sharper ring and not a larger one. At a scale of 2 that is 120 / 60 = 2.
    track.pixelsPerUnitMultiplier = float(px) / (size * 0.5f);
    track.color = Color(ui.style().track.r, ui.style().track.g, ui.style().track.b, 0.7f);
    track.raycastTarget = false;

    RectTransform& arc = UiBuilder::Element(spinner, "Arc");
    arc.Stretch();
    Image& turning = arc.gameObject().AddComponent<Image>();
    // The same sprite and multiplier as the track, so the arc lies exactly on the ring.
    turning.sprite = track.sprite;
    turning.type = Image::Type::Sliced;
    turning.pixelsPerUnitMultiplier = track.pixelsPerUnitMultiplier;
    turning.color = ui.style().primary;
    turning.fillMethod = Image::FillMethod::Radial360;
    // Three tenths of a full turn, which is 108 degrees.
    turning.SetFillAmount(0.3f);
    turning.raycastTarget = false;
    // A whole turn ends where it began, so the restart does not show, and linear easing keeps the
    // speed even across it.
    TweenRotate& turn = AddDialogueTween<TweenRotate>(arc.gameObject(), 0.9f, Ease::Linear);
    turn.from = 0;
    turn.to = -360;
    turn.loop = TweenAnimation::Loop::Restart;
    return spinner;
}

// Anchored to the card's bottom edge, so the button keeps its distance from that edge whatever the
// card's height.
Button& ActionButton(const UiBuilder& ui, RectTransform& card, std::string name,
                     std::string_view caption, UiBuilder::Tone tone) {
    Button& button = ui.MakeButton(card, std::move(name), caption, tone, {380, 110});
    button.rectTransform().Place({0.5f, 0}, {0, 70}, {380, 110});
    return button;
}

}  // namespace

RewardAdWait& BuildRewardAdWait(RectTransform& parent) {
    const UiBuilder ui;
    RectTransform& root = DialogueRoot(parent, "RewardAdWait", false, 0.7f);
    RectTransform& card = DialogueCard(ui, root, {900, 580});
    IconBadge(ui, card, UiIcon::Play, ui.style().success, ui.style().successTop);
    DialogueTitle(ui, card, "WATCH A VIDEO");

    // Spinner and waiting text share one parent, so the dialogue can hide both by switching a
    // single object.
    RectTransform& waiting = UiBuilder::Element(card, "Waiting");
    waiting.Stretch();
    RectTransform& spinner = Spinner(ui, waiting, 120);
    spinner.Place({0.5f, 0.5f}, {0, 10}, {120, 120});
    Body(ui, waiting, "text_Waiting", "Getting your video ready...", -130, 760);

    // Placed on the card and not under "Waiting", so it can show while the waiting part is hidden.
    Text& failure = Body(ui, card, "loadFailedText", RewardAdWait::kNoAdvertText, 20, 780);
    failure.color = ui.style().text;

    Button& close = ActionButton(ui, card, "crossButton", "CLOSE", UiBuilder::Tone::Danger);

    RewardAdWait& dialog = root.gameObject().AddComponent<RewardAdWait>();
    // The same label is handed over twice: as an object to switch on and off, and as a text whose
    // words can change.
    dialog.loadFailedText = &failure.gameObject();
    dialog.text_Failure = &failure;
    dialog.crossButton = &close.gameObject();
    dialog.waitingIndicator = &waiting.gameObject();
    // Capturing the dialogue by reference works because the button sits below the dialogue's own
    // root and goes with it.
    close.onClick.AddListener(dialog, [&dialog] {
        if (SoundManager* sound = SoundManager::instance.TryGet())
            sound->PlaySound(GameSettings::Instance().SoundClips().buttonClick);
        dialog.CancelDialog();
    });
    // The dialogue opens in its waiting state, so the failure text and the close button begin
    // hidden.
    failure.gameObject().SetActive(false);
    close.gameObject().SetActive(false);
    return dialog;
}

AdLoadingUI& BuildAdLoadingUI(RectTransform& parent) {
    const UiBuilder ui;
    RectTransform& root = DialogueRoot(parent, "AdLoadingUI", true, 0.85f);
    RectTransform& card = DialogueCard(ui, root, {900, 560});
    // The badge carries a word in place of an icon, stretched below to fill it.
    Text& word = ui.Label(DialogueBadge(ui, card, ui.style().primary, ui.style().primaryTop),
                          "text_Ad", "AD", 64);
    word.bold = true;
    word.outlineColor = Color(0, 0, 0, 0.35f);
    word.outlineWidth = 2;
    word.rectTransform().Stretch();
    DialogueTitle(ui, card, "AD LOADING");
    RectTransform& spinner = Spinner(ui, card, 110);
    spinner.Place({0.5f, 0.5f}, {0, 20}, {110, 110});
    Body(ui, card, "text_Info", "Your game carries on in a moment", -85, 760).fontSize = 34;

    Image& fill = ui.ProgressBar(card, "image_Fill", 0, ui.style().primary, {700, 44});
    // The builder returns the moving fill, whose parent is the whole bar. The parent is what must
    // be placed; moving the fill alone would shift it out of its bar.
    fill.transform().parent()->GetComponent<RectTransform>()->Place({0.5f, 0}, {0, 70}, {700, 44});

    AdLoadingUI& panel = root.gameObject().AddComponent<AdLoadingUI>();
    // AdLoadingUI::Update drives this image: 1.5 s into a wait of 6 s sets it to 0.25.
    panel.image_Fill = &fill;
    return panel;
}

AdNotAvailableUI& BuildAdNotAvailableUI(RectTransform& parent) {
    const UiBuilder ui;
    RectTransform& root = DialogueRoot(parent, "AdNotAvailableUI", false, 0.7f);
    RectTransform& card = DialogueCard(ui, root, {900, 580});
    IconBadge(ui, card, UiIcon::Cross, ui.style().danger, ui.style().dangerTop);
    DialogueTitle(ui, card, "NO VIDEO AVAILABLE");
    Body(ui, card, "text_Message",
         "There is no video to watch right now.\nPlease try again in a little while.", 20, 780)
        .color = ui.style().text;
    Button& okay = ActionButton(ui, card, "button_Okay", "OKAY", UiBuilder::Tone::Success);

    AdNotAvailableUI& dialog = root.gameObject().AddComponent<AdNotAvailableUI>();
    // The button is only handed over here; no listener is attached in this builder.
    dialog.button_Okay = &okay;
    return dialog;
}

/*
 * Builds three gameplay overlays and returns the component that drives each. Every builder starts
 * from a switched-off root, adds the images, labels and any tweens, and puts the component on the
 * root last, handing it the widgets it will change. As the root is still inactive then, those
 * references are in place before the component first wakes. The helpers at the top hold what the
 * overlays have in common: the hidden root, the heavy label, the real-time tween and the bar.
 */
#include "game/ui/panels/OverlayBuilders.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TweenFade.h"
#include "engine/ui/TweenScale.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiSprites.h"
#include "game/ui/panels/CountDownUI.h"
#include "game/ui/panels/TriesLeftUI.h"
#include "game/ui/panels/fillImage.h"

using namespace engine;

namespace {

// The overlay's root, switched off before anything is added, so nothing in it wakes (or
// schedules anything) until its component shows it.
RectTransform& HiddenRoot(RectTransform& parent, std::string name) {
    RectTransform& root = UiBuilder::Element(parent, std::move(name));
    root.gameObject().SetActive(false);
    return root;
}

Text& BigLabel(const UiBuilder& ui, RectTransform& parent, std::string name, std::string_view text,
               float size) {
    Text& label = ui.Label(parent, std::move(name), text, size);
    label.bold = true;
    label.wrap = false;
    label.outlineColor = Color(0, 0, 0, 0.6f);
    // Grows with the text: 7 for the count's size of 200, about 2.7 for the banner's 76.
    label.outlineWidth = size * 0.035f;
    label.rectTransform().Stretch();
    return label;
}

// Unlike AddDialogueTween, this does not set playOnEnable; a tween that must start with its
// object, as the count-down's beat does, sets it itself.
template <class T>
T& AddTween(GameObject& object, float duration, Ease ease) {
    T& tween = object.AddComponent<T>();
    tween.duration = duration;
    tween.ease = ease;
    // Overlays show over a paused game or during bullet time: they keep real time.
    tween.unscaledTime = true;
    return tween;
}

// An empty bar hanging from the top of parent; returns its fill.
Image& Bar(const UiBuilder& ui, RectTransform& parent, std::string name, const Color& color,
           float top) {
    Image& fill = ui.ProgressBar(parent, std::move(name), 0, color, {600, 40});
    // The fill sits inside its track, so the track, its parent, is what gets placed. A negative
    // top moves the bar down from the card's edge.
    fill.transform().parent()->GetComponent<RectTransform>()->Place({0.5f, 1}, {0, top}, {600, 40});
    return fill;
}

}  // namespace

CountDownUI& BuildCountDownUI(RectTransform& parent) {
    const UiBuilder ui;
    RectTransform& root = HiddenRoot(parent, "CountDownUI");
    root.Stretch();
    // The veil takes the taps, so nothing under it can be pressed while the count runs.
    Image& veil = root.gameObject().AddComponent<Image>();
    veil.color = Color(0.02f, 0.03f, 0.08f, 0.6f);

    Image& ring = ui.RoundedImage(root, "Ring", ui.style().panel, 190, ui.style().panelTop);
    ring.rectTransform().SetSizeDelta({380, 380});
    ring.shadowColor = ui.style().shadow;
    ring.shadowSoftness = 36;
    ring.shadowOffset = {0, -16};
    ring.raycastTarget = false;
    // One beat a second, in step with the number changing.
    TweenScale& beat = AddTween<TweenScale>(ring.gameObject(), 1, Ease::OutBack);
    // The step holds for the default length of 3.5: the rounded number changes as the timer passes
    // 2.5, 1.5 and 0.5, which is 1, 2 and 3 seconds after the start. A length of 3 would change it
    // between beats.
    beat.from = {1.3f, 1.3f, 1};
    beat.to = {1, 1, 1};
    beat.loop = TweenAnimation::Loop::Restart;
    beat.playOnEnable = true;

    RectTransform& edge = UiBuilder::Element(ring.rectTransform(), "Edge");
    // Negative margins put the frame 6 outside the ring on each side: 380 + 12 = 392 across, and
    // half of that is the 196 used below.
    edge.Stretch(-6, -6, -6, -6);
    Image& frame = edge.gameObject().AddComponent<Image>();
    const int px = int(std::lround(196 * UiBuilder::SpriteScale()));
    frame.sprite = UiSprites::RoundedFrame(px, std::max(2, px / 16));
    frame.type = Image::Type::Sliced;
    // Cancels the sprite scale, so the corners keep their size in units: at a scale of 2, px is
    // 392 and the multiplier 2, which shows 196 again.
    frame.pixelsPerUnitMultiplier = float(px) / 196;
    frame.color = ui.style().primary;
    frame.raycastTarget = false;

    Text& counter = BigLabel(ui, ring.rectTransform(), "text_Counter", "03", 200);
    counter.color = ui.style().primaryTop;

    // OnEnable waits until StartCountDown shows the root, and by then text_Counter is set.
    CountDownUI& countDown = root.gameObject().AddComponent<CountDownUI>();
    countDown.text_Counter = &counter;
    return countDown;
}

TriesLeftUI& BuildTriesLeftUI(RectTransform& parent) {
    const UiBuilder ui;
    RectTransform& root = HiddenRoot(parent, "TriesLeftUI");
    root.Place({0.5f, 0.72f}, {0, 0}, {1180, 170});
    // Lets taps through the whole banner, so its images need no raycastTarget of their own. It
    // also gives the root, which has no image, an alpha for the fade to work on.
    root.gameObject().AddComponent<CanvasGroup>().blocksRaycasts = false;

    Image& ribbon = ui.RoundedImage(root, "Ribbon", ui.style().danger, 40, ui.style().dangerTop);
    ribbon.rectTransform().Stretch();
    ribbon.shadowColor = ui.style().shadow;
    ribbon.shadowSoftness = 30;
    ribbon.shadowOffset = {0, -12};
    Image& edge = ui.RoundedImage(ribbon.rectTransform(), "Edge", Color(1, 1, 1, 0.18f), 32);
    edge.rectTransform().Stretch(14, 14, 14, 14);

    Text& message = BigLabel(ui, ribbon.rectTransform(), "text_TriesLeft", "2 TRIES REMAINING", 76);
    message.bestFit = true;
    message.minSize = 28;
    // Replaces the full stretch from BigLabel, leaving 1100 by 150; a message too wide for that
    // shrinks, down to 28, as wrapping is off.
    message.rectTransform().Stretch(40, 10, 40, 10);

    TweenScale& pop = AddTween<TweenScale>(root.gameObject(), 0.35f, Ease::OutBack);
    pop.from = {0.6f, 0.6f, 1};
    pop.to = {1, 1, 1};
    AddTween<TweenFade>(root.gameObject(), 0.25f, Ease::OutQuad);

    TriesLeftUI& banner = root.gameObject().AddComponent<TriesLeftUI>();
    banner.text_TriesLeft = &message;
    return banner;
}

fillImage& BuildFillImage(RectTransform& parent, const std::string& caption) {
    const UiBuilder ui;
    RectTransform& root = HiddenRoot(parent, "fillImage");
    root.Place({0.5f, 0}, {0, 60}, {700, 250});
    Image& card = ui.Panel(root, "Card");
    card.rectTransform().Stretch();
    card.raycastTarget = false;

    Image& first = Bar(ui, card.rectTransform(), "Bar_First", ui.style().success, -40);
    // Measured from the card's top, the bars take 40 to 80 and 110 to 150. The caption takes 166
    // to 226 of the 250, so it clears the second bar by 16.
    Image& second = Bar(ui, card.rectTransform(), "Bar_Second", ui.style().primary, -110);

    Text& label = ui.Label(card.rectTransform(), "text_Caption", caption, 40);
    label.rectTransform().Place({0.5f, 0}, {0, 24}, {640, 60});

    fillImage& reveal = root.gameObject().AddComponent<fillImage>();
    reveal.image_First = &first;
    reveal.image_Second = &second;
    reveal.objectToHide = &label.gameObject();
    return reveal;
}

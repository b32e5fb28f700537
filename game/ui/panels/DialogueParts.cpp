/*
 * Builds the veil, card, badge and title that dialogues share, each returned so that the caller
 * can go on from it. The root comes first and carries the card; the badge and title hang from the
 * card's top edge, and their offsets are matched to each other. The veil's fade and the card's pop
 * start whenever the dialogue shows.
 */
#include "game/ui/panels/DialogueParts.h"

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TweenFade.h"
#include "engine/ui/TweenScale.h"
#include "engine/ui/UiBuilder.h"

using namespace engine;

RectTransform& DialogueRoot(RectTransform& parent, std::string name, bool shown, float dim) {
    RectTransform& root = UiBuilder::Element(parent, std::move(name));
    // Set before the veil and its tween are added, so in a dialogue built hidden neither wakes
    // until it is shown.
    root.gameObject().SetActive(shown);
    root.Stretch();
    Image& veil = root.gameObject().AddComponent<Image>();
    veil.color = Color(0.01f, 0.02f, 0.06f, dim);
    // The veil's own alpha (the root has no canvas group): it fades in to its dimness.
    AddDialogueTween<TweenFade>(root.gameObject(), 0.2f, Ease::OutQuad).to = dim;
    return root;
}

RectTransform& DialogueCard(const UiBuilder& ui, RectTransform& root, const Vector2& size) {
    Image& card = ui.Panel(root, "Card", 44);
    card.rectTransform().Place({0.5f, 0.5f}, {0, -30}, size);
    TweenScale& pop = AddDialogueTween<TweenScale>(card.gameObject(), 0.35f, Ease::OutBack);
    pop.from = {0.7f, 0.7f, 1};
    pop.to = {1, 1, 1};
    return card.rectTransform();
}

RectTransform& DialogueBadge(const UiBuilder& ui, RectTransform& card, const Color& color,
                             const Color& top) {
    Image& badge = ui.RoundedImage(card, "Badge", color, 80, top);
    // Hung by its top edge 80 above the card's, so half of the 160 stands out; the radius of 80
    // makes it round.
    badge.rectTransform().Place({0.5f, 1}, {0, 80}, {160, 160});
    badge.shadowColor = ui.style().shadow;
    badge.shadowSoftness = 24;
    badge.shadowOffset = {0, -10};
    badge.raycastTarget = false;
    Image& ring = ui.RoundedImage(badge.rectTransform(), "Ring", Color(1, 1, 1, 0.22f), 70);
    ring.rectTransform().Stretch(10, 10, 10, 10);
    ring.raycastTarget = false;
    return badge.rectTransform();
}

Text& DialogueTitle(const UiBuilder& ui, RectTransform& card, std::string_view text) {
    Text& title = ui.Label(card, "text_Title", text, 60);
    title.bold = true;
    title.wrap = false;
    title.bestFit = true;
    title.minSize = 30;
    title.outlineColor = Color(0, 0, 0, 0.5f);
    title.outlineWidth = 2.5f;
    // The badge reaches 80 below the card's top, so starting at 96 leaves 16 clear. A card 700
    // wide gives a title of 620.
    title.rectTransform().Place({0.5f, 1}, {0, -96}, {card.sizeDelta().x - 80, 76});
    return title;
}

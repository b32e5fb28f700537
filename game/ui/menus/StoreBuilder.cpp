/*
 * Builds the store screen and three dialogues in code, object by object, and fills in the
 * references their components work with. BuildStore makes its cards through Offer, adds a Counter
 * to the two that count adverts, and hands labels and buttons to StoreUI, which does the binding
 * and updating later. The two unlock dialogues differ just in component type, name and wording, so
 * both come from UnlockDialogue.
 */
#include "game/ui/menus/StoreBuilder.h"

#include <string>
#include <string_view>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TweenMove.h"
#include "engine/ui/TweenScale.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiSprites.h"
#include "game/ui/menus/MenuLook.h"
#include "game/ui/menus/NotEnoughCashPanelUI.h"
#include "game/ui/menus/StoreButtonUI.h"
#include "game/ui/menus/StoreUI.h"
#include "game/ui/menus/UnlockAllLevelsUI.h"
#include "game/ui/menus/UnlockEverythingUI.h"
#include "game/ui/panels/DialogueParts.h"

using namespace engine;
using Tone = UiBuilder::Tone;
using engine::Colors::Hex;

using MenuLook::kGold;
using MenuLook::Outlined;

namespace {

// Card spacing in BuildStore and several widths inside a card derive from kCardWidth: at 460 the
// picture is 420 wide and the heading 430. The vertical offsets in Offer are fixed numbers, so a
// change of kCardHeight means going through them too.
constexpr float kCardWidth = 460;
constexpr float kCardHeight = 620;

// What sets one offer card apart from another; bottom and top are the two ends of the picture's
// gradient, and name becomes the card object's name.
struct OfferLook {
    const char* name;
    const char* heading;
    const char* detail;
    UiIcon icon;
    Color bottom, top;
    const char* caption;
};

// One offer card: a coloured picture with its icon, a heading, a line of detail, the button
// and a claimed ribbon over everything. Cards pop in one after the other.
StoreButtonUI& Offer(const UiBuilder& ui, RectTransform& root, const OfferLook& look, float x,
                     int index) {
    Image& card = ui.Panel(root, look.name, 44);
    card.rectTransform().Place({0.5f, 0.5f}, {x, -40}, {kCardWidth, kCardHeight});
    card.gradientTop = Hex(0x34508a);
    auto& pop = AddDialogueTween<TweenScale>(card.gameObject(), 0.45f, Ease::OutBack);
    // Index 0, 1 and 2 start after 0, 0.08 and 0.16 s.
    pop.delay = 0.08f * float(index);
    pop.from = {0.7f, 0.7f, 1};
    pop.to = {1, 1, 1};
    StoreButtonUI& offer = card.gameObject().AddComponent<StoreButtonUI>();

    Image& picture =
        ui.RoundedImage(card.rectTransform(), "image_Picture", look.bottom, 32, look.top);
    // Measured down from the card's top edge, the picture takes 20 to 270, the heading 300 to 370
    // and the detail 372 to 452. The button starts at 474, as it is 110 high and ends 36 above the
    // bottom of 620.
    picture.rectTransform().Place({0.5f, 1}, {0, -20}, {kCardWidth - 40, 250});
    picture.raycastTarget = false;
    Image& icon = ui.Icon(picture.rectTransform(), "Icon", look.icon, 130);
    icon.rectTransform().Place({0.5f, 0.5f}, {0, 24}, {130, 130});
    icon.raycastTarget = false;

    Text& heading =
        Outlined(ui.Label(card.rectTransform(), "text_Heading", look.heading, 50), 3, false);
    heading.rectTransform().Place({0.5f, 1}, {0, -300}, {kCardWidth - 30, 70});
    Text& detail = ui.Label(card.rectTransform(), "text_Detail", look.detail, 30, Hex(0xaac0ea));
    detail.rectTransform().Place({0.5f, 1}, {0, -372}, {kCardWidth - 40, 80});

    Button& button =
        ui.MakeButton(card.rectTransform(), "button", look.caption, Tone::Success, {340, 110});
    button.rectTransform().Place({0.5f, 0}, {0, 36}, {340, 110});
    Image& ad = ui.RoundedImage(button.rectTransform(), "Badge", ui.style().danger, 20,
                                ui.style().dangerTop);
    ad.rectTransform().Place({1, 1}, {16, 22}, {92, 44});
    // The badge sits over the button's corner and must not take the taps meant for it.
    ad.raycastTarget = false;
    Outlined(ui.Label(ad.rectTransform(), "Text", "AD", 28), 0, false).rectTransform().Stretch();
    offer.button = &button;

    // Obtained: a gold frame and a ribbon say so at a glance.
    Image& claimed =
        ui.RoundedImage(card.rectTransform(), "image_Claimed", Color(0, 0, 0, 0.55f), 44);
    // Added after the card's other parts and stretched over its full size, so it covers the button
    // as well.
    claimed.rectTransform().Stretch();
    claimed.raycastTarget = true;  // an obtained offer takes no more taps
    Image& frame = ui.RoundedImage(claimed.rectTransform(), "Frame", kGold, 50);
    // The filled sprite gives way to an outline, so the card shows through the middle; both sizes
    // are scaled by SpriteScale and cut to whole numbers.
    frame.sprite = UiSprites::RoundedFrame(int(50 * UiBuilder::SpriteScale()),
                                           int(8 * UiBuilder::SpriteScale()));
    frame.rectTransform().Stretch(-8, -8, -8, -8);
    frame.raycastTarget = false;
    Image& ribbon = ui.RoundedImage(claimed.rectTransform(), "Ribbon", ui.style().success, 22,
                                    ui.style().successTop);
    ribbon.rectTransform().Place({0.5f, 0.5f}, {0, 20}, {380, 96});
    ribbon.transform().SetLocalRotation(Math::AngleAxis(-8, Vec3::forward));
    ribbon.raycastTarget = false;
    Image& check = ui.Icon(ribbon.rectTransform(), "Icon", UiIcon::Check, 56);
    check.rectTransform().Place({0, 0.5f}, {34, 0}, {56, 56});
    // The inset of 90 clears the tick, whose offset of 34 and width of 56 add up to it.
    Outlined(ui.Label(ribbon.rectTransform(), "Text", "CLAIMED", 50), 2, false)
        .rectTransform()
        .Stretch(90, 4, 20, 4);
    // Hidden until StoreUI's check of the unlocks calls SetClaimed(true).
    claimed.gameObject().SetActive(false);
    offer.image_Claimed = &claimed;
    return offer;
}

// "n / limit" on a pill over the offer's picture: the number is the label the store writes.
Text& Counter(const UiBuilder& ui, StoreButtonUI& offer, int limit) {
    // Offer gives the picture this name; rename it there and this lookup no longer finds it.
    RectTransform& picture = offer.transform()
                                 .Find("image_Picture")
                                 ->gameObject()
                                 .GetComponent<Image>()
                                 ->rectTransform();
    Image& pill = ui.RoundedImage(picture, "Counter", Color(0.04f, 0.06f, 0.16f, 0.85f), 30);
    pill.rectTransform().Place({0.5f, 0}, {0, 14}, {220, 60});
    pill.raycastTarget = false;
    Text& count = Outlined(ui.Label(pill.rectTransform(), "text_Count", "0", 40, kGold), 0, false);
    // The number is right-aligned and the limit left-aligned, so they meet in the middle whatever
    // their digits: on the 220-wide pill the two 104-wide boxes cover 0 to 104 and 116 to 220, a
    // gap of 12 between them.
    count.alignment = TextAnchor::MiddleRight;
    count.rectTransform().Place({0, 0.5f}, {0, 0}, {104, 60});
    count.rectTransform().SetPivot({0, 0.5f});
    count.rectTransform().SetAnchoredPosition({0, 0});
    Text& of = Outlined(
        ui.Label(pill.rectTransform(), "text_Limit", "/ " + std::to_string(limit), 40), 0, false);
    of.alignment = TextAnchor::MiddleLeft;
    of.rectTransform().Place({1, 0.5f}, {0, 0}, {104, 60});
    of.rectTransform().SetPivot({1, 0.5f});
    of.rectTransform().SetAnchoredPosition({0, 0});
    return count;
}

// T must be a component with the members button_BuyNow1, button_BuyNow2 and button_Cross, since
// the shared layout writes its buttons into them.
template <class T>
T& UnlockDialogue(RectTransform& canvas, std::string name, std::string_view title,
                  std::string_view body) {
    const UiBuilder ui;
    RectTransform& root = DialogueRoot(canvas, std::move(name), false, 0.7f);
    T& dialogue = root.gameObject().template AddComponent<T>();
    RectTransform& card = DialogueCard(ui, root, {760, 520});
    RectTransform& badge = DialogueBadge(ui, card, Hex(0x5a2b9e), Hex(0xc27bff));
    Image& lock = ui.Icon(badge, "Icon", UiIcon::Lock, 80);
    lock.rectTransform().Place({0.5f, 0.5f}, {0, 0}, {80, 80});
    DialogueTitle(ui, card, title);
    ui.Label(card, "text_Body", body, 40).rectTransform().Place({0.5f, 0.5f}, {0, 0}, {680, 160});
    // Sold for money elsewhere: the buy buttons exist and stay out of sight.
    const std::pair<const char*, Ref<Button>*> buys[] = {
        {"button_BuyNow1", &dialogue.button_BuyNow1}, {"button_BuyNow2", &dialogue.button_BuyNow2}};
    // Each entry holds the address of the dialogue's own reference, so one loop body fills both
    // members. The buttons share a single spot, so showing both would stack them.
    for (const auto& [buyName, slot] : buys) {
        Button& buy = ui.MakeButton(card, buyName, "BUY NOW", Tone::Success, {300, 110});
        buy.rectTransform().Place({0.5f, 0}, {0, 50}, {300, 110});
        buy.gameObject().SetActive(false);
        *slot = &buy;
    }
    Button& cross = ui.IconButton(card, "button_Cross", UiIcon::Cross, Tone::Danger, 88);
    cross.rectTransform().Place({1, 1}, {24, 24}, {88, 88});
    cross.isBackButton = true;
    dialogue.button_Cross = &cross;
    return dialogue;
}

}  // namespace

StoreUI& BuildStore(RectTransform& canvas) {
    const UiBuilder ui;
    RectTransform& root = UiBuilder::Element(canvas, "Store");
    root.Stretch();
    // Switched off before StoreUI is added, so the store's OnEnable comes when it is first shown,
    // with the button and label references below already filled in.
    root.gameObject().SetActive(false);
    StoreUI& store = root.gameObject().AddComponent<StoreUI>();
    Image& veil = root.gameObject().AddComponent<Image>();
    veil.color = Hex(0x0a1534);
    veil.gradientTop = Hex(0x1d3a78);

    Text& title =
        Outlined(ui.Label(root, "text_Title", "<color=#ffc640>STORE</color>", 100), 4, false);
    title.alignment = TextAnchor::MiddleLeft;
    title.rectTransform().Place({0, 1}, {200, -40}, {1000, 130});
    auto& drop = AddDialogueTween<TweenMove>(title.gameObject(), 0.5f, Ease::OutBack);
    // Relative makes from and to offsets from the placed position: the title starts 180 above it
    // and settles at 0, so moving the title needs no change here.
    drop.relative = true;
    drop.from = {0, 180};
    drop.to = {0, 0};
    store.text_Title = &title;

    // 460 + 50 = 510, so the three advert cards stand at x = -510, 0 and 510 with 50 between them,
    // and the row spans -740 to 740.
    const float step = kCardWidth + 50;
    // The 500 coins and the 10 and 15 videos in these texts are plain wording. The counters take
    // their limits from StoreUI's constants and the coin reward comes from the game configuration,
    // so a change there has to be carried over here by hand.
    const OfferLook coins{"button_AD_FreeCoins",
                          "FREE COINS",
                          "Watch a video,\nget 500 coins",
                          UiIcon::Coin,
                          Hex(0xff7a1a),
                          Hex(0xffd36b),
                          "WATCH"};
    const OfferLook vehicles{"button_UnlockAllVehicles",
                             "ALL VEHICLES",
                             "Every bike in the garage\nfor 10 videos",
                             UiIcon::Star,
                             Hex(0x1c6fd6),
                             Hex(0x7fd4ff),
                             "WATCH"};
    const OfferLook everything{"button_UnlockEverything",
                               "EVERYTHING",
                               "All bikes, modes and levels,\nno more adverts: 15 videos",
                               UiIcon::Lock,
                               Hex(0x5a2b9e),
                               Hex(0xc27bff),
                               "WATCH"};
    store.button_AD_FreeCoins = &Offer(ui, root, coins, -step, 0);
    StoreButtonUI& allVehicles = Offer(ui, root, vehicles, 0, 1);
    store.button_UnlockAllVehicles = &allVehicles;
    store.bikeAdCount = &Counter(ui, allVehicles, StoreUI::kAdvertsForAllVehicles);
    StoreButtonUI& all = Offer(ui, root, everything, step, 2);
    store.button_UnlockEverything = &all;
    store.unlockAllAdCount = &Counter(ui, all, StoreUI::kAdvertsForEverything);
    // Sold for money elsewhere; here they exist for their badges and stay hidden.
    const OfferLook pack{"button_CoinsPack_1", "COINS PACK", "", UiIcon::Coin, kGold, kGold, "BUY"};
    const OfferLook removeAds{"button_RemoveAds", "NO ADS", "", UiIcon::Cross, kGold, kGold, "BUY"};
    // Both are built on the centre spot, where the vehicles card already stands, and are still
    // active at this point; StoreUI::Start is what switches them off.
    store.button_CoinsPack_1 = &Offer(ui, root, pack, 0, 0);
    store.button_RemoveAds = &Offer(ui, root, removeAds, 0, 0);

    Button& back = ui.IconButton(root, "button_Back", UiIcon::ChevronLeft, Tone::Secondary, 110);
    back.rectTransform().Place({0, 1}, {60, -50}, {110, 110});
    back.isBackButton = true;
    store.button_Back = &back;
    return store;
}

NotEnoughCashPanelUI& BuildNotEnoughCash(RectTransform& canvas) {
    const UiBuilder ui;
    RectTransform& root = DialogueRoot(canvas, "NotEnoughCash", false, 0.7f);
    NotEnoughCashPanelUI& dialogue = root.gameObject().AddComponent<NotEnoughCashPanelUI>();
    RectTransform& card = DialogueCard(ui, root, {760, 560});
    RectTransform& badge = DialogueBadge(ui, card, Hex(0xf59e0b), Hex(0xffd36b));
    Image& coin = ui.Icon(badge, "Icon", UiIcon::Coin, 90, kGold);
    coin.rectTransform().Place({0.5f, 0.5f}, {0, 0}, {90, 90});
    DialogueTitle(ui, card, "NOT ENOUGH COINS");
    Text& body =
        ui.Label(card, "text_Body", "Watch a video for free coins,\nor visit the store.", 40);
    body.rectTransform().Place({0.5f, 0.5f}, {0, 20}, {680, 140});

    // The two answers share size and height and differ in x: 300 wide at -170 and 170, they cover
    // -320 to -20 and 20 to 320, leaving 40 between them.
    auto answer = [&](const char* name, const char* caption, Tone tone, float x) -> Button& {
        Button& b = ui.MakeButton(card, name, caption, tone, {300, 110});
        b.rectTransform().Place({0.5f, 0}, {x, 50}, {300, 110});
        return b;
    };
    dialogue.button_Store = &answer("button_Store", "STORE", Tone::Primary, -170);
    dialogue.button_FreeCash = &answer("button_FreeCash", "FREE COINS", Tone::Success, 170);
    Button& cross = ui.IconButton(card, "button_Cancel", UiIcon::Cross, Tone::Danger, 88);
    cross.rectTransform().Place({1, 1}, {24, 24}, {88, 88});
    cross.isBackButton = true;
    dialogue.button_Cancel = &cross;
    return dialogue;
}

// The component type picked here decides how the dialogue behaves; its layout is shared with
// BuildUnlockEverything.
UnlockAllLevelsUI& BuildUnlockAllLevels(RectTransform& canvas) {
    return UnlockDialogue<UnlockAllLevelsUI>(canvas, "UnlockAllLevels", "ALL LEVELS",
                                             "Every level of every mode, open at once.");
}

UnlockEverythingUI& BuildUnlockEverything(RectTransform& canvas) {
    return UnlockDialogue<UnlockEverythingUI>(canvas, "UnlockEverything", "EVERYTHING",
                                              "All bikes, modes and levels,\nand no more adverts.");
}

/*
 * Builds the canvas objects of one full-screen advert, and afterwards changes only their words,
 * fill and visibility. Build puts the component on a new element and stores the advert; Assemble
 * then lays down the creative, the badge, the controls of the advert's kind and the close button,
 * in that order, so that the controls lie over the creative. Assemble ends in SetCountdown, the
 * same call that later moves the count-down, so the starting state and the updates share one path.
 * Presses leave through the two actions; closing the view is left to whoever receives them.
 */
#include "game/ads/FullScreenAdView.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TweenFill.h"
#include "engine/ui/UiBuilder.h"
#include "game/ads/HouseAdArtwork.h"

using engine::Button;
using engine::Color;
using engine::Image;
using engine::RectTransform;
using engine::Text;
using engine::TextAnchor;
using engine::UiBuilder;
using engine::Vector2;
using engine::Colors::Hex;

namespace {

constexpr float kEdge = 40;     // the controls' distance from the screen's edges
constexpr float kControl = 96;  // the close button and the count-down ring
constexpr float kBadge = 52;
const Color kVeil = Color(0.02f, 0.03f, 0.08f, 0.55f);

// A control of the advert's own chrome: dark, see-through, on top of the creative.
Button& Chrome(Button& button, AdCreativeParts::Action action) {
    // The button must carry an Image on its own object; its face is recoloured here, whatever tone
    // it was made with.
    Image& face = *button.GetComponent<Image>();
    face.color = kVeil;
    face.gradientTop = engine::Colors::clear;
    face.shadowColor = engine::Colors::clear;
    AdCreativeParts::OnTap(button, std::move(action));
    return button;
}

Button& ChromeButton(RectTransform& parent, const char* name, std::string_view caption,
                     const Vector2& size, AdCreativeParts::Action action) {
    return Chrome(UiBuilder().MakeButton(parent, name, caption, UiBuilder::Tone::Panel, size),
                  std::move(action));
}

// A count that has run past the end is written as 0, so -1 never reaches the screen.
std::string Seconds(int n) {
    return std::to_string(std::max(n, 0));
}

}  // namespace

FullScreenAdView& FullScreenAdView::Build(RectTransform& layer, const Vector2& units,
                                          const FullScreenAd& ad, Actions actions) {
    RectTransform& root = UiBuilder::Element(layer, "FullScreenAd");
    root.Stretch();
    FullScreenAdView& view = root.gameObject().AddComponent<FullScreenAdView>();
    // The advert and total_ must be in place before Assemble, which picks the controls by
    // ad_.format and ends in SetCountdown, which divides by total_.
    view.ad_ = ad;
    // At least 1 because it is a divisor: an advert that starts with 0 seconds left gets 1, and
    // its progress then comes out as 1 - 0 / 1 = 1.
    view.total_ = std::max(ad.secondsLeft, 1);
    view.Assemble(units, actions);
    return view;
}

void FullScreenAdView::Assemble(const Vector2& units, const Actions& actions) {
    BuildCreative(units, actions);
    Image& badge = AdCreativeParts::Badge(Root(), ad_.ad.test, kBadge);
    // Offsets are measured from the anchored corner with y up, so {40, -40} at the top left means
    // 40 in and 40 down. The badge keeps the size it was made with.
    badge.rectTransform().Place({0, 1}, {kEdge, -kEdge}, badge.rectTransform().sizeDelta());
    switch (ad_.format) {
        case AdFormat::Interstitial:
            BuildInterstitialTimer();
            break;
        case AdFormat::Rewarded:
            BuildRewardTimer(actions);
            break;
        default:
            BuildLeaveBar(actions);
            break;
    }
    // This shares the top right corner with the interstitial's ring and the rewarded advert's skip
    // button. SetCountdown keeps them from showing together.
    close_ = &MakeClose(actions);
    // Must come last: it acts on the timer, progress, skip and close references that the steps
    // above fill in.
    SetCountdown(ad_.secondsLeft, ad_.closeShown);
}

RectTransform& FullScreenAdView::Root() const {
    return *GetComponent<RectTransform>();
}

void FullScreenAdView::BuildCreative(const Vector2& units, const Actions& actions) {
    RectTransform& root = Root();
    // The backdrop gets the same tap action as the call to action further down, so a press beside
    // the button counts as a click on the advert too.
    AdCreativeParts::Backdrop(root, ad_.ad.art, 0, actions.tap);
    // A square screen counts as landscape.
    const bool portrait = units.y > units.x;
    RectTransform& art = UiBuilder::Element(root, "Art");
    RectTransform& words = UiBuilder::Element(root, "Words");
    Vector2 artSize, wordsSize;
    // The anchors place the two halves, while artSize and wordsSize repeat the same split in units
    // for sizing the children, so change both together. On 1080 x 1920 units the art is 1080 x
    // 1056 and the words 1000 x 864.
    if (portrait) {
        art.SetAnchors({0, 0.45f}, {1, 1});
        words.SetAnchors({0, 0}, {1, 0.45f});
        artSize = {units.x, units.y * 0.55f};
        wordsSize = {units.x - 2 * kEdge, units.y * 0.45f};
        words.SetOffsetMin({kEdge, 0});
        words.SetOffsetMax({-kEdge, 0});
    } else {
        art.SetAnchors({0, 0}, {0.5f, 1});
        words.SetAnchors({0.5f, 0}, {1, 1});
        artSize = {units.x * 0.5f, units.y};
        // The 150 is the sum of the two insets below, 10 on the left and 140 on the right. On 1920
        // x 1080 units the words are 960 - 150 = 810 wide.
        wordsSize = {units.x * 0.5f - 150, units.y};
        words.SetOffsetMin({10, 0});
        words.SetOffsetMax({-140, 0});
    }
    art.SetSizeDelta({0, 0});
    // The picture is square, so the shorter side of its area decides: 960 x 1080 gives 960 * 0.82
    // = 787 units.
    HouseAdArtwork::Picture(art, ad_.ad.art, std::min(artSize.x, artSize.y) * 0.82f);

    const TextAnchor align = portrait ? TextAnchor::MiddleCenter : TextAnchor::MiddleLeft;
    // The words hang from the middle of their area's left edge in landscape and from its centre in
    // portrait. The vertical offsets below count from the middle in both cases, so one set serves
    // both layouts.
    const Vector2 anchor{portrait ? 0.5f : 0.0f, 0.5f};
    const float w = wordsSize.x;
    Text& brand = AdCreativeParts::Brand(words, 52);
    brand.alignment = align;
    brand.rectTransform().Place(anchor, {0, 330}, {w, 64});
    Text& headline = AdCreativeParts::Headline(words, ad_.ad, 104);
    headline.alignment = align;
    headline.rectTransform().Place(anchor, {0, 180}, {w, 230});
    Text& copy = AdCreativeParts::Copy(words, ad_.ad, 46);
    copy.alignment = align;
    copy.rectTransform().Place(anchor, {0, -10}, {w, 120});

    UiBuilder ui;
    RectTransform& rating = UiBuilder::Element(words, "Rating");
    rating.Place(anchor, {0, -110}, {420, 52});
    // Stars 46 wide on a step of 52: the fifth starts at 208 and ends at 254, clear of the score
    // at 280.
    for (int i = 0; i < 5; ++i) {
        Image& star = ui.Icon(rating, "Star", engine::UiIcon::Star, 46,
                              HouseAdArtwork::ThemeOf(ad_.ad.art).accent);
        star.rectTransform().Place({0, 0.5f}, {float(i) * 52, 0}, {46, 46});
    }
    Text& score = ui.Label(rating, "Score", "<b>4.8</b>  \xC2\xB7  Free", 36);
    score.alignment = TextAnchor::MiddleLeft;
    score.rectTransform().Place({0, 0.5f}, {280, 0}, {240, 52});

    // As wide as the words but at most 620: words 810 wide give a button of 620, words 500 wide
    // one of 500.
    const Vector2 cta{std::min(w, 620.0f), 136};
    Button& action = AdCreativeParts::CallToAction(words, ad_.ad, cta, actions.tap);
    action.rectTransform().Place(anchor, {0, -250}, cta);
}

void FullScreenAdView::BuildInterstitialTimer() {
    UiBuilder ui;
    RectTransform& root = Root();
    RectTransform& timer = UiBuilder::Element(root, "Timer");
    timer.Place({1, 1}, {-kEdge, -kEdge}, {kControl, kControl});
    Image& disc = ui.RoundedImage(timer, "Disc", kVeil, kControl * 0.5f);
    disc.rectTransform().Stretch();
    // Lets a tap on the disc through to the advert below.
    disc.raycastTarget = false;
    Image& ring = AdCreativeParts::Ring(timer, "Ring", engine::Colors::white, kControl, 7);
    ring.fillMethod = Image::FillMethod::Radial360;
    ring.fillOrigin = 2;
    ring.rectTransform().Stretch();
    Text& number = ui.Label(timer, "Seconds", "", 44);
    number.bold = true;
    number.rectTransform().Stretch();
    // The whole group is kept, not just the number, so that hiding it takes the disc, ring and
    // number away together.
    timer_ = &timer.gameObject();
    progress_ = &ring;
    countdown_ = &number;
}

void FullScreenAdView::BuildRewardTimer(const Actions& actions) {
    UiBuilder ui;
    RectTransform& root = Root();
    const HouseAdArtwork::Theme& theme = HouseAdArtwork::ThemeOf(ad_.ad.art);
    // The bar along the top edge fills as the advert plays.
    Image& bar = ui.RoundedImage(root, "Progress", Color(0, 0, 0, 0.35f), 1);
    // Anchored to both top corners, so a size delta of 0 means the full width of the screen, with
    // a height of 14.
    bar.rectTransform().SetAnchors({0, 1}, {1, 1});
    bar.rectTransform().SetPivot({0.5f, 1});
    bar.rectTransform().SetSizeDelta({0, 14});
    bar.raycastTarget = false;
    Image& fill = ui.RoundedImage(bar.rectTransform(), "Fill", theme.accent, 1);
    fill.rectTransform().Stretch();
    fill.fillMethod = Image::FillMethod::Horizontal;
    fill.raycastTarget = false;
    // progress_ is the coloured fill; the dark track behind it stays at full length.
    progress_ = &fill;

    Image& tag = ui.RoundedImage(root, "RewardTimer", kVeil, 36);
    // Starts the tag to the right of the badge, leaving more room when the advert is marked as a
    // test: 40 + 98.8 + 24 = 162.8 units normally, and 119.6 more, 282.4, for a test advert.
    const float left = kEdge + kBadge * 1.9f + 24 + (ad_.ad.test ? kBadge * 2.3f : 0);
    tag.rectTransform().Place({0, 1}, {left, -kEdge + 8}, {470, 72});
    tag.raycastTarget = false;
    Image& coin = ui.Icon(tag.rectTransform(), "Coin", engine::UiIcon::Coin, 52, Hex(0xffc43a));
    coin.rectTransform().Place({0, 0.5f}, {12, 0}, {52, 52});
    Text& words = ui.Label(tag.rectTransform(), "Countdown", "", 38);
    words.alignment = TextAnchor::MiddleLeft;
    words.wrap = false;
    // The left inset of 78 clears the coin, which ends at 12 + 52 = 64.
    words.rectTransform().Stretch(78, 0, 16, 0);
    timer_ = &tag.gameObject();
    countdown_ = &words;

    const Vector2 size{330, 84};
    // Skip runs the same action as the close button. The receiver is not told which was pressed
    // and has to know for itself whether the reward was earned.
    skip_ =
        &ChromeButton(root, "button_Skip", "SKIP <size=26>no reward</size>", size, actions.close);
    skip_->rectTransform().Place({1, 1}, {-kEdge, -kEdge}, size);
}

// No reference to this button is kept, so SetCountdown does not touch it: it can be pressed from
// the start, whatever closeShown says.
void FullScreenAdView::BuildLeaveBar(const Actions& actions) {
    Button& leave = ChromeButton(Root(), "button_Continue", "Continue to the game  \xE2\x80\xBA",
                                 {620, 96}, actions.close);
    leave.rectTransform().Place({0.5f, 0}, {0, kEdge}, {620, 96});
}

Button& FullScreenAdView::MakeClose(const Actions& actions) {
    // A copy of the style, so the radius of half the button's side, which makes it round, applies
    // to this one button.
    engine::UiStyle round = UiBuilder().style();
    round.buttonRadius = kControl * 0.5f;
    Button& close =
        Chrome(UiBuilder(round).IconButton(Root(), "button_Close", engine::UiIcon::Cross,
                                           UiBuilder::Tone::Panel, kControl),
               actions.close);
    close.rectTransform().Place({1, 1}, {-kEdge, -kEdge}, {kControl, kControl});
    close.isBackButton = true;
    return close;
}

// The references are tested before use because no kind of advert builds the full set: an
// interstitial has no skip button, and an app-open advert has no count-down.
void FullScreenAdView::SetCountdown(int secondsLeft, bool closeShown) {
    ad_.secondsLeft = secondsLeft;
    ad_.closeShown = closeShown;
    const bool over = secondsLeft <= 0;
    // The share already played: with 15 seconds in total and 5 left it is 1 - 5 / 15 = 0.67. The
    // clamp holds it at 1 once the time is over.
    const float done = 1 - float(std::max(secondsLeft, 0)) / float(total_);
    switch (ad_.format) {
        case AdFormat::Interstitial:
            if (timer_) timer_->SetActive(!closeShown);
            if (countdown_) countdown_->SetText(Seconds(secondsLeft));
            // The ring empties as time passes: 3 of 5 seconds left show as 0.6.
            if (progress_) progress_->SetFillAmount(1 - done);
            if (close_) close_->gameObject().SetActive(closeShown);
            break;
        case AdFormat::Rewarded:
            if (countdown_)
                countdown_->SetText(over ? "<color=#6ee08f><b>Reward earned!</b></color>"
                                         : "Reward in <b>" + Seconds(secondsLeft) + "</b> s");
            if (progress_) {
                progress_->SetFillAmount(done);
                // Between the network's whole seconds the bar glides on, in real time as
                // the network counts.
                if (!over)
                    engine::TweenFill::Run(*progress_, 1, float(secondsLeft)).unscaledTime = true;
            }
            // Skip gives way to close at zero, so at most one of them shows; while closeShown is
            // false neither does.
            if (skip_) skip_->gameObject().SetActive(closeShown && !over);
            if (close_) close_->gameObject().SetActive(closeShown && over);
            break;
        default:
            if (close_) close_->gameObject().SetActive(closeShown);
            break;
    }
}

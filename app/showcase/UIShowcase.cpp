/*
 * Builds a game's main menu over a slowly circling view of a stunt park, to show the UI toolkit at
 * work. The park comes first, then the canvas with the menu component, then one builder for each
 * area of the screen. The builders store the controls that the menu must change later in that
 * component, and connect the clicks to it. The listeners read those pointers when they run, so a
 * button may be wired before the dialogue it opens exists. The status line is set near the end, so
 * nothing may write a message while the builders run.
 */
#include "app/showcase/UIShowcase.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "app/showcase/ShowcaseKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SkyMaterial.h"
#include "engine/render/SkySun.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/TweenFade.h"
#include "engine/ui/TweenFill.h"
#include "engine/ui/TweenMove.h"
#include "engine/ui/TweenRotate.h"
#include "engine/ui/TweenScale.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiMaterial.h"
#include "engine/ui/UiPanel.h"
#include "game/level/Spinner.h"

namespace showcase {
namespace {

using engine::Button;
using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::RectTransform;
using engine::Text;
using engine::UiBuilder;
using engine::Vector2;
using engine::Vector3;
using engine::Colors::Hex;

// Levels 1 to 8 are open and 7 is the one to play next, so the cards below 7 show earned stars.
// The current level must stay within 1 to kUnlocked, or the menu would start with a locked card
// selected.
constexpr int kLevels = 20;
constexpr int kUnlocked = 8;
constexpr int kCurrentLevel = 7;

// Pads to at least two digits: 7 gives "07" and 12 gives "12". The buffer holds seven characters
// and the terminator; snprintf cuts off anything longer.
std::string TwoDigits(int n) {
    char text[8];
    std::snprintf(text, sizeof text, "%02d", n);
    return text;
}

std::string Thousands(int n) {
    std::string digits = std::to_string(n);
    // Works from the right, so a comma already inserted does not shift the places still to come:
    // 1234567 becomes 1234,567 and then 1,234,567. The test for i > 0 keeps a three-digit number
    // such as 500 from getting a leading comma.
    for (int i = int(digits.size()) - 3; i > 0; i -= 3) digits.insert(std::size_t(i), ",");
    return digits;
}

// Moves a shine material's band across its images, round and round in real time.
class ShineSweep : public engine::Component {
public:
    ShineSweep(std::shared_ptr<engine::UiMaterial> material, float speed)
        : material_(std::move(material)), speed_(speed) {}
    void Update() override {
        // At the speed of 0.55 used here, a round takes 1.6 / 0.55, about 2.9 seconds, of which
        // the last 1.1 are the pause. The remainder carries over at the wrap, so the rhythm does
        // not drift with the frame rate.
        location_ = std::fmod(location_ + speed_ * engine::Time::unscaledDeltaTime(), 1.6f);
        // Past 1 the band is off the image: a pause between sweeps.
        material_->SetFloat(engine::UiMaterial::kShineLocation, location_);
    }

private:
    // The same material object that the images draw with, so one write moves the band on each of
    // them in step.
    std::shared_ptr<engine::UiMaterial> material_;
    float speed_;
    float location_ = 0;
};

// One card of the level row.
struct LevelCard {
    // Counted from 1, while the card's place in the vector counts from 0.
    int number = 0;
    bool unlocked = false;
    Button* button = nullptr;
    // The frame around the card, shown by switching the whole object on and off.
    GameObject* selector = nullptr;
};

// The menu's behaviour: what every control does when it is used.
class ShowcaseMenu : public engine::Component {
public:
    // These pointers do not own what they point to. The builders fill them in, and they have to be
    // set before the first click or Start uses them.
    Text* title = nullptr;
    Text* status = nullptr;
    Text* coins = nullptr;
    engine::ScrollRect* levels = nullptr;
    engine::UiPanel* quitDialog = nullptr;
    engine::UiPanel* aboutDialog = nullptr;
    engine::TweenScale* titlePulse = nullptr;
    std::vector<LevelCard> cards;
    int wallet = 12450;
    int selected = kCurrentLevel;

    // Needs the status text, which BuildUIShowcase creates after the other areas, so this is for
    // listeners and not for the builders.
    void Say(const std::string& text) { status->SetText(text); }

    void ShowCoins() { coins->SetText("<b>" + Thousands(wallet) + "</b>"); }

    void Select(int number) {
        selected = number;
        // Goes through the whole row instead of remembering the previous card. With the numbers
        // being unique, one frame at most stays visible, whatever was shown before.
        for (LevelCard& c : cards) c.selector->SetActive(c.number == number);
    }

    void OnCard(const LevelCard& card) {
        // A locked card still takes clicks, so that it can explain itself. It returns before
        // Select, which keeps the selection on an open level and lets OnPlay use it without a
        // check of its own.
        if (!card.unlocked) {
            Say("Level " + TwoDigits(card.number) +
                " is <color=#ff6b7d>locked</color>: finish level " + TwoDigits(kUnlocked) +
                " first.");
            return;
        }
        Select(card.number);
        Say("Level <b>" + TwoDigits(card.number) +
            "</b> selected. Press <color=#ffc640>PLAY</color>.");
    }

    void OnPlay() {
        title->SetText("LET'S <color=#ffc640>RIDE!</color>");
        titlePulse->Play();
        Say("Riding level <b>" + TwoDigits(selected) + "</b>... (a showcase goes nowhere)");
        // The player may have scrolled the selected card out of view, so the row is brought back
        // to it.
        for (LevelCard& c : cards)
            if (c.number == selected) levels->CenterOn(c.button->rectTransform(), 0.6f);
    }

    void Start() override {
        // The counter's label is built with an empty text, and this gives it the starting balance.
        ShowCoins();
        // The row's layout exists from the first frame on; centre the current level then.
        StartRoutine(CentreCurrent());
    }

private:
    engine::Routine CentreCurrent() {
        // Waits one frame because centring depends on the positions the layout gives the cards.
        co_await engine::NextFrame();
        for (LevelCard& c : cards)
            if (c.number == selected) levels->CenterOn(c.button->rectTransform());
    }
};

// The entrance of an element: it slides in from an offset and fades up, after a delay.
void SlideIn(RectTransform& r, const Vector2& from, float delay) {
    // The offsets are relative to where the element rests, so callers place it first and then call
    // this. Ending at zero brings it back to that place, with OutBack carrying it slightly past
    // before it settles.
    auto& move = r.gameObject().AddComponent<engine::TweenMove>();
    move.relative = true;
    move.from = from;
    move.to = {0, 0};
    move.duration = 0.55f;
    move.delay = delay;
    move.ease = engine::Ease::OutBack;
    // Real time, so the entrance plays even while the game's time scale is zero.
    move.unscaledTime = true;
    move.playOnEnable = true;
    // The fade works on a group, so that the element and its children fade as one. A group that is
    // already there is kept rather than doubled.
    if (!r.GetComponent<engine::CanvasGroup>()) r.gameObject().AddComponent<engine::CanvasGroup>();
    auto& fade = r.gameObject().AddComponent<engine::TweenFade>();
    // Shorter than the slide: the element is fully visible after 0.35 seconds and spends the last
    // 0.2 settling.
    fade.duration = 0.35f;
    fade.delay = delay;
    fade.unscaledTime = true;
    fade.playOnEnable = true;
}

// A modal dialogue: a dark veil that blocks the menu, and a panel that pops open.
engine::Image& Dialogue(const UiBuilder& ui, RectTransform& canvas, const std::string& name,
                        const Vector2& size, engine::UiPanel*& panel) {
    // The root holds the veil, the fade and the UiPanel, while the box inside holds the contents
    // and the pop. The fade therefore takes in veil and box together, but the scaling leaves the
    // veil covering the screen. The caller gets the UiPanel through the reference, to show and
    // hide the dialogue, and the box as the result, to fill it.
    RectTransform& root = UiBuilder::Element(canvas, name);
    root.Stretch();
    engine::Image& veil = root.gameObject().AddComponent<engine::Image>();
    veil.color = Color(0.01f, 0.02f, 0.06f, 0.72f);
    root.gameObject().AddComponent<engine::CanvasGroup>();
    auto& fade = root.gameObject().AddComponent<engine::TweenFade>();
    fade.duration = 0.25f;
    fade.unscaledTime = true;
    Image& box = ui.Panel(root, "Panel", 36);
    box.rectTransform().Place({0.5f, 0.5f}, {0, 0}, size);
    box.gradientTop = Hex(0x30497d);
    auto& pop = box.gameObject().AddComponent<engine::TweenScale>();
    pop.from = {0.6f, 0.6f, 1};
    pop.duration = 0.35f;
    pop.ease = engine::Ease::OutBack;
    pop.unscaledTime = true;
    panel = &root.gameObject().AddComponent<engine::UiPanel>();
    // Hidden until a listener calls Show on the panel. Contents can still be added to the box
    // while the root is inactive.
    root.gameObject().SetActive(false);
    return box;
}

void BuildHeader(const UiBuilder& ui, RectTransform& canvas, ShowcaseMenu& menu) {
    RectTransform& header = UiBuilder::Element(canvas, "Header");
    // Anchored to both top corners, the header follows the canvas width, so the first size delta
    // is 0 and the second is its height.
    header.SetAnchors({0, 1}, {1, 1});
    header.SetPivot({0.5f, 1});
    header.SetSizeDelta({0, 150});
    header.SetAnchoredPosition({0, 0});
    // The offset of 160 exceeds the height of 150, so the header starts wholly above the screen.
    SlideIn(header, {0, 160}, 0);

    Text& title = ui.Label(header, "text_Title", "SKY<color=#ffc640>STUNT</color>", 86);
    title.bold = true;
    title.alignment = engine::TextAnchor::MiddleLeft;
    title.outlineColor = Hex(0x0b1330);
    title.outlineWidth = 3;
    title.shadowOffset = {0, -6};
    title.rectTransform().Place({0, 0.5f}, {64, 6}, {900, 120});
    menu.title = &title;
    // Played by OnPlay on each press. The ping-pong brings the title back from 1.08 towards its
    // normal size instead of leaving it enlarged.
    auto& pulse = title.gameObject().AddComponent<engine::TweenScale>();
    pulse.from = {1, 1, 1};
    pulse.to = {1.08f, 1.08f, 1};
    pulse.duration = 0.18f;
    pulse.loop = engine::TweenAnimation::Loop::PingPong;
    pulse.loopCount = 2;
    pulse.unscaledTime = true;
    menu.titlePulse = &pulse;

    // Over the bright sky of a sunrise the muted tone of the panels would fade away.
    Text& tagline = ui.Label(header, "text_Tagline",
                             "UI toolkit showcase  \xC2\xB7  tap, drag, scroll", 28, Hex(0xe4ebfa));
    tagline.shadowColor = Color(0.02f, 0.05f, 0.14f, 0.7f);
    tagline.shadowOffset = {0, -2};
    tagline.alignment = engine::TextAnchor::MiddleLeft;
    tagline.rectTransform().Place({0, 0.5f}, {70, -56}, {900, 40});

    // The coin counter: a pill with a coin, the balance and a "+".
    Image& pill = ui.RoundedImage(header, "Header_Coins", Hex(0x0c1430), 34, Hex(0x1b2a52));
    // The 176 leaves room for the gear to its right: a margin of 64, the gear's 84 and a gap of
    // 28.
    pill.rectTransform().Place({1, 0.5f}, {-176, 0}, {400, 84});
    pill.shadowColor = Color(0, 0, 0, 0.35f);
    pill.shadowSoftness = 10;
    pill.shadowOffset = {0, -5};
    Image& coin = ui.Icon(pill.rectTransform(), "Coin", engine::UiIcon::Coin, 64, Hex(0xffc43a));
    coin.rectTransform().Place({0, 0.5f}, {18, 0}, {64, 64});
    auto& spin = coin.gameObject().AddComponent<engine::TweenScale>();
    spin.from = {1, 1, 1};
    // Scaling x from 1 through 0 to -1 narrows the flat icon to a line and opens it mirrored,
    // which looks like a coin turning about its upright axis.
    spin.to = {-1, 1, 1};
    spin.duration = 1.2f;
    spin.ease = engine::Ease::InOutSine;
    spin.loop = engine::TweenAnimation::Loop::PingPong;
    spin.unscaledTime = true;
    spin.playOnEnable = true;
    Text& coins = ui.Label(pill.rectTransform(), "text_Coins", "", 40);
    coins.alignment = engine::TextAnchor::MiddleLeft;
    // The insets keep the number clear of the coin, which ends at 18 + 64 = 82 on the left, and of
    // the 66 wide button on the right.
    coins.rectTransform().Stretch(92, 0, 90, 0);
    menu.coins = &coins;
    Button& add = ui.IconButton(pill.rectTransform(), "button_AddCoins", engine::UiIcon::Cross,
                                UiBuilder::Tone::Success, 66);
    add.rectTransform().Place({1, 0.5f}, {-10, 4}, {66, 66});
    // Turned by 45 degrees, the cross becomes a plus sign.
    add.transform().Find("Icon")->SetLocalRotation(
        engine::Math::AngleAxis(45, engine::Vec3::forward));
    add.onClick.AddListener(menu, [&menu] {
        menu.wallet += 500;
        menu.ShowCoins();
        menu.Say("Free coins! <color=#ffc640>+500</color>");
    });

    Button& gear = ui.IconButton(header, "button_Settings", engine::UiIcon::Gear,
                                 UiBuilder::Tone::Secondary, 84);
    gear.rectTransform().Place({1, 0.5f}, {-64, 0}, {84, 84});
    // The dialogue is built after the header. Capturing the menu and reading the pointer at the
    // click is what makes this order work; a copy of the pointer taken here would still be null.
    gear.onClick.AddListener(menu, [&menu] { menu.aboutDialog->Show(); });
}

void BuildMainButtons(const UiBuilder& ui, RectTransform& canvas, ShowcaseMenu& menu,
                      const std::shared_ptr<engine::UiMaterial>& shine) {
    RectTransform& column = UiBuilder::Element(canvas, "MainMenu");
    column.Place({0, 1}, {64, -200}, {500, 760});
    struct Entry {
        const char* name;
        const char* caption;
        UiBuilder::Tone tone;
        float height;
    };
    // Top to bottom order on the screen. The names serve as keys for the lookups after the loop,
    // so a renamed entry needs its lookup changed as well.
    const Entry entries[] = {{"button_Play", "PLAY", UiBuilder::Tone::Primary, 150},
                             {"button_Garage", "GARAGE", UiBuilder::Tone::Secondary, 112},
                             {"button_Shop", "SHOP", UiBuilder::Tone::Success, 112},
                             {"button_Quit", "QUIT", UiBuilder::Tone::Danger, 112}};
    float y = 0;
    int index = 0;
    for (const Entry& e : entries) {
        Button& b = ui.MakeButton(column, e.name, e.caption, e.tone, {500, e.height});
        b.rectTransform().Place({0, 1}, {0, -y}, {500, e.height});
        // The offset of 620 is more than the margin and width together, 64 + 500, so the buttons
        // start beyond the left edge. They follow each other at 0.08, 0.15, 0.22 and 0.29 seconds.
        SlideIn(b.rectTransform(), {-620, 0}, 0.08f + 0.07f * float(index++));
        // The gap is 34, so the buttons start 0, 184, 330 and 476 below the top of the column.
        y += e.height + 34;
        // The tone doubles as the mark of the play button. A second primary entry would also get
        // the shine, the larger caption and the play action.
        if (e.tone == UiBuilder::Tone::Primary) {
            b.GetComponent<Image>()->material = shine;
            b.transform().Find("Text")->GetComponent<Text>()->fontSize = 64;
            b.onClick.AddListener(menu, [&menu] { menu.OnPlay(); });
        }
    }
    column.transform()
        .Find("button_Garage")
        ->GetComponent<Button>()
        ->onClick.AddListener(
            menu, [&menu] { menu.Say("The garage would show <b>the bikes</b> here."); });
    column.transform()
        .Find("button_Shop")
        ->GetComponent<Button>()
        ->onClick.AddListener(menu, [&menu] {
            menu.wallet -= 250;
            menu.ShowCoins();
            menu.Say("Bought a helmet: <color=#ff6b7d>-250</color> coins.");
        });
    column.transform()
        .Find("button_Quit")
        ->GetComponent<Button>()
        ->onClick.AddListener(menu, [&menu] { menu.quitDialog->Show(); });
}

void BuildLevelRow(const UiBuilder& ui, RectTransform& canvas, ShowcaseMenu& menu) {
    Image& panel = ui.Panel(canvas, "Levels");
    // The width of 1220 equals the two lower panels of 600 with their gap of 20, so the right-hand
    // block lines up.
    panel.rectTransform().Place({1, 1}, {-64, -176}, {1220, 390});
    SlideIn(panel.rectTransform(), {0, -60}, 0.15f);
    Text& heading = ui.Label(panel.rectTransform(), "text_Heading", "CHOOSE A LEVEL", 40);
    heading.bold = true;
    heading.alignment = engine::TextAnchor::MiddleLeft;
    heading.rectTransform().Place({0, 1}, {40, -18}, {600, 56});
    Text& count = ui.Label(panel.rectTransform(), "text_Unlocked",
                           "<color=#6ee08f><b>" + std::to_string(kUnlocked) + "</b></color> of " +
                               std::to_string(kLevels) + " unlocked",
                           30, ui.style().mutedText);
    count.alignment = engine::TextAnchor::MiddleRight;
    count.rectTransform().Place({1, 1}, {-40, -18}, {500, 56});

    engine::ScrollRect& row =
        ui.ScrollView(panel.rectTransform(), "scrollRect_Levels", true, {1160, 292}, 22);
    row.rectTransform().Place({0.5f, 0}, {0, 18}, {1160, 292});
    menu.levels = &row;
    RectTransform& content = *row.content;
    // One grayscale material serves all the locked cards, for the face as well as the number.
    auto gray = engine::UiMaterial::Grayscale();
    const engine::UiStyle& style = ui.style();
    const Color tints[4] = {Hex(0x2f78ff), Hex(0x8a4dff), Hex(0x18c7b4), Hex(0xff7b30)};
    for (int n = 1; n <= kLevels; ++n) {
        const bool unlocked = n <= kUnlocked;
        // Levels count from 1, hence the n - 1: levels 1, 5 and 9 share the first tint.
        const Color tint = tints[(n - 1) % 4];
        Image& face = ui.RoundedImage(content, "Level" + TwoDigits(n), tint, 26,
                                      glm::min(tint + Color(0.3f, 0.3f, 0.3f, 0), Color(1)));
        face.rectTransform().SetSizeDelta({196, 252});
        // An opaque shadow at 45 percent of the tint, 8 units down, shows as a darker lower edge
        // in the card's own colour.
        face.shadowColor = Color(tint.r * 0.45f, tint.g * 0.45f, tint.b * 0.45f, 1);
        face.shadowOffset = {0, -8};
        if (!unlocked) face.material = gray;
        Button& button = face.gameObject().AddComponent<Button>();
        button.pressedScale = 0.94f;
        Text& number = ui.Label(face.rectTransform(), "text_LevelNo", TwoDigits(n), 92);
        number.bold = true;
        number.rectTransform().Place({0.5f, 1}, {0, -22}, {196, 120});
        if (!unlocked) number.material = gray;
        if (unlocked) {
            RectTransform& stars = UiBuilder::Element(face.rectTransform(), "Stars");
            stars.Place({0.5f, 0}, {0, 28}, {180, 50});
            // Levels before the current one earn three stars, or two where the number divides by
            // 3, so 3 and 6 get two. The current level and the open one after it have none yet.
            const int earned = n < kCurrentLevel ? 3 - (n % 3 == 0) : 0;
            for (int s = 0; s < 3; ++s) {
                Image& star = ui.Icon(stars, "Star", engine::UiIcon::Star, 50,
                                      s < earned ? Hex(0xffd23f) : Color(0, 0, 0, 0.3f));
                // The stars sit at -56, 0 and 56 from the middle, with the centre one raised by 8
                // to form a slight arch.
                star.rectTransform().Place({0.5f, 0.5f}, {float(s - 1) * 56, s == 1 ? 8.0f : 0.0f},
                                           {50, 50});
            }
        } else {
            // A locked level has no stars to show: its lock takes their place, clear of the
            // number.
            Image& lock = ui.Icon(face.rectTransform(), "image_Lock", engine::UiIcon::Lock, 76,
                                  engine::Colors::white);
            lock.rectTransform().Place({0.5f, 0}, {0, 16}, {76, 76});
            lock.shadowColor = Color(0, 0, 0, 0.5f);
            lock.shadowOffset = {0, -4};
        }
        Image& selector =
            ui.RoundedImage(face.rectTransform(), "image_Selector", style.successTop, 30);
        // Replaces the filled sprite with a hollow frame, so the card shows through. Radius and
        // thickness are scaled to the sprites' resolution, and the thickness is held at 2 or more
        // so a small scale cannot make the line vanish.
        selector.sprite = engine::UiSprites::RoundedFrame(
            int(std::lround(30 * UiBuilder::SpriteScale())),
            std::max(2, int(std::lround(7 * UiBuilder::SpriteScale()))));
        // Negative insets make the frame reach 8 units beyond the card on each side.
        selector.rectTransform().Stretch(-8, -8, -8, -8);
        // The frame lies over the card, so it must leave the pointer events to the button beneath.
        selector.raycastTarget = false;
        // Marks the starting level directly. Going through OnCard would write to the status text,
        // which does not exist yet.
        selector.gameObject().SetActive(n == menu.selected);
        menu.cards.push_back({n, unlocked, &button, &selector.gameObject()});
    }
    // Each listener keeps an index and not a reference to a card, so it does not depend on where
    // the vector stores its elements. The cards must keep their order after this.
    for (std::size_t i = 0; i < menu.cards.size(); ++i)
        menu.cards[i].button->onClick.AddListener(menu, [&menu, i] { menu.OnCard(menu.cards[i]); });
}

void BuildProgress(const UiBuilder& ui, RectTransform& canvas,
                   const std::shared_ptr<engine::UiMaterial>& shine) {
    Image& panel = ui.Panel(canvas, "Progress");
    // The 684 is the settings panel's margin of 64 and width of 600 plus a gap of 20.
    panel.rectTransform().Place({1, 0}, {-684, 100}, {600, 390});
    SlideIn(panel.rectTransform(), {0, -80}, 0.25f);
    Text& heading = ui.Label(panel.rectTransform(), "text_Heading", "DAILY REWARD", 36);
    heading.bold = true;
    heading.alignment = engine::TextAnchor::MiddleLeft;
    heading.rectTransform().Place({0, 1}, {36, -20}, {400, 50});

    Text& days =
        ui.Label(panel.rectTransform(), "text_Days", "Day <b>3</b> of 5", 30, ui.style().mutedText);
    days.alignment = engine::TextAnchor::MiddleLeft;
    days.rectTransform().Place({0, 1}, {36, -84}, {300, 40});
    // The fill of 0.6 is the 3 of 5 days in the text above; change the two together.
    Image& daily =
        ui.ProgressBar(panel.rectTransform(), "image_DailyBar", 0.6f, Hex(0xff8a00), {330, 44});
    // The builder returns the moving fill, not the whole bar. The bar is placed through the fill's
    // parent, while the shine goes on the fill alone.
    daily.transform().parent()->GetComponent<RectTransform>()->Place({0, 1}, {36, -136}, {330, 44});
    daily.material = shine;

    Text& xp = ui.Label(panel.rectTransform(), "text_Xp", "Rider XP", 30, ui.style().mutedText);
    xp.alignment = engine::TextAnchor::MiddleLeft;
    xp.rectTransform().Place({0, 1}, {36, -206}, {300, 40});
    Image& xpBar =
        ui.ProgressBar(panel.rectTransform(), "image_XpBar", 0.2f, Hex(0x2fc4ff), {330, 44});
    xpBar.transform().parent()->GetComponent<RectTransform>()->Place({0, 1}, {36, -258}, {330, 44});
    auto& fill = xpBar.gameObject().AddComponent<engine::TweenFill>();
    // Once the tween plays, it sets the fill, so the 0.2 given above does not last.
    fill.from = 0.15f;
    fill.to = 0.95f;
    fill.duration = 2.6f;
    fill.ease = engine::Ease::InOutSine;
    fill.loop = engine::TweenAnimation::Loop::PingPong;
    fill.unscaledTime = true;
    fill.playOnEnable = true;

    // The next prize's timer: a ring filling round the clock.
    Image& ring = ui.RoundedImage(panel.rectTransform(), "image_TimerBack", ui.style().track, 90);
    // A radius of 90 on a square of 180 makes a circle. The simple type draws the sprite whole
    // instead of cutting it into nine slices.
    ring.type = Image::Type::Simple;
    ring.rectTransform().Place({1, 0.5f}, {-36, -18}, {180, 180});
    Image& timer =
        ui.RoundedImage(ring.rectTransform(), "image_Timer", Hex(0x1fae5b), 80, Hex(0x6ee08f));
    timer.type = Image::Type::Simple;
    // The inset of 10 leaves a disc of 160. The hub, inset by 34 and added later, covers its
    // middle, so a band 24 wide remains visible as the ring.
    timer.rectTransform().Stretch(10, 10, 10, 10);
    timer.fillMethod = Image::FillMethod::Radial360;
    timer.fillOrigin = 2;
    timer.fillAmount = 0.7f;
    auto& tick = timer.gameObject().AddComponent<engine::TweenFill>();
    tick.from = 0;
    tick.to = 1;
    tick.duration = 6;
    // Linear, so the ring advances evenly like a clock, and it restarts from empty every 6 seconds
    // instead of running backwards.
    tick.ease = engine::Ease::Linear;
    tick.loop = engine::TweenAnimation::Loop::Restart;
    tick.unscaledTime = true;
    tick.playOnEnable = true;
    Image& hub = ui.RoundedImage(ring.rectTransform(), "Hub", Hex(0x16213d), 60, Hex(0x253a66));
    hub.type = Image::Type::Simple;
    hub.rectTransform().Stretch(34, 34, 34, 34);
    Image& gift = ui.Icon(hub.rectTransform(), "Star", engine::UiIcon::Star, 64, Hex(0xffd23f));
    gift.rectTransform().Place({0.5f, 0.5f}, {0, 2}, {64, 64});
    auto& wobble = gift.gameObject().AddComponent<engine::TweenRotate>();
    wobble.from = -12;
    wobble.to = 12;
    wobble.duration = 0.9f;
    wobble.ease = engine::Ease::InOutSine;
    wobble.loop = engine::TweenAnimation::Loop::PingPong;
    wobble.unscaledTime = true;
    wobble.playOnEnable = true;
}

void BuildSettings(const UiBuilder& ui, RectTransform& canvas, ShowcaseMenu& menu) {
    Image& panel = ui.Panel(canvas, "QuickSettings");
    panel.rectTransform().Place({1, 0}, {-64, 100}, {600, 390});
    SlideIn(panel.rectTransform(), {0, -80}, 0.32f);
    Text& heading = ui.Label(panel.rectTransform(), "text_Heading", "SETTINGS", 36);
    heading.bold = true;
    heading.alignment = engine::TextAnchor::MiddleLeft;
    heading.rectTransform().Place({0, 1}, {36, -20}, {400, 50});

    // Builds a caption with its slider 40 below and ties them together. One row takes 96 units,
    // from y down to the slider's lower edge, so the calls step by 100.
    auto volume = [&](const char* name, const char* label, float value, float y) {
        Text& caption = ui.Label(panel.rectTransform(), std::string("text_") + name, "", 28,
                                 ui.style().mutedText);
        caption.alignment = engine::TextAnchor::MiddleLeft;
        caption.rectTransform().Place({0, 1}, {36, y}, {520, 36});
        engine::Slider& slider =
            ui.MakeSlider(panel.rectTransform(), std::string("slider_") + name, value, {528, 56});
        slider.rectTransform().Place({0, 1}, {36, y - 40}, {528, 56});
        // The listener outlives this function, so it carries its own copy of the label and a
        // pointer to the caption instead of references to local variables.
        const std::string prefix = label;
        Text* shown = &caption;
        auto show = [shown, prefix](float v) {
            // Rounds to the nearest whole percent, so 0.55 reads 55%, where a plain cast could
            // drop to the number below.
            shown->SetText(prefix + "  <b>" + std::to_string(int(std::lround(v * 100))) + "%</b>");
        };
        // The caption is created empty and the listener runs on changes, so the starting value is
        // written by hand.
        show(value);
        slider.onValueChanged.AddListener(menu, show);
    };
    volume("Music", "Music", 0.8f, -80);
    volume("Sound", "Sound", 0.55f, -180);

    auto& group = panel.gameObject().AddComponent<engine::ToggleGroup>();
    // Lets the player switch off the active choice too, leaving neither control selected.
    group.allowSwitchOff = true;
    engine::Toggle& buttons =
        ui.MakeToggle(panel.rectTransform(), "toggle_ButtonsControl", "Buttons", true, {250, 64});
    buttons.rectTransform().Place({0, 0}, {36, 28}, {250, 64});
    engine::Toggle& wheel =
        ui.MakeToggle(panel.rectTransform(), "toggle_SteeringControl", "Wheel", false, {250, 64});
    wheel.rectTransform().Place({0, 0}, {316, 28}, {250, 64});
    buttons.SetGroup(&group);
    wheel.SetGroup(&group);
    // Added after the toggles have joined the group, so a change made by joining cannot reach Say
    // before the status text exists. The test for on leaves the message to the toggle that was
    // chosen, not the one it replaces.
    buttons.onValueChanged.AddListener(menu, [&menu](bool on) {
        if (on) menu.Say("Steering: <b>buttons</b> (gas right, brake left).");
    });
    wheel.onValueChanged.AddListener(menu, [&menu](bool on) {
        if (on) menu.Say("Steering: <b>wheel</b>.");
    });
}

void BuildDialogues(const UiBuilder& ui, RectTransform& canvas, ShowcaseMenu& menu) {
    // Passing the menu's own pointer lets Dialogue fill it in, which is what the quit button's
    // listener reads.
    Image& quit = Dialogue(ui, canvas, "QuitDialog", {820, 460}, menu.quitDialog);
    Text& question = ui.Label(quit.rectTransform(), "text_Question", "Leave the stunt park?", 52);
    question.bold = true;
    question.rectTransform().Place({0.5f, 1}, {0, -60}, {740, 80});
    Text& detail = ui.Label(quit.rectTransform(), "text_Detail",
                            "Your coins and unlocked levels are <color=#6ee08f>saved</color>.", 32,
                            ui.style().mutedText);
    detail.rectTransform().Place({0.5f, 1}, {0, -150}, {740, 90});
    Button& cancel = ui.MakeButton(quit.rectTransform(), "button_Cancel", "STAY",
                                   UiBuilder::Tone::Secondary, {320, 110});
    cancel.rectTransform().Place({0.5f, 0}, {-180, 50}, {320, 110});
    // The flag sits on STAY and not on LEAVE, so the back action is tied to the harmless answer.
    cancel.isBackButton = true;
    Button& okay = ui.MakeButton(quit.rectTransform(), "button_Okay", "LEAVE",
                                 UiBuilder::Tone::Danger, {320, 110});
    okay.rectTransform().Place({0.5f, 0}, {180, 50}, {320, 110});
    cancel.onClick.AddListener(menu, [&menu] {
        // Hides the dialogue before the message is written, so the status line is no longer behind
        // the veil for long.
        menu.quitDialog->Hide();
        menu.Say("Good choice. <b>Keep riding!</b>");
    });
    okay.onClick.AddListener(menu, [&menu] {
        menu.quitDialog->Hide();
        menu.Say("A showcase never quits: it only <color=#ff6b7d>pretends</color>.");
    });

    Image& about = Dialogue(ui, canvas, "AboutDialog", {900, 560}, menu.aboutDialog);
    Text& heading = ui.Label(about.rectTransform(), "text_Title", "ABOUT THIS MENU", 48);
    heading.bold = true;
    heading.rectTransform().Place({0.5f, 1}, {0, -40}, {800, 70});
    Text& body =
        ui.Label(about.rectTransform(), "text_Body",
                 "Every widget here is drawn by the engine's own UI toolkit: <b>nine-sliced</b> "
                 "rounded panels with soft shadows, <color=#ffc640>gradients</color>, a shine "
                 "sweep, radial and bar fills, sliders, toggles, a scroll view with inertia, "
                 "<size=40>rich</size> <b>text</b>, tweens and pointer events for every finger.",
                 32);
    body.alignment = engine::TextAnchor::UpperLeft;
    body.rectTransform().Place({0.5f, 1}, {0, -130}, {800, 260});
    Button& close = ui.IconButton(about.rectTransform(), "button_Close", engine::UiIcon::Cross,
                                  UiBuilder::Tone::Danger, 84);
    // The positive offset pushes the button 24 units out over the panel's corner.
    close.rectTransform().Place({1, 1}, {24, 24}, {84, 84});
    close.isBackButton = true;
    Button& got = ui.MakeButton(about.rectTransform(), "button_GotIt", "GOT IT",
                                UiBuilder::Tone::Success, {360, 110});
    got.rectTransform().Place({0.5f, 0}, {0, 44}, {360, 110});
    // Both buttons close the dialogue in the same way, so they share one listener.
    auto shut = [&menu] { menu.aboutDialog->Hide(); };
    close.onClick.AddListener(menu, shut);
    got.onClick.AddListener(menu, shut);
}

// The stunt park behind the menu: a round deck with a loop, ramps, barrels and a ring of
// coins, under a sunset, seen by a camera circling slowly.
void BuildPark(engine::Scene& scene) {
    engine::RenderSettings& settings = engine::RenderSettings::Of(scene);
    // The sky has to be set before the sun is added below, since AddSkySun reads it from the
    // settings.
    settings.UseSky(engine::SkyMaterial::Preset("Sunset"));
    settings.fogMode = engine::FogMode::ExponentialSquared;
    settings.fogDensity = 0.006f;
    ShowcaseKit kit;
    engine::Transform& park = GameObject::Create("Park", scene).transform();
    const engine::Quaternion none(1, 0, 0, 0);
    // One unit thick and centred at -0.5, the deck has its top at height 0, on which the ramps and
    // barrels stand.
    ShowcaseKit::Piece(park, "Deck", kit.cylinder, kit.deck[0], {0, -0.5f, 0}, none, {46, 1, 46});
    // The rim is wider than the deck but its top lies at -0.1, so it shows as a lower ledge and
    // the two surfaces do not flicker against each other.
    ShowcaseKit::Piece(park, "Rim", kit.cylinder, kit.kerbWhite, {0, -0.55f, 0}, none,
                       {47.5f, 0.9f, 47.5f});
    ShowcaseKit::Piece(park, "Loop", kit.loop, kit.loopPink, {0, 11, 8},
                       engine::Math::Euler(0, 90, 0), {5, 1, 1});
    for (int i = 0; i < 3; ++i) {
        // Angles of 200, 250 and 300 degrees put the ramps on an arc of radius 13. The direction
        // (-z, x) is at right angles to the radius, so each ramp points along the circle.
        const float a = engine::Math::Deg2Rad * (200.0f + 50.0f * float(i));
        const Vector3 at{std::cos(a) * 13, 0, std::sin(a) * 13};
        ShowcaseKit::Piece(park, "Ramp", kit.ramp, i % 2 ? kit.rampOrange : kit.rampYellow, at,
                           engine::Math::LookRotation(glm::normalize(Vector3(-at.z, 0, at.x))),
                           {5, 2.2f, 7});
    }
    for (int i = 0; i < 5; ++i) {
        // Steps of 1.3 along x leave gaps between barrels 1.1 wide, and the remainder of i / 2
        // shifts every second one by 1 in z. Half of the height of 1.4 is 0.7, which sets them on
        // the deck.
        const Vector3 at{-14.0f + 1.3f * float(i), 0.7f, -6.0f + float(i % 2)};
        ShowcaseKit::Piece(park, "Barrel", kit.cylinder, kit.barrelRed, at, none,
                           {1.1f, 1.4f, 1.1f});
    }
    for (int i = 0; i < 16; ++i) {
        // Sixteen steps of 22.5 degrees close the circle exactly. Its radius of 19 stays inside
        // the deck's 23.
        const float a = engine::Math::Deg2Rad * 22.5f * float(i);
        auto& coin =
            ShowcaseKit::Piece(park, "Coin", kit.coin, kit.coinGold,
                               {std::cos(a) * 19, 1.6f, std::sin(a) * 19}, none, Vector3(1.4f));
        // At 120 degrees a second, a coin turns once in 3 seconds.
        coin.gameObject().AddComponent<Spinner>(engine::Vec3::up, 120);
    }
    settings.sun = &engine::AddSkySun(scene, *settings.sky, 2);

    GameObject& pivot = GameObject::Create("Orbit", scene);
    // The camera is a child of this pivot at the park's centre and is swept round with it, one lap
    // a minute at 6 degrees a second.
    pivot.AddComponent<Spinner>(engine::Vec3::up, 6);
    GameObject& eye = GameObject::Create("Main Camera", &pivot.transform());
    eye.SetTag("MainCamera");
    eye.transform().SetLocalPosition({0, 16, -44});
    // Aimed once, after the position is set. The target lies on the pivot's upright axis, so the
    // turning keeps the camera pointed at it.
    eye.transform().LookAt(Vector3(0, 6, 0));
    engine::Camera& camera = eye.AddComponent<engine::Camera>();
    camera.fieldOfView = 50;
}

}  // namespace

void BuildUIShowcase(engine::Scene& scene) {
    BuildPark(scene);
    UiBuilder ui;
    engine::Canvas& canvas = UiBuilder::MakeCanvas("Canvas");
    RectTransform& root = canvas.rectTransform();
    // Added before the areas are built, because their builders store controls in it and bind their
    // listeners to it.
    ShowcaseMenu& menu = canvas.gameObject().AddComponent<ShowcaseMenu>();

    // Darkens the park towards the bottom, where the panels sit, so the text reads well.
    RectTransform& shade = UiBuilder::Element(root, "Shade");
    shade.Stretch();
    Image& veil = shade.gameObject().AddComponent<Image>();
    veil.sprite = engine::UiSprites::VerticalFade();
    veil.color = Color(0.02f, 0.03f, 0.09f, 0.78f);
    // The shade covers the whole canvas and must not catch the taps and drags meant for the
    // controls.
    veil.raycastTarget = false;
    // Flips the fade upside down, which puts its dark end at the bottom.
    shade.transform().SetLocalScale({1, -1, 1});

    // The play button and the daily bar share this material, so a single sweep component drives
    // both.
    auto shine = engine::UiMaterial::Shine();
    canvas.gameObject().AddComponent<ShineSweep>(shine, 0.55f);

    BuildHeader(ui, root, menu);
    BuildMainButtons(ui, root, menu, shine);
    BuildLevelRow(ui, root, menu);
    BuildProgress(ui, root, shine);
    BuildSettings(ui, root, menu);

    Text& status = ui.Label(root, "text_Status", "Tap anything: <b>it answers</b>.", 32);
    status.alignment = engine::TextAnchor::MiddleLeft;
    status.rectTransform().Place({0, 0}, {64, 40}, {1100, 50});
    menu.status = &status;

    // Comes last, so that the veils lie over the finished menu, the status line included.
    BuildDialogues(ui, root, menu);
}

}  // namespace showcase

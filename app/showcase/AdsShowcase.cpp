/*
 * Builds a showcase scene: a small park under a circling camera, with one panel of buttons that
 * trigger adverts and another that shows the log. The AdvertBench component joins them. Log
 * messages reach it through a listener that fills a mutex-guarded inbox, and its Update moves them
 * into a bounded history and rewrites the label. Button presses go through callbacks made by the
 * bench or capturing it, which look up the ad manager when pressed. The bench is therefore created
 * before the panels, and the log panel gives it the labels it writes to.
 */
#include "app/showcase/AdsShowcase.h"

#include <cmath>
#include <cstdio>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "app/showcase/ShowcaseKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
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
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiSprites.h"
#include "game/ads/AdHelper.h"
#include "game/ads/PellarisSDK.h"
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

// Counts log messages, not rows on screen: a message that contains a newline is still one entry.
constexpr std::size_t kLogLines = 22;

// What the log said since the last frame took it. Lines may come from any thread, and a
// line written while the bench goes away must still find somewhere to land.
struct LogInbox {
    // Held only to append a line or to swap the list out, not while markup is built, so a thread
    // that logs waits briefly at most.
    std::mutex mutex;
    std::vector<std::pair<engine::LogLevel, std::string>> lines;
};

// The tests run in order and the first match wins. An Info line "PV>> load error" is therefore red
// as a whole, without the yellow prefix. The search for "error" is case-sensitive. rfind with
// position 0 is a prefix test, and substr(4) drops the four characters that the coloured prefix
// puts back.
std::string Colour(engine::LogLevel level, const std::string& line) {
    if (level != engine::LogLevel::Info || line.find("error") != std::string::npos)
        return "<color=#ff8a96>" + line + "</color>";
    if (line.rfind("PV>>", 0) == 0) return "<color=#ffd46b>PV>></color>" + line.substr(4);
    if (line.rfind("House adverts", 0) == 0) return "<color=#8fd3ff>" + line + "</color>";
    return line;
}

// The bench: plays the ad manager's operations and prints the log beside them.
class AdvertBench : public engine::Component {
public:
    // BuildLog sets both labels. TakeLog and OfferReward use them without a null check, so they
    // must be set before the first log line is taken or the first reward is granted.
    Text* log = nullptr;
    Text* rewards = nullptr;

    void Awake() override {
        inbox_ = std::make_shared<LogInbox>();
        // The listener captures the shared inbox and not the bench, so its target stays alive for
        // as long as the listener itself does.
        listener_ = engine::Log::AddListener(
            [inbox = inbox_](engine::LogLevel level, std::string_view text) {
                std::lock_guard lock(inbox->mutex);
                // The view is copied into a string because the line is read later, in Update, when
                // the logger's text may be gone.
                inbox->lines.emplace_back(level, std::string(text));
            });
    }
    void OnDestroy() override { engine::Log::RemoveListener(listener_); }

    void Update() override {
        TakeLog();
        // The first rewarded advert opens by itself once one has loaded.
        if (!autoOpened_ && PellarisSDK::instance && AdHelper::IsRewardReady()) {
            // Set before the offer so this happens once; otherwise the advert would be offered
            // again on each frame that finds one ready. A press of the rewarded button does not
            // set it, so the automatic offer can still follow a manual one.
            autoOpened_ = true;
            OfferReward();
        }
    }

    // The rewarded protocol every offering screen follows: its own grant, then the advert.
    void OfferReward() {
        PellarisSDK* sdk = PellarisSDK::instance.TryGet();
        if (!sdk) return;
        // The grant has to be handed over first because ShowRewardedAd takes no arguments and so
        // cannot be given it.
        sdk->OfferReward(*this, [this] {
            // Counted in the callback and not at the press, so an offer whose grant never runs
            // leaves the total unchanged.
            ++granted_;
            rewards->SetText("Rewards granted: <b><color=#ffc640>" + std::to_string(granted_) +
                             "</color></b>");
            engine::Log::Info("Showcase: the reward is granted.");
        });
        sdk->ShowRewardedAd();
    }

    // Runs one of the ad manager's operations, when there is an ad manager.
    std::function<void()> Calls(void (PellarisSDK::*operation)()) {
        // Captures only the member pointer and looks the manager up at each press. A button built
        // before the manager exists starts working once there is one, and a press without one does
        // nothing.
        return [operation] {
            if (PellarisSDK* sdk = PellarisSDK::instance.TryGet()) (sdk->*operation)();
        };
    }

private:
    void TakeLog() {
        std::vector<std::pair<engine::LogLevel, std::string>> fresh;
        {
            std::lock_guard lock(inbox_->mutex);
            // The swap empties the inbox in one short step. Lines logged from here on wait for the
            // next frame.
            fresh.swap(inbox_->lines);
        }
        // With nothing new the label keeps its text, so quiet frames skip the rebuild.
        if (fresh.empty()) return;
        char stamp[32];
        for (const auto& [level, line] : fresh) {
            // The stamp is the time at which the line is taken, not written, so lines that
            // gathered since the last frame show the same time.
            std::snprintf(stamp, sizeof stamp, "<color=#7f8fb3>%6.2f</color>  ",
                          engine::Time::unscaledTime());
            lines_.push_back(stamp + Colour(level, line));
        }
        while (lines_.size() > kLogLines) lines_.pop_front();
        // Rebuilt from the whole history, oldest first, with a newline between entries and none in
        // front. The newest entry comes last, which the lower-left alignment set in BuildLog keeps
        // at the bottom.
        std::string text;
        for (const std::string& line : lines_) text += (text.empty() ? "" : "\n") + line;
        log->SetText(text);
    }

    std::shared_ptr<LogInbox> inbox_;
    int listener_ = 0;
    // Finished entries with stamp and colour already in place, oldest at the front. TakeLog trims
    // it to kLogLines.
    std::deque<std::string> lines_;
    bool autoOpened_ = false;
    int granted_ = 0;
};

// A stunt park in daylight for the adverts to interrupt: a deck, ramps, a loop and a ring
// of coins, under a camera circling slowly.
void BuildPark(engine::Scene& scene) {
    engine::RenderSettings& settings = engine::RenderSettings::Of(scene);
    // Has to come before AddSkySun below, which is given *settings.sky.
    settings.UseSky(engine::SkyMaterial::Preset("Day"));
    ShowcaseKit kit;
    engine::Transform& park = GameObject::Create("Park", scene).transform();
    // The identity rotation, with w as the first argument.
    const engine::Quaternion none(1, 0, 0, 0);
    ShowcaseKit::Piece(park, "Deck", kit.cylinder, kit.deck[2], {0, -0.5f, 0}, none, {60, 1, 60});
    ShowcaseKit::Piece(park, "Loop", kit.loop, kit.loopPink, {-6, 11, 10},
                       engine::Math::Euler(0, 60, 0), {5, 1, 1});
    for (int i = 0; i < 4; ++i) {
        // Four ramps at 30, 110, 190 and 270 degrees on a circle of radius 16. Their yaw steps by
        // the same 80 degrees but negated, because an angle that grows from +x towards +z is a
        // negative turn about the up axis. Each ramp so keeps the same attitude towards the
        // centre.
        const float a = engine::Math::Deg2Rad * (30.0f + 80.0f * float(i));
        const Vector3 at{std::cos(a) * 16, 0, std::sin(a) * 16};
        ShowcaseKit::Piece(park, "Ramp", kit.ramp, i % 2 ? kit.rampOrange : kit.rampYellow, at,
                           engine::Math::Euler(0, -80.0f * float(i), 0), {5, 2.4f, 8});
    }
    for (int i = 0; i < 12; ++i) {
        // Twelve steps of 30 degrees close the circle. At radius 24 the coins ring lies outside
        // the ramps' centres at 16; coin 3, at 90 degrees, sits at x 0 and z 24.
        const float a = engine::Math::Deg2Rad * 30.0f * float(i);
        auto& coin =
            ShowcaseKit::Piece(park, "Coin", kit.coin, kit.coinGold,
                               {std::cos(a) * 24, 1.6f, std::sin(a) * 24}, none, Vector3(1.4f));
        coin.gameObject().AddComponent<Spinner>(engine::Vec3::up, 140);
    }
    settings.sun = &engine::AddSkySun(scene, *settings.sky);

    GameObject& pivot = GameObject::Create("Orbit", scene);
    pivot.AddComponent<Spinner>(engine::Vec3::up, 5);
    // The camera is a child of the spinning pivot and is carried round with it, 36 units out and 9
    // up. Its target lies on the pivot's vertical axis, so one LookAt is enough: the view stays on
    // that point through the whole turn.
    GameObject& eye = GameObject::Create("Main Camera", &pivot.transform());
    eye.SetTag("MainCamera");
    eye.transform().SetLocalPosition({0, 9, -36});
    eye.transform().LookAt(Vector3(0, 5, 0));
    eye.AddComponent<engine::Camera>().fieldOfView = 50;
}

void BuildButtons(const UiBuilder& ui, RectTransform& root, AdvertBench& bench) {
    Image& panel = ui.Panel(root, "Adverts");
    panel.rectTransform().Place({0, 0.5f}, {64, -20}, {800, 640});
    Text& heading = ui.Label(panel.rectTransform(), "text_Heading", "SHOW AN ADVERT", 40);
    heading.bold = true;
    heading.alignment = engine::TextAnchor::MiddleLeft;
    heading.rectTransform().Place({0, 1}, {40, -22}, {700, 60});
    struct Entry {
        const char* name;
        const char* caption;
        UiBuilder::Tone tone;
        std::function<void()> press;
    };
    // The order here is the order on screen, two to a row. The rewarded entry goes through the
    // bench and not through Calls, because it must register a grant before the advert is shown.
    const std::vector<Entry> entries = {
        {"button_Interstitial", "INTERSTITIAL", UiBuilder::Tone::Primary,
         bench.Calls(&PellarisSDK::ShowInterstitial)},
        {"button_Rewarded", "REWARDED", UiBuilder::Tone::Success,
         [&bench] { bench.OfferReward(); }},
        {"button_AppOpen", "APP OPEN", UiBuilder::Tone::Secondary,
         bench.Calls(&PellarisSDK::ShowOpenAd)},
        {"button_Native", "NATIVE", UiBuilder::Tone::Secondary,
         bench.Calls(&PellarisSDK::ShowNative)},
        {"button_BannerTop", "BANNER TOP", UiBuilder::Tone::Primary,
         bench.Calls(&PellarisSDK::ShowBanner)},
        {"button_BannerBottom", "BANNER BOTTOM", UiBuilder::Tone::Primary,
         bench.Calls(&PellarisSDK::ShowBannerBottom)},
        {"button_CloseNative", "CLOSE NATIVE", UiBuilder::Tone::Danger,
         bench.Calls(&PellarisSDK::CloseNative)},
        // The ad manager's hide does nothing: a banner, once shown, stays for the process.
        {"button_HideBanner", "HIDE BANNER", UiBuilder::Tone::Danger,
         [call = bench.Calls(&PellarisSDK::HideBanner)] {
             call();
             engine::Log::Info("Showcase: HideBanner keeps the banner; it stays once shown.");
         }},
    };
    const Vector2 size{340, 104};
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Entry& e = entries[i];
        Button& b = ui.MakeButton(panel.rectTransform(), e.name, e.caption, e.tone, size);
        // Even entries go left and odd ones right; i / 2 is an integer division and gives the row.
        // Entry 5 lands in column 1, row 2, at x = 40 + 380 = 420 and y = -110 - 256 = -366. Two
        // 340 wide buttons with three gaps of 40 fill the panel's 800, and the row step of 128
        // leaves 24 between buttons 104 high.
        b.rectTransform().Place(
            {0, 1}, {40 + float(i % 2) * (size.x + 40), -110 - float(i / 2) * 128}, size);
        b.onClick.AddListener(bench, e.press);
    }
}

void BuildLog(const UiBuilder& ui, RectTransform& root, AdvertBench& bench) {
    Image& panel = ui.Panel(root, "AdLog");
    panel.rectTransform().Place({1, 0.5f}, {-64, -20}, {960, 640});
    Text& heading = ui.Label(panel.rectTransform(), "text_Heading", "ADVERT LOG", 40);
    heading.bold = true;
    heading.alignment = engine::TextAnchor::MiddleLeft;
    heading.rectTransform().Place({0, 1}, {40, -22}, {500, 60});
    // The starting text matches the wording OfferReward uses, because each grant replaces the
    // whole string and not just the number.
    Text& rewards = ui.Label(panel.rectTransform(), "text_Rewards", "Rewards granted: <b>0</b>", 30,
                             ui.style().mutedText);
    rewards.alignment = engine::TextAnchor::MiddleRight;
    rewards.rectTransform().Place({1, 1}, {-40, -22}, {420, 60});
    bench.rewards = &rewards;

    Image& well = ui.RoundedImage(panel.rectTransform(), "Lines", Hex(0x0a1124), 18);
    well.rectTransform().Stretch(28, 28, 28, 100);
    // kLogLines limits the number of messages, not their height. Without the mask, tall text
    // growing up from the bottom would run over the heading.
    well.gameObject().AddComponent<engine::RectMask>();
    // The newest line at the bottom; older ones climb out of the well and are clipped.
    Text& log = ui.Label(well.rectTransform(), "text_Log", "", 25);
    log.alignment = engine::TextAnchor::LowerLeft;
    log.shadowColor = engine::Colors::clear;
    log.rectTransform().Stretch(18, 14, 18, 14);
    bench.log = &log;
}

}  // namespace

void BuildAdsShowcase(engine::Scene& scene) {
    BuildPark(scene);
    UiBuilder ui;
    engine::Canvas& canvas = UiBuilder::MakeCanvas("Canvas");
    RectTransform& root = canvas.rectTransform();
    AdvertBench& bench = canvas.gameObject().AddComponent<AdvertBench>();

    Text& title = ui.Label(root, "text_Title", "SKY<color=#ffc640>STUNT</color>  ADVERTS", 72);
    title.bold = true;
    title.alignment = engine::TextAnchor::MiddleLeft;
    title.outlineColor = Hex(0x0b1330);
    title.outlineWidth = 3;
    title.rectTransform().Place({0, 1}, {64, -96}, {1200, 100});
    Text& note = ui.Label(root, "text_Note",
                          "House adverts from the desktop network, drawn over the game. The "
                          "first rewarded advert opens by itself.",
                          30, ui.style().mutedText);
    note.alignment = engine::TextAnchor::MiddleLeft;
    note.rectTransform().Place({0, 0}, {64, 60}, {1800, 50});

    // Both panels take the existing bench: the buttons keep callbacks that refer to it, and
    // BuildLog fills in its label pointers, which are null until then.
    BuildButtons(ui, root, bench);
    BuildLog(ui, root, bench);
}

}  // namespace showcase

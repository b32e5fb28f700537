/*
 * Builds the splash scene's canvas in code: sky, logo and a loading animation made of a wheel and
 * three dots. The logo pops in at once, while the animation starts hidden, so its tweens wait
 * until it is enabled. The last step adds SplashUI and gives it the animation, which its routine
 * later switches on.
 */
#include "game/boot/SplashScene.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TweenScale.h"
#include "engine/ui/UiBuilder.h"
#include "game/boot/BootArt.h"
#include "game/boot/SplashUI.h"

using namespace engine;

namespace {

// Grows the object from the given scale to full size. OutBack overshoots the target a little
// before settling, which gives the pop its bounce.
TweenScale& Pop(GameObject& object, Vector3 from, float duration, float delay) {
    TweenScale& pop = object.AddComponent<TweenScale>();
    pop.from = from;
    pop.to = {1, 1, 1};
    pop.duration = duration;
    pop.delay = delay;
    pop.ease = Ease::OutBack;
    pop.unscaledTime = true;
    pop.playOnEnable = true;
    return pop;
}

// Three dots that swell one after the other under the wheel.
void Dots(const UiBuilder& ui, RectTransform& parent) {
    RectTransform& row = UiBuilder::Element(parent, "Dots");
    row.Place({0.5f, 0}, {0, 0}, {180, 40});
    for (int i = 0; i < 3; ++i) {
        Image& dot = ui.RoundedImage(row, "Dot" + std::to_string(i), ui.style().primaryTop, 14);
        // Offsets are -56, 0 and 56, so the 28-wide dots have gaps of 28.
        dot.rectTransform().Place({0.5f, 0.5f}, {float(i - 1) * 56, 0}, {28, 28});
        dot.raycastTarget = false;
        TweenScale& beat = dot.gameObject().AddComponent<TweenScale>();
        beat.from = {0.55f, 0.55f, 1};
        beat.to = {1.15f, 1.15f, 1};
        beat.duration = 0.45f;
        // Starts at 0, 0.15 and 0.3 seconds put neighbouring dots a third of a 0.45-second swell
        // apart.
        beat.delay = 0.15f * float(i);
        beat.ease = Ease::InOutQuad;
        beat.loop = TweenAnimation::Loop::PingPong;
        beat.unscaledTime = true;
        beat.playOnEnable = true;
    }
}

}  // namespace

void SplashScene::Build(Scene&) {
    const UiBuilder ui;
    Canvas& canvas = UiBuilder::MakeCanvas("Splash");
    RectTransform& root = canvas.rectTransform();
    BootArt::SkyBackdrop(root);

    RectTransform& logo = UiBuilder::Element(root, "Logo");
    // Of the 360 height the title takes the top 260 and the tagline the bottom 80, leaving 20
    // between.
    logo.Place({0.5f, 0.5f}, {0, 170}, {1500, 360});
    Text& title = BootArt::GameTitle(ui, logo, 230);
    title.rectTransform().Place({0.5f, 1}, {0, 0}, {1500, 260});
    // The escapes are the two UTF-8 bytes of a middle dot. A hex escape swallows any hex digit
    // that follows it, so the spaces before FLIP and LAND also end it.
    Text& tagline = ui.Label(logo, "text_Tagline", "RIDE  \xC2\xB7  FLIP  \xC2\xB7  LAND", 52,
                             ui.style().mutedText);
    tagline.bold = true;
    tagline.wrap = false;
    tagline.shadowColor = ui.style().textShadow;
    tagline.rectTransform().Place({0.5f, 0}, {0, 0}, {1200, 80});
    Pop(logo.gameObject(), {0.4f, 0.4f, 1}, 0.7f, 0.1f);

    // Hidden until the splash routine shows it.
    RectTransform& animation = UiBuilder::Element(root, "loadingAnimation");
    // The wheel stands on the ground line.
    animation.Place({0.5f, 0}, {0, 138}, {400, 330});
    animation.gameObject().SetActive(false);
    RectTransform& wheel = BootArt::SpinningWheel(ui, animation, "Wheel", 230);
    // Turning about its own centre, its top at the top of the animation.
    wheel.Place({0.5f, 1}, {0, -115}, {230, 230});
    wheel.SetPivot({0.5f, 0.5f});
    Pop(wheel.gameObject(), {0.2f, 0.2f, 1}, 0.5f, 0.3f);
    Dots(ui, animation);

    canvas.gameObject().AddComponent<SplashUI>().loadingAnimation = &animation.gameObject();
}

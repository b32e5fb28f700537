/*
 * Builds the loading screen's object tree in code and hands its changing parts to a LoadingUI. The
 * root canvas carries DoNotDestroyOnLoad and LoadingUI, and one child container holds all that is
 * visible: sky, game title, wheel and progress block. The root sleeps while the tree is assembled
 * and wakes as the last step, once the references and the shine list are set. From then on
 * LoadingUI shows and hides only the container.
 */
#include "game/boot/LoadingScreenLayout.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TweenScale.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiMaterial.h"
#include "game/boot/BootArt.h"
#include "game/boot/LoadingUI.h"
#include "game/common/DoNotDestroyOnLoad.h"

using namespace engine;

namespace {

constexpr float kBarWidth = 1100;
constexpr float kBarHeight = 56;
// One sweep of the bar's highlight every two seconds.
constexpr float kShineSpeed = 0.5f;

// The picture shown in place of the title when a load names none: a badge with the word.
Image& LoadingBadge(const UiBuilder& ui, RectTransform& parent) {
    Image& badge =
        ui.RoundedImage(parent, "image_LoadingText", ui.style().panel, 34, ui.style().panelTop);
    badge.rectTransform().Place({0, 1}, {0, 0}, {330, 68});
    badge.shadowColor = ui.style().shadow;
    badge.shadowSoftness = 18;
    badge.raycastTarget = false;
    Text& word = ui.Label(badge.rectTransform(), "Text", "LOADING", 40, ui.style().primaryTop);
    word.bold = true;
    word.wrap = false;
    word.rectTransform().Stretch();
    return badge;
}

}  // namespace

LoadingUI& LoadingScreenLayout::Build() {
    const UiBuilder ui;
    Canvas& canvas = UiBuilder::MakeCanvas("Loading Screen", LoadingUI::kSortingOrder);
    GameObject& root = canvas.gameObject();
    // Nothing wakes until the screen is filled in, as a scene's objects would.
    root.SetActive(false);
    root.AddComponent<DoNotDestroyOnLoad>();
    LoadingUI& loading = root.AddComponent<LoadingUI>();

    RectTransform& container = UiBuilder::Element(canvas.rectTransform(), "container");
    container.Stretch();
    // Taps must not reach the screen being replaced.
    container.gameObject().AddComponent<Image>().color = Colors::clear;
    BootArt::SkyBackdrop(container);

    Text& title = BootArt::GameTitle(ui, container, 170);
    title.rectTransform().Place({0.5f, 0.5f}, {0, 290}, {1400, 220});
    RectTransform& wheel = BootArt::SpinningWheel(ui, container, "Wheel", 300);
    wheel.Place({0.5f, 0.5f}, {0, 10}, {300, 300});
    TweenScale& pop = wheel.gameObject().AddComponent<TweenScale>();
    pop.from = {0.7f, 0.7f, 1};
    pop.to = {1, 1, 1};
    pop.duration = 0.45f;
    pop.ease = Ease::OutBack;
    // Unscaled time lets the pop play even while the game's time scale is 0.
    pop.unscaledTime = true;
    pop.playOnEnable = true;

    RectTransform& progress = UiBuilder::Element(container, "Progress");
    // The block is 160 high: the text row takes the top 68 and the bar the bottom 56, which leaves
    // 160 - 68 - 56 = 36 between them.
    progress.Place({0.5f, 0}, {0, 40}, {kBarWidth, 160});

    Text& heading = ui.Label(progress, "text_Title", LoadingUI::kDefaultTitle, 56);
    heading.bold = true;
    heading.wrap = false;
    heading.alignment = TextAnchor::MiddleLeft;
    heading.shadowColor = ui.style().textShadow;
    heading.rectTransform().Place({0, 1}, {8, 0}, {800, 68});
    Image& badge = LoadingBadge(ui, progress);
    // The badge and the heading share the top left corner. SetProgress turns on the heading for a
    // non-empty title and the badge for an empty one, so the two never overlap.
    badge.gameObject().SetActive(false);

    // The same form that FormatProgress gives for 0, so the first report does not change the look.
    Text& percent = ui.Label(progress, "text_Progress", "00%", 56, ui.style().primaryTop);
    percent.bold = true;
    percent.wrap = false;
    percent.alignment = TextAnchor::MiddleRight;
    percent.shadowColor = ui.style().textShadow;
    percent.rectTransform().Place({1, 1}, {-8, 0}, {300, 68});

    Image& bar =
        ui.ProgressBar(progress, "LoadingBar", 0, ui.style().primary, {kBarWidth, kBarHeight});
    // ProgressBar returns the image that fills; its parent is the bar as a whole, so that is what
    // gets placed.
    bar.transform().parent()->GetComponent<RectTransform>()->Place({0.5f, 0}, {0, 0},
                                                                   {kBarWidth, kBarHeight});
    bar.gameObject().SetName("image_LoadingBar");
    auto shine = UiMaterial::Shine();
    shine->SetFloat(UiMaterial::kShineWidth, 0.18f);
    // The bar and uiShine share this one material: LoadingUI::Update moves the highlight through
    // its own pointer, and the bar shows it.
    bar.material = shine;

    // Only the container is hidden. The root must be active for Awake to register the instance and
    // for LoadScene to run its routine.
    container.gameObject().SetActive(false);
    loading.container = &container.transform();
    loading.text_Title = &heading;
    loading.text_Progress = &percent;
    loading.image_LoadingBar = &bar;
    loading.image_LoadingText = &badge;
    loading.uiShine = {{shine, kShineSpeed}};
    root.SetActive(true);
    return loading;
}

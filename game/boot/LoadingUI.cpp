#include "game/boot/LoadingUI.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiMaterial.h"
#include "game/data/GameSettings.h"

using namespace engine;

namespace {

// The engine's load progress stops at 0.9 until the new scene is activated.
constexpr float kLoadedProgress = 0.9f;

float Clamp01(float value) {
    return std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
}

void SetObjectActive(Component* component, bool active) {
    if (component) component->gameObject().SetActive(active);
}

}  // namespace

void LoadingUI::Awake() {
    instance = this;
    speed.assign(uiShine.size(), 0.0f);
}

void LoadingUI::Update() {
    // The shine array may have been set after Awake; never read past either list.
    speed.resize(uiShine.size(), 0.0f);
    for (std::size_t i = 0; i < uiShine.size(); ++i) {
        speed[i] = std::fmod(speed[i] + uiShine[i].speed * Time::deltaTime(), 1.0f);
        if (uiShine[i].mat) uiShine[i].mat->SetFloat(UiMaterial::kShineLocation, speed[i]);
    }
}

void LoadingUI::OnApplicationQuit() {
    // The run counters live in memory only; leaving mid-run must not carry them anywhere.
    if (GameSettings* settings = GameSettings::instance.get())
        settings->GameplayVariables().Reset();
}

void LoadingUI::LoadScene(std::string sceneName, bool disableWhenDone, std::string title) {
    StartRoutine(C_LoadScene(std::move(sceneName), disableWhenDone, std::move(title)));
}

void LoadingUI::LoadScene(std::int32_t sceneIndex, bool disableWhenDone, std::string title) {
    StartRoutine(C_LoadScene(sceneIndex, disableWhenDone, std::move(title)));
}

Routine LoadingUI::C_LoadScene(std::string sceneName, bool disableWhenDone, std::string title) {
    return LoadAndFollow(std::move(sceneName), disableWhenDone, std::move(title));
}

Routine LoadingUI::C_LoadScene(std::int32_t sceneIndex, bool disableWhenDone, std::string title) {
    return LoadAndFollow(int(sceneIndex), disableWhenDone, std::move(title));
}

template <class SceneId>
Routine LoadingUI::LoadAndFollow(SceneId scene, bool disableWhenDone, std::string title) {
    ShowContainer(true);
    const std::uint64_t activationsBefore = activations_;
    AsyncOperation load = SceneManager::LoadSceneAsync(scene, LoadSceneMode::Single);
    while (!load.isDone()) {
        SetProgress(load.progress() / kLoadedProgress, title);
        co_await NextFrame();
    }
    // A scene that activated the screen itself while it came in (the gameplay driver, which
    // goes on to load its controller scene) hides it when its own loading is over; hiding
    // it here would uncover a half-built run for those frames.
    if (disableWhenDone && activations_ == activationsBefore) DeactivateLoadingScreen();
}

void LoadingUI::ActivateLoadingScreen() {
    ++activations_;
    ShowContainer(true);
    events.onLoadingPanelOpen.InvokeOnce();
}

void LoadingUI::SetProgress(float progress, std::string_view title) {
    progress = Clamp01(progress);
    if (Text* label = text_Title.TryGet()) label->SetText(title);
    if (Text* percent = text_Progress.TryGet()) percent->SetText(FormatProgress(progress));
    if (Image* bar = image_LoadingBar.TryGet()) bar->SetFillAmount(progress);
    SetObjectActive(text_Title.TryGet(), !title.empty());
    SetObjectActive(image_LoadingText.TryGet(), title.empty());

    const Image* bar = image_LoadingBar.TryGet();
    const float fill = bar ? bar->fillAmount : progress;
    if (fill >= 1 && !loadingCompleteInvoked) {
        // Set first: a listener that reports progress again must not raise it twice.
        loadingCompleteInvoked = true;
        events.onLoadingComplete.InvokeOnce();
    }
}

void LoadingUI::DeactivateLoadingScreen() {
    if (Text* label = text_Title.TryGet()) label->SetText("");
    // Not a form SetProgress writes: it shows the screen was reset, until the next report.
    if (Text* percent = text_Progress.TryGet()) percent->SetText("0.0%");
    if (Image* bar = image_LoadingBar.TryGet()) bar->SetFillAmount(0);
    ShowContainer(false);
    loadingCompleteInvoked = false;
    events.onLoadingPanelClose.InvokeOnce();
}

std::string LoadingUI::FormatProgress(float progress) {
    char text[16];
    std::snprintf(text, sizeof text, "%02ld%%", std::lround(Clamp01(progress) * 100));
    return text;
}

void LoadingUI::ShowContainer(bool shown) {
    if (Transform* root = container.TryGet()) root->gameObject().SetActive(shown);
}

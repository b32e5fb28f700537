#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/gameplay/LoadingScreen.h"

namespace engine {
class Image;
class Text;
class Transform;
class UiMaterial;
}  // namespace engine

// The one loading screen of the process: a full-screen overlay through which every scene
// change goes. It loads a scene (single mode) while showing a title, a percentage and a
// filling bar, sweeps shine materials over its graphics, keeps two process-wide flags of the
// advert flow, and clears the run counters when the application quits. Its object survives
// scene loads; the last loading screen created is the registered one.
//
// Its three events are one-shot: every raise removes all their listeners (code and content
// ones alike), so a listener is added for one loading cycle at a time.
class LoadingUI : public engine::Component, public LoadingScreen {
public:
    // Above every screen of the game, below the adverts' canvas (30000): an app-open or
    // interstitial advert shown as a load starts must stay visible over it.
    static constexpr int kSortingOrder = 29000;
    static constexpr const char* kDefaultTitle = "Loading...";

    struct UIShineMaterial {
        std::shared_ptr<engine::UiMaterial> mat;  // its "_ShineLocation" is animated
        float speed = 0.2f;                       // shine positions per second
    };
    struct Event {
        engine::Event<> onLoadingPanelOpen;
        engine::Event<> onLoadingPanelClose;
        engine::Event<> onLoadingComplete;
    };

    static inline engine::Ref<LoadingUI> instance;

    bool loadingCompleteInvoked = false;
    bool appOpenShown = false;
    engine::Ref<engine::Transform> container;
    engine::Ref<engine::Text> text_Title;
    engine::Ref<engine::Text> text_Progress;
    engine::Ref<engine::Image> image_LoadingBar;
    engine::Ref<engine::Image> image_LoadingText;
    std::vector<float> speed;
    std::vector<UIShineMaterial> uiShine;
    Event events;

    Event& Events() { return events; }
    bool AppOpenShown() const { return appOpenShown; }
    void SetAppOpenShown(bool shown) { appOpenShown = shown; }
    bool firstBannerCalled() const { return firstBannerCalled_; }
    void SetFirstBannerCalled(bool called) { firstBannerCalled_ = called; }

    void Awake() override;
    void Update() override;
    void OnApplicationQuit() override;

    // Start C_LoadScene on this screen and return at once.
    void LoadScene(std::string sceneName, bool disableWhenDone, std::string title);
    void LoadScene(std::int32_t sceneIndex, bool disableWhenDone, std::string title);
    engine::Routine C_LoadScene(std::string sceneName, bool disableWhenDone, std::string title);
    engine::Routine C_LoadScene(std::int32_t sceneIndex, bool disableWhenDone, std::string title);

    void ActivateLoadingScreen() override;
    // progress is clamped to 0..1 (NaN reads as 0), so the bar never overfills and the
    // percentage never reads above 100%.
    void SetProgress(float progress, std::string_view title) override;
    void DeactivateLoadingScreen() override;

    // "50%", "05%", "100%": progress 0..1 as a whole percentage of at least two digits.
    static std::string FormatProgress(float progress);

private:
    template <class SceneId>
    engine::Routine LoadAndFollow(SceneId scene, bool disableWhenDone, std::string title);
    void ShowContainer(bool shown);

    bool firstBannerCalled_ = false;
    // Counts manual activations, so a load can tell that the scene it brought in has taken
    // the screen over (the gameplay driver goes on loading its controller scene).
    std::uint64_t activations_ = 0;
};

#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
}

// The start of every launch, on the splash scene: sets the stored defaults on the very
// first launch, shows the loading animation while the advertising SDK comes up, asks for
// the app-open advert and shows it if it came in time, then loads the menu through the
// loading screen.
class SplashUI : public engine::Component {
public:
    static constexpr const char* kMenuScene = "Menu";
    // Long enough for the SDK to initialise and preload before the app-open request.
    static constexpr float kSplashSeconds = 8;
    // The app-open advert's chance to load before it is shown.
    static constexpr float kOpenAdSeconds = 1;

    engine::Ref<engine::GameObject> loadingAnimation;

    void Start() override;

private:
    engine::Routine C_Splash();
    static void InitializeFirstLaunch();
};

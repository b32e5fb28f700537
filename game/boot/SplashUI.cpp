/*
 * Runs the start-up as one routine: first-launch defaults, animation, an 8-second wait, the advert
 * request, one more second, then the advert and the menu load. A missing ad manager or loading
 * screen is logged and passed over, so the menu load is requested either way.
 */
#include "game/boot/SplashUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Prefs.h"
#include "game/ads/PellarisSDK.h"
#include "game/boot/LoadingUI.h"
#include "game/data/GameSettings.h"
#include "game/data/PrefKeys.h"

using namespace engine;

void SplashUI::Start() {
    StartRoutine(C_Splash());
}

void SplashUI::InitializeFirstLaunch() {
    if (Prefs::GetInt(PrefKeys::DBInitialized, 0) != 0) return;
    GameSettings& settings = GameSettings::Instance();
    settings.GameplayVariables().Reset();
    settings.Selections().Reset();
    // Written last, so a launch that ends before this line repeats the resets next time.
    Prefs::SetInt(PrefKeys::DBInitialized, 1);
}

Routine SplashUI::C_Splash() {
    InitializeFirstLaunch();
    // The pointer is never locked by this engine: the menu finds the cursor free as it is.
    if (GameObject* animation = loadingAnimation.TryGet()) animation->SetActive(true);

    co_await WaitForSeconds(kSplashSeconds);
    PellarisSDK* sdk = PellarisSDK::instance.TryGet();
    if (sdk)
        sdk->LoadOpenAd();
    else
        Log::Error("SplashUI: no ad manager; the menu loads without an app-open advert");

    co_await WaitForSeconds(kOpenAdSeconds);
    // Looked up again because the manager may have been destroyed during the wait.
    if ((sdk = PellarisSDK::instance.TryGet())) sdk->ShowOpenAd();

    if (LoadingUI* loading = LoadingUI::instance.TryGet()) {
        loading->LoadScene(kMenuScene, true, LoadingUI::kDefaultTitle);
    } else {
        // Without its loading screen the game must still reach its menu.
        Log::Error("SplashUI: no loading screen; loading the menu directly");
        SceneManager::LoadSceneAsync(kMenuScene);
    }
}

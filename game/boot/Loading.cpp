#include "game/boot/Loading.h"

#include "engine/core/Bindings.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/UrlOpener.h"
#include "game/boot/StaticValues.h"
#include "game/common/ObjectActive.h"
#include "game/data/PrefKeys.h"

using namespace engine;

namespace {

constexpr const char* kPersonalised = "0";
constexpr const char* kNonPersonalised = "1";
constexpr std::int32_t kNoAnswer = -1;

}  // namespace

void Loading::Start() {
    Prefs::SetFloat(PrefKeys::GameCompleted, 0);
    StartRoutine(C_Splash());
}

Routine Loading::C_Splash() {
    SetObjectActive(splash_Panel, true);
    co_await WaitForSeconds(loadingDelay);
    StaticValues::DoShowAd = false;
}

void Loading::afterSplashScreenFunc() {
    if (Prefs::GetInt(PrefKeys::IsConsentBox, 0) != 0)
        StartRoutine(C_Splash());
    else
        CheckForGDPR();
}

void Loading::CheckForGDPR() {
    // The answer is stored as text: an int read alone would never see it and ask again.
    const bool answered = Prefs::GetInt(PrefKeys::Npa, kNoAnswer) != kNoAnswer ||
                          !Prefs::GetString(PrefKeys::Npa, "").empty();
    if (answered) return;
    SetObjectActive(GDPR_Popup, true);
    // Nothing moves on until the player has answered.
    Time::SetTimeScale(0);
}

void Loading::OnUserClickAccept() {
    StoreAnswer(kPersonalised);
}

void Loading::OnUserClickCancel() {
    StoreAnswer(kNonPersonalised);
}

void Loading::StoreAnswer(const char* npa) {
    Prefs::SetString(PrefKeys::Npa, npa);
    SetObjectActive(GDPR_Popup, false);
    Time::SetTimeScale(1);
    Prefs::SetInt(PrefKeys::IsConsentBox, 1);
    StartRoutine(C_Splash());
}

void Loading::OnUserClickPrivacyPolicy() {
    if (privacyPolicyUrl.empty()) {
        Log::Error("Loading: no privacy-policy address is configured");
        return;
    }
    // The opener refuses anything but an http or https address, and says why in the log.
    UrlOpener::Open(privacyPolicyUrl);
}

void Loading::RegisterBindings() {
    Bindings::Register<Loading>(
        "Loading", "afterSplashScreenFunc",
        [](Loading& l, const BindingArgument&) { l.afterSplashScreenFunc(); });
}

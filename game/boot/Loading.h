#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
}

// Asks once for the player's consent to personalised adverts, keeps the answer in the
// preference store ("npa": "0" personalised, "1" not; "isConsentBox" 1 once answered), and
// shows a splash panel for loadingDelay seconds. It loads no scene: the game's own splash
// does that. The consent dialogue stops game time (time scale 0) until it is answered.
class Loading : public engine::Component {
public:
    float loadingDelay = 3;
    engine::Ref<engine::GameObject> GDPR_Popup;
    engine::Ref<engine::GameObject> splash_Panel;
    // Opened by the privacy-policy button; only http and https addresses are opened.
    std::string privacyPolicyUrl;

    void Start() override;

    // For a content-bound event: the consent dialogue the first time, the splash after.
    void afterSplashScreenFunc();
    void CheckForGDPR();
    void OnUserClickAccept();
    void OnUserClickCancel();
    void OnUserClickPrivacyPolicy();
    void Initialize() {}

    // Makes the operations above available to events bound in content.
    static void RegisterBindings();

private:
    engine::Routine C_Splash();
    void StoreAnswer(const char* npa);
};

#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
}

// The advert-wait panel: it covers the screen with a filling bar for a short, configured
// time of running game time, then asks for an interstitial (once the menu has started for
// the first time in the process) and hands control to the caller's continuation. Screens
// open it instead of showing an interstitial themselves when they move on.
class AdLoadingUI : public engine::Component {
public:
    static inline engine::Ref<AdLoadingUI> instance;

    bool bottomBanner = false;
    bool showBanner = false;
    bool active = false;  // armed: counting, then closing
    float timer = 0;      // seconds counted since arming
    // Replaced at the first start by the settings' adLoadingDuration.
    float loadingDuration = 6;
    std::function<void()> onAdClose;  // kept after it ran
    engine::Ref<engine::Image> image_Fill;

    // resetMRec arms the count-down; without it the panel closes within this call, after
    // asking for the interstitial and running onAdClose.
    void Open(bool isBottomBanner, bool shouldShowBanner, bool resetMRec,
              std::function<void()> onAdClose);

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void Close();
};

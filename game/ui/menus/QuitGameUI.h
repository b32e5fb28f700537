#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class TweenAnimation;
}  // namespace engine

// Asks before the game closes. Showing it puts the native advert up and plays its
// animations; hiding it takes the advert down and rewinds them. Cancel and the cross close
// it without a sound; Okay quits.
class QuitGameUI : public engine::Component {
public:
    engine::Ref<engine::Button> button_cross;
    engine::Ref<engine::Button> button_Cancel;
    engine::Ref<engine::Button> button_Okay;

    void OnClickCancelButton();
    void OnClickOkayButton();

    // Bound as soon as it first shows, so a tap in that very frame already counts.
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<engine::Ref<engine::TweenAnimation>> played_;
};

#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class TweenAnimation;
}  // namespace engine

// The dialogue the garage opens over itself when a vehicle costs more than the player has:
// cancel, go to the store, or watch an advert for free coins (it closes itself when the
// reward arrives, so Buy can be pressed again).
class NotEnoughCashPanelUI : public engine::Component {
public:
    engine::Ref<engine::Button> button_Cancel;
    engine::Ref<engine::Button> button_Store;
    engine::Ref<engine::Button> button_FreeCash;

    void OnClickCancelButton();
    void OnClickStoreButton();
    void OnClickFreeCashButton();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<engine::Ref<engine::TweenAnimation>> played_;
};

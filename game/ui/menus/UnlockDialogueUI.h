#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class TweenAnimation;
}  // namespace engine

// What the two unlock dialogues share: a cross that closes, buy buttons that only click
// (nothing is sold for money on this platform, so the builders keep them hidden), and events
// when the dialogue opens and closes.
class UnlockDialogueUI : public engine::Component {
public:
    struct Event {
        engine::Event<> onOpen;
        engine::Event<> onClose;
    };

    engine::Ref<engine::Button> button_Cross;
    engine::Ref<engine::Button> button_BuyNow1;
    engine::Ref<engine::Button> button_BuyNow2;
    Event events;
    Event& Events() { return events; }

    void OnClickCancelButton();
    void OnClickBuyButton();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<engine::Ref<engine::TweenAnimation>> played_;
};

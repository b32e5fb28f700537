#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
}

// A plain dialogue saying that no advert is available, with an okay button. The scene opens
// it by showing its object; the okay button closes it.
class AdNotAvailableUI : public engine::Component {
public:
    struct Event {
        engine::Event<> onDialogueOpen;
        engine::Event<> onDialogueClose;
    };

    engine::Ref<engine::Button> button_Okay;

    Event& Events() { return events; }

    // Raises onDialogueOpen and wires the okay button, once: at the dialogue's first start.
    void Start() override;
    void OnClickOkayButton();

private:
    Event events;
};

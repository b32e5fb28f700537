#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

// One offer of the store: its button and the badge that says it is already obtained.
class StoreButtonUI : public engine::Component {
public:
    engine::Ref<engine::Image> image_Claimed;
    engine::Ref<engine::Button> button;

    void SetClaimed(bool claimed) const;
};

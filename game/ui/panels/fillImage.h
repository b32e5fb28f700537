#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

// A timed reveal: each time its object is shown, the first image fills after 2 s (over
// 1 s), the second after 4 s (over 2 s), and the third object goes away after 8 s, all in
// scaled time from that showing.
class fillImage : public engine::Component {
public:
    engine::Ref<engine::Image> image_First;
    engine::Ref<engine::Image> image_Second;
    engine::Ref<engine::GameObject> objectToHide;

    void OnEnable() override;
};

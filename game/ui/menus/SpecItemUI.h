#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
}

// One statistics bar of the garage: a filled image whose fill amount, 0..1, is the value.
class SpecItemUI : public engine::Component {
public:
    engine::Ref<engine::Image> image_Fill;
};

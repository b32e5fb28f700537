#pragma once

#include "engine/ui/BoxLayoutGroup.h"

namespace engine {

// Children left to right: a row of cards, a bar of buttons.
class HorizontalLayoutGroup : public BoxLayoutGroup {
public:
    HorizontalLayoutGroup() : BoxLayoutGroup(0) {}
};

}  // namespace engine

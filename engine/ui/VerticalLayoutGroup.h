#pragma once

#include "engine/ui/BoxLayoutGroup.h"

namespace engine {

// Children top to bottom: a menu's buttons, a settings list.
class VerticalLayoutGroup : public BoxLayoutGroup {
public:
    VerticalLayoutGroup() : BoxLayoutGroup(1) {}
};

}  // namespace engine

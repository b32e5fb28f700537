#include "engine/ui/UiStyle.h"

namespace engine {

const UiStyle& UiStyle::Default() {
    static const UiStyle style;
    return style;
}

}  // namespace engine

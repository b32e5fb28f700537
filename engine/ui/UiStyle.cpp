/*
 * Builds the shared default style once, on first use, with the display font filled in.
 */
#include "engine/ui/UiStyle.h"

#include "engine/ui/Font.h"

namespace engine {

const UiStyle& UiStyle::Default() {
    static const UiStyle style = [] {
        UiStyle s;
        s.font = Font::Display();
        return s;
    }();
    return style;
}

}  // namespace engine

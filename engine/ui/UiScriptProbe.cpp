/*
 * Forwards each script query straight to the static UiQuery function of the same name, keeping no
 * state and adding no checks.
 */
#include "engine/ui/UiScriptProbe.h"

#include "engine/ui/UiQuery.h"

namespace engine {

std::optional<Vector2> UiScriptProbe::TapPoint(GameObject& object) {
    return UiQuery::TapPoint(object);
}

Vector2 UiScriptProbe::ReferenceToScreen(const Vector2& reference) {
    return UiQuery::ReferenceToScreen(reference);
}

std::optional<std::string> UiScriptProbe::PlainText(GameObject& object) {
    return UiQuery::PlainText(object);
}

}  // namespace engine

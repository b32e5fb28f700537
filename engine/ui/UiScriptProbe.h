#pragma once

#include "engine/automation/ScriptUi.h"

namespace engine {

// The UI's answers for the script driver (click, tap, hold, expect-text), through UiQuery.
// Only the interface's header is used: the driver never links the UI, and the UI needs
// none of the driver's code.
class UiScriptProbe : public ScriptUi {
public:
    std::optional<Vector2> TapPoint(GameObject& object) override;
    Vector2 ReferenceToScreen(const Vector2& reference) override;
    std::optional<std::string> PlainText(GameObject& object) override;
};

}  // namespace engine

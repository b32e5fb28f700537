/*
 * Answers questions about the UI on screen: where an object can be tapped, where a reference point
 * lands, and what text an object shows.
 */
#include "engine/ui/UiQuery.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace engine {

std::optional<Vector2> UiQuery::TapPoint(GameObject& object) {
    UiSystem* ui = UiSystem::Current();
    RectTransform* r = object.GetComponent<RectTransform>();
    if (!ui || !r || !object.activeInHierarchy()) return std::nullopt;
    const Vector2 centre = r->ScreenCenter();
    const Vector2 screen = ui->screenSize();
    // The far edges are exclusive: on a screen 1280 wide, x = 1280 is already off it.
    if (centre.x < 0 || centre.y < 0 || centre.x >= screen.x || centre.y >= screen.y)
        return std::nullopt;
    if (!ui->Reachable(object)) return std::nullopt;
    return centre;
}

Vector2 UiQuery::ReferenceToScreen(const Vector2& reference) {
    UiSystem* ui = UiSystem::Current();
    const Vector2 screen = ui ? ui->screenSize() : Vector2(1280, 720);
    Vector2 resolution{1920, 1080};
    float scale = Canvas::ScaleFor(screen, resolution, 0.5f);
    // The last pass's canvas replaces the default resolution and scale.
    if (ui && !ui->passes().empty()) {
        const Canvas* top = ui->passes().back().canvas();
        resolution = top->referenceResolution;
        scale = top->ScaleFor(screen);
    }
    // Offsets are taken from the centre: at scale 0.5 on 1280x720, the point (1160, 540) of
    // 1920x1080 lands at 640 + 200 * 0.5 = 740, 360.
    return screen * 0.5f + (reference - resolution * 0.5f) * scale;
}

std::optional<std::string> UiQuery::PlainText(GameObject& object) {
    if (Text* t = object.GetComponent<Text>()) return t->PlainText();
    if (Text* t = object.GetComponentInChildren<Text>(false)) return t->PlainText();
    return std::nullopt;
}

}  // namespace engine

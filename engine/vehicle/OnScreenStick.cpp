/*
 * Turns one finger's press and drag into a stick value with each axis from -1 to 1. The first
 * finger down owns the stick until it lifts and others are ignored; release or disabling returns
 * knob and value to the centre.
 */
#include "engine/vehicle/OnScreenStick.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void OnScreenStick::OnPointerDown(PointerEventData& e) {
    if (finger_ != kNone) return;
    finger_ = e.pointerId;
    Follow(e);
}

void OnScreenStick::OnInitializePotentialDrag(PointerEventData& e) {
    // Without this the knob would stay put until the finger had moved past the drag threshold.
    e.useDragThreshold = false;
}

void OnScreenStick::OnDrag(PointerEventData& e) {
    if (e.pointerId == finger_) Follow(e);
}

void OnScreenStick::OnPointerUp(PointerEventData& e) {
    if (e.pointerId != finger_) return;
    finger_ = kNone;
    Centre();
}

void OnScreenStick::OnDisable() {
    finger_ = kNone;
    Centre();
}

void OnScreenStick::Follow(const PointerEventData& e) {
    RectTransform& r = rectTransform();
    Vector2 local;
    if (!r.ScreenToLocal(e.position, local)) return;
    const Rect box = r.rect();
    const Vector2 centre(box.x + box.width * 0.5f, box.y + box.height * 0.5f);
    const float radius = std::min(box.width, box.height) * 0.5f;
    if (radius <= 0) return;
    Vector2 offset = local - centre;
    const float reach = glm::length(offset);
    // Pulls the offset back to the rim and keeps its direction: with radius 160, (240, 0) becomes
    // (160, 0) and the value (1, 0).
    if (reach > radius) offset *= radius / reach;
    value_ = offset / radius;
    if (RectTransform* k = knob.TryGet()) k->SetAnchoredPosition(offset);
}

void OnScreenStick::Centre() {
    value_ = {0, 0};
    if (RectTransform* k = knob.TryGet()) k->SetAnchoredPosition({0, 0});
}

}  // namespace engine

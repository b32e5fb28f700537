#include "engine/vehicle/SteeringWheel.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// A finger this close to the centre (a share of the wheel's radius) has no clear direction:
// the wheel holds still rather than spin round at a twitch.
constexpr float kDeadCentre = 0.15f;

}  // namespace

float SteeringWheel::steering() const {
    return maxAngle > 0 ? std::clamp(angle_ / maxAngle, -1.0f, 1.0f) : 0.0f;
}

bool SteeringWheel::PointerAngle(const PointerEventData& e, float& degrees) {
    RectTransform& r = rectTransform();
    Vector2 local;
    if (!r.ScreenToLocal(e.position, local)) return false;
    const Rect box = r.rect();
    const Vector2 centre(box.x + box.width * 0.5f, box.y + box.height * 0.5f);
    const Vector2 d = local - centre;
    const float radius = std::min(box.width, box.height) * 0.5f;
    if (glm::length(d) < radius * kDeadCentre) return false;
    degrees = std::atan2(d.x, d.y) * Math::Rad2Deg;  // clockwise from up
    return true;
}

void SteeringWheel::OnPointerDown(PointerEventData& e) {
    if (finger_ != kNone) return;
    finger_ = e.pointerId;
    pointerKnown_ = PointerAngle(e, lastPointer_);
}

void SteeringWheel::OnInitializePotentialDrag(PointerEventData& e) {
    // The wheel turns from the first movement, not after the drag threshold.
    e.useDragThreshold = false;
}

void SteeringWheel::OnDrag(PointerEventData& e) {
    if (e.pointerId != finger_) return;
    float now = 0;
    if (!PointerAngle(e, now)) return;
    if (pointerKnown_) {
        // Turning back after the stop answers at once, as a hand slipping on the rim would.
        angle_ = std::clamp(angle_ + Math::DeltaAngle(lastPointer_, now), -maxAngle, maxAngle);
        ShowAngle();
    }
    lastPointer_ = now;
    pointerKnown_ = true;
}

void SteeringWheel::OnPointerUp(PointerEventData& e) {
    if (e.pointerId == finger_) finger_ = kNone;
}

void SteeringWheel::Update() {
    if (isHeld() || angle_ == 0) return;
    angle_ = Math::MoveTowards(angle_, 0, returnSpeed * Time::unscaledDeltaTime());
    ShowAngle();
}

void SteeringWheel::OnDisable() {
    // Hidden (another control mode, a pause panel): nothing stays turned or held.
    finger_ = kNone;
    angle_ = 0;
    ShowAngle();
}

void SteeringWheel::ShowAngle() {
    if (Transform* t = rim.TryGet()) t->SetLocalRotation(Math::Euler(0, 0, -angle_));
}

}  // namespace engine

#include "game/player/TrackPad.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "engine/ui/PointerEventData.h"

using namespace engine;

namespace {

// Movement of this much or less a frame counts as a finger held still.
constexpr float kStill = 0.1f;

float Follow(float value, float delta, float maxStep) {
    if (std::abs(delta) <= kStill) return 0;
    return Math::MoveTowards(value, delta, maxStep);
}

// The pointer that pressed the pad, or the first one down should it have gone.
const Pointer* PressingPointer(int id) {
    for (const Pointer& pointer : Input::pointers())
        if (pointer.id == id) return &pointer;
    return Input::primaryPointer();
}

}  // namespace

void TrackPad::OnPointerDown(PointerEventData& e) {
    pressed = true;
    pointerId_ = e.pointerId;
}

void TrackPad::OnPointerUp(PointerEventData& e) {
    if (e.pointerId == pointerId_) pressed = false;
}

void TrackPad::OnDisable() {
    pressed = false;
    Step({0, 0}, 0);
}

void TrackPad::Update() {
    const Pointer* pointer = pressed ? PressingPointer(pointerId_) : nullptr;
    Step(pointer ? pointer->position : prevMousePos, Time::deltaTime());
}

void TrackPad::Step(const Vector2& pointer, float deltaTime) {
    if (!pressed) {
        xValue = 0;
        yValue = 0;
        prevMousePos = {0, 0};
        return;
    }
    const float maxStep = rotationSpeed * deltaTime;
    xValue = Follow(xValue, prevMousePos.x - pointer.x, maxStep);
    yValue = Follow(yValue, prevMousePos.y - pointer.y, maxStep);
    prevMousePos = pointer;
}

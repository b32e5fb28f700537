/*
 * Moves a content rectangle under a viewport by drag, wheel, direct call or timed glide, and each
 * of these routes ends in SetContentPosition. Pointer handlers place the content at once;
 * LateUpdate then adds the spring back, the inertia and the glide steps, and measures the speed
 * that a drag leaves behind. Offset supplies the correction that both share at the ends. Listeners
 * hear of movement through NotifyIfMoved, which LateUpdate and SetNormalizedPosition call.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Easing.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// Dragging past the end moves the content less and less: never more than a viewport.
float RubberDelta(float overStretch, float viewSize) {
    // An empty view would divide by zero below.
    if (viewSize <= 0) return 0;
    // With a 400 unit view, a pull of 100 past the end gives about 48 and a pull of 1000 about
    // 232; the sign follows the pull.
    return (1 - 1 / (std::fabs(overStretch) * 0.55f / viewSize + 1)) * viewSize *
           (overStretch < 0 ? -1.0f : 1.0f);
}

}  // namespace

RectTransform* ScrollRect::View() {
    if (RectTransform* v = viewport.TryGet()) return v;
    return &rectTransform();
}

ScrollRect::Bounds ScrollRect::ViewBounds() {
    const Rect r = View()->rect();
    return {{r.x, r.y}, {r.x + r.width, r.y + r.height}};
}

// Takes the position as an argument so that callers can test a place before moving the content
// there. Without content it returns the view itself, which makes every offset zero.
ScrollRect::Bounds ScrollRect::ContentBounds(const Vector2& position) {
    RectTransform* c = content.TryGet();
    if (!c) return ViewBounds();
    // Where the content's pivot sits in the viewport for that anchored position.
    const Vector3 local = c->transform().localPosition();
    // The anchored position and the local position differ by a constant here, so the pivot shifts
    // by exactly the change asked for.
    const Vector2 pivotAt = Vector2(local.x, local.y) + (position - c->anchoredPosition());
    const Rect r = c->rect();
    // The view's units, when the content is not the viewport's direct child, still hold
    // as long as nothing scales in between.
    return {pivotAt + Vector2(r.x, r.y), pivotAt + Vector2(r.x + r.width, r.y + r.height)};
}

// The result is added to the position. For a view of 0..400, content at 30..1030 gives -30 and
// content at -650..350 gives 50; content that covers the view gives 0.
Vector2 ScrollRect::Offset(const Vector2& position) {
    const Bounds view = ViewBounds(), box = ContentBounds(position);
    Vector2 offset{0, 0};
    if (movementType == MovementType::Unrestricted) return offset;
    const bool axes[2] = {horizontal, vertical};
    RectTransform* c = content.TryGet();
    for (int a = 0; a < 2; ++a) {
        if (!axes[a]) continue;
        if (box.size()[a] <= view.size()[a]) {
            // Content smaller than the view rests where its pivot says (a list pivoted at
            // its top stays at the top).
            const float pivot = c ? c->pivot()[a] : 0.0f;
            // Content 100 high in a view of 0..400 rests at 300 with pivot 1, at the top, and at 0
            // with pivot 0.
            const float want = view.min[a] + (view.size()[a] - box.size()[a]) * pivot;
            offset[a] = want - box.min[a];
        } else if (box.min[a] > view.min[a]) {
            offset[a] = view.min[a] - box.min[a];
        } else if (box.max[a] < view.max[a]) {
            offset[a] = view.max[a] - box.max[a];
        }
    }
    return offset;
}

// An axis that is switched off keeps its current coordinate whatever the caller computed, and an
// unchanged position never reaches the setter.
void ScrollRect::SetContentPosition(Vector2 position) {
    RectTransform* c = content.TryGet();
    if (!c) return;
    const Vector2 current = c->anchoredPosition();
    if (!horizontal) position.x = current.x;
    if (!vertical) position.y = current.y;
    if (position != current) c->SetAnchoredPosition(position);
}

// The cast is needed because the bounds helpers are not const; nothing is modified. The result is
// not clamped, so content pulled past an end reads below 0 or above 1.
Vector2 ScrollRect::normalizedPosition() const {
    auto* self = const_cast<ScrollRect*>(this);
    RectTransform* c = self->content.TryGet();
    if (!c) return {0, 0};
    const Bounds view = self->ViewBounds(), box = self->ContentBounds(c->anchoredPosition());
    Vector2 n{0, 0};
    for (int a = 0; a < 2; ++a) {
        const float room = box.size()[a] - view.size()[a];
        // With content 1000 and view 400 the room is 600, so a content edge 150 below the view's
        // gives 0.25. Content that fits has no room to divide by and reads 0 or 1.
        n[a] =
            room > 0 ? (view.min[a] - box.min[a]) / room : (view.min[a] > box.min[a] ? 1.0f : 0.0f);
    }
    return n;
}

void ScrollRect::SetNormalizedPosition(const Vector2& target) {
    RectTransform* c = content.TryGet();
    if (!c) return;
    const Vector2 position = c->anchoredPosition();
    const Bounds view = ViewBounds(), box = ContentBounds(position);
    Vector2 next = position;
    for (int a = 0; a < 2; ++a) {
        const float room = box.size()[a] - view.size()[a];
        // The inverse of normalizedPosition: 0.25 of a room of 600 puts the content's low edge 150
        // below the view's. The anchored position then moves by the difference between the wanted
        // and the present edge.
        const float wantMin = view.min[a] - target[a] * room;
        next[a] += wantMin - box.min[a];
    }
    SetContentPosition(next);
    // Leftover speed would carry the content off the requested place in the next LateUpdate. The
    // glide flag stays as it is, because LateUpdate calls this method for each glide step.
    velocity_ = {0, 0};
    NotifyIfMoved();
}

void ScrollRect::SetHorizontalNormalizedPosition(float x) {
    SetNormalizedPosition({x, normalizedPosition().y});
}

void ScrollRect::SetVerticalNormalizedPosition(float y) {
    SetNormalizedPosition({normalizedPosition().x, y});
}

// Starts from the current position and replaces only the axes that can scroll, so a fitting or
// switched-off axis keeps its value. It returns the current position unchanged when there is no
// content or the child's centre cannot be converted.
Vector2 ScrollRect::NormalizedPositionToCenter(RectTransform& child) {
    RectTransform* c = content.TryGet();
    if (!c) return normalizedPosition();
    Vector2 inContent;
    if (!c->ScreenToLocal(child.ScreenCenter(), inContent)) return normalizedPosition();
    const Rect r = c->rect();
    const Bounds view = ViewBounds();
    const Vector2 fromMin = inContent - Vector2(r.x, r.y);
    Vector2 n = normalizedPosition();
    const bool axes[2] = {horizontal, vertical};
    for (int a = 0; a < 2; ++a) {
        const float room = (a == 0 ? r.width : r.height) - view.size()[a];
        if (!axes[a] || room <= 0) continue;
        // Half a view is taken off because the position describes the view's low edge. A child 500
        // into content of 1000 with a view of 400 gives (500 - 200) / 600 = 0.5; one at 100 would
        // be negative and becomes 0.
        n[a] = std::clamp((fromMin[a] - view.size()[a] * 0.5f) / room, 0.0f, 1.0f);
    }
    return n;
}

void ScrollRect::CenterOn(RectTransform& child, float seconds) {
    const Vector2 target = NormalizedPositionToCenter(child);
    if (seconds <= 0) {
        gliding_ = false;
        SetNormalizedPosition(target);
        return;
    }
    // Only records the glide; LateUpdate moves the content. The target is fixed here, so a child
    // that moves later is not followed.
    gliding_ = true;
    glideFrom_ = normalizedPosition();
    glideTo_ = target;
    glideTime_ = 0;
    glideDuration_ = seconds;
    velocity_ = {0, 0};
}

void ScrollRect::StopMovement() {
    velocity_ = {0, 0};
    gliding_ = false;
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) {
    StopMovement();
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    RectTransform* c = content.TryGet();
    if (!c) return;
    Vector2 local;
    if (!View()->ScreenToLocal(e.position, local)) return;
    dragging_ = true;
    gliding_ = false;
    // OnDrag works from these two starting points rather than adding up steps, so rounding and
    // rubber banding do not accumulate.
    pointerStart_ = local;
    contentStart_ = c->anchoredPosition();
}

void ScrollRect::OnDrag(PointerEventData& e) {
    RectTransform* c = content.TryGet();
    if (!dragging_ || !c) return;
    Vector2 local;
    if (!View()->ScreenToLocal(e.position, local)) return;
    Vector2 position = contentStart_ + (local - pointerStart_);
    if (!horizontal) position.x = c->anchoredPosition().x;
    if (!vertical) position.y = c->anchoredPosition().y;
    const Vector2 offset = Offset(position);
    // First puts the content exactly at the end, which is all Clamped needs. Elastic then lets it
    // back out by the damped distance, so a pull of 100 in a 400 unit view shows about 48.
    position += offset;
    if (movementType == MovementType::Elastic) {
        const Vector2 view = ViewBounds().size();
        if (offset.x != 0) position.x -= RubberDelta(offset.x, view.x);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, view.y);
    }
    SetContentPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    // The velocity is kept, and LateUpdate carries on with it.
    dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& e) {
    RectTransform* c = content.TryGet();
    if (!c) return;
    StopMovement();
    // The wheel's vertical turn scrolls a list that only runs sideways.
    Vector2 delta = e.scrollDelta;
    // Negated here because the next line negates again: a turn of -1 becomes x = 1 and moves the
    // content 60 units left at the default sensitivity.
    if (!vertical && horizontal && delta.x == 0) delta = {-delta.y, 0};
    Vector2 position = c->anchoredPosition() + Vector2(-delta.x, -delta.y) * scrollSensitivity;
    if (movementType == MovementType::Clamped) position += Offset(position);
    SetContentPosition(position);
    e.used = true;
}

void ScrollRect::OnDisable() {
    dragging_ = false;
    StopMovement();
    UiBehaviour::OnDisable();
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.TryGet();
    if (!c) return;
    const float dt = Time::unscaledDeltaTime();
    // A glide replaces spring and inertia for the frame. The previous position is still updated,
    // so that a drag starting next does not take the glide's travel for its own speed.
    if (gliding_) {
        glideTime_ += dt;
        const float t = glideDuration_ > 0 ? std::min(glideTime_ / glideDuration_, 1.0f) : 1.0f;
        const float eased = Easing::Evaluate(Ease::OutCubic, t);
        SetNormalizedPosition(glideFrom_ + (glideTo_ - glideFrom_) * eased);
        if (t >= 1) gliding_ = false;
        previousPosition_ = c->anchoredPosition();
        return;
    }
    Vector2 position = c->anchoredPosition();
    const Vector2 offset = Offset(position);
    if (!dragging_ && dt > 0 && (offset != Vector2(0) || velocity_ != Vector2(0))) {
        for (int a = 0; a < 2; ++a) {
            // Chosen per axis, so one can spring back while the other still coasts. Speeds below 1
            // unit a second become 0 to let the content settle.
            if (movementType == MovementType::Elastic && offset[a] != 0) {
                float speed = velocity_[a];
                position[a] =
                    Math::SmoothDamp(position[a], position[a] + offset[a], speed, elasticity, dt);
                if (std::fabs(speed) < 1) speed = 0;
                velocity_[a] = speed;
            } else if (inertia) {
                // Raising the rate to dt makes the slowdown independent of frame rate: at 0.135, a
                // speed of 1000 falls to 135 after a second however it is divided into frames.
                velocity_[a] *= std::pow(decelerationRate, dt);
                if (std::fabs(velocity_[a]) < 1) velocity_[a] = 0;
                position[a] += velocity_[a] * dt;
            } else {
                velocity_[a] = 0;
            }
        }
        if (movementType == MovementType::Clamped) position += Offset(position);
        SetContentPosition(position);
    }
    if (dragging_ && inertia && dt > 0) {
        const Vector2 newVelocity = (c->anchoredPosition() - previousPosition_) / dt;
        // Blending evens out jerky frames: at dt 0.02 the new speed counts for a fifth, from 0.1
        // on entirely. Holding still before letting go lets the speed fade.
        velocity_ = glm::mix(velocity_, newVelocity, std::min(dt * 10, 1.0f));
    }
    // Must follow the speed measurement above, which needs last frame's position.
    previousPosition_ = c->anchoredPosition();
    NotifyIfMoved();
}

void ScrollRect::NotifyIfMoved() {
    const Vector2 n = normalizedPosition();
    if (n == lastNotified_) return;
    // Stored before the listeners run, so one that sets the position again is compared with the
    // value just reported.
    lastNotified_ = n;
    onValueChanged.Invoke(n);
}

}  // namespace engine

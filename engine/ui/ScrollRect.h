#pragma once

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Batch2D.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/UiBehaviour.h"

namespace engine {

class RectTransform;

// A view onto content larger than itself, dragged by finger or mouse, scrolled by the
// wheel, carrying on with inertia after a flick and springing back (Elastic) or stopping
// hard (Clamped) at the ends. The content is a child of the viewport (the scroll view's
// own rectangle unless set, usually with a RectMask). The normalised position is 0..1 on
// each axis: 0 shows the content's left or bottom end, 1 its right or top end. Motion runs
// on real time, so a list still scrolls in a paused game.
class ScrollRect : public UiBehaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;  // seconds to spring back
    bool inertia = true;
    float decelerationRate = 0.135f;  // of the speed left after a second
    float scrollSensitivity = 60;     // units a notch of the wheel scrolls
    Event<Vector2> onValueChanged;

    Vector2 velocity() const { return velocity_; }
    void StopMovement();
    bool dragging() const { return dragging_; }

    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(const Vector2& position);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float x);
    void SetVerticalNormalizedPosition(float y);

    // The normalised position at which child (anywhere inside the content) sits in the
    // middle of the viewport, each axis kept to 0..1. Needs the layout of the frame the
    // child was made in, so call it a frame after creating the child.
    Vector2 NormalizedPositionToCenter(RectTransform& child);
    // Scrolls so that child is centred: at once, or easing there over seconds.
    void CenterOn(RectTransform& child, float seconds = 0);

    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnScroll(PointerEventData& e) override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    struct Bounds {
        Vector2 min, max;
        Vector2 size() const { return max - min; }
    };
    RectTransform* View();
    // The content's rectangle in the viewport's units, as it would be at contentPosition.
    Bounds ContentBounds(const Vector2& contentPosition);
    Bounds ViewBounds();
    // How far the content at that position has to move to be back within the view.
    Vector2 Offset(const Vector2& contentPosition);
    void SetContentPosition(Vector2 position);
    void NotifyIfMoved();

    bool dragging_ = false;
    Vector2 pointerStart_{0, 0};
    Vector2 contentStart_{0, 0};
    Vector2 velocity_{0, 0};
    Vector2 previousPosition_{0, 0};
    Vector2 lastNotified_{-1, -1};
    bool gliding_ = false;
    Vector2 glideFrom_{0, 0}, glideTo_{0, 0};
    float glideTime_ = 0, glideDuration_ = 0;
};

}  // namespace engine

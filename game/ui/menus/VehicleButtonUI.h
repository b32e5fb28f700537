#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Image;
class RectTransform;
struct Sprite;
class Text;
class Transform;
}  // namespace engine

class VehicleSelectionUI;

// One card of the garage's bike list: the bike's picture, name and price tag, a green frame
// while it is the chosen bike the player owns and a red one while a locked bike is being
// looked at. Tapping it puts its bike on the stand.
class VehicleButtonUI : public engine::Component {
public:
    engine::Ref<VehicleSelectionUI> garage;
    engine::Ref<engine::Button> button;  // on the same object
    engine::Ref<engine::Text> text_Name;
    engine::Ref<engine::Text> text_Price;
    engine::Ref<engine::Image> image_Vehicle;
    engine::Ref<engine::Image> image_Selector_Green;
    engine::Ref<engine::Image> image_Selector_Red;
    engine::Ref<engine::Transform> priceContainer;  // shown only for a locked bike
    std::int32_t vehicleId = 0;

    std::int32_t VehicleId() const { return vehicleId; }
    void SetVehicleId(std::int32_t id) { vehicleId = id; }
    // The card's rectangle, which the garage centres its list on.
    engine::RectTransform* RectTransform() const;
    // The card's background sprite, as the last Init gave it.
    const std::shared_ptr<const engine::Sprite>& ButtonSprite() const { return buttonSprite_; }

    // Fills the card for the bike of its place in the list (the n-th card is bike n): its
    // background, name, price and picture, the green frame when it is the chosen bike and
    // owned, and the price tag when it is locked. The red frame is the garage's to draw.
    void Init(VehicleSelectionUI& owner, std::shared_ptr<const engine::Sprite> buttonSprite);
    void OnClickVehicleButton();
    // Red frame exactly when locked, green exactly when owned.
    void Select(bool isUnlocked);
    void DeSelectLocked();
    void DeSelectUnLocked();
    // Owned now: no red frame, no price tag.
    void UnlockUI();

    void Awake() override;
    void Start() override;

private:
    std::shared_ptr<const engine::Sprite> buttonSprite_;
};

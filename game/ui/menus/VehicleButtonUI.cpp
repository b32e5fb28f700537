/*
 * Fills one bike card and passes taps on it to the garage. Init ties the card to a bike by its
 * place among its siblings and remembers the garage; a tap looks the bike up again by that id and
 * asks the garage to display it. The frame methods check no ownership themselves, so their caller
 * must know whether the bike is locked.
 */
#include "game/ui/menus/VehicleButtonUI.h"

#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/common/ObjectActive.h"
#include "game/data/GameSettings.h"
#include "game/ui/menus/MenuPictures.h"
#include "game/ui/menus/VehicleSelectionUI.h"

using namespace engine;

void VehicleButtonUI::Awake() {
    button = GetComponent<Button>();
}

void VehicleButtonUI::Start() {
    if (Button* b = button.TryGet())
        b->onClick.AddListener(*this, [this] { OnClickVehicleButton(); });
}

engine::RectTransform* VehicleButtonUI::RectTransform() const {
    return GetComponent<engine::RectTransform>();
}

void VehicleButtonUI::Init(VehicleSelectionUI& owner, std::shared_ptr<const Sprite> buttonSprite) {
    // Sibling indices start at 0 and ids at 1, so the third card has index 2 and becomes bike 3.
    // The card must already be in its final place when Init runs.
    vehicleId = std::int32_t(transform().GetSiblingIndex()) + 1;
    // Named after its bike, so a card can be found by it ("Vehicle 3").
    gameObject().SetName("Vehicle " + std::to_string(vehicleId));
    buttonSprite_ = std::move(buttonSprite);
    if (Image* background = GetComponent<Image>()) background->sprite = buttonSprite_;
    garage = &owner;
    const VehicleProperties::VehicleData* vehicle = VehicleSelectionUI::VehicleWithId(vehicleId);
    // With no bike for this id, the labels, picture, frames and price tag stay as they were.
    if (!vehicle) return;
    const bool unlocked = vehicle->Unlocked();
    const bool chosen = GameSettings::Instance().Selections().vehicle.Id() == vehicleId;
    SetObjectActive(image_Selector_Green, chosen && unlocked);
    if (Text* name = text_Name.TryGet()) name->SetText(vehicle->name);
    if (Text* price = text_Price.TryGet()) price->SetText(std::to_string(vehicle->price));
    if (Image* picture = image_Vehicle.TryGet()) {
        // Without a renderer there is no picture; the card shows its name alone.
        picture->sprite = MenuPictures::Vehicle(*vehicle);
        picture->preserveAspect = true;
        picture->gameObject().SetActive(picture->sprite != nullptr);
    }
    if (Transform* tag = priceContainer.TryGet()) tag->gameObject().SetActive(!unlocked);
}

void VehicleButtonUI::OnClickVehicleButton() {
    VehicleSelectionUI* owner = garage.TryGet();
    const VehicleProperties::VehicleData* vehicle = VehicleSelectionUI::VehicleWithId(vehicleId);
    // Does nothing without a live garage or a bike for this id.
    if (owner && vehicle) owner->DisplayVehicle(*vehicle, true, false, this);
}

void VehicleButtonUI::Select(bool isUnlocked) {
    SetObjectActive(image_Selector_Red, !isUnlocked);
    SetObjectActive(image_Selector_Green, isUnlocked);
}

void VehicleButtonUI::DeSelectLocked() {
    SetObjectActive(image_Selector_Red, false);
}

void VehicleButtonUI::DeSelectUnLocked() {
    SetObjectActive(image_Selector_Green, false);
}

// Leaves the green frame alone; Select(true) is what turns it on.
void VehicleButtonUI::UnlockUI() {
    SetObjectActive(image_Selector_Red, false);
    if (Transform* tag = priceContainer.TryGet()) tag->gameObject().SetActive(false);
}

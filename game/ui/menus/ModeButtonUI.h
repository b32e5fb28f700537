#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/data/LevelsConfiguration.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

class ModeSelectionUI;

// One card of the mode selection: it shows its mode's name and picture, and whether the mode
// can be ridden. An unlocked mode is picked with a tap; a locked one ignores taps and offers
// its unlock for a rewarded advert instead; a coming-soon card can never be picked.
class ModeButtonUI : public engine::Component {
public:
    engine::Ref<engine::Button> button;
    engine::Ref<ModeSelectionUI> modeSelection;
    std::int32_t id = 1;  // mode number, 1-based
    engine::Ref<engine::Text> text_ModeName;
    engine::Ref<engine::Image> image_Selected;
    engine::Ref<engine::Image> image_Lock;
    engine::Ref<engine::Image> image_ComingSoon;
    // Drawn grey while the mode cannot be ridden.
    engine::Ref<engine::Image> image_Picture;
    // Offers the mode for a rewarded advert; shown only while it is locked.
    engine::Ref<engine::Button> button_Unlock;
    bool isComingSoon = false;

    // This card's catalogue entry, looked up each time so it never outlives the settings;
    // null when the catalogue has no mode with this id.
    LevelsConfiguration::ModeDetail* ModeDetail() const;
    // The mode exists, is unlocked and is no placeholder.
    bool Selectable() const;

    void Init(engine::Ref<ModeSelectionUI> owner);
    void OnClickModeButton();
    void OnClickUnlockButton();
    void SetLockState(bool isLocked);
    void SelectMode();
    void DeSelectMode();

    void Awake() override;
    void Start() override;

private:
    // The grey picture and the unlock offer follow the mode's stored state.
    void RefreshLook();
};

#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace engine {

class Toggle;

// Toggles of which at most one is on: the steering choice in the settings. allowSwitchOff
// lets the player (or code) turn the last one off too, leaving none on.
class ToggleGroup : public Component {
public:
    bool allowSwitchOff = false;

    bool AnyTogglesOn() const;
    // The toggles that are on (one at most, unless code set several on without a group).
    std::vector<Toggle*> ActiveToggles() const;
    const std::vector<Toggle*>& toggles() const { return toggles_; }
    // Turns every other toggle off (each raising its change).
    void NotifyToggleOn(Toggle& toggle, bool notify);

    void OnDestroy() override;

private:
    friend class Toggle;
    void Add(Toggle& toggle);
    void Remove(Toggle& toggle);

    std::vector<Toggle*> toggles_;
};

}  // namespace engine

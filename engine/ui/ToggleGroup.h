#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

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
    // The toggles of the group that still exist.
    std::vector<Toggle*> toggles() const;
    // Turns every other toggle off (each raising its change).
    void NotifyToggleOn(Toggle& toggle, bool notify);

private:
    friend class Toggle;
    void Add(Toggle& toggle);
    void Remove(Toggle& toggle);

    // Handles: a toggle destroyed without ever waking (so without saying goodbye) reads
    // as none here.
    std::vector<Ref<Toggle>> toggles_;
};

}  // namespace engine

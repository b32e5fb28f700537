#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

namespace engine {

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(toggles_.begin(), toggles_.end(), [](const Toggle* t) { return t->isOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> on;
    for (Toggle* t : toggles_)
        if (t->isOn()) on.push_back(t);
    return on;
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool notify) {
    // A copy: a change handler may move toggles between groups.
    const std::vector<Toggle*> all = toggles_;
    for (Toggle* t : all)
        if (t != &toggle && t->isOn()) t->Set(false, notify);
}

void ToggleGroup::Add(Toggle& toggle) {
    if (std::find(toggles_.begin(), toggles_.end(), &toggle) == toggles_.end()) toggles_.push_back(&toggle);
}

void ToggleGroup::Remove(Toggle& toggle) { std::erase(toggles_, &toggle); }

void ToggleGroup::OnDestroy() {
    // The toggles' handles to this group read as none from now; they need no word.
    toggles_.clear();
}

}  // namespace engine

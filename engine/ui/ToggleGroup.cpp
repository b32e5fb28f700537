/*
 * Holds the toggles of a group as handles and switches the others off when one comes on. A handle
 * whose toggle is gone is skipped by the reading methods and dropped from the list at the next Add
 * or Remove.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

namespace engine {

std::vector<Toggle*> ToggleGroup::toggles() const {
    std::vector<Toggle*> live;
    for (const Ref<Toggle>& t : toggles_)
        if (Toggle* toggle = t.TryGet()) live.push_back(toggle);
    return live;
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(toggles_.begin(), toggles_.end(), [](const Ref<Toggle>& t) {
        const Toggle* toggle = t.TryGet();
        return toggle && toggle->isOn();
    });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> on;
    for (Toggle* t : toggles())
        if (t->isOn()) on.push_back(t);
    return on;
}

// The toggle passed in keeps its state; the notify flag goes on to each toggle switched off.
void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool notify) {
    // A copy: a change handler may move toggles between groups.
    for (Toggle* t : toggles())
        if (t != &toggle && t->isOn()) t->Set(false, notify);
}

void ToggleGroup::Add(Toggle& toggle) {
    std::erase_if(toggles_, [](const Ref<Toggle>& t) { return !t; });
    // Adding a toggle already listed changes nothing, so toggles() returns it once.
    if (std::none_of(toggles_.begin(), toggles_.end(),
                     [&](const Ref<Toggle>& t) { return t == &toggle; }))
        toggles_.emplace_back(&toggle);
}

void ToggleGroup::Remove(Toggle& toggle) {
    std::erase_if(toggles_, [&](const Ref<Toggle>& t) { return !t || t == &toggle; });
}

}  // namespace engine

#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Graphic;
class ToggleGroup;

// An on/off control: a tap or Enter flips it, its check graphic fades in when on.
// onValueChanged is raised whenever the value changes, from a tap or from code; setting
// the value it already has raises nothing. In a group, turning one on turns the others
// off, and a group that does not allow all off keeps its last toggle on.
class Toggle : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    Ref<Graphic> graphic;  // the check mark
    Event<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }
    ToggleGroup* group() const { return group_.TryGet(); }
    void SetGroup(ToggleGroup* group);

    void OnPointerClick(PointerEventData& e) override;
    void OnSubmit() override;
    void OnEnable() override;
    void OnDestroy() override;
    void Update() override;

private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);

    bool isOn_ = false;
    Ref<ToggleGroup> group_;
    bool snapGraphic_ = true;
};

}  // namespace engine

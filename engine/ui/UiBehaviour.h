#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class RectTransform;
struct UiParts;

// Base of the UI components: each one lives on an object with a RectTransform (added when
// missing) and tells that RectTransform it is there, so the layout and drawing passes find
// it without a search. Subclasses that override Awake or OnDestroy call these first.
class UiBehaviour : public Component {
public:
    RectTransform& rectTransform();

    void Awake() override;
    void OnDestroy() override;

protected:
    // The RectTransform once found or added; null before.
    const RectTransform* knownRectTransform() const { return rect_.TryGet(); }
    // Puts this component into (or takes it out of) its slot among the object's parts.
    virtual void Register(UiParts& /*parts*/, bool /*attach*/) {}

private:
    Ref<RectTransform> rect_;
    bool registered_ = false;
};

}  // namespace engine

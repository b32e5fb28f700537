#pragma once

#include "engine/ui/UiBehaviour.h"
#include "engine/ui/UiParts.h"

namespace engine {

// Settings for a whole subtree: its opacity (a panel fading in), whether its controls
// respond, and whether it catches pointers at all. Nested groups multiply and combine.
class CanvasGroup : public UiBehaviour {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;

protected:
    void Register(UiParts& parts, bool attach) override {
        UiParts::Assign(parts.canvasGroup, this, attach);
    }
};

}  // namespace engine

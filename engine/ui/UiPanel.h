#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {

// A panel or dialogue that shows and hides by activating its object. Show activates it and
// plays every tween animation under it; Hide plays them backwards and deactivates the
// object when they are done (at once when it has none, or with animateHide off). While it
// closes, its controls ignore the player. A panel shown over a paused game wants its
// tweens on unscaled time, or it would wait for the game to resume before it closed.
class UiPanel : public Component {
public:
    bool animateHide = true;
    Event<> onShown;
    Event<> onHidden;

    void Show();
    void Hide();
    void Toggle() { isShown() ? Hide() : Show(); }
    // Active and not on its way out.
    bool isShown() const;
    bool isHiding() const { return hiding_; }

    void Update() override;

private:
    void SetControlsOn(bool on);
    void FinishHide();
    bool hiding_ = false;
};

}  // namespace engine
